// SPDX-License-Identifier: GPL-3.0-or-later
// The level loader: builds a screen's level file into its view (layers in file order, each
// object by its kind, with bodies and joints), finds, adds and removes level objects, and moves
// objects along the level's Bezier paths, one step of the curve parameter per frame tick.
//
// Nothing here throws: a level file that is missing or unreadable gives an empty record (no
// layers, `loaded` false), an asset the plan lacks gives an empty image node, and look-ups for
// names that are not there give nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/levels/level_file.h"
#include "platform/physics/physics.h"
#include "platform/stage/bezier.h"
#include "platform/stage/display.h"
#include "platform/stage/events.h"

namespace numbolo {

class App;

struct LevelObject {
    NodePtr view;  // its node; for a joint the group that holds the joint (not in the layer)
    std::string name;
    std::string className;
    std::string objType;
    std::string layerName;
    std::optional<PathFollowSettings> followPathProps;
    bool pathPaused = false;  // true holds a follower where it stands
    NodePtr text;             // a button's label
    BodyId body;              // invalid when the object has no body
    JointId joint;            // a joint's pivot
    CubicBezier curve;        // a path's control points, relative to its node
};
using LevelObjectPtr = std::shared_ptr<LevelObject>;

struct LevelLayer {
    std::string name;
    NodePtr view;
    std::vector<LevelObjectPtr> objects;  // creation order: file order, then run-time objects
    int cullingMethod = 0;
};
using LevelLayerPtr = std::shared_ptr<LevelLayer>;

struct LevelRecord {
    std::string name;
    NodePtr view;  // the target group when one was set, else a group of the loader's own
    std::vector<LevelLayerPtr> layers;  // bottom to top
    int canvasWidth = 1200;
    int canvasHeight = 800;
    bool parallaxEnabled = false;
    bool loaded = false;  // false when the level file could not be read
    bool ownsView = false;
    bool closed = false;
};
using LevelPtr = std::shared_ptr<LevelRecord>;

struct PathRunSettings {
    double delay = 0;   // every run in the game starts at once
    int direction = 1;  // 1: start to end; -1: end to start
};

// Look-ups; each gives nothing for a name that is not there.
LevelLayer* findLayer(const LevelRecord& level, const std::string& layerName);
LevelObjectPtr findLayerObject(const LevelLayer& layer, const std::string& objectName);
LevelObjectPtr findLayerObject(const LevelRecord& level, const std::string& layerName,
                               const std::string& objectName);

class LevelLoader {
  public:
    explicit LevelLoader(App& app);
    LevelLoader(const LevelLoader&) = delete;
    LevelLoader& operator=(const LevelLoader&) = delete;

    // Every screen sets this to its own view before it opens its level.
    NodeRef levelTargetGroup;

    // Where level files and the asset plan are read from (defaults: "scenes/<name>.json" and
    // "images/plan.json" in the resource folder).
    void setLevelFolder(std::filesystem::path folder) { levelFolder_ = std::move(folder); }
    void setAssetPlanFile(std::filesystem::path file);
    void setAssetPlan(AssetPlan plan);

    // Reads the level file anew and builds it into the target group.
    LevelPtr openLevel(const std::string& levelName);

    // Builds an object as a loaded one, on top of its layer; nothing when the layer is unknown.
    LevelObjectPtr addLevelObject(LevelRecord& level, const std::string& layerName,
                                  const ObjectDescription& description);
    LevelObjectPtr addLevelObject(LevelRecord& level, LevelLayer& layer,
                                  const ObjectDescription& description);
    // Removes the first object of that name: its path run, joint, body and node.
    void deleteLevelObject(LevelRecord& level, const std::string& layerName,
                           const std::string& objectName);
    // Deletes every object (last to first), the layer groups and the view's contents, and stops
    // the level's path runs. With keepAtlases the loaded sheets stay for the next level.
    void closeLevel(LevelRecord& level, bool keepAtlases = true);

    // Moves `follower` along `path` (a LevelBezier), 0.01 of the curve parameter per tick; a
    // new run of the same follower replaces the old one.
    void followLevelPath(const LevelObjectPtr& follower, const LevelObjectPtr& path,
                         PathRunSettings settings = {});
    void followLevelPath(const LevelRecord& level, const LevelObjectPtr& follower,
                         const std::string& pathName, PathRunSettings settings = {});
    bool isFollowingPath(const LevelObject& follower) const;

    // PathFinished: once at the end of each run, with the follower. The same end is also sent
    // on the app-wide channel as AppEvent "PathFinished" with the follower's name as text.
    ListenerId addPathFinishedListener(std::function<void(const LevelObjectPtr&)> fn);
    void removePathFinishedListener(ListenerId id);
    Subscription listenPathFinished(std::function<void(const LevelObjectPtr&)> fn);

    int atlasLoads() const { return atlasLoads_; }  // sheets read from disk so far

  private:
    struct PathRun {
        std::weak_ptr<LevelObject> follower;
        std::weak_ptr<LevelObject> path;
        CubicBezier curve;
        Point origin;  // the path node's position when last seen
        int direction = 1;
        int ticks = 0;
        const LevelRecord* level = nullptr;
    };

    LevelObjectPtr build(LevelRecord& level, LevelLayer& layer, const ObjectDescription& d);
    NodePtr buildImage(const NodePtr& parent, const ObjectDescription& d, const AssetEntry* entry);
    NodePtr buildButton(LevelObject& object, const NodePtr& parent, const ObjectDescription& d);
    void addBody(LevelObject& object, const PhysicsSettings& settings, const ObjectDescription& d);
    AtlasPtr atlasFor(const std::string& sheetName, const std::string& file);
    const AssetPlan& plan();
    void removeObject(LevelObject& object);
    void stopRun(const LevelObject& follower);
    void tick();

    App& app_;
    std::filesystem::path levelFolder_;
    std::filesystem::path planFile_;
    std::optional<AssetPlan> plan_;
    std::map<std::string, AtlasPtr> atlases_;
    int atlasLoads_ = 0;
    std::vector<PathRun> runs_;
    std::vector<std::pair<ListenerId, std::function<void(const LevelObjectPtr&)>>> finished_;
    ListenerId nextListener_ = 1;
    Subscription ticks_;
    std::shared_ptr<const char> life_ = std::make_shared<const char>();  // last: dies first
};

}  // namespace numbolo

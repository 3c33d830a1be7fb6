// SPDX-License-Identifier: GPL-3.0-or-later
// Named scenes with create/show/hide/destroy, switches with a dissolve, re-entry,
// release of views, preparation ahead, and one modal overlay.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/stage/display.h"

namespace numbolo {

enum class ScenePhase { Will, Did };
enum class SceneEffect { None, Dissolve, ZoomSwap };

struct SceneEvent {
    ScenePhase phase = ScenePhase::Will;
    nlohmann::json params;  // the overlay's parameters
    std::string parent;     // for an overlay's hide: the scene beneath
};

// A screen. Modules stay loaded for the whole run; views do not.
class Scene {
  public:
    virtual ~Scene() = default;
    virtual void create(const SceneEvent&) {}
    virtual void show(const SceneEvent&) {}
    virtual void hide(const SceneEvent&) {}
    virtual void destroy(const SceneEvent&) {}

    NodePtr view;  // set by the manager before create
    std::string sceneName;
};

using SceneFactory = std::function<std::unique_ptr<Scene>()>;
enum class SceneSlot { Current, Previous, Overlay };

class Tweener;
class AppEvents;

// Told of views as they come and go, for what the drawing keeps of them (their pictures).
struct ViewWatcher {
    std::function<void(const Node& view)> built;    // just created
    std::function<void(const Node& view)> showing;  // on the stage, before its transition
    // A change has settled: the stage, and every screen's view still alive (on the stage or
    // built ahead), by screen name.
    std::function<void(const Node& stage, const std::map<std::string, const Node*>& views)> settled;
};

class SceneManager {
  public:
    SceneManager(NodePtr stage, Tweener& tweens, AppEvents& events, std::function<double()> nowMs);

    void registerScene(const std::string& name, SceneFactory factory);

    // Switches are queued and carried out at the start of the next frame, so a callback
    // can ask for one without pulling the ground from under the code that runs it.
    void switchScene(const std::string& name, SceneEffect effect = SceneEffect::None,
                     int durationMs = 0);
    void restartScene();
    void releaseScene(const std::string& name);
    void prepareScene(const std::string& name, bool buildView);
    void openOverlay(const std::string& name, bool modal, SceneEffect effect, int durationMs,
                     nlohmann::json params);
    void closeOverlay(SceneEffect effect = SceneEffect::None, int durationMs = 0);
    std::string sceneNameOf(SceneSlot slot) const;
    Scene* scene(const std::string& name);  // loads the module
    bool inTransition() const { return transitionRunning_; }
    void addViewWatcher(ViewWatcher watcher) { watchers_.push_back(std::move(watcher)); }

    void processPending();  // the frame's "posted callbacks" stage

  private:
    struct Pending {
        enum Kind { Switch, Restart, Overlay, CloseOverlay } kind;
        std::string name;
        SceneEffect effect = SceneEffect::None;
        int durationMs = 0;
        bool modal = true;
        nlohmann::json params;
    };
    void doSwitch(const Pending& p);
    void doRestart();
    void doOverlay(const Pending& p);
    void doCloseOverlay(const Pending& p);
    void ensureView(Scene& s, const nlohmann::json& params = {});
    void finishSwitch(const std::string& from, const std::string& to);
    void runTransition(int durationMs, std::function<void(float)> step, std::function<void()> done);
    void advanceTransitions();
    void tellShowing(const Node& view);
    void tellSettled();

    struct Transition {
        double startMs;
        int durationMs;
        std::function<void(float)> step;
        std::function<void()> done;
    };
    std::vector<Transition> transitions_;
    bool overlayOpening_ = false;

    NodePtr stage_;
    Tweener& tweens_;
    AppEvents& events_;
    std::function<double()> now_;
    std::map<std::string, SceneFactory> factories_;
    std::map<std::string, std::unique_ptr<Scene>> loaded_;
    std::vector<Pending> pending_;
    std::string current_, previous_, overlay_;
    bool overlayClosing_ = false;
    bool transitionRunning_ = false;
    std::vector<ViewWatcher> watchers_;
};

}  // namespace numbolo

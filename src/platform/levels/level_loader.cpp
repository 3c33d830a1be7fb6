// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/levels/level_loader.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/app.h"
#include "platform/storage/regular_file.h"

namespace numbolo {

namespace {

Color colour(double r, double g, double b, double a) {
    return {float(r), float(g), float(b), float(a)};
}
Color strokeOf(const StyleSettings& s) {
    return colour(s.strokeColorR, s.strokeColorG, s.strokeColorB, s.strokeColorA);
}
Color fillOf(const StyleSettings& s) {
    return colour(s.fillColorR, s.fillColorG, s.fillColorB, s.fillColorA);
}

// Outline and fill of a rectangle, ellipse or button look. Direction 0 is a plain fill: the
// second colour is not drawn even when the record carries one.
void applyStyle(Node& node, const StyleSettings& style, const GradientSettings& gradient) {
    node.shape.fill = fillOf(style);
    node.shape.stroke = strokeOf(style);
    node.shape.strokeWidth = float(style.strokeWidth);
    // A negative radius is drawn as square corners.
    node.shape.cornerRadius = float(std::max(0.0, style.cornerRadius));
    // Any direction outside 1 to 4 falls back to a plain fill: 7 is stored as 0, and fill2 then
    // repeats the first colour.
    const bool graded = gradient.direction >= 1 && gradient.direction <= 4;
    node.shape.gradientDirection = graded ? gradient.direction : 0;
    node.shape.fill2 = graded ? colour(gradient.fillColorR, gradient.fillColorG,
                                       gradient.fillColorB, gradient.fillColorA)
                              : node.shape.fill;
}

// Position, anchors, opacity and rotation from the description (not for paths and joints).
void applyPlacement(Node& node, const ObjectDescription& d, double anchorX, double anchorY) {
    // The anchors come as arguments because an image may take them from its asset, while the other
    // kinds use the description or 0.5. Scale is not set here; build applies it to images itself.
    node.x = float(d.x), node.y = float(d.y);
    node.anchorX = float(anchorX), node.anchorY = float(anchorY);
    node.alpha = float(std::clamp(d.alpha, 0.0, 1.0));
    node.rotation = float(d.rotation);
}

// Reads a whole number from a sheet description, with 0 for a missing, non-numeric or non-finite
// member. The clamp to 1e9 comes before rounding so that the result fits an int: 3e9 becomes
// 1000000000, and 2.5 becomes 3.
int intOf(const nlohmann::json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) return 0;
    const double v = it->get<double>();
    return std::isfinite(v) ? int(std::lround(std::clamp(v, -1e9, 1e9))) : 0;
}

// A sheet description written by the art build: {frames: [{x, y, width, height}],
// sheetContentWidth, sheetContentHeight}. Nothing when the file is missing or not one.
std::optional<FrameAtlas> readSheetDescription(const std::filesystem::path& file) {
    auto text = readResourceFile(file);
    if (!text) return std::nullopt;
    // Parsed without exceptions: broken text gives a discarded value, which the is_object test
    // below turns away.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    auto frames = json.find("frames");
    if (frames == json.end() || !frames->is_array()) return std::nullopt;
    FrameAtlas atlas;
    for (const auto& f : *frames) {
        if (!f.is_object()) {
            // An empty rectangle holds the place, because frames are found by position and
            // dropping one would renumber those after it.
            atlas.frames.push_back({});
            continue;
        }
        atlas.frames.push_back(
            {intOf(f, "x"), intOf(f, "y"), intOf(f, "width"), intOf(f, "height")});
    }
    atlas.sheetContentWidth = intOf(json, "sheetContentWidth");
    atlas.sheetContentHeight = intOf(json, "sheetContentHeight");
    return atlas;
}

// Turns the record's settings into the definition the physics world takes. The description d is
// needed for its scale alone.
BodyDef bodyDefOf(const PhysicsSettings& p, const ObjectDescription& d) {
    BodyDef def;
    // Any type but "dynamic" and "kinematic" gives a static body, so a misspelt one stays where it
    // was placed.
    def.type = p.bodyType == "dynamic"     ? BodyType::Dynamic
               : p.bodyType == "kinematic" ? BodyType::Kinematic
                                           : BodyType::Static;
    def.isSensor = p.isSensor;
    def.isFixedRotation = p.isFixedRotation;
    def.isBullet = p.isBullet;
    def.isSleepingAllowed = p.isSleepingAllowed;
    def.gravityScale = float(p.gravityScale);
    // Shapes from the asset are drawn for scale 1 and follow the object's scale.
    const bool scaled = p.source == "Asset";
    const float sx = scaled ? float(d.xScale) : 1.f, sy = scaled ? float(d.yScale) : 1.f;
    for (const ShapeSettings& s : p.shapes) {
        ShapeDef shape;
        if (s.bodyShape == "Rectangle") {
            shape.kind = ShapeKind::Rectangle;
        } else if (s.bodyShape == "Round") {
            shape.kind = ShapeKind::Round;
            // A circle cannot be stretched, so the x scale alone counts. The absolute value keeps
            // the radius positive for a mirrored object: radius 10 at xScale -2 gives 20.
            shape.radius = float(s.radius) * std::fabs(sx);
        } else {
            shape.kind = ShapeKind::Polygon;
            // The sign of the scale is kept here, so the outline mirrors with the object: a point
            // at x 5 lands at -10 for xScale -2.
            for (const LevelPoint& pt : s.shape)
                shape.polygon.push_back({float(pt.x) * sx, float(pt.y) * sy});
        }
        shape.bounce = float(s.bounce);
        shape.friction = float(s.friction);
        shape.density = float(s.density);
        // Clamped before the narrowing cast, which would otherwise wrap: 70000 becomes 65535 and
        // not 4464. The group index is signed and keeps its sign.
        shape.categoryBits = uint16_t(std::clamp(s.categoryBits, 0, 0xffff));
        shape.maskBits = uint16_t(std::clamp(s.maskBits, 0, 0xffff));
        shape.groupIndex = int16_t(std::clamp(s.groupIndex, -0x8000, 0x7fff));
        def.shapes.push_back(std::move(shape));
    }
    return def;
}

// Makes the control points relative to the object's own position: with x 100, a point at 140 is
// stored as 40. tick adds the path node's current position back, so a path that is moved takes its
// followers along. A missing point falls on the object's position, and points after the fourth are
// ignored.
CubicBezier curveOf(const ObjectDescription& d) {
    CubicBezier c;
    for (size_t i = 0; i < 4; ++i) {
        const double px = i < d.pointProps.xPoints.size() ? d.pointProps.xPoints[i] : d.x;
        const double py = i < d.pointProps.yPoints.size() ? d.pointProps.yPoints[i] : d.y;
        c.p[i] = {float(px - d.x), float(py - d.y)};
    }
    return c;
}

// A run's t after `ticks` ticks: forward from 0.01, backward from 1.001, 0.01 a tick.
double pathParameter(int direction, int ticks) {
    // Since tick counts up before it asks, the first position is at 0.02 going forward and 0.991
    // going backward.
    return direction >= 0 ? 0.01 + 0.01 * ticks : 1.001 - 0.01 * ticks;
}
bool pathEnded(int direction, double t) {
    // Both directions end on tick 100: forward t reaches 1.01, past 1.001, and backward it reaches
    // 0.001, below 0.01. One tick earlier they stand at 1.00 and 0.011 and go on. The 1e-9 allows
    // for rounding in the sum.
    return direction >= 0 ? t > 1.001 : t <= 0.01 + 1e-9;
}

}  // namespace

// With duplicate names the first layer in file order wins. The pointer belongs to the level and
// must not be used after closeLevel, which clears the layers.
LevelLayer* findLayer(const LevelRecord& level, const std::string& layerName) {
    for (const auto& layer : level.layers)
        if (layer && layer->name == layerName) return layer.get();
    return nullptr;
}

// Returns shared ownership, so the object's record outlives its removal from the layer for as long
// as the caller holds it. The first of several objects with one name is returned.
LevelObjectPtr findLayerObject(const LevelLayer& layer, const std::string& objectName) {
    for (const auto& object : layer.objects)
        if (object && object->name == objectName) return object;
    return nullptr;
}

LevelObjectPtr findLayerObject(const LevelRecord& level, const std::string& layerName,
                               const std::string& objectName) {
    const LevelLayer* layer = findLayer(level, layerName);
    return layer ? findLayerObject(*layer, objectName) : nullptr;
}

// The paths are built from app_.folders, so the resource folder must be set before the loader is
// made. The plan itself is read on first use. The frame listener ignores its argument, so a path
// run advances by ticks and not by elapsed time.
LevelLoader::LevelLoader(App& app) : app_(app) {
    levelFolder_ = app_.folders.resource / "scenes";
    planFile_ = app_.folders.resource / "images" / "plan.json";
    ticks_ = app_.events.listenFrame([this](double) { tick(); });
}

void LevelLoader::setAssetPlanFile(std::filesystem::path file) {
    planFile_ = std::move(file);
    // Drops the loaded plan so that the next call of plan reads the new file.
    plan_.reset();
}

// A plan set this way is used in place of the file until setAssetPlanFile drops it.
void LevelLoader::setAssetPlan(AssetPlan plan) {
    plan_ = std::move(plan);
}

const AssetPlan& LevelLoader::plan() {
    // A missing or broken file becomes an empty plan, and that too is kept, so the file is not
    // tried again for each image. The reference returned refers into plan_ and goes stale when a
    // new plan is set.
    if (!plan_) plan_ = readAssetPlan(planFile_).value_or(AssetPlan{});
    return *plan_;
}

// Sheets are cached by name alone, so the file given on the first request decides the image path
// for later ones. atlasLoads_ counts the requests that missed the cache.
AtlasPtr LevelLoader::atlasFor(const std::string& sheetName, const std::string& file) {
    auto cached = atlases_.find(sheetName);
    if (cached != atlases_.end()) return cached->second;
    ++atlasLoads_;
    auto atlas = readSheetDescription(app_.folders.resource / "images" / (sheetName + ".json"));
    if (!atlas) {
        // No built description: frames of the planned sizes, so that layouts still measure right.
        atlas = FrameAtlas{};
        const auto& sheets = plan().sheets;
        if (auto s = sheets.find(sheetName); s != sheets.end()) {
            atlas->sheetContentWidth = s->second.width;
            atlas->sheetContentHeight = s->second.height;
            // The planned frames carry sizes but no positions, so each rectangle starts at 0, 0.
            for (const PlannedFrame& f : s->second.frames)
                atlas->frames.push_back({0, 0, f.width, f.height});
        }
    }
    atlas->imagePath = "images/" + file;
    AtlasPtr shared = std::make_shared<const FrameAtlas>(std::move(*atlas));
    // Kept whichever way it was made, so a missing description is looked for once until the cache
    // is cleared.
    atlases_[sheetName] = shared;
    return shared;
}

// Returns a record in every case; a caller tells success by loaded, which is set only after the
// file was read. The level goes into the group in levelTargetGroup when that is still alive, and
// otherwise into a group of its own, which closeLevel then destroys.
LevelPtr LevelLoader::openLevel(const std::string& levelName) {
    auto level = std::make_shared<LevelRecord>();
    level->name = levelName;
    NodePtr target = levelTargetGroup.lock();
    level->ownsView = !target;
    level->view = target ? target : makeGroup();

    std::optional<LevelFile> file;
    std::string problem = "no level file";
    const std::filesystem::path path = levelFolder_ / (levelName + ".json");
    // A name that is empty or holds a slash does not reach the disk and is reported with the
    // preset problem, "no level file".
    if (!levelName.empty() && levelName.find('/') == std::string::npos)
        file = readLevelFile(path, &problem);
    if (!file) {
        // The screen stays empty (the back key still leads out); say which file failed and why.
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "level \"%s\": %s: %s", levelName.c_str(),
                     path.string().c_str(), problem.c_str());
        return level;
    }
    level->loaded = true;
    level->canvasWidth = file->canvasWidth;
    level->canvasHeight = file->canvasHeight;
    level->parallaxEnabled = file->parallaxEnabled;

    // Settings of every build; nodes are made with anchors 0.5 and drawn plain.
    app_.clearColor =
        colour(file->clearColor.r, file->clearColor.g, file->clearColor.b, file->clearColor.a);
    // Set on each load because the world belongs to the app, not to the level, and may carry other
    // settings by then.
    if (app_.physics) {
        app_.physics->setWorldGravity(0, 9.8f);
        app_.physics->setSolverIterations(8, 3);
    }

    for (const LayerDescription& l : file->layers) {
        auto layer = std::make_shared<LevelLayer>();
        layer->name = l.name;
        layer->cullingMethod = l.cullingMethod;
        layer->view = makeGroup();
        layer->view->name = l.name;
        // The layer joins the record before its objects are built, and its view joins the level's
        // view once they are complete. Views go in by file order, so later layers lie on top.
        level->layers.push_back(layer);
        for (const ObjectDescription& d : l.objects) build(*level, *layer, d);
        level->view->insert(layer->view);
    }

    // Runs start in a second pass because a follower may name a path in a layer that is built
    // after its own.
    for (const auto& layer : level->layers) {
        for (const auto& object : layer->objects) {
            const auto& follow = object->followPathProps;
            if (follow && follow->autoStart)
                followLevelPath(*level, object, follow->path, {follow->delay, follow->direction});
        }
    }
    return level;
}

LevelObjectPtr LevelLoader::addLevelObject(LevelRecord& level, const std::string& layerName,
                                           const ObjectDescription& description) {
    // An unknown layer name gives null and builds nothing.
    LevelLayer* layer = findLayer(level, layerName);
    return layer ? addLevelObject(level, *layer, description) : nullptr;
}

LevelObjectPtr LevelLoader::addLevelObject(LevelRecord& level, LevelLayer& layer,
                                           const ObjectDescription& description) {
    // A closed level has no layers left to hold the object, and code that still has the record may
    // call late.
    if (level.closed) return nullptr;
    return build(level, layer, description);
}

// Makes the node for one description, then gives it its name, visibility and body, and last of all
// files it in the layer. Both openLevel and addLevelObject come through here, so loaded and added
// objects are set up alike.
LevelObjectPtr LevelLoader::build(LevelRecord& level, LevelLayer& layer,
                                  const ObjectDescription& d) {
    auto object = std::make_shared<LevelObject>();
    object->name = d.name;
    object->className = d.className;
    object->objType = d.objType;
    object->layerName = layer.name;
    object->followPathProps = d.followPathProps;
    const NodePtr& group = layer.view;
    const double anchorX = d.anchorX.value_or(0.5), anchorY = d.anchorY.value_or(0.5);
    const PhysicsSettings* bodySettings = &d.physics;  // an image may take its asset's body
    NodePtr node;

    if (d.objType == "LevelImage") {
        // The level's name is passed so that a row keyed for this level wins over the shared one.
        // The pointer refers into plan_, and the description's own class wins over the entry's.
        const AssetEntry* entry = plan().entryFor(level.name, d.assetName);
        if (entry && object->className.empty()) object->className = entry->className;
        node = buildImage(group, d, entry);
        applyPlacement(*node, d, d.anchorX.value_or(entry ? entry->anchorX : 0.5),
                       d.anchorY.value_or(entry ? entry->anchorY : 0.5));
        node->xScale = float(d.xScale), node->yScale = float(d.yScale);
        // The description's own body wins when it is enabled. Otherwise the asset's settings take
        // over, and their isEnabled decides below whether a body is made.
        if (!d.physics.isEnabled && entry && entry->physics) bodySettings = &*entry->physics;
    } else if (d.objType == "LevelRectangle" || d.objType == "LevelEllipse") {
        if (d.objType == "LevelRectangle") {
            node = makeRect(group, 0, 0, float(d.width), float(d.height));
        } else {
            // The circle's size is its first shape's radius, whether or not the body is on.
            double radius = d.width / 2;
            // With width 80 and a first shape of radius 30 the circle is drawn 60 wide; without a
            // positive radius it is 80. The height is not used.
            if (!d.physics.shapes.empty() && d.physics.shapes.front().radius > 0)
                radius = d.physics.shapes.front().radius;
            node = makeEllipse(group, 0, 0, float(2 * radius), float(2 * radius));
        }
        applyStyle(*node, d.styleProps, d.gradientProps);
        applyPlacement(*node, d, anchorX, anchorY);
    } else if (d.objType == "LevelText") {
        const TextSettings& t = d.textProps;
        node = t.embossed ? makeEmbossedText(group, t.text, 0, 0, t.font, float(t.size))
                          : makeText(group, t.text, 0, 0, t.font, float(t.size));
        // A text takes its colour from the style's stroke colour, not from its fill colour.
        node->text.color = strokeOf(d.styleProps);
        if (t.embossed) {
            node->text.highlight = colour(t.embossHighlightColorR, t.embossHighlightColorG,
                                          t.embossHighlightColorB, t.embossHighlightColorA);
            node->text.shadow = colour(t.embossShadowColorR, t.embossShadowColorG,
                                       t.embossShadowColorB, t.embossShadowColorA);
        }
        applyPlacement(*node, d, anchorX, anchorY);
    } else if (d.objType == "LevelBezier") {
        node = makeGroup(group);
        node->x = float(d.x), node->y = float(d.y);
        // The node itself shows nothing; it marks the place the curve is measured from.
        object->curve = curveOf(d);
    } else if (d.objType == "LevelJoint") {
        node = makeGroup();  // holds the joint; never drawn with the layer
        const JointSettings& j = d.jointProps;
        // Both names are looked up in this layer among the objects already built, so a joint must
        // come after the two it joins. If one is missing or has no valid body, the object is still
        // made, with no joint.
        LevelObjectPtr a = findLayerObject(layer, j.srcObjectName);
        LevelObjectPtr b = findLayerObject(layer, j.dstObjectName);
        if (app_.physics && a && b && app_.physics->isValid(a->body) &&
            app_.physics->isValid(b->body))
            object->joint = app_.physics->addPivotJoint(a->body, b->body, float(j.anchorA.x),
                                                        float(j.anchorA.y));
    } else if (d.objType == "LevelButton") {
        node = buildButton(*object, group, d);
    } else {
        node = makeGroup(group);  // a kind this loader does not know: an empty, findable group
        node->x = float(d.x), node->y = float(d.y);
    }

    node->name = object->name;
    node->className = object->className;
    // A joint's node has no parent, so its visibility is left alone.
    if (d.objType != "LevelJoint") node->isVisible = d.isVisible;
    // Must come before addBody, which does nothing for an object without a view.
    object->view = node;
    if (d.objType != "LevelJoint" && bodySettings->isEnabled) addBody(*object, *bodySettings, d);
    layer.objects.push_back(object);
    return object;
}

NodePtr LevelLoader::buildImage(const NodePtr& parent, const ObjectDescription& d,
                                const AssetEntry* entry) {
    // Without a plan entry the node gets an empty path but the described size, so the object still
    // exists and can be found by name.
    if (!entry) return makeImage(parent, "", float(d.width), float(d.height));
    if (entry->frame <= 0)
        return makeImage(parent, "images/" + entry->file, float(entry->width),
                         float(entry->height));

    AtlasPtr atlas = atlasFor(entry->spriteSheetName, entry->file);
    // A frame the atlas does not have gives no rectangle, and the entry's own size is used
    // instead.
    const FrameRect* rect = atlas->frame(entry->frame);
    const float w = rect ? float(rect->width) : float(entry->width);
    const float h = rect ? float(rect->height) : float(entry->height);
    if (entry->sequenceData.empty()) return makeAtlasImage(parent, atlas, entry->frame, w, h);

    std::vector<SpriteSequence> sequences;
    for (const SequenceData& s : entry->sequenceData) {
        SpriteSequence seq;
        seq.name = s.name;
        seq.frames = s.frames;
        // A missing or negative time becomes 1000 ms. The cap of 1e8 keeps the rounded value
        // within an int.
        seq.timeMs = s.time > 0 ? int(std::lround(std::min(s.time, 1e8))) : 1000;
        // A negative count becomes 0, which means forever.
        seq.loopCount = std::max(0, s.loopCount);
        sequences.push_back(std::move(seq));
    }
    NodePtr node = makeSprite(parent, atlas, std::move(sequences), w, h);
    if (!entry->sequenceInfo.defaultSequence.empty())
        node->selectSequence(entry->sequenceInfo.defaultSequence);
    // The entry's frame is the one shown first; within the selected sequence play goes on
    // from there.
    node->frame = entry->frame;
    // Matches the index within the sequence to the frame shown: for frames 5, 6, 7 and an entry
    // frame of 6 the index becomes 1, so 7 comes next. A frame outside the sequence leaves the
    // index as it was.
    if (SpriteState* s = node->sprite.get(); s && s->sequence >= 0) {
        const auto& frames = s->sequences[size_t(s->sequence)].frames;
        auto at = std::find(frames.begin(), frames.end(), entry->frame);
        if (at != frames.end()) s->frameIndex = int(at - frames.begin());
    }
    // Started last, when the sequence and the first frame are in place.
    if (entry->sequenceInfo.play) node->playSprite();
    return node;
}

// Builds a group holding the normal look, the pressed look and the label, in that order from
// bottom to top. The two looks share one rectangle, and one of them is shown at a time.
NodePtr LevelLoader::buildButton(LevelObject& object, const NodePtr& parent,
                                 const ObjectDescription& d) {
    // Groups do not anchor their children, so the looks are placed so that the button's
    // anchor point lies at the group's origin.
    NodePtr button = makeGroup(parent);
    button->width = float(d.width), button->height = float(d.height);
    const double anchorX = d.anchorX.value_or(0.5), anchorY = d.anchorY.value_or(0.5);
    button->x = float(d.x), button->y = float(d.y);
    button->alpha = float(std::clamp(d.alpha, 0.0, 1.0));
    button->rotation = float(d.rotation);
    // The children are centred on this point. With anchor 0 and width 100, cx is 50, so the left
    // edge lies at the group's origin; with anchor 0.5 it is 0.
    const float cx = float((0.5 - anchorX) * d.width), cy = float((0.5 - anchorY) * d.height);

    NodePtr normal = makeRect(button, cx, cy, float(d.width), float(d.height));
    applyStyle(*normal, d.styleProps, d.gradientProps);
    NodePtr pressed = makeRect(button, cx, cy, float(d.width), float(d.height));
    // The pressed look has its own style but shares the normal look's gradient.
    applyStyle(*pressed, d.btnProps.styleProps, d.gradientProps);
    pressed->isVisible = false;
    const TextSettings& t = d.textProps;
    // Kept on the object as well, so that code holding it can reach the label without searching
    // the group.
    object.text = makeText(button, t.text, cx, cy, t.font, float(t.size));
    object.text->text.color = colour(d.btnProps.textColorR, d.btnProps.textColorG,
                                     d.btnProps.textColorB, d.btnProps.textColorA);

    // The pressed look follows a touch that began on the button until it ends. The handler
    // never reports the touch as handled, so the screen's own handlers on the node run too.
    App* app = &app_;
    // Weak references, because the button holds this listener: strong ones would form a cycle and
    // keep the nodes alive after the level is gone. The app pointer is plain, so the app must
    // outlive the button.
    NodeRef self = button, normalRef = normal, pressedRef = pressed;
    button->addTouchListener([app, self, normalRef, pressedRef](const TouchEvent& e) {
        NodePtr node = self.lock();
        NodePtr up = normalRef.lock(), down = pressedRef.lock();
        if (!node || !up || !down) return false;
        // The capture taken here is given back when the touch ends or is cancelled; a new way out
        // of the handler between the two must keep them paired.
        if (e.phase == TouchPhase::Began) app->events.captureTouch(node, e.id);
        const Bounds b = node->contentBounds();
        const bool inside = e.x >= b.xMin && e.x <= b.xMax && e.y >= b.yMin && e.y <= b.yMax;
        const bool ending = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled;
        // Sliding off the button brings back the normal look and sliding on again the pressed one.
        // An ending touch shows the normal look wherever it is.
        down->isVisible = !ending && inside;
        up->isVisible = !down->isVisible;
        if (ending) app->events.releaseCapture(e.id);
        return false;
    });
    return button;
}

void LevelLoader::addBody(LevelObject& object, const PhysicsSettings& settings,
                          const ObjectDescription& d) {
    // An object has one body at most, so a second call changes nothing. Without a physics world
    // the object stays a plain picture.
    if (!app_.physics || !object.view || app_.physics->isValid(object.body)) return;
    object.body = app_.physics->addBody(object.view, bodyDefOf(settings, d));
}

// Stops the object's run and takes it out of the physics world before its view is destroyed, since
// the body was made for that view. Emptying the handles keeps the record, which others may still
// hold, from naming a removed body or joint.
void LevelLoader::removeObject(LevelObject& object) {
    stopRun(object);
    if (app_.physics) {
        app_.physics->removeJoint(object.joint);
        app_.physics->removeBody(object.body);
    }
    object.joint = {};
    object.body = {};
    destroyTree(object.view);
}

void LevelLoader::deleteLevelObject(LevelRecord& level, const std::string& layerName,
                                    const std::string& objectName) {
    LevelLayer* layer = findLayer(level, layerName);
    if (!layer) return;
    auto it = std::find_if(layer->objects.begin(), layer->objects.end(),
                           [&](const LevelObjectPtr& o) { return o && o->name == objectName; });
    if (it == layer->objects.end()) return;
    // Holds the object while it is removed, as erasing it from the layer may drop the last other
    // reference. It leaves the list first, so callbacks during removal no longer find it.
    LevelObjectPtr object = *it;
    layer->objects.erase(it);
    removeObject(*object);
}

// Takes the level down in reverse order of building and marks it closed, after which
// addLevelObject refuses it. The record itself stays with its holders.
void LevelLoader::closeLevel(LevelRecord& level, bool keepAtlases) {
    std::erase_if(runs_, [&](const PathRun& r) { return r.level == &level; });
    for (auto l = level.layers.rbegin(); l != level.layers.rend(); ++l) {
        LevelLayer& layer = **l;
        // Last to first; a copy, since removing an object may run callbacks of its own.
        auto objects = std::move(layer.objects);
        layer.objects.clear();
        // Going backward removes a joint before the two objects it joins, since build makes them
        // first.
        for (auto o = objects.rbegin(); o != objects.rend(); ++o) removeObject(**o);
        destroyTree(layer.view);
    }
    level.layers.clear();
    if (level.view) {
        if (level.ownsView) {
            destroyTree(level.view);
        } else {
            // The screen's own view stays its own; what the level and the screen put in it goes.
            auto children = level.view->children();
            for (auto& c : children) destroyTree(c);
        }
    }
    level.closed = true;
    // The cache is shared by all levels of this loader, so clearing it makes the next level read
    // its sheet descriptions again.
    if (!keepAtlases) atlases_.clear();
}

// Also drops runs whose follower no longer exists, since they can do nothing more.
void LevelLoader::stopRun(const LevelObject& follower) {
    std::erase_if(runs_, [&](const PathRun& r) {
        auto f = r.follower.lock();
        return !f || f.get() == &follower;
    });
}

// A paused follower still counts, as its run stays in the list.
bool LevelLoader::isFollowingPath(const LevelObject& follower) const {
    return std::any_of(runs_.begin(), runs_.end(), [&](const PathRun& r) {
        auto f = r.follower.lock();
        return f && f.get() == &follower;
    });
}

// Replaces the follower's present run, so an object is on one path at a time. A missing path or
// one that is not a LevelBezier returns early and leaves the present run going.
void LevelLoader::followLevelPath(const LevelObjectPtr& follower, const LevelObjectPtr& path,
                                  PathRunSettings settings) {
    if (!follower || !path || path->objType != "LevelBezier") return;
    stopRun(*follower);
    follower->pathPaused = false;
    PathRun run;
    run.follower = follower;
    run.path = path;
    // The curve is copied, and the origin is stored beside it, so the run can finish even if the
    // path object is deleted on the way.
    run.curve = path->curve;
    if (path->view) run.origin = {path->view->x, path->view->y};
    // Direction 0 counts as forward.
    run.direction = settings.direction < 0 ? -1 : 1;
    runs_.push_back(std::move(run));
}

void LevelLoader::followLevelPath(const LevelRecord& level, const LevelObjectPtr& follower,
                                  const std::string& pathName, PathRunSettings settings) {
    // Takes the first layer where the name belongs to a path. Within a layer only the first object
    // of that name is looked at, and if none fits nothing starts.
    for (const auto& layer : level.layers)
        if (auto path = findLayerObject(*layer, pathName); path && path->objType == "LevelBezier")
            return followLevelPath(follower, path, settings);
}

ListenerId LevelLoader::addPathFinishedListener(std::function<void(const LevelObjectPtr&)> fn) {
    // Ids count up and are not handed out again after a removal, so a late removal cannot hit a
    // newer listener.
    const ListenerId id = nextListener_++;
    finished_.emplace_back(id, std::move(fn));
    return id;
}

void LevelLoader::removePathFinishedListener(ListenerId id) {
    std::erase_if(finished_, [&](const auto& l) { return l.first == id; });
}

Subscription LevelLoader::listenPathFinished(std::function<void(const LevelObjectPtr&)> fn) {
    const ListenerId id = addPathFinishedListener(std::move(fn));
    // The removal function uses this loader, so life_ is handed over with it.
    return {life_, [this, id] { removePathFinishedListener(id); }};
}

// Moves each running follower one step, removes the finished runs and then tells the listeners. No
// callback runs inside the first loop, so runs_ cannot change while it is walked.
void LevelLoader::tick() {
    std::vector<LevelObjectPtr> ended;
    for (PathRun& run : runs_) {
        LevelObjectPtr follower = run.follower.lock();
        // A paused run keeps its tick count and goes on from the same place.
        if (!follower || follower->pathPaused) continue;
        // Read anew each tick so that the follower keeps to a path that moves; once the path is
        // gone, the last origin stands.
        if (auto path = run.path.lock(); path && path->view)
            run.origin = {path->view->x, path->view->y};
        ++run.ticks;
        const double t = pathParameter(run.direction, run.ticks);
        const Point p = run.curve.at(float(t));
        if (follower->view) {
            follower->view->x = run.origin.x + p.x;
            follower->view->y = run.origin.y + p.y;
        }
        // The strong reference keeps the follower alive until its listeners have run, even if one
        // of them deletes it.
        if (pathEnded(run.direction, t)) ended.push_back(follower);
    }
    if (ended.empty()) return;
    // Removed before the listeners are called, so a listener can start the same follower again
    // without its new run being erased here.
    std::erase_if(runs_, [&](const PathRun& r) {
        auto f = r.follower.lock();
        return !f || std::find(ended.begin(), ended.end(), f) != ended.end();
    });
    // Listeners may start runs, delete objects or unsubscribe: they run from a copy.
    for (const LevelObjectPtr& follower : ended) {
        // Copied anew for each follower, so a change to the list made for one takes effect from
        // the next. The copy also keeps a function alive while it removes itself.
        auto listeners = finished_;
        for (auto& [id, fn] : listeners)
            if (fn) fn(follower);
        app_.events.dispatchApp({"PathFinished", follower->name, 0});
    }
}

}  // namespace numbolo

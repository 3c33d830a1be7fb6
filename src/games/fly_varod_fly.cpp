// SPDX-License-Identifier: GPL-3.0-or-later
// "Fly, Varod, fly", the mini-game of the butterfly among numbered bubbles and balloons.
#include "games/fly_varod_fly.h"

#include <algorithm>
#include <cmath>

#include "core/game.h"

namespace numbolo {

namespace {
// Runs a flying game in which taps lift a butterfly that must touch the right number. The contact
// handler only notes the floater in touchedObject_; flyFrame() judges it on the next frame and
// then moves both waves. A right touch raises the score, takes the next task and launches a wave
// of the other kind: an even score asks for a bubble, an odd one for a balloon. A wrong touch, or
// the right answer drifting past, ends the game. resetGame() has to set score, pace and task
// before it makes the first wave.
constexpr float kFont = 52;
// Upper edges of the four flight lanes, 170 apart. makeWave() draws lane numbers from 1 to 4, so
// the two must change together.
constexpr std::array<float, 4> kLaneTops{0, 170, 340, 510};
constexpr std::array<float, 3> kCloudSpeeds{0.7f, 0.5f, 0.3f};
constexpr float kGrassSpeed = 0.8f;
// Where floaters wait out of play, hidden as well.
constexpr float kParkX = 2000;
constexpr int kTiltMs = 200;
constexpr float kTilt = -20;
constexpr const char* kEmitter = "SparkEmitter";
constexpr const char* kSparks = "Sparks";
const Color kDefaultSpark{0.82f, 0.82f, 1, 1};

// Bubbles are numbered 1 to 4 and balloons 1 to 6; a number outside its range gets the default
// colour instead of reading past the table.
Color sparkColour(bool bubble, int number) {
    static const std::array<Color, 4> bubbles{
        Color::rgb255(218, 70, 21), Color::rgb255(212, 170, 255), Color::rgb255(127, 255, 0),
        Color::rgb255(255, 127, 0)};
    static const std::array<Color, 6> balloons{
        Color::rgb255(255, 0, 0),     Color::rgb255(0, 255, 0),    Color::rgb255(255, 140, 0),
        Color::rgb255(212, 170, 255), Color::rgb255(255, 193, 37), Color::rgb255(9, 0, 255)};
    if (bubble && number >= 1 && number <= 4) return bubbles[size_t(number - 1)];
    if (!bubble && number >= 1 && number <= 6) return balloons[size_t(number - 1)];
    return kDefaultSpark;
}

// The absolute value keeps the width positive for a mirrored node: 200 wide at scale -0.3 gives
// 60.
float shownWidth(const NodePtr& n) {
    return n->width * std::abs(n->xScale);
}
float shownHeight(const NodePtr& n) {
    return n->height * std::abs(n->yScale);
}
}  // namespace

// Speeds up every two points and starts slower again when the wave grows. At size 2, scores 0 to 7
// give factors 1.5, 2, 2.5 and 3; score 8 makes k = 4, so size 3 starts at 1.5, and score 16 leads
// to size 4. From score 24 on nothing matches and the pace stays as it was. The size grows by at
// most one per call.
WavePace waveStep(int score, WavePace pace) {
    static constexpr std::array<float, 4> kFactors{1.5f, 2, 2.5f, 3};
    const int k = score / 2 - 4 * (pace.waveSize - 2);
    if (k >= 0 && k <= 3) {
        pace.speedFactor = kFactors[size_t(k)];
    } else if (pace.waveSize < 4) {
        ++pace.waveSize;
        pace.speedFactor = 1.5f;
    }
    return pace;
}

// Fills the slots of a wave: t goes in slot right, and the others take candidates that are neither
// t nor u, the answer of the following task. With n = 3, right = 2, t = 5, u = 7 and candidates 5,
// 7, 3, 9 the result is 3, 5, 9.
std::vector<int> waveValues(int n, int right, int t, int u, const std::vector<int>& candidates) {
    std::vector<int> values;
    size_t next = 0;
    for (int slot = 1; slot <= n; ++slot) {
        if (slot == right) {
            values.push_back(t);
            continue;
        }
        // Two tests are enough when the candidates have no duplicates: t and u can then turn up
        // once each, at worst side by side.
        for (int test = 0; test < 2; ++test)  // a skipped candidate is tested once more
            if (next < candidates.size() && (candidates[next] == t || candidates[next] == u))
                ++next;
        // 0 stands in when the candidates run out.
        values.push_back(next < candidates.size() ? candidates[next] : 0);
        ++next;
    }
    return values;
}

// --- Building --------------------------------------------------------------------------------

void FlyVarodFly::setupGame(const NodePtr& root) {
    MyData& md = game_.mydata;
    PhysicsWorld& physics = *game_.app.physics;
    // These point into floaters_, whose entries are filled anew below.
    touchedObject_ = nullptr;
    bubbleWave_ = {};
    balloonWave_ = {};
    butterfly_.reset();
    butterflyBody_ = groundBody_ = {};

    if (level_) {
        if (LevelObjectPtr b = findLayerObject(*level_, "butterfly", "butty_fly")) {
            butterfly_ = b->view;
            // The start position is kept for two uses: resetGame() puts the butterfly back there
            // and flyFrame() holds its x on it.
            buttyOrigX_ = butterfly_->x;
            buttyOrigY_ = butterfly_->y;
            butterflyBody_ = b->body;
            // Keeps collisions from turning the butterfly; endGame() lifts this for the fall.
            physics.setFixedRotation(butterflyBody_, true);
        }
        if (LevelObjectPtr g = findLayerObject(*level_, "border", "border_bottom"))
            groundBody_ = g->body;
        const char* cloudNames[] = {"cloud1", "cloud2", "cloud3"};
        // cloud3 lies on the layer of cloud2, so the layer names do not simply follow the cloud
        // names.
        const char* cloudLayers[] = {"cloud1", "cloud2", "cloud2"};
        for (size_t i = 0; i < 3; ++i)
            if (LevelObjectPtr c = findLayerObject(*level_, cloudLayers[i], cloudNames[i]))
                clouds_[i] = c->view;
        for (size_t i = 0; i < 2; ++i)
            if (LevelObjectPtr g =
                    findLayerObject(*level_, "landscape", "grass" + std::to_string(i + 1)))
                grass_[i] = g->view;
    }
    for (size_t i = 0; i < floaters_.size(); ++i) {
        Floater& f = floaters_[i];
        f = Floater{};
        // Entries 0 to 5 are balloons 1 to 6, entries 6 to 9 bubbles 1 to 4. makeWave() relies on
        // the same split.
        f.bubble = i >= 6;
        f.number = f.bubble ? int(i) - 5 : int(i) + 1;
        f.spark = sparkColour(f.bubble, f.number);
        if (!level_) continue;
        const std::string name = (f.bubble ? "bubble" : "balloon") + std::to_string(f.number);
        f.object = findLayerObject(*level_, "balloon", name);
        if (f.object) f.node = f.object->view;
        park(f);
    }
    // Labels belong to a position in a wave, not to a floater, so four per kind cover the largest
    // wave.
    auto makeLabel = [&] {
        NodePtr l = makeEmbossedText(root, "", 0, 0, md.fontName, kFont);
        l->text.color = Color{0, 0, 0, 1};
        l->isVisible = false;
        return l;
    };
    for (size_t i = 0; i < 4; ++i) {
        balloonLabels_[i] = makeLabel();
        bubbleLabels_[i] = makeLabel();
    }
    buildScoreBox();
    buildPanel();
    makeSparks();
    if (game_.guide) game_.guide->displayButterfly(root, 0, 0);
}

// Builds the score at the lower left. The box is 3 * 52 = 156 wide, so its centre is 78 + 10 = 88
// from the left edge.
void FlyVarodFly::buildScoreBox() {
    MyData& md = game_.mydata;
    scoreBox_ = makeRect(view, 0, 0, 3 * kFont, kFont, 6);
    scoreBox_->shape.strokeWidth = 3;
    scoreBox_->shape.stroke = Color::rgb255(139, 0, 0);
    scoreBox_->shape.fill = Color{1, 1, 1, 0.7f};
    scoreBox_->x = md.leftX + shownWidth(scoreBox_) / 2 + 10;
    scoreBox_->y = md.bottomY - shownHeight(scoreBox_) / 2 - 10;
    float textX = scoreBox_->x;
    if (level_) {
        // The box was added after the level, so the layer with the icons has to come up in front
        // of it.
        if (LevelLayer* layer = findLayer(*level_, "score")) layer->view->raise();
        LevelObjectPtr balloon = findLayerObject(*level_, "score", "balloon");
        LevelObjectPtr bubble = findLayerObject(*level_, "score", "bubble");
        // The icons are pictures only: their bodies would catch the butterfly.
        for (const LevelObjectPtr& icon : {balloon, bubble})
            if (icon) game_.app.physics->setBodyActive(icon->body, false);
        if (balloon && bubble) {
            NodePtr a = balloon->view, b = bubble->view;
            a->xScale = a->yScale = 0.3f;
            a->x = scoreBox_->x - 60, a->y = scoreBox_->y;
            b->xScale = b->yScale = 0.3f;
            b->x = a->x + shownWidth(a) + 5, b->y = scoreBox_->y;
            // The number follows the icons; without both of them it stays in the middle of the
            // box.
            textX = b->x + shownWidth(b) + 25;
        }
    }
    scoreText_ = makeEmbossedText(view, "0", textX, scoreBox_->y, md.fontName, kFont);
    scoreText_->text.color = Color{0, 0, 0, 1};
}

// The shared panel, laid out as this game wants it: its number texts start as "10", so the row
// and its frame are measured for two-digit numbers.
void FlyVarodFly::buildPanel() {
    MyData& md = game_.mydata;
    buildEquationPanel(PanelEdge::Bottom, 0.7f);
    if (!panel_.row || !panel_.frame) return;
    setText(panel_.a, "10");
    setText(panel_.b, "10");
    // Moved to 0 first, then centred by its measured width; the measurement needs the two-digit
    // texts already in place.
    panel_.row->x = 0;
    const Bounds row = panel_.row->contentBounds();
    panel_.row->x = panel_.box->width / 2 - (row.xMax - row.xMin) / 2;
    panel_.outer->x = panel_.outer->y = 0;
    const Bounds outer = panel_.outer->contentBounds();
    const float h = outer.yMax - outer.yMin;
    // 40 wider than the content but no higher: content 600 wide gets a frame of 640.
    panel_.frame->width = outer.xMax - outer.xMin + 40;
    panel_.frame->height = h;
    panel_.frame->x = md.sHW;
    panel_.frame->y = md.bottomY - h / 2 - 10;
    panel_.outer->x = panel_.frame->x - 10;
    panel_.outer->y = panel_.frame->y;
    panel_.outer->raise();
}

// Sets up the one emitter and particle type that the bursts share. The type has to be defined
// before it is bound, and both before sparkBurst() uses their names.
void FlyVarodFly::makeSparks() {
    ParticleKit& kit = game_.app.particles;
    emitter_ = kit.makeEmitter(kEmitter, 0, 0);
    view->insert(emitter_);
    ParticleTypeDef d;
    d.imagePath = "images/spark.png";
    d.width = 8, d.height = 32;
    d.startSpeed = 350;
    d.speedChange = -2;
    d.faceEmitter = false;
    d.alignToMotion = true;
    d.startAlpha = 0.75f;
    d.fadeOutSpeed = -1;
    d.fadeOutDelayMs = 1;
    d.startScale = 0.5f;
    d.scaleVariation = 0.5f;
    d.scaleOutSpeed = -3;
    d.scaleOutDelayMs = 1;
    d.weight = 0.5f;
    d.emissionShape = EmissionShape::Ring;
    d.emissionRadius = 50;
    d.killOutsideScreen = true;
    d.lifeMs = 1000;
    d.colour = kDefaultSpark;
    kit.defineParticleType(kSparks, d);
    kit.bindParticleType(kEmitter, kSparks, 30, 0, 0);
    const MyData& md = game_.mydata;
    // The type removes particles outside the screen, which is measured against these bounds.
    kit.setScreenBounds(Bounds{md.leftX, md.topY, md.rightX, md.bottomY});
}

void FlyVarodFly::sparkBurst(float x, float y, Color colour) {
    ParticleKit& kit = game_.app.particles;
    // The colour belongs to the shared type, so it is set before each burst.
    kit.setParticleColour(kSparks, colour);
    kit.scaleEmitter(kEmitter, 1.5f);
    kit.burstEmitter(kEmitter, x, y);
}

void FlyVarodFly::loadSounds() {
    MyData& md = game_.mydata;
    sounds_["plopSound"].handle = md.newSound("sounds/plop");
    sounds_["swingSound"].handle = md.newSound("sounds/swing", true);
}

// --- Lifecycle -------------------------------------------------------------------------------

void FlyVarodFly::show(const SceneEvent& event) {
    // Every show, also after the score overlay, whose level puts earth gravity back.
    if (event.phase == ScenePhase::Will) game_.app.physics->setWorldGravity(0, kGravity);
    MiniGame::show(event);
}

void FlyVarodFly::destroy(const SceneEvent& event) {
    // The particle kit belongs to the app and outlives this scene, so its particles are cleared
    // here.
    game_.app.particles.clearParticles();
    MiniGame::destroy(event);
    touchedObject_ = nullptr;
    bubbleWave_ = {};
    balloonWave_ = {};
    // These members own their nodes and would keep them alive after the view has been taken down.
    floaters_ = {};
    butterfly_.reset();
    scoreBox_.reset();
    emitter_.reset();
    clouds_ = {};
    grass_ = {};
    bubbleLabels_ = {};
    balloonLabels_ = {};
}

// Starts a fresh round. Score and pace come first because makeWave() works out the new pace from
// them, then list and task, whose answer the wave carries. The first wave is bubbles, as score 0
// is even.
void FlyVarodFly::resetGame() {
    game_.mydata.numberAttempts = 1;
    setScore(0);
    pace_ = WavePace{};
    touchedObject_ = nullptr;
    bubbleWave_ = {};
    balloonWave_ = {};
    // Floaters of the last round would otherwise stay where they were when it ended.
    for (Floater& f : floaters_) park(f);
    for (size_t i = 0; i < 4; ++i) {
        if (balloonLabels_[i]) balloonLabels_[i]->isVisible = false;
        if (bubbleLabels_[i]) bubbleLabels_[i]->isVisible = false;
    }
    newTaskList();
    nextTask();
    makeWave(true);
    if (butterfly_) {
        PhysicsWorld& physics = *game_.app.physics;
        physics.setFixedRotation(butterflyBody_, true);
        // Put back still: the last game's fall and spin end here.
        physics.setVelocity(butterflyBody_, 0, 0);
        physics.setAngularSpeed(butterflyBody_, 0);
        butterfly_->rotation = 0;
        butterfly_->x = buttyOrigX_;
        butterfly_->y = buttyOrigY_;
        butterfly_->playSprite();
    }
}

// May be called again while subscribed, as each part is guarded. A contact noted earlier is
// dropped, so it cannot be judged once play resumes.
void FlyVarodFly::subscribeHandlers() {
    touchedObject_ = nullptr;
    App& app = game_.app;
    if (!tapListener_)
        tapListener_ = listenTouch(view, [this](const TouchEvent& e) { return flyTap(e); });
    if (!frameListener_) frameListener_ = app.events.listenFrame([this](double) { flyFrame(); });
    if (!loopListener_)
        loopListener_ = listenSpriteLoop(butterfly_, [this] {
            auto it = sounds_.find("swingSound");
            if (it != sounds_.end()) game_.mydata.playSound(it->second, true, true);
        });
    if (!contactSubscribed_) {
        // The collision handler comes without a subscription object, so a flag records whether it
        // is set.
        app.physics->setCollisionHandler(butterflyBody_,
                                         [this](const Collision& c) { butterflyContact(c); });
        contactSubscribed_ = true;
    }
}

void FlyVarodFly::unsubscribeHandlers() {
    App& app = game_.app;
    tapListener_.reset();
    frameListener_.reset();
    loopListener_.reset();
    if (contactSubscribed_) app.physics->setCollisionHandler(butterflyBody_, {});
    contactSubscribed_ = false;
}

// --- Play ------------------------------------------------------------------------------------

bool FlyVarodFly::flyTap(const TouchEvent& e) {
    const MyData& md = game_.mydata;
    if (e.phase != TouchPhase::Began || gameEnded_ || !md.inputAllowed || !butterfly_) return true;
    App& app = game_.app;
    // Above the top edge a tap only tilts.
    if (butterfly_->y > md.topY - shownHeight(butterfly_) / 2)
        app.physics->applyImpulse(butterflyBody_, 0, kLift, butterfly_->x, butterfly_->y);
    // Tilts up in 200 ms and levels out in another 200; the member is tested again because the
    // scene may have let the butterfly go meanwhile.
    app.animateTo(butterfly_, {.duration = kTiltMs, .rotation = kTilt, .onComplete = [this] {
                                   if (butterfly_)
                                       game_.app.animateTo(butterfly_,
                                                           {.duration = kTiltMs, .rotation = 0.f});
                               }});
    return true;
}

// Only takes note of the contact. Judging moves nodes and builds waves, which is left to
// flyFrame(), outside the physics callback.
void FlyVarodFly::butterflyContact(const Collision& c) {
    if (c.phase != CollisionPhase::Began || c.other == groundBody_) return;
    const NodePtr other = c.otherNode.lock();
    if (!other) return;
    // Only the bubbles and balloons are judged; a later contact before the next frame wins.
    for (Floater& f : floaters_)
        if (f.node == other) touchedObject_ = &f;
}

// Moves a piece of scenery to the left and brings it back in on the right once it is fully out of
// sight. At factor 1.5 the first cloud moves 0.7 * 1.5 = 1.05 per frame.
void FlyVarodFly::scroll(const NodePtr& node, float speed) {
    if (!node) return;
    const MyData& md = game_.mydata;
    const float half = shownWidth(node) / 2;
    if (node->x < md.leftX - half) node->x = md.rightX + half;
    node->x -= speed * pace_.speedFactor;
}

void FlyVarodFly::flyFrame() {
    // While input is blocked the whole picture stands still: scenery, waves and sparks.
    if (!game_.mydata.inputAllowed) return;
    for (size_t i = 0; i < clouds_.size(); ++i) scroll(clouds_[i], kCloudSpeeds[i]);
    for (const NodePtr& g : grass_) scroll(g, kGrassSpeed);
    if (touchedObject_) {
        Floater* f = touchedObject_;
        // Cleared before judging, so one contact is judged once.
        touchedObject_ = nullptr;
        judgeTouch(*f);
    }
    // Follows the judging, so a floater rightly touched in this frame is already hidden and cannot
    // count as missed.
    stepWave(balloonWave_);
    stepWave(bubbleWave_);
    // Collisions can push the butterfly sideways; its height alone is left to physics.
    if (butterfly_) butterfly_->x = buttyOrigX_;
    game_.app.particles.updateParticles();
}

void FlyVarodFly::stepWave(Wave& wave) {
    if (wave.slots.empty()) return;
    const MyData& md = game_.mydata;
    const Bounds bb = butterfly_ ? butterfly_->contentBounds() : Bounds{};
    // A full butterfly width behind its centre: at x = 300 and 120 wide, the right answer counts
    // as missed below 180.
    const float passLine = butterfly_ ? butterfly_->x - (bb.xMax - bb.xMin) : md.leftX;
    // Counts slots with nothing left to move: empty, hidden, or past the left edge.
    size_t gone = 0;
    for (Floater* f : wave.slots) {
        if (!f || !f->node || !f->node->isVisible) {
            ++gone;
            continue;
        }
        NodePtr n = f->node;
        // result is the answer the wave was made for, so leftovers with other numbers may pass
        // freely.
        if (f->value == wave.result && n->x < passLine && !gameEnded_) {
            endGame();
            return;
        }
        // The height depends on the position and not on time, so the path keeps its shape at every
        // speed: 20 up and down, one swing in about 377 units.
        n->y = f->origY + 20 * std::sin(n->x / 60);
        n->x -= pace_.speedFactor;
        if (NodePtr l = label(f->bubble, f->pos)) {
            l->x = n->x;
            // Balloon numbers sit 10 above the node's centre, bubble numbers on it.
            l->y = f->bubble ? n->y : n->y - 10;
        }
        if (n->x + shownWidth(n) <= md.leftX) ++gone;
    }
    if (int(gone) >= pace_.waveSize) wave.slots.clear();
}

void FlyVarodFly::judgeTouch(Floater& f) {
    if (gameEnded_ || !f.node) return;
    // At score 3 a balloon is wanted, so a bubble ends the game even if it carries the right
    // number.
    const bool rightKind = f.bubble == (score_ % 2 == 0);
    if (f.value != task_.t || !rightKind) {
        endGame();
        return;
    }
    // Read before the floater is moved away, so the sparks appear where it was touched.
    const float x = f.node->x, y = f.node->y;
    f.node->x = -1000;
    f.node->isVisible = false;
    sparkBurst(x, y, f.spark);
    playEffect("plopSound");
    // The score goes up before the new wave, because both its kind and its pace follow from the
    // new score.
    setScore(score_ + 1);
    nextTask();
    const bool bubbles = score_ % 2 == 0;
    // The touched one's label goes with it; the rest of its wave drifts on.
    if (NodePtr l = label(f.bubble, f.pos)) l->isVisible = false;
    makeWave(bubbles);
}

// Looks up an answer in the task list without making it the current task. numberAttempts counts
// from 1, so 3 reads entry 2; past 8 a new list is drawn first, which means that this call can
// replace the list.
int FlyVarodFly::nextAnswer() {
    MyData& md = game_.mydata;
    if (md.numberAttempts > 8) newTaskList();
    const int i = std::clamp(md.numberAttempts, 1, int(taskList_.size()));
    return taskList_.empty() ? 0 : taskList_[size_t(i - 1)];
}

// Launches n floaters of one kind, exactly one of them with the current answer. The other kind's
// wave is left alone, so its remaining floaters drift on beside the new ones.
void FlyVarodFly::makeWave(bool bubbles) {
    MyData& md = game_.mydata;
    RandomSource& random = game_.app.random;
    // The answer is copied at once, since nextAnswer() may renew the task list further down.
    const int max = taskMax(md), t = task_.t;
    pace_ = waveStep(score_, pace_);
    const int n = pace_.waveSize;
    const int right = random.randomInt(1, n);
    // One more than the wave has slots: n - 1 wrong numbers, plus two that waveValues() may have
    // to skip.
    const std::vector<int> candidates = md.getRandomList(n + 1, max);
    // Drawn without repeats, lanes keep two floaters of a wave from flying at the same height.
    const std::vector<int> lanes = md.getRandomList(n, 4);
    const std::vector<int> objects = md.getRandomList(n, bubbles ? 4 : 6);
    // The next task's answer is needed only for the wrong slots, and every wave has some.
    const int u = n > 1 ? nextAnswer() : 0;
    const std::vector<int> values = waveValues(n, right, t, u, candidates);
    Wave& wave = bubbles ? bubbleWave_ : balloonWave_;
    wave.result = t;
    wave.slots.assign(size_t(n), nullptr);
    for (int i = 1; i <= n && size_t(i) <= objects.size() && size_t(i) <= lanes.size(); ++i) {
        // Object 2 is entry 1 as a balloon and entry 7 as a bubble.
        Floater& f = floaters_[size_t(objects[size_t(i - 1)] - 1 + (bubbles ? 6 : 0))];
        wave.slots[size_t(i - 1)] = &f;
        // Counts from 1 and selects the label that stepWave() moves along with the floater.
        f.pos = i;
        f.value = values[size_t(i - 1)];
        if (!f.node) continue;
        const float w = shownWidth(f.node), h = shownHeight(f.node);
        // Starts one to four widths beyond the right edge, so the floaters of a wave arrive one
        // after another.
        f.node->x = md.rightX + w + float(random.randomInt(0, int(3 * w)));
        // Lane 3 with a height of 140 gives 340 + 70 + 10 = 420. stepWave() swings around this
        // value, kept in origY.
        f.node->y = kLaneTops[size_t(lanes[size_t(i - 1)] - 1)] + h / 2 + 10;
        f.origX = f.node->x;
        f.origY = f.node->y;
        f.node->isVisible = true;
        if (NodePtr l = label(bubbles, i)) {
            l->x = f.node->x, l->y = f.node->y;
            setText(l, std::to_string(f.value));
            l->isVisible = true;
        }
    }
}

void FlyVarodFly::endGame() {
    gameOver();
    // It turns freely as it falls behind the overlay.
    game_.app.physics->setFixedRotation(butterflyBody_, false);
}

// Takes a floater out of play. Being hidden, it counts as gone in stepWave() even if a wave still
// lists it.
void FlyVarodFly::park(Floater& f) {
    if (!f.node) return;
    f.node->isVisible = false;
    f.node->x = kParkX;
}

}  // namespace numbolo

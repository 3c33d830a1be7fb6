// SPDX-License-Identifier: GPL-3.0-or-later
// "Stack the Boxes", the mini-game of the crates on a rope.
#include "games/stack_the_boxes.h"

#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "core/off_screen.h"

namespace numbolo {

namespace {
constexpr float kGap = 20;
constexpr float kCrateSize = 103;
constexpr float kCrateX = 662, kCrateY = 227;
constexpr float kPivotX = 662, kPivotY = 176;
constexpr float kSwingImpulse = 320;
constexpr int kVanishDelayMs = 2;
constexpr int kSlideMs = 1000;
constexpr int kListSize = 8;
const char* const kRopeLayer = "rope";
const char* const kRopeParts[] = {"hanger", "knot", "link1", "link2", "link3", "link4", "link5"};

Color rgb(int r, int g, int b, float a = 1) {
    return Color::rgb255(r, g, b, a);
}

float speedOf(const PhysicsWorld& physics, BodyId body) {
    const Point v = physics.getVelocity(body);
    return std::fabs(v.x) + std::fabs(v.y);
}

ObjectDescription crateDescription(int number, const std::string& kind) {
    ObjectDescription d;
    d.objType = "LevelImage";
    d.name = "crate" + std::to_string(number);
    d.width = d.height = kCrateSize;
    d.x = kCrateX, d.y = kCrateY;
    d.assetName = kind + ".png";
    d.physics.isEnabled = true;
    d.physics.source = "Object";
    d.physics.bodyType = "dynamic";
    ShapeSettings s;
    s.bodyShape = "Polygon";
    s.shape = {{-51, -49}, {-48, -51}, {48, -51}, {50, -48},
               {50, 49},   {47, 50},   {-48, 50}, {-51, 48}};
    s.bounce = 0.1, s.friction = 1, s.density = 2.5;
    d.physics.shapes = {s};
    return d;
}

ObjectDescription crateJointDescription(const std::string& crateName) {
    ObjectDescription d;
    d.objType = "LevelJoint";
    d.name = "joint_crate";
    d.width = 2, d.height = 7;
    d.x = kPivotX, d.y = 174;
    d.jointProps.jointType = "pivot";
    d.jointProps.srcObjectName = "link5";
    d.jointProps.dstObjectName = crateName;
    d.jointProps.anchorA = d.jointProps.anchorB = {kPivotX, kPivotY};
    return d;
}

ObjectDescription answerButtonDescription(int slot, const std::string& font) {
    ObjectDescription d;
    d.objType = "LevelButton";
    d.name = "btn" + std::to_string(slot);
    d.width = d.height = kCrateSize;
    d.textProps.font = font;
    d.textProps.size = 56;
    StyleSettings look;
    look.cornerRadius = 6, look.strokeWidth = 3;
    look.strokeColorR = 128 / 255.0, look.strokeColorG = 0, look.strokeColorB = 0;
    look.fillColorR = 1, look.fillColorG = 250 / 255.0, look.fillColorB = 205 / 255.0;
    d.styleProps = look;
    look.fillColorR = 238 / 255.0, look.fillColorG = 232 / 255.0, look.fillColorB = 170 / 255.0;
    d.btnProps.styleProps = look;
    d.btnProps.fillType = 0;
    return d;
}
}  // namespace

Color sparkColour(const std::string& kind) {
    if (kind == "crate1") return rgb(255, 140, 0);
    if (kind == "crate2") return rgb(255, 0, 0);
    if (kind == "crate3") return rgb(255, 193, 37);
    if (kind == "crate4") return rgb(212, 170, 255);
    if (kind == "crate5") return rgb(0, 255, 0);
    if (kind == "crate6") return rgb(0, 0, 255);
    return Color{0.82f, 0.82f, 1, 1};
}

std::string crateKind(int dealt) {
    return "crate" + std::to_string(dealt % StackTheBoxes::kCratesPerQuestion + 1);
}

NodePtr StackTheBoxes::button(int slot) const {
    return buttons_[size_t(slot)].node.lock();
}

NodePtr StackTheBoxes::crate(int number) const {
    if (number < 1 || number > int(crates_.size())) return nullptr;
    const LevelObjectPtr& o = crates_[size_t(number - 1)].object;
    return o ? o->view : nullptr;
}

std::string StackTheBoxes::crateKindOf(int number) const {
    if (number < 1 || number > int(crates_.size())) return "";
    return crates_[size_t(number - 1)].kind;
}

// ---- set-up -------------------------------------------------------------------------------

void StackTheBoxes::setupGame(const NodePtr& root) {
    rope_.clear();
    crates_.clear();
    buttons_ = {};
    if (level_) {
        for (const char* name : kRopeParts) {
            if (LevelObjectPtr o = findLayerObject(*level_, kRopeLayer, name))
                rope_.push_back({o->view, o->body, o->view->x, o->view->y});
        }
    }
    setupAnswerPanel(root);
    placeEdges();
    buildScoreCounter("crate", 0.6f, 50, 25, 0.7f);
    setupQuestionPanel(root);
    setupSparks(root);
    if (game_.guide) game_.guide->displayButterfly(root, 0, 0);
}

void StackTheBoxes::setupAnswerPanel(const NodePtr& root) {
    MyData& md = game_.mydata;
    answerPanel_ = makeGroup(root);
    if (!level_) return;
    float w = kCrateSize, h = kCrateSize;
    for (int slot = 1; slot <= kChoices; ++slot) {
        const int column = (slot - 1) % 2, row = (slot - 1) / 2;
        LevelObjectPtr placeholder =
            findLayerObject(*level_, "crates", "crate" + std::to_string(slot));
        if (placeholder) {
            w = placeholder->view->width * placeholder->view->xScale;
            h = placeholder->view->height * placeholder->view->yScale;
        }
        const float x = md.leftX + w / 2 + kGap + float(column) * (w + kGap);
        const float y = md.topY + h / 2 + kGap + float(row) * (h + kGap);
        if (placeholder) placeholder->view->x = x, placeholder->view->y = y;
        LevelObjectPtr b = game_.loader.addLevelObject(*level_, "crates",
                                                       answerButtonDescription(slot, md.fontName));
        if (!b) continue;
        answerPanel_->insert(b->view);
        b->view->x = x, b->view->y = y;
        buttons_[size_t(slot - 1)].node = b->view;
        buttons_[size_t(slot - 1)].label = b->text;
    }
    if (LevelObjectPtr frame = findLayerObject(*level_, "crates", "rect_results")) {
        NodePtr f = frame->view;
        f->width = 2 * w + 2 * kGap;
        f->height = 3 * w + 3 * kGap;
        f->x = md.leftX + w + 30;
        f->y = md.topY + h / 2 + kGap + (h + kGap);
        answerPanel_->insert(f);
        f->lower();
    }
    answerTargetX_ = answerPanel_->x;
    // Hidden beyond the left edge with its outline, at every window shape.
    answerOrigX_ = parkedLeftOf(*answerPanel_, md.leftX);
    answerPanel_->x = answerOrigX_;
}

void StackTheBoxes::placeEdges() {
    if (!level_) return;
    MyData& md = game_.mydata;
    if (LevelObjectPtr r = findLayerObject(*level_, "buttons", "release")) {
        NodePtr n = r->view;
        n->x = md.rightX - n->width * n->xScale / 2 - 10;
        n->y = md.bottomY - n->height * n->yScale / 2 - 10;
        release_ = n;
        if (LevelObjectPtr pic = findLayerObject(*level_, "buttons", "button_pic"))
            pic->view->x = n->x, pic->view->y = n->y;
    }
    if (LevelObjectPtr bottom = findLayerObject(*level_, "borders", "bottom"))
        bottom->view->y = md.sH;
    LevelObjectPtr left = findLayerObject(*level_, "borders", "left");
    LevelObjectPtr right = findLayerObject(*level_, "borders", "right");
    if (left) {
        const float halfW = left->view->width / 2, halfH = left->view->height / 2;
        left->view->x = md.leftX - halfW;
        left->view->y = md.bottomY - halfH;
        if (right) right->view->x = md.rightX + halfW, right->view->y = md.bottomY - halfH;
    }
}

void StackTheBoxes::setupQuestionPanel(const NodePtr& root) {
    MyData& md = game_.mydata;
    buildEquationPanel(PanelEdge::Top, 0.7f);
    // The frame and the row slide together: both go into one group, which stands at its
    // shown place when its y is 0.
    questionPanel_ = makeGroup(root);
    if (panel_.frame) questionPanel_->insert(panel_.frame);
    if (panel_.outer) questionPanel_->insert(panel_.outer);
    const float h = panel_.frame ? panel_.frame->height : 0;
    questionTargetY_ = 0;
    questionOrigY_ = -(h + 20);  // its centre at topY - h / 2 - 10
    questionPanel_->y = questionOrigY_;
    (void)md;
}

void StackTheBoxes::setupSparks(const NodePtr& root) {
    MyData& md = game_.mydata;
    ParticleKit& kit = game_.app.particles;
    emitter_ = kit.makeEmitter("SparkEmitter", 0, 0);
    root->insert(emitter_);
    ParticleTypeDef sparks;
    sparks.imagePath = "images/spark.png";
    sparks.width = 8, sparks.height = 32;
    sparks.lifeMs = 1000;
    sparks.startSpeed = 350;
    sparks.speedChange = -2;
    sparks.faceEmitter = false;
    sparks.alignToMotion = true;
    sparks.startAlpha = 0.75f;
    sparks.fadeOutSpeed = -1, sparks.fadeOutDelayMs = 1;
    sparks.startScale = 0.5f, sparks.scaleVariation = 0.5f;
    sparks.scaleOutSpeed = -3, sparks.scaleOutDelayMs = 1;
    sparks.weight = 0.5f;
    sparks.emissionShape = EmissionShape::Ring;
    sparks.emissionRadius = 50;
    sparks.killOutsideScreen = true;
    sparks.colour = sparkColour("");
    kit.defineParticleType("Sparks", sparks);
    kit.bindParticleType("SparkEmitter", "Sparks", 15, 0, 0);
    Bounds screen;
    screen.add(md.leftX, md.topY);
    screen.add(md.rightX, md.bottomY);
    kit.setScreenBounds(screen);
}

void StackTheBoxes::loadSounds() {
    MyData& md = game_.mydata;
    sounds_["plopSound"].handle = md.newSound("sounds/plop");
    sounds_["collisionSound"].handle = md.newSound("sounds/collide");
    sounds_["menuSound"].handle = md.newSound("sounds/slide_bongs");
    sounds_["chimesSound"].handle = md.newSound("sounds/chimes");
}

void StackTheBoxes::destroy(const SceneEvent& event) {
    game_.app.particles.clearParticles();
    MiniGame::destroy(event);
    rope_.clear();
    crates_.clear();
    buttons_ = {};
    answerPanel_.reset(), questionPanel_.reset(), emitter_.reset();
}

// ---- a game -------------------------------------------------------------------------------

void StackTheBoxes::resetGame() {
    game_.mydata.numberAttempts = 1;
    setScore(0);
    crateCount_ = 0;
    topPhase_ = TopPhase::None;
    crateJoint_.reset();
    crateJointId_ = {};
    crateFalling_ = false;
    closeAnswers();
    if (level_) {
        for (size_t k = 1; k <= crates_.size(); ++k)
            game_.loader.deleteLevelObject(*level_, kRopeLayer, "crate" + std::to_string(k));
        // The joints of the last game's crates went with them; their records go too.
        while (findLayerObject(*level_, kRopeLayer, "joint_crate"))
            game_.loader.deleteLevelObject(*level_, kRopeLayer, "joint_crate");
    }
    crates_.clear();
    straightenRope();
    if (answerPanel_) answerPanel_->x = answerOrigX_;
    if (questionPanel_) questionPanel_->y = questionOrigY_;
    nextCrateOrQuestion();
}

void StackTheBoxes::subscribeHandlers() {
    App& app = game_.app;
    if (!releaseTouch_)
        releaseTouch_ =
            listenTouch(release_.lock(), [this](const TouchEvent& e) { return releaseCrate(e); });
    if (!contactListener_)
        contactListener_ =
            app.physics->listenCollision([this](const Collision& c) { crateContact(c); });
    if (!frameListener_) frameListener_ = app.events.listenFrame([this](double) { restTest(); });
}

void StackTheBoxes::unsubscribeHandlers() {
    stopVanishTimers();
    closeAnswers();
    releaseTouch_.reset();
    contactListener_.reset();
    frameListener_.reset();
}

void StackTheBoxes::stopVanishTimers() {
    for (TimerId id : vanishTimers_) game_.app.stopTimer(id);
    vanishTimers_.clear();
}

void StackTheBoxes::nextCrateOrQuestion() {
    if ((game_.mydata.numberAttempts - 1) % kListSize == 0) newTaskList();
    if (crateCount_ % kCratesPerQuestion == 0)
        askQuestion();
    else
        dealCrate();
}

void StackTheBoxes::askQuestion() {
    nextTask();
    const std::vector<int> values = answerChoices(kChoices);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        AnswerButton& b = buttons_[i];
        b.value = i < values.size() ? values[i] : 0;
        if (NodePtr label = b.label.lock()) setText(label, std::to_string(b.value));
    }
    openAnswers();
    playEffect("menuSound");
    if (questionPanel_)
        game_.app.animateTo(
            questionPanel_,
            {.duration = kSlideMs, .y = questionTargetY_, .easing = Easing::BounceOut});
    if (answerPanel_)
        game_.app.animateTo(
            answerPanel_, {.duration = kSlideMs, .x = answerTargetX_, .easing = Easing::BounceOut});
}

void StackTheBoxes::openAnswers() {
    closeAnswers();
    for (int slot = 0; slot < kChoices; ++slot) {
        AnswerButton& b = buttons_[size_t(slot)];
        b.touch = listenTouch(b.node.lock(),
                              [this, slot](const TouchEvent& e) { return answerTouch(slot, e); });
    }
    answersOpen_ = true;
}

void StackTheBoxes::closeAnswers() {
    for (AnswerButton& b : buttons_) b.touch.reset();
    answersOpen_ = false;
}

bool StackTheBoxes::answerTouch(int slot, const TouchEvent& e) {
    if (e.phase != TouchPhase::Began || !game_.mydata.inputAllowed || !answersOpen_) return true;
    showResult(true);
    closeAnswers();  // a question takes one answer
    if (buttons_[size_t(slot)].value == task_.t) {
        playEffect("chimesSound");
        panelsBack();
        dealCrate();
    } else {
        gameOver();
    }
    return true;
}

void StackTheBoxes::panelsBack() {
    if (questionPanel_) game_.app.animateTo(questionPanel_, {.y = questionOrigY_});
    if (answerPanel_) game_.app.animateTo(answerPanel_, {.x = answerOrigX_});
}

void StackTheBoxes::straightenRope() {
    PhysicsWorld& physics = *game_.app.physics;
    for (RopePart& part : rope_) {
        NodePtr n = part.node.lock();
        if (!n) continue;
        n->x = part.origX, n->y = part.origY, n->rotation = 0;
        physics.setVelocity(part.body, 0, 0);
        physics.setAngularSpeed(part.body, 0);
    }
}

void StackTheBoxes::dealCrate() {
    if (!level_) return;
    straightenRope();
    setScore(score_ + 1);
    const std::string kind = crateKind(crateCount_);
    ++crateCount_;
    LevelObjectPtr crate =
        game_.loader.addLevelObject(*level_, kRopeLayer, crateDescription(crateCount_, kind));
    crates_.push_back({crate, kind});
    if (!crate) return;
    crate->view->className = kind;
    LevelObjectPtr joint =
        game_.loader.addLevelObject(*level_, kRopeLayer, crateJointDescription(crate->name));
    if (joint && game_.app.physics->isValid(joint->joint)) {
        crateJoint_ = joint->view;
        crateJointId_ = joint->joint;
    }
    game_.app.physics->applyImpulse(crate->body, kSwingImpulse, 0, crate->view->x, crate->view->y);
}

bool StackTheBoxes::releaseCrate(const TouchEvent& e) {
    if (e.phase != TouchPhase::Began) return true;
    if (!game_.mydata.inputAllowed || !crateJoint_) return true;
    game_.app.physics->removeJoint(crateJointId_);
    crateJoint_.reset();
    crateJointId_ = {};
    crateFalling_ = true;
    return true;
}

// ---- contacts, vanishing and rest ---------------------------------------------------------

const StackTheBoxes::Crate* StackTheBoxes::crateOf(const NodePtr& node) const {
    if (!node) return nullptr;
    for (const Crate& c : crates_)
        if (c.object && c.object->view == node) return &c;
    return nullptr;
}

void StackTheBoxes::crateContact(const Collision& c) {
    const NodePtr first = c.node.lock(), second = c.otherNode.lock();
    if (!first || !second) return;
    if (first->name == "top" || second->name == "top")
        topPhase_ = c.phase == CollisionPhase::Began ? TopPhase::Began : TopPhase::Ended;
    if (c.phase != CollisionPhase::Began) return;
    const Crate* a = crateOf(first);
    const Crate* b = crateOf(second);
    if (!(first->name == "border" || second->name == "border" || (a && b))) return;
    const PhysicsWorld& physics = *game_.app.physics;
    const float s1 = speedOf(physics, c.body), s2 = speedOf(physics, c.other);
    if (s1 + s2 > kLoudKnock) playEffect("collisionSound");
    if (a && b && a->kind == b->kind) {
        // The body is switched off by a timer, outside the contact report.
        NodeRef slower = s1 < s2 ? NodeRef(first) : NodeRef(second);
        auto id = std::make_shared<TimerId>(0);
        *id = game_.app.startTimer(kVanishDelayMs, [this, slower, id] {
            std::erase(vanishTimers_, *id);
            vanishCrate(slower);
        });
        vanishTimers_.push_back(*id);
    }
}

void StackTheBoxes::vanishCrate(const NodeRef& ref) {
    NodePtr node = ref.lock();
    const Crate* crate = crateOf(node);
    if (!crate) return;
    PhysicsWorld& physics = *game_.app.physics;
    physics.setBodyActive(crate->object->body, false);
    node->isVisible = false;
    ParticleKit& kit = game_.app.particles;
    if (emitter_) {
        emitter_->raise();
        emitter_->x = node->x, emitter_->y = node->y;
    }
    kit.setParticleColour("Sparks", sparkColour(crate->kind));
    kit.scaleEmitter("SparkEmitter", 1.5f);
    kit.burstEmitter("SparkEmitter");
    playEffect("plopSound");
}

void StackTheBoxes::restTest() {
    if (crateFalling_) {
        const PhysicsWorld& physics = *game_.app.physics;
        float fastest = 0;
        for (const Crate& c : crates_)
            if (c.object && physics.isBodyActive(c.object->body))
                fastest = std::max(fastest, speedOf(physics, c.object->body));
        if (fastest <= kRestSpeed) {
            crateFalling_ = false;  // fires once per release
            if (topPhase_ == TopPhase::Began)
                gameOver();
            else
                nextCrateOrQuestion();
        }
    }
    game_.app.particles.updateParticles();
}

}  // namespace numbolo

// SPDX-License-Identifier: GPL-3.0-or-later
// The skeleton every mini-game shares.
#include "games/mini_game.h"

#include <algorithm>

#include "core/game.h"
#include "core/screen_table.h"

namespace numbolo {

namespace {
// Takes a mini-game screen through its life and leaves the rules to the derived class's hooks.
// Creation opens the level in a paused physics world and lets the game set itself up; showing
// starts the physics, resets the game and then subscribes its handlers; hiding undoes that, and
// destruction closes the level. For sums, taskList_ holds the answers and md.numberAttempts picks
// both the answer and the kind of sum. When a game ends, its score waits in pendingOverlay_ until
// the guide is at rest, and then the score overlay opens.
constexpr float kPanelFont = 52;
// 41.6 units, used both as the distance between the panel's texts and as the height of the box
// behind the result.
constexpr float kPanelStep = 0.8f * kPanelFont;
constexpr int kOverlayZoomMs = 800;

Color rgb(int r, int g, int b, float a = 1) {
    Color c = Color::rgb255(r, g, b);
    c.a = a;
    return c;
}
}  // namespace

int taskMax(const MyData& md) {
    // Without an active player the range falls back to 10.
    return md.dataPlayer && md.dataPlayer->num_range == 2 ? 20 : 10;
}

// Needs 1 <= t <= max, or the draws get an empty range. With t = 7 and max = 10, an even attempt
// drawing 3 gives 3 + 4, and an odd one drawing 9 gives 9 - 2.
Task makeTask(int attempt, int t, int max, RandomSource& random) {
    Task task;
    task.t = t;
    if (attempt % 2 == 0) {  // an addition
        task.a = random.randomInt(1, t);
        // Drawing t itself makes the other operand 0. One redraw makes such sums rarer but not
        // impossible; t = 1 can only give 1 + 0.
        if (task.a == t) task.a = random.randomInt(1, t);  // a second equal draw stands
        task.b = t - task.a;
        task.op = '+';
    } else {
        task.a = random.randomInt(t, max);
        if (task.a == t) task.a = random.randomInt(t, max);
        task.b = task.a - t;
        task.op = '-';
    }
    return task;
}

// With n = 3, t = 5, right = 2 and the list 5, 2, 8, slot 1 skips the 5 and takes 2, slot 2 gets 5
// and slot 3 takes 8.
std::vector<int> answerChoices(int n, int t, int max, MyData& md, RandomSource& random) {
    const int right = random.randomInt(1, n);
    const std::vector<int> list = md.getRandomList(n, max);
    std::vector<int> out;
    size_t k = 0;
    for (int slot = 1; slot <= n; ++slot) {
        if (slot == right) {
            out.push_back(t);
            continue;
        }
        // A single step is enough as long as the list holds t at most once.
        if (k < list.size() && list[k] == t) ++k;
        out.push_back(k < list.size() ? list[k] : t);
        ++k;
    }
    return out;
}

MiniGame::MiniGame(Game& game) : game_(game) {}

MiniGame::~MiniGame() = default;

void MiniGame::create(const SceneEvent&) {
    MyData& md = game_.mydata;
    md.activeScene = true;
    md.buttyOnScreen = false;
    md.scene = screenNumber(sceneName);
    // Set before the level is opened, so that its objects go into this screen's view.
    game_.loader.levelTargetGroup = view;
    game_.app.physics->start();
    game_.app.physics->pause();  // the level's bodies go into a still world
    level_ = game_.loader.openLevel(std::string(levelOf(sceneName)));
    // Comes after openLevel because the games look up their objects in level_.
    setupGame(view);
    loadSounds();
}

void MiniGame::show(const SceneEvent& event) {
    // The game starts only in the Did phase, once the screen is in place.
    if (event.phase != ScenePhase::Did) return;
    MyData& md = game_.mydata;
    App& app = game_.app;
    const std::string previous = app.scenes->sceneNameOf(SceneSlot::Previous);
    // After a restart the previous scene can be this one, which must not be released.
    if (!previous.empty() && previous != sceneName) app.scenes->releaseScene(previous);
    app.physics->start();
    gameEnded_ = false;
    md.inputAllowed = true;
    md.backScene = screenId(ScreenKind::Menu);
    // The reset comes first, so no handler meets the state of the last game.
    resetGame();
    subscribeHandlers();
    if (game_.guide) {
        game_.guide->addListenerButterfly();
        game_.guide->playIntro(sceneName);
    }
    md.activeScene = false;
}

void MiniGame::hide(const SceneEvent& event) {
    MyData& md = game_.mydata;
    md.activeScene = true;
    if (event.phase != ScenePhase::Will) return;
    // A score overlay still waiting for the guide is dropped with the game.
    pendingOverlay_.reset();
    overlayWait_.reset();
    if (game_.guide) game_.guide->removeListenerButterfly();
    unsubscribeHandlers();
    game_.app.physics->pause();
    game_.app.tweens.stopAll();
    md.fadeOutSound();
}

void MiniGame::destroy(const SceneEvent&) {
    if (level_) game_.loader.closeLevel(*level_, true);
    level_.reset();
    game_.mydata.disposeAllSounds(sounds_);
    // showResult and setScore test these nodes, so with them cleared they leave the screen alone.
    panel_ = {};
    scoreText_.reset();
}

void MiniGame::reloadScene() {
    game_.app.scenes->restartScene();
}

bool MiniGame::guideHolds() const {
    return game_.mydata.buttyOnScreen || (game_.guide && game_.guide->guideBusy);
}

void MiniGame::gameOver() {
    gameEnded_ = true;
    MyData& md = game_.mydata;
    OverlayRequest request{score_, 0};
    // Looked up by the screen number that create stored; without a table the high score stays 0.
    if (md.highscore) request.highscore = md.highscore->game(md.scene).score;
    pendingOverlay_ = request;
    tryOpenOverlay();
}

// The overlay takes over only from a guide at home and still, and from the call on she is out
// of play: the scene manager opens the overlay at the start of the next frame, and a back key
// or a touch on her before then would open her dialog beneath a modal overlay that keeps
// every touch from its bubbles. The game's restart or its leaving gives her back her touches.
void MiniGame::tryOpenOverlay() {
    if (!pendingOverlay_) return;
    if (guideHolds()) {
        // Looked at again in every frame, right where she comes home.
        if (!overlayWait_)
            overlayWait_ = game_.app.events.listenFrame([this](double) { tryOpenOverlay(); });
        return;
    }
    overlayWait_.reset();
    // Copied first, since the reset destroys the stored request. Clearing it keeps one ended game
    // from opening two overlays.
    const OverlayRequest r = *pendingOverlay_;
    pendingOverlay_.reset();
    // Her touch goes off now: the overlay takes every touch from the next frame on.
    if (game_.guide) game_.guide->removeListenerButterfly();
    game_.app.scenes->openOverlay(screenId(ScreenKind::Score), true, SceneEffect::ZoomSwap,
                                  kOverlayZoomMs, {{"score", r.score}, {"highscore", r.highscore}});
}

void MiniGame::newTaskList() {
    taskList_ = game_.mydata.getRandomList(8, taskMax(game_.mydata));
    // Back to 1, so a new list starts with a subtraction.
    game_.mydata.numberAttempts = 1;
}

void MiniGame::nextTask() {
    MyData& md = game_.mydata;
    if (taskList_.empty()) newTaskList();
    // Attempts 1 to 8 use entries 0 to 7 of a full list. Later attempts stay on the last entry:
    // the answer repeats, but the operands are drawn again and the kind of sum still alternates.
    const size_t index = size_t(std::clamp(md.numberAttempts, 1, int(taskList_.size()))) - 1;
    task_ = makeTask(md.numberAttempts, taskList_[index], taskMax(md), game_.app.random);
    if (panel_.a) {
        setText(panel_.a, std::to_string(task_.a));
        setText(panel_.op, std::string(1, task_.op));
        setText(panel_.b, std::to_string(task_.b));
        setText(panel_.result, std::to_string(task_.t));
        // The answer is written now but stays hidden until showResult(true).
        panel_.result->isVisible = false;
    }
    // Raised last, because the index and the kind of sum must come from the same attempt number.
    ++md.numberAttempts;
}

std::vector<int> MiniGame::answerChoices(int n) {
    // The qualified name is needed: inside the class, the member hides the free function.
    return numbolo::answerChoices(n, task_.t, taskMax(game_.mydata), game_.mydata,
                                  game_.app.random);
}

void MiniGame::buildEquationPanel(PanelEdge edge, float opacity) {
    MyData& md = game_.mydata;
    panel_.row = makeGroup(nullptr);
    auto text = [&](float x, const std::string& s) {
        NodePtr t = makeText(panel_.row, s, x, 0, md.fontName, kPanelFont);
        t->text.color = Color{0, 0, 0, 1};
        return t;
    };
    panel_.a = text(0, "");
    panel_.op = text(kPanelStep, "+");
    panel_.b = text(2 * kPanelStep, "");
    panel_.eq = text(3 * kPanelStep, "=");
    panel_.result = text(4 * kPanelStep, "");
    panel_.box = makeRect(panel_.row, 4 * kPanelStep, 0, kPanelFont, kPanelStep, 6);
    panel_.box->shape.strokeWidth = 3;
    panel_.box->shape.fill = rgb(255, 229, 213);
    panel_.box->shape.stroke = rgb(255, 127, 0);
    // The box is made after the texts and would cover the result if it were not lowered.
    panel_.box->lower();
    const Bounds rowBounds = panel_.row->contentBounds();
    panel_.row->x += panel_.box->width / 2 - (rowBounds.xMax - rowBounds.xMin) / 2;
    panel_.outer = makeGroup(view);
    panel_.outer->insert(panel_.row);
    const Bounds outer = panel_.outer->contentBounds();
    // Measured once, while both operands are still empty, so the frame keeps its size whatever
    // numbers come later.
    const float w = outer.xMax - outer.xMin + 40, h = outer.yMax - outer.yMin;
    // y grows downward: either way the frame ends 10 units inside the screen's edge.
    const float y = edge == PanelEdge::Bottom ? md.bottomY - h / 2 - 10 : md.topY + h / 2 + 10;
    panel_.frame = makeRect(view, md.sHW, y, w, h, 6);
    panel_.frame->shape.strokeWidth = 3;
    panel_.frame->shape.stroke = rgb(139, 0, 0);
    panel_.frame->shape.fill = Color{1, 1, 1, opacity};
    panel_.outer->x = panel_.frame->x - 10;
    panel_.outer->y = panel_.frame->y;
    // The frame joined the view after the sum and has a fill, so the sum is raised above it.
    panel_.outer->raise();
}

void MiniGame::showResult(bool visible) {
    if (panel_.result) panel_.result->isVisible = visible;
}

void MiniGame::buildScoreCounter(const std::string& iconName, float scale, float offset, float gap,
                                 float plateOpacity) {
    if (!level_) return;
    MyData& md = game_.mydata;
    LevelObjectPtr plate = findLayerObject(*level_, "score", "bgScore");
    LevelObjectPtr icon = findLayerObject(*level_, "score", iconName);
    if (!plate || !icon) return;
    NodePtr p = plate->view;
    p->shape.fill = Color{1, 1, 1, plateOpacity};
    p->x = md.leftX + p->width / 2 + 10;
    p->y = md.bottomY - p->height / 2 - 10;
    NodePtr i = icon->view;
    i->xScale = i->yScale = scale;
    // An icon with a body would otherwise be moved by the physics and leave its plate.
    if (icon->body.index >= 0) game_.app.physics->setBodyActive(icon->body, false);
    i->x = p->x - offset;
    i->y = p->y;
    ObjectDescription d;
    d.objType = "LevelText";
    d.name = "text_score";
    d.textProps.text = std::to_string(0);  // the score so far
    d.textProps.font = md.fontName;
    d.textProps.size = 52;
    // The width does not include the scale. An icon 100 wide at scale 0.4 with a gap of 25 puts
    // the text 65 right of the icon's x.
    d.x = i->x + i->width * scale + gap;
    d.y = i->y;
    LevelObjectPtr text = game_.loader.addLevelObject(*level_, "score", d);
    if (text) {
        scoreText_ = text->view;
        scoreText_->text.color = Color{0, 0, 0, 1};
    }
}

void MiniGame::setScore(int score) {
    score_ = score;
    // The score counts on even when the level has no counter to show it.
    if (scoreText_) setText(scoreText_, std::to_string(score));
}

void MiniGame::playEffect(const std::string& key) {
    // Uses find because operator[] would add an empty entry for an unknown key; such a key just
    // plays nothing.
    auto it = sounds_.find(key);
    if (it != sounds_.end()) game_.mydata.playSound(it->second);
}

}  // namespace numbolo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/harness.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "core/guide.h"
#include "screens.h"

#ifndef NUMBOLO_TEST_RES_DIR
#define NUMBOLO_TEST_RES_DIR ""
#endif

namespace numbolo {

namespace {
// create_directories returns true only when it made the folder, so a name that already exists
// leads to another draw and two harnesses never share a folder.
std::filesystem::path freshTempDir() {
    std::random_device rd;
    for (;;) {
        auto p = std::filesystem::temp_directory_path() /
                 ("numbolo-" + std::to_string(rd()) + std::to_string(rd()));
        std::error_code ec;
        if (std::filesystem::create_directories(p, ec)) return p;
    }
}

const char* kindName(NodeKind k) {
    switch (k) {
        case NodeKind::Group:
            return "group";
        case NodeKind::Rect:
            return "rect";
        case NodeKind::Ellipse:
            return "ellipse";
        case NodeKind::Image:
            return "image";
        case NodeKind::Text:
            return "text";
        case NodeKind::Polyline:
            return "polyline";
    }
    return "";
}
}  // namespace

// Dumps the node and, by recursion, its whole subtree in child order, hidden nodes included;
// findShown relies on that order and on the "visible" flag.
nlohmann::json nodeTree(const Node& node) {
    nlohmann::json j;
    j["name"] = node.name;
    j["kind"] = kindName(node.kind);
    j["text"] = node.kind == NodeKind::Text ? node.text.text : "";
    j["frame"] = node.frame;
    const Bounds b = node.contentBounds();
    // Bounds are x, y, width and height, not two corners. A node with empty bounds is given as its
    // own position with no size, so whereShown still gets a point from it.
    j["bounds"] = b.empty() ? nlohmann::json::array({node.x, node.y, 0, 0})
                            : nlohmann::json::array({b.xMin, b.yMin, b.width(), b.height()});
    j["visible"] = node.isVisible;
    j["alpha"] = node.alpha;
    auto children = nlohmann::json::array();
    for (auto& c : node.children()) children.push_back(nodeTree(*c));
    j["children"] = children;
    return j;
}

// Goes depth first and ignores visibility, so a hidden node earlier in the tree wins over one on
// show later; findShown is the search that respects what can be seen.
NodePtr findNode(const NodePtr& root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name == name) return root;
    for (const NodePtr& c : root->children())
        if (NodePtr hit = findNode(c, name)) return hit;
    return nullptr;
}

// A named node without text does not end the search: its empty result makes the parent's loop go
// on to the next sibling. The children of a node with that name are not looked at.
std::string textOf(const NodePtr& root, const std::string& name) {
    if (!root) return "";
    if (root->name == name) return root->text.text;
    for (const NodePtr& c : root->children())
        if (std::string t = textOf(c, name); !t.empty()) return t;
    return "";
}

// A hidden node hides its whole subtree, so the search turns back there. Children are tried last
// to first and before their parent, which finds the front-most match first. The result points into
// `tree`, which must outlive it.
const nlohmann::json* findShown(const nlohmann::json& tree, const std::string& name) {
    if (!tree.value("visible", false)) return nullptr;
    const auto& children = tree["children"];
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* hit = findShown(*it, name)) return hit;
    return tree.value("name", "") == name ? &tree : nullptr;
}

// The folder is settled first because the app is given it as its documents path; the game is built
// on the app, and the screens are registered before start-up runs.
Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    dataDir_ = options_.dataDir;
    // Only a folder made here is marked as owned. One passed in stays after the harness is gone,
    // so its files can still be read or used by another harness.
    if (dataDir_.empty()) dataDir_ = freshTempDir(), ownsDataDir_ = true;
    AppOptions ao;
    ao.headless = true;
    ao.virtualFrameMs = options_.frameMs;
    ao.windowWidth = options_.width, ao.windowHeight = options_.height;
    ao.deviceLanguage = options_.lang.empty() ? "xx" : options_.lang;
    ao.resources = options_.resources.empty() ? std::filesystem::path(NUMBOLO_TEST_RES_DIR)
                                              : options_.resources;
    ao.documents = dataDir_;
    ao.drawEveryFrame = options_.drawEveryFrame;
    app_ = std::make_unique<App>(ao);
    game_ = std::make_unique<Game>(*app_);
    game_->photos.waitForJobs(true);
    registerScreens(*game_);
    if (options_.start) startUp();
}

// The game is built on the app, so it goes first. Both are reset by hand because members are
// otherwise destroyed after this body, when the folder would already be removed.
Harness::~Harness() {
    game_.reset();
    app_.reset();
    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

std::string Harness::current() const {
    return app_->scenes->sceneNameOf(SceneSlot::Current);
}

std::string Harness::overlay() const {
    return app_->scenes->sceneNameOf(SceneSlot::Overlay);
}

NodePtr Harness::view(const std::string& id) {
    Scene* screen = app_->scenes->scene(id);
    return screen ? screen->view : nullptr;
}

void Harness::startUp() {
    // The qualifier is needed: inside the class a plain startUp means this member, which hides the
    // free function.
    numbolo::startUp(*game_, options_.seed);
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) app_->frame();
}

void Harness::waitMs(double ms) {
    // The end is fixed once, and the small tolerance keeps rounding in the summed frame times from
    // adding a frame. At 60 frames a second, 20 ms takes two frames, about 33 ms.
    const double end = app_->now() + ms;
    while (app_->now() < end - 1e-6) app_->frame();
}

void Harness::press(float x, float y) {
    app_->touch(TouchPhase::Began, x, y);
}
void Harness::move(float x, float y) {
    app_->touch(TouchPhase::Moved, x, y);
}
void Harness::release(float x, float y) {
    app_->touch(TouchPhase::Ended, x, y);
}

// Press and release both arrive before the one frame that follows, so no time passes between them.
void Harness::tap(float x, float y) {
    press(x, y);
    release(x, y);
    frames(1);
}

void Harness::drag(float x1, float y1, float x2, float y2, double ms) {
    press(x1, y1);
    frames(1);
    // Counts 60 moves to the second whatever frameMs is, and at least one. For example, 110 ms
    // gives 6.6, cut to 6 moves, so t runs from 1/6 to 1 and the last move reaches the end point
    // before the release.
    const int steps = std::max(1, int(ms / (1000.0 / 60.0)));
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        frames(1);
    }
    release(x2, y2);
    frames(1);
}

void Harness::back() {
    app_->key("back", "down");
    app_->key("back", "up");
    frames(1);
}

// True means that a tap was sent to the middle of the node's bounds, not that the node took it:
// neither visibility nor what lies in front is checked.
bool Harness::tapNode(const NodePtr& node) {
    if (!node) return false;
    const Bounds b = node->contentBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    return true;
}

bool Harness::tapNode(const std::string& name) {
    return tapNode(findNode(app_->stage, name));
}

std::optional<Point> Harness::whereShown(const std::string& name) {
    // The dump is kept in a local because findShown returns a pointer into it.
    const nlohmann::json dump = nodeTree(*app_->stage);
    const nlohmann::json* n = findShown(dump, name);
    if (!n) return std::nullopt;
    const auto& b = (*n)["bounds"];
    // Position plus half the size: bounds of 100, 200, 40, 20 give the point 120, 210.
    return Point{b[0].get<float>() + b[2].get<float>() / 2,
                 b[1].get<float>() + b[3].get<float>() / 2};
}

bool Harness::tapNamed(const std::string& name) {
    const std::optional<Point> at = whereShown(name);
    if (at) tap(at->x, at->y);
    return at.has_value();
}

bool Harness::pressAndRelease(const std::string& name) {
    // Looked up once, so the release lands on the same point even if the press moves or hides the
    // node.
    const std::optional<Point> at = whereShown(name);
    if (!at) return false;
    press(at->x, at->y);
    release(at->x, at->y);
    return true;
}

// Here `ms` is a point on the clock, not a duration as in waitMs; when it has already passed, no
// frame runs.
void Harness::runUntil(double ms, const std::function<void()>& everyFrame) {
    while (app_->now() < ms - 1e-6) {
        app_->frame();
        if (everyFrame) everyFrame();
    }
}

bool Harness::waitFor(const std::function<bool()>& done, double maxMs, double stepMs) {
    // `done` is asked before the first wait, so a condition that already holds costs no time, and
    // once more at the end, so one met in the last step counts. It is called again after it held
    // and should therefore have no side effects. The limit adds up nominal steps; waitMs rounds
    // each up to whole frames, so more virtual time may pass.
    for (double ms = 0; ms < maxMs && !done(); ms += stepMs) waitMs(stepMs);
    return done();
}

bool Harness::waitForFrames(const std::function<bool()>& done, int maxFrames) {
    for (int f = 0; f < maxFrames && !done(); ++f) frames(1);
    return done();
}

bool Harness::closeGuideDialog(double inputWithinMs) {
    Guide& guide = *game_->guide;
    // Both conditions matter: a tap is sent only once the guide is on screen and no longer busy.
    if (!waitFor([&] { return md().buttyOnScreen && !guide.guideBusy; })) return false;
    NodePtr g = guide.guide().group.lock();
    if (!g) return false;
    // Aims at the group's own position, not at the middle of its bounds as tapNode does.
    tap(g->x, g->y);
    return waitFor([&] { return md().inputAllowed; }, inputWithinMs);
}

int Harness::plays(const std::string& part, int channel) const {
    int n = 0;
    // Each record adds 1 or 0, as the whole && expression is evaluated before it is added.
    for (const PlayRecord& p : app_->audio->playLog())
        n += p.file.find(part) != std::string::npos && (channel == 0 || p.channel == channel);
    return n;
}

// The range, level and scene number are set before the switch, so that the screen opens with them
// in place. They are written after the title wait, once start-up has had its time.
bool Harness::openExercise(int number, int storedLevel, int range) {
    waitMs(6200);  // splash, then the title
    MyData& m = md();
    m.dataPlayer->num_range = range;
    m.setAutoStoreReference(range);
    m.data->exercise(number).level = storedLevel;
    m.scene = number;
    const std::string name = "scene" + std::to_string(number);
    app_->scenes->switchScene(name);
    frames(2);
    return waitForFrames([&] { return current() == name; }, 200);
}

// Unlike openGame, this does not poll for the screen: it looks once after `settleMs`, so a slower
// transition needs a larger value.
bool Harness::openFromTitle(const std::string& id, const std::string& menu, double settleMs) {
    if (!waitFor([&] { return current() == "sceneTitle"; }, 10000, 500)) return false;
    md().whichMenu = menu;
    app_->scenes->switchScene(id);
    waitMs(settleMs);
    return current() == id;
}

// Leaves the stored level, number range and scene number alone, unlike openExercise.
bool Harness::openGame(int number) {
    const std::string name = "scene" + std::to_string(number);
    if (!waitFor([&] { return current() == "sceneTitle"; }, 8000)) return false;
    app_->scenes->switchScene(name);
    return waitFor([&] { return current() == name; }, 2000);
}

bool Harness::shot(const std::filesystem::path& png) {
    return app_->saveShot(png);
}

bool Harness::keepShot(const std::string& name) {
    const char* dir = std::getenv("NUMBOLO_SHOTS");
    if (!dir || !*dir) {
        // Without a folder to keep it in, the frame is still rendered, so drawing is exercised in
        // every run. The surface is freed at once; afterwards its pointer is only compared with
        // null.
        SDL_Surface* frame = app_->renderToSurface();
        SDL_FreeSurface(frame);
        return frame != nullptr;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return shot(std::filesystem::path(dir) / name);
}

nlohmann::json Harness::storedFile() const {
    // A missing or broken file becomes JSON null, which callers can compare and dump like any
    // other value.
    nlohmann::json j = readJson(dataDir_ / "progress.json");
    return j.is_discarded() ? nlohmann::json(nullptr) : j;
}

nlohmann::json Harness::state() {
    MyData& m = md();
    nlohmann::json s;
    s["scene"] = app_->scenes->sceneNameOf(SceneSlot::Current);
    const std::string overlay = app_->scenes->sceneNameOf(SceneSlot::Overlay);
    s["overlay"] = overlay.empty() ? nlohmann::json(nullptr) : nlohmann::json(overlay);
    s["quit"] = app_->quitting();
    nlohmann::json d;
    d["vW"] = m.vW, d["vH"] = m.vH, d["sW"] = m.sW, d["sH"] = m.sH, d["sHW"] = m.sHW;
    d["sHH"] = m.sHH, d["lB"] = m.lB, d["leftX"] = m.leftX, d["rightX"] = m.rightX;
    d["topY"] = m.topY, d["bottomY"] = m.bottomY;
    d["isAndroid"] = m.isAndroid, d["isSimulator"] = m.isSimulator, d["lang"] = m.lang;
    d["fontName"] = m.fontName, d["activeScene"] = m.activeScene, d["backScene"] = m.backScene;
    d["inputAllowed"] = m.inputAllowed, d["buttyOnScreen"] = m.buttyOnScreen;
    d["maxNumberScenes"] = m.maxNumberScenes, d["maxNumberGames"] = m.maxNumberGames;
    d["maxNumberAttempts"] = m.maxNumberAttempts, d["numberAttempts"] = m.numberAttempts;
    d["scene"] = m.scene, d["whichMenu"] = m.whichMenu, d["lastMenuPosX"] = m.lastMenuPosX;
    d["activePlayer"] = m.activePlayer;
    s["mydata"] = d;
    // This is the store in memory; storedFile reads what has reached the disk, and the two can
    // differ.
    s["store"] = game_->store.toJson();
    auto sounds = nlohmann::json::array();
    for (auto& p : app_->audio->playLog())
        sounds.push_back({{"file", p.file}, {"channel", p.channel}, {"at", p.at}});
    s["sounds"] = sounds;
    s["nodes"] = nodeTree(*app_->stage);
    return s;
}

}  // namespace numbolo

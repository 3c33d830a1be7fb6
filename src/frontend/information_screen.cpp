// SPDX-License-Identifier: GPL-3.0-or-later
// The information screen: the credits between the curtains.
#include "frontend/information_screen.h"

#include <algorithm>

#include "core/game.h"
#include "core/guide.h"
#include "core/screen_table.h"
#include "core/translations.h"

namespace numbolo {

namespace {
const char* const kSlide = "slideSound";
constexpr float kHeadingY = 200, kLine1Y = 250, kLine2Y = 290, kPictureY = 450;
// The credits stand between the curtains: the left column starts at x 200 and the right one
// ends at x 1000, at least a clear gutter apart.
constexpr float kColumnsLeft = 200, kColumnsRight = 1000, kGutter = 40;
constexpr float kBlockGap = 12;  // between the pictures, the thanks and the version

// Who made the game and what it is built on; the licences are those of the free software.
std::string creditLine(const std::string& key, const std::string& lang) {
    // Tests the known keys first and treats whatever is left as a version number: "1.0" gives
    // "Version 1.0". A new key therefore needs its own line above the last return, or it appears
    // on the screen as a version.
    const bool de = lang == "de";
    if (key == "team") return de ? "Das Numbolo-Team" : "The Numbolo team";
    if (key == "team1") return de ? "Programm, Bilder und Töne" : "Program, pictures and sounds";
    if (key == "test") return de ? "Das Numbolo-Team" : "The Numbolo team";
    if (key == "test1") return de ? "Aufgaben und Texte" : "Tasks and texts";
    if (key == "software") return "SDL2 (zlib), Box2D, nlohmann-json (MIT), Comic Neue (OFL)";
    if (key == "voices")
        return de ? "Stimmen: SVOX Pico (Apache 2.0), Festival (MIT-Stil)"
                  : "Voices: SVOX Pico (Apache 2.0), Festival (MIT style)";
    return "Version " + key;
}

// Takes pointers to the callers' handles, so no handle is copied into the list. Null nodes are
// passed over, and a list without nodes gives 0.
float widest(std::initializer_list<const NodePtr*> nodes) {
    float w = 0;
    for (const NodePtr* n : nodes)
        if (*n) w = std::max(w, (*n)->width);
    return w;
}
}  // namespace

NodePtr InformationScreen::addText(const NodePtr& parent, const char* name, const std::string& text,
                                   float size, float x, float y, bool leftEdge) {
    NodePtr node = makeText(parent, text, x, y, game_.mydata.fontName, size);
    node->name = name;
    node->text.color = Color{0, 0, 0, 1};
    // With the anchor at 0, x is the text's left edge. Otherwise the text stays centred on x,
    // which the lines at sHW rely on.
    if (leftEdge) node->anchorX = 0;
    return node;
}

// The order of the steps matters: the texts are made first because the columns depend on their
// widths, then the right column is moved, and only then are homes recorded and pieces pushed off
// the screen. The pictures follow the headings, and the lower lines follow the pictures.
void InformationScreen::create(const SceneEvent&) {
    MyData& md = game_.mydata;
    md.activeScene = true;
    movers_.clear();
    game_.loader.levelTargetGroup = view;
    game_.app.physics->start();
    game_.app.physics->pause();
    level_ = game_.loader.openLevel(std::string(levelOf(sceneName)));
    auto object = [this](const std::string& name) -> NodePtr {
        LevelObjectPtr o = level_ ? findLayerObject(*level_, "title", name) : nullptr;
        return o ? o->view : nullptr;
    };
    if (NodePtr t = object("title_" + md.lang)) t->isVisible = true;

    LevelLayer* layer = level_ ? findLayer(*level_, "title") : nullptr;
    NodePtr parent = layer ? layer->view : view;
    const std::string& lang = md.lang;
    // Both columns are first made at the left column's x; the right one gets its real place once
    // the widths are known.
    auto text = [&](const char* name, const std::string& t, float size, float y) {
        return addText(parent, name, t, size, kColumnsLeft, y, true);
    };
    NodePtr design = text("text_design", translate("development-team", lang), 45, kHeadingY);
    NodePtr team = text("text_team", creditLine("team", lang), 30, kLine1Y);
    NodePtr team1 = text("text_team1", creditLine("team1", lang), 30, kLine2Y);
    NodePtr testTitle = text("text_test_title", translate("testing-team", lang), 45, kHeadingY);
    NodePtr test = text("text_test", creditLine("test", lang), 30, kLine1Y);
    NodePtr test1 = text("text_test1", creditLine("test1", lang), 30, kLine2Y);

    // The right column ends at x 1000 by its widest line; should the two columns need more
    // than the room between the curtains, the right one keeps the gutter.
    const float leftWidth = widest({&design, &team, &team1});
    const float rightWidth = widest({&testTitle, &test, &test1});
    // With a left column 300 wide and a right one 400 wide this is max(600, 540) = 600, so the
    // right column ends at 1000. If the left one is 500 wide it is max(600, 740) = 740: the gutter
    // holds, and the right column runs past 1000 to 1140.
    const float r = std::max(kColumnsRight - rightWidth, kColumnsLeft + leftWidth + kGutter);
    for (const NodePtr* n : {&testTitle, &test, &test1}) (*n)->x = r;

    // Records the present x as the home and then moves the node to its start, so it must come
    // after the last change to the node's x. A second call for the same node would record the
    // start as its home.
    auto mover = [this](const NodePtr& node, float startX, int delay) {
        if (!node) return;
        movers_.push_back(Mover{node, node->x, startX, delay});
        node->x = startX;
    };
    // The lines are left-anchored: leftX minus the width puts a line's right edge on the left
    // border, while rightX alone puts a line's left edge on the right border. The second line of
    // each pair follows 150 ms later.
    mover(team, md.leftX - team->width, 0);
    mover(team1, md.leftX - team1->width, 150);
    mover(test, md.rightX, 0);
    mover(test1, md.rightX, 150);

    float picturesBottom = kPictureY;
    if (NodePtr img1 = object("img1")) {
        img1->x = design->x + design->width / 2, img1->y = kPictureY;
        // Without pictures the bottom stays at 450; a picture 300 high moves it to 450 + 150 =
        // 600. The larger of the two pictures decides.
        picturesBottom = std::max(picturesBottom, kPictureY + img1->height / 2);
        mover(img1, md.leftX - img1->width / 2, 450);
    }
    if (NodePtr img2 = object("img2")) {
        img2->x = testTitle->x + testTitle->width / 2, img2->y = kPictureY;
        picturesBottom = std::max(picturesBottom, kPictureY + img2->height / 2);
        mover(img2, md.rightX + img2->width / 2, 450);
    }

    // Below the pictures: the thanks to the free software and the voices, one centred line
    // each, then the version.
    float y = std::max(610.f - 17, picturesBottom + kBlockGap);
    int n = 0;
    for (const std::string& line :
         {translate("thanks", lang), creditLine("software", lang), creditLine("voices", lang)}) {
        const std::string name = n == 0 ? "text_thanks" : "text_thanks" + std::to_string(n);
        NodePtr t = addText(parent, name.c_str(), line, 30, md.sHW, y, false);
        // Each line's height is known only after it is made, so it is centred half its height
        // below the running top, which then moves on by the full height.
        t->y = y + t->height / 2;
        y += t->height;
        ++n;
    }
    const std::string version = md.autoStore ? md.autoStore->app_info.version.get() : "1.0";
    NodePtr www = addText(parent, "text_www", creditLine(version, lang), 64, md.sHW, 0, false);
    // The version stays at 720 unless the thanks reach too far down: with y 695, a height of 40
    // gives 715 and so 720, while a height of 72 gives 731.
    www->y = std::max(720.f, y + www->height / 2);
    www->text.color = Color::rgb255(255, 56, 0);

    game_.guide->displayButterfly(view, 0, 0);
    sounds_[kSlide].handle = md.newSound("sounds/slide_and_boing");
}

void InformationScreen::show(const SceneEvent& event) {
    if (event.phase != ScenePhase::Did) return;
    SceneManager& scenes = *game_.app.scenes;
    // Runs in the Did phase, when the change is over, so the scene left behind can go. An empty
    // name means there was none.
    const std::string previous = scenes.sceneNameOf(SceneSlot::Previous);
    if (!previous.empty() && previous != sceneName) scenes.releaseScene(previous);
    for (const Mover& m : movers_) {
        // The movers hold weak references; a node that no longer exists is skipped.
        NodePtr node = m.node.lock();
        if (!node) continue;
        TweenParams p;
        p.duration = kSlideMs;
        p.delay = m.delayMs;
        p.x = m.homeX;
        p.easing = Easing::BounceOut;
        game_.app.animateTo(node, std::move(p));
    }
    game_.mydata.playSound(sounds_[kSlide]);
    game_.guide->addListenerButterfly();
    // Ends the busy time begun in create or hide; from here the back key reaches the guide again.
    game_.mydata.activeScene = false;
}

void InformationScreen::hide(const SceneEvent& event) {
    game_.mydata.activeScene = true;
    if (event.phase != ScenePhase::Will) return;
    game_.guide->removeListenerButterfly();
    game_.app.physics->pause();
    // Stops slides that are still running, so none goes on moving a node while the page is left.
    game_.app.tweens.stopAll();
}

void InformationScreen::destroy(const SceneEvent&) {
    game_.mydata.disposeAllSounds(sounds_);
    // The level is closed before its last handle here is dropped; it may be null if opening
    // failed.
    if (level_) game_.loader.closeLevel(*level_, true);
    level_.reset();
}

}  // namespace numbolo

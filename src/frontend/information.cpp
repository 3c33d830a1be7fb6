/*
 * Builds the credits page, slides its lines and pictures in from the sides and clears up when the
 * page goes. create lays each piece out at its final place, notes that place in movers_ and then
 * shifts the piece off the screen; show, once the scene is in, tweens the pieces back to the noted
 * x. The flag activeScene is true from create until the end of show and again from hide on, and
 * outside the splash onBackKey swallows the back key while it is set. The sounds and the level
 * opened in create are given back in destroy.
 */
#include "frontend/information.h"

#include "core/game.h"
#include "core/numberBoard.h"
#include "core/translations.h"

namespace numbolo {

namespace {
const char* const kSlide = "slideSound";
constexpr float kHeadingY = 200, kLine1Y = 250, kLine2Y = 290, kPictureY = 450;
constexpr float kLeftHome = 200, kRightEdge = 200;

std::string creditLine(const char* key, const std::string& lang) {
    // The key is compared as a std::string because two const char* would compare addresses. A
    // language other than "de" gets English, and a key that matches none of the four tests, such
    // as "thanks", gets the last line.
    const bool de = lang == "de";
    const std::string k = key;
    if (k == "team") return de ? "Programmiert in C++20 mit SDL2" : "Written in C++20 with SDL2";
    if (k == "team1")
        return de ? "Physik: Box2D, Daten: nlohmann-json" : "Physics: Box2D, data: nlohmann-json";
    if (k == "test") return de ? "Schrift: Comic Neue" : "Font: Comic Neue";
    if (k == "test1") return de ? "Stimmen: Pico, Festival" : "Voices: Pico, Festival";
    return de ? "alle Kinder, die mit Numbolo rechnen!" : "every child who counts with Numbolo!";
}
}  // namespace

NodePtr Information::addText(const NodePtr& parent, const char* name, const std::string& text,
                             float size, float x, float y, bool leftEdge) {
    NodePtr node = makeText(parent, text, x, y, game_.mydata.fontName, size);
    node->name = name;
    node->text.color = Color{0, 0, 0, 1};
    if (leftEdge) node->anchorX = 0;
    return node;
}

void Information::create(const SceneEvent&) {
    MyData& md = game_.mydata;
    md.activeScene = true;
    movers_.clear();
    game_.loader.levelTargetGroup = view;
    game_.app.physics->start();
    game_.app.physics->pause();
    level_ = game_.loader.openLevel("information");
    // Yields null when the level did not open or lacks the object. Each use tests for that, so the
    // texts still appear without the level.
    auto object = [this](const std::string& name) -> NodePtr {
        LevelObjectPtr o = level_ ? findLayerObject(*level_, "title", name) : nullptr;
        return o ? o->view : nullptr;
    };
    if (NodePtr t = object("title_" + md.lang)) t->isVisible = true;

    LevelLayer* layer = level_ ? findLayer(*level_, "title") : nullptr;
    NodePtr parent = layer ? layer->view : view;
    const std::string& lang = md.lang;
    NodePtr design = addText(parent, "text_design", translate("development-team", lang), 45,
                             kLeftHome, kHeadingY, true);
    NodePtr testTitle =
        addText(parent, "text_test_title", translate("testing-team", lang), 45, 0, kHeadingY, true);
    // The width is known only after the text is made, so the heading starts at x 0 and moves here:
    // with vW 1200 and a width of 300, r is 700 and the heading ends at 1000. The two lines below
    // it start at r as well.
    const float r = md.vW - testTitle->width - kRightEdge;
    testTitle->x = r;

    // Takes node->x as the home, so a node must stand at its final x before this is called.
    auto mover = [this](const NodePtr& node, float startX, int delay) {
        if (!node) return;
        movers_.push_back(Mover{node, node->x, startX, delay});
        node->x = startX;
    };
    NodePtr team =
        addText(parent, "text_team", creditLine("team", lang), 30, kLeftHome, kLine1Y, true);
    mover(team, md.leftX - team->width, 0);
    NodePtr team1 =
        addText(parent, "text_team1", creditLine("team1", lang), 30, kLeftHome, kLine2Y, true);
    mover(team1, md.leftX - team1->width, 150);
    NodePtr test = addText(parent, "text_test", creditLine("test", lang), 30, r, kLine1Y, true);
    mover(test, md.rightX, 0);
    NodePtr test1 = addText(parent, "text_test1", creditLine("test1", lang), 30, r, kLine2Y, true);
    mover(test1, md.rightX, 150);

    addText(parent, "text_thanks", translate("thanks", lang) + "\n\n" + creditLine("thanks", lang),
            30, md.sHW, 610, false);
    const std::string version = md.autoStore ? md.autoStore->app_info.version.get() : "1.0";
    NodePtr www = addText(parent, "text_www", "Numbolo " + version, 64, md.sHW, 720, false);
    www->text.color = Color::rgb255(255, 56, 0);

    // The picture is placed by its centre, so half its width is enough to hide it, where a
    // left-anchored line needs its whole width. The delay of 450 ms starts it after both lines.
    if (NodePtr img1 = object("img1")) {
        img1->x = design->x + design->width / 2, img1->y = kPictureY;
        mover(img1, md.leftX - img1->width / 2, 450);
    }
    if (NodePtr img2 = object("img2")) {
        img2->x = testTitle->x + testTitle->width / 2, img2->y = kPictureY;
        mover(img2, md.rightX + img2->width / 2, 450);
    }

    game_.numberBoard->displayButterfly(view, 0, 0);
    sounds_[kSlide].handle = md.newSound("sounds/slide_and_boing");
}

void Information::show(const SceneEvent& event) {
    if (event.phase != ScenePhase::Did) return;
    SceneManager& scenes = *game_.app.scenes;
    const std::string previous = scenes.sceneNameOf(SceneSlot::Previous);
    // The old scene is released in the Did phase, after the change; the name test keeps the page
    // from releasing itself.
    if (!previous.empty() && previous != sceneName) scenes.releaseScene(previous);
    for (const Mover& m : movers_) {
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
    game_.numberBoard->addListenerButterfly();
    game_.mydata.activeScene = false;
}

void Information::hide(const SceneEvent& event) {
    // Set ahead of the phase test, so both phases of hide mark the page as being left.
    game_.mydata.activeScene = true;
    if (event.phase != ScenePhase::Will) return;
    game_.numberBoard->removeListenerButterfly();
    game_.app.physics->pause();
    game_.app.tweens.stopAll();
}

void Information::destroy(const SceneEvent&) {
    game_.mydata.disposeAllSounds(sounds_);
    // A level that failed to open leaves level_ null, and there is nothing to close.
    if (level_) game_.loader.closeLevel(*level_, true);
    level_.reset();
}

}  // namespace numbolo

// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen: the circus with the plates, stones, flowers and the profile panel.
#include "frontend/title_screen.h"

#include "core/game.h"
#include "core/screen_table.h"
#include "frontend/back_key.h"

namespace numbolo {

namespace {
// Runs the opening screen from level build to hand-over. create() opens the level, keeps weak
// references to its nodes and prepares flowers, plates and sounds; show() then starts the intro,
// the touch handlers and the cloud drift. A touch either acts here (flower, butterfly) or passes
// beginLeaving(), spins the touched node and switches scene when the spin completes. controls()
// subscribes the five main handlers, so a change of language or range calls it again to move them
// to the nodes on show. hide() stops timers, tweens and listeners before destroy() closes the
// level they work on.
constexpr int kSpinMs = 1000;
constexpr int kTentMs = 1000, kMenuGrowMs = 1500, kWingMs = 1000;
constexpr int kMouthMs = 150, kMouthBackMs = 100;

// A flower and its number share one group, so they show, hide and turn together. The row's index
// becomes the index in flowers_, so the rows must stay in the order of the Flower enum.
struct FlowerPlace {
    const char* object;
    const char* label;
    const char* text;
    float size;
    // Relative to the group's origin, where the flower itself is put; groupAt is the place in the
    // menu layer.
    Point labelAt;
    Point groupAt;
};
// In building order: small 10, big 10, small 20, big 20.
constexpr std::array<FlowerPlace, 4> kFlowers{{
    {"flower10_small", "text10_small", "10", 40, {-2, 1}, {130, 490}},
    {"flower10_big", "text10_big", "10", 60, {-2, 1}, {120, 480}},
    {"flower20_small", "text20_small", "20", 40, {-1, 1}, {340, 450}},
    {"flower20_big", "text20_big", "20", 60, {-1, 1}, {350, 440}},
}};

// Stems completed with a language code, as in "calculation_de". showLanguage() expects an object
// for both "de" and "en" and passes over one that is not in the level.
const char* const kVariants[] = {"calculation_", "game_", "number_range_", "tent_text_"};
}  // namespace

TitleScreen::TitleScreen(Game& game) : game_(game), panel_(game) {
    registerBackKey(game);
}

// Null before the level is open and for a name the layer lacks, so callers test the result before
// using it.
NodePtr TitleScreen::object(const char* layer, const std::string& name) const {
    if (!level_) return nullptr;
    LevelObjectPtr o = findLayerObject(*level_, layer, name);
    return o ? o->view : nullptr;
}

// Timers started here end with the visit, because hide() stops each id collected. Ids stay in the
// list after their timer has run, so stopTimer() also gets finished ones.
void TitleScreen::startTimer(int ms, std::function<void()> fn) {
    timers_.push_back(game_.app.startTimer(ms, std::move(fn)));
}

void TitleScreen::create(const SceneEvent&) {
    MyData& md = game_.mydata;
    App& app = game_.app;
    md.activeScene = true;
    // Cleared nowhere else, so a new visit can lead away again only after a new create().
    leaving_ = false;

    // Has to be set before openLevel(), which builds the level's nodes into this group.
    game_.loader.levelTargetGroup = view;
    if (app.physics) app.physics->start();
    level_ = game_.loader.openLevel(std::string(levelOf(sceneName)));

    LevelLayer* menu = findLayer(*level_, "menu");
    LevelLayer* tent = findLayer(*level_, "tent");
    menu_ = menu ? menu->view : nullptr;
    tent_ = tent ? tent->view : nullptr;
    // cloud1 to cloud3 line up with kCloudSpeeds, so cloud1 is the fastest at 0.7 * 1.5 = 1.05 per
    // frame.
    for (size_t i = 0; i < clouds_.size(); ++i)
        clouds_[i] = object("clouds", "cloud" + std::to_string(i + 1));
    butterfly_ = object("menu", "butterfly");
    mouth_ = object("menu", "butterfly_mouth");
    wingLeft_ = object("menu", "wing_left");
    wingRight_ = object("menu", "wing_right");
    stoneConfig_ = object("menu", "stone_config");
    stoneInfo_ = object("menu", "stone_info");

    // 3. The profile panel and the active player's picture.
    panel_.build(
        *level_,
        PanelHost{
            .startTimer = [this](int ms, auto fn) { startTimer(ms, std::move(fn)); },
            .playSound = [this](const std::string& key) { game_.mydata.playSound(sounds_[key]); },
            .titleControls = [this](bool on) { controls(on); },
            .playerConfirmed = [this] { showFlowers(game_.mydata.dataPlayer->num_range); },
            .languageChanged =
                [this] {
                    // The font follows the language, so it is set before anything is shown in the
                    // new one.
                    MyData& m = game_.mydata;
                    m.fontName = MyData::fontFor(m.lang);
                    showLanguage(m.lang);
                },
            .reloadSounds =
                [this] {
                    // The guide holds a sound table of its own, which has to be rebuilt along with
                    // this one.
                    buildSoundTable();
                    if (game_.guide) game_.guide->createSoundTable();
                },
        });

    // 4. The intro shows the controls.
    if (NodePtr m = menu_.lock()) m->isVisible = false;

    // 5. The language variants.
    showLanguage(md.lang);

    // 6. The front flag waves at full size, the two rear ones at half size on their masts.
    if (NodePtr flag = object("tent", "flag1")) flag->playSprite();
    for (const char* name : {"flag2", "flag3"})
        if (NodePtr flag = object("tent", name)) {
            // Scaling works about the centre, so the shift by a quarter keeps the left and bottom
            // edges in place. A flag 100 wide at x = 300 starts at 250; at half size and x = 275
            // it still starts at 275 - 25 = 250.
            flag->xScale = flag->yScale = 0.5f;
            flag->x -= flag->width / 4;
            flag->y += flag->height / 4;
            flag->playSprite();
        }
    for (const char* name : {"mast2", "mast3"})
        if (NodePtr mast = object("tent", name)) {
            // The same correction in height only: the foot stays on its spot while the top comes
            // down.
            mast->yScale = 0.5f;
            mast->y += mast->height / 4;
        }

    // 7.-9. The flowers of the player's range.
    buildFlowers();
    md.setAutoStoreReference();
    // Without a player the range to 10 is shown. No handler exists yet, so this only sets
    // visibility.
    showFlowers(md.dataPlayer ? int(md.dataPlayer->num_range) : 1);

    buildSoundTable();
}

// Moves the flowers out of the menu layer into groups and adds their numbers. The groups stay
// hidden until showFlowers() picks two of them, and a flower absent from the level leaves a group
// with just its number.
void TitleScreen::buildFlowers() {
    NodePtr menu = menu_.lock();
    for (size_t i = 0; i < kFlowers.size(); ++i) {
        const FlowerPlace& f = kFlowers[i];
        NodePtr group = makeGroup(menu);
        group->name = std::string(f.object) + "_group";
        group->x = f.groupAt.x, group->y = f.groupAt.y;
        group->isVisible = false;
        if (NodePtr flower = object("menu", f.object)) {
            // Inserted before the label, so the number is drawn over the flower. The position is
            // set after the move because it now counts from the group.
            group->insert(flower);
            flower->x = flower->y = 0;
        }
        ObjectDescription label;
        label.objType = "LevelText";
        label.name = f.label;
        label.textProps.text = f.text;
        label.textProps.font = game_.mydata.fontName;
        label.textProps.size = f.size;
        label.styleProps.strokeColorR = label.styleProps.strokeColorG =
            label.styleProps.strokeColorB = 0;
        label.anchorX = label.anchorY = 0.5;
        if (LevelObjectPtr text = game_.loader.addLevelObject(*level_, "menu", label);
            text && text->view) {
            group->insert(text->view);
            text->view->x = f.labelAt.x, text->view->y = f.labelAt.y;
        }
        flowers_[i] = group;
    }
}

// Shows the chosen range as the big flower and the other range as the small one, which is the one
// to touch for a change.
void TitleScreen::showFlowers(int range) {
    const bool twenty = range == 2;
    // In the order of the Flower enum. Range 1 gives {false, true, true, false}: the big 10 and
    // the small 20.
    const bool shown[4] = {twenty, !twenty, !twenty, twenty};
    for (size_t i = 0; i < flowers_.size(); ++i)
        if (NodePtr g = flowers_[i].lock()) g->isVisible = shown[i];
    if (flowerHandler_) controls(true);  // the handler follows the small flower
}

void TitleScreen::showLanguage(const std::string& lang) {
    // Whatever is not "de" hides the German variants, so just one of the two is on show.
    const std::string other = lang == "de" ? "en" : "de";
    for (const char* stem : kVariants) {
        // The tent's lettering is the one variant outside the menu layer.
        const char* layer = std::string(stem) == "tent_text_" ? "tent" : "menu";
        if (NodePtr n = object(layer, stem + other)) n->isVisible = false;
        if (NodePtr n = object(layer, stem + lang)) n->isVisible = true;
    }
    calculation_ = object("menu", "calculation_" + lang);
    gamePlate_ = object("menu", "game_" + lang);
    if (calcHandler_) controls(true);  // the handlers move to the plates on show
}

// Serves the first build and the reload the profile panel asks for, so the old sounds are released
// before the table that holds their handles is emptied.
void TitleScreen::buildSoundTable() {
    MyData& md = game_.mydata;
    md.disposeAllSounds(sounds_);
    sounds_.clear();
    sounds_["chimesSound"].handle = md.newSound("sounds/magic_chime_01");
    sounds_["touchSound"].handle = md.newSound("sounds/plop");
    for (auto [key, path] : {std::pair{"introText", "sounds/varod_title"},
                             std::pair{"introText1", "sounds/varod_title1"},
                             std::pair{"introProfile", "sounds/varod_profile"}}) {
        SoundEntry& entry = sounds_[key];
        entry.handle = md.newSound(path, true);
        // Each spoken text stops the butterfly's mouth when it ends; the two effects above have no
        // such callback.
        entry.onCompleteSound = [this] { mouthEnd(); };
    }
}

// Acts once the scene has fully arrived. The screen before is released here because the dissolve
// no longer needs it.
void TitleScreen::show(const SceneEvent& event) {
    if (event.phase != ScenePhase::Did) return;
    SceneManager& scenes = *game_.app.scenes;
    const std::string previous = scenes.sceneNameOf(SceneSlot::Previous);
    if (!previous.empty()) scenes.releaseScene(previous);
    startIntro(previous == screenId(ScreenKind::Splash));
    controls(true);
    // Kept apart from controls(), so the butterfly still answers while the profile panel has the
    // title's controls switched off.
    butterflyHandler_ = listenTouch(butterfly_.lock(), [this](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began) touchButterfly();
        return true;
    });
    cloudListener_ = game_.app.events.listenFrame([this](double) { cloudStep(); });
    // From here the back key may ask its quit question; create(), beginLeaving() and hide() set
    // the flag to hold it back.
    game_.mydata.activeScene = false;
}

// Grows the menu into view while the tent shrinks back. After the splash it waits 3000 ms, and the
// greeting follows when the menu has grown for another 1500 ms; on a return both the wait and the
// greeting are left out.
void TitleScreen::startIntro(bool afterSplash) {
    game_.mydata.inputAllowed = false;
    panel_.setReady(true);
    startTimer(afterSplash ? kIntroDelayAfterSplashMs : 0, [this, afterSplash] {
        App& app = game_.app;
        for (const NodeRef& wing : {wingLeft_, wingRight_})
            if (NodePtr w = wing.lock()) {
                // The tween may have been stopped at any width on the way to 1.5, so it starts
                // again from 1.
                w->xScale = 1;
                app.animateTo(w, TweenParams{.duration = kWingMs,
                                             .xScale = 1.5f,
                                             .iterations = 0,
                                             .easing = Easing::ThereAndBack});
            }
        if (NodePtr tent = tent_.lock())
            app.animateTo(
                tent, TweenParams{
                          .duration = kTentMs, .x = 450, .y = 250, .xScale = 0.5f, .yScale = 0.5f});
        if (NodePtr menu = menu_.lock()) {
            // Placed and shrunk before it becomes visible, otherwise the full-size menu would
            // flash up for a moment.
            menu->xScale = menu->yScale = 0.01f;
            menu->x = 550, menu->y = 700;
            menu->isVisible = true;
            app.animateTo(menu, TweenParams{.duration = kMenuGrowMs,
                                            .x = 0,
                                            .y = 0,
                                            .xScale = 1,
                                            .yScale = 1,
                                            .onComplete = [this, afterSplash] {
                                                if (!afterSplash) return;
                                                // The mouth moves until the text's completion
                                                // callback reaches mouthEnd().
                                                mouthStep();
                                                game_.mydata.playSound(sounds_["introText"], true);
                                            }});
        }
    });
}

// Dropping the old subscriptions first makes a repeated call harmless: controls(true) on a live
// screen just binds again to the nodes now on show. The panel's opening handler is switched with
// them.
void TitleScreen::controls(bool on) {
    calcHandler_.reset();
    gameHandler_.reset();
    configHandler_.reset();
    infoHandler_.reset();
    flowerHandler_.reset();
    panel_.setOpenHandler(on);
    if (!on) return;
    // Acts on the first contact only, yet returns true for the later phases of the same touch too.
    auto onBegan = [](std::function<void()> act) {
        return [act = std::move(act)](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began) act();
            return true;
        };
    };
    NodePtr calc = calculation_.lock(), game = gamePlate_.lock();
    NodePtr config = stoneConfig_.lock(), info = stoneInfo_.lock();
    calcHandler_ = listenTouch(calc, onBegan([this, calc] { touchPlate(calc, "menu1"); }));
    gameHandler_ = listenTouch(game, onBegan([this, game] { touchPlate(game, "menu2"); }));
    configHandler_ = listenTouch(
        config, onBegan([this, config] { touchStone(config, screenId(ScreenKind::Settings)); }));
    infoHandler_ = listenTouch(
        info, onBegan([this, info] { touchStone(info, screenId(ScreenKind::Information)); }));
    // The small flower belongs to the range not in use, so range 2 listens on the small 10.
    const bool twenty = game_.mydata.dataPlayer && game_.mydata.dataPlayer->num_range == 2;
    flowerHandler_ = listenTouch(flowers_[twenty ? Small10 : Small20].lock(),
                                 onBegan([this] { touchFlower(); }));
}

// One control per visit leads away. From its touch on the title is being left, so the back key
// no longer asks the quit question over the screen that is about to open.
bool TitleScreen::beginLeaving() {
    // A second touch during the 1000 ms spin ends here, so two scene switches cannot be queued.
    if (leaving_) return false;
    leaving_ = true;
    game_.mydata.activeScene = true;
    return true;
}

void TitleScreen::touchPlate(const NodePtr& plate, const std::string& menu) {
    if (!beginLeaving()) return;
    MyData& md = game_.mydata;
    // Both are stored before the switch, so they are in place when the menu screen is built.
    md.whichMenu = menu;
    md.lastMenuPosX = 0;
    md.playSound(sounds_["chimesSound"]);
    // A relative full turn leaves the plate at the angle it had; the switch waits for its end.
    game_.app.animateTo(plate, TweenParams{.duration = kSpinMs,
                                           .relative = true,
                                           .rotation = 360,
                                           .easing = Easing::CubicInOut,
                                           .onComplete = [this] {
                                               game_.app.scenes->switchScene(
                                                   screenId(ScreenKind::Menu),
                                                   SceneEffect::Dissolve, kSwitchMs);
                                           }});
}

// The same departure as touchPlate(), without the menu choice to store first.
void TitleScreen::touchStone(const NodePtr& stone, const std::string& scene) {
    if (!beginLeaving()) return;
    game_.mydata.playSound(sounds_["chimesSound"]);
    game_.app.animateTo(stone, TweenParams{.duration = kSpinMs,
                                           .relative = true,
                                           .rotation = 360,
                                           .easing = Easing::CubicInOut,
                                           .onComplete = [this, scene] {
                                               game_.app.scenes->switchScene(
                                                   scene, SceneEffect::Dissolve, kSwitchMs);
                                           }});
}

// Switches between the two ranges without leaving the screen, so it does not pass beginLeaving().
void TitleScreen::touchFlower() {
    MyData& md = game_.mydata;
    if (!md.dataPlayer) return;
    md.playSound(sounds_["chimesSound"]);
    const int range = md.dataPlayer->num_range == 1 ? 2 : 1;
    if (NodePtr big = flowers_[range == 2 ? Big20 : Big10].lock()) {
        // Quick touches can find the flower still turning. A relative turn begun at 90 degrees
        // would aim for 450 and leave it crooked.
        big->rotation = 0;
        game_.app.animateTo(big, TweenParams{.duration = kSpinMs,
                                             .relative = true,
                                             .rotation = 360,
                                             .easing = Easing::CubicInOut});
    }
    // Stored before showFlowers(), because controls() reads the player's range to choose the small
    // flower.
    md.dataPlayer->num_range = range;
    showFlowers(range);  // moves the handler to the other small flower
    md.setAutoStoreReference(range);
}

void TitleScreen::touchButterfly() {
    MyData& md = game_.mydata;
    md.playSound(sounds_[panel_.isOut() ? "introProfile" : "introText1"], true);
    mouthStep();
}

// One opening and closing of the mouth, 150 ms each way, which calls itself again at the end. The
// loop has no end of its own: mouthEnd() or hide() stops it by stopping the tween.
void TitleScreen::mouthStep() {
    NodePtr mouth = mouth_.lock();
    if (!mouth) return;
    RandomSource& random = game_.app.random;
    // The height varies from 0.5 to 1.5 and the width from 0.8 to 1, so the mouth mainly opens and
    // shuts.
    const float a = float(random.randomInt(50, 150)) / 100.f;
    const float b = float(random.randomInt(80, 100)) / 100.f;
    game_.app.animateTo(
        mouth, TweenParams{.duration = kMouthMs,
                           .xScale = b,
                           .yScale = a,
                           .onComplete = [this, ref = NodeRef(mouth)] {
                               if (NodePtr m = ref.lock())
                                   game_.app.animateTo(
                                       m, TweenParams{.duration = kMouthMs,
                                                      .xScale = 1,
                                                      .yScale = 1,
                                                      .onComplete = [this] { mouthStep(); }});
                           }});
}

void TitleScreen::mouthEnd() {
    NodePtr mouth = mouth_.lock();
    if (!mouth) return;  // the title's view is gone
    App& app = game_.app;
    // Must come before the closing tween, which it would otherwise stop as well; it also breaks
    // the chain back into mouthStep().
    app.tweens.stopNode(mouth);
    app.animateTo(
        mouth,
        TweenParams{.duration = kMouthBackMs, .xScale = 1, .yScale = 1, .onComplete = [this] {
                        if (game_.app.audio->isPlaying(kVoiceChannel))
                            mouthStep();  // a newer voice speaks on
                    }});
}

// Runs once per frame and moves the clouds to the right, each coming back in at the left.
void TitleScreen::cloudStep() {
    const MyData& md = game_.mydata;
    for (size_t i = 0; i < clouds_.size(); ++i) {
        NodePtr cloud = clouds_[i].lock();
        if (!cloud) continue;
        // Wraps when the whole cloud is out of sight. With edges 0 and 1200 and a half width of
        // 100, a cloud past 1300 returns to -100 and takes its step from there.
        const float half = cloud->width * cloud->xScale / 2;
        if (cloud->x > md.rightX + half) cloud->x = md.leftX - half;
        cloud->x += kCloudSpeeds[i];
    }
}

// The flag is set in both phases, the clean-up runs in the first one, while the nodes still exist.
void TitleScreen::hide(const SceneEvent& event) {
    MyData& md = game_.mydata;
    md.activeScene = true;
    if (event.phase != ScenePhase::Will) return;
    App& app = game_.app;
    // Callbacks of timers and tweens use this screen and its nodes, so they are stopped before the
    // dissolve goes on.
    for (TimerId t : timers_) app.stopTimer(t);
    timers_.clear();
    controls(false);
    panel_.detach();
    butterflyHandler_.reset();
    cloudListener_.reset();
    app.tweens.stopAll();
    md.fadeOutSound();
}

// The level may be missing if create() did not get one; the sounds are released either way.
void TitleScreen::destroy(const SceneEvent&) {
    if (level_) game_.loader.closeLevel(*level_, true);
    level_.reset();
    game_.mydata.disposeAllSounds(sounds_);
}

}  // namespace numbolo

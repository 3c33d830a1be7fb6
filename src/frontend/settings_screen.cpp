// SPDX-License-Identifier: GPL-3.0-or-later
// The settings screen: language, sound effects and the reset.
#include "frontend/settings_screen.h"

#include "core/game.h"
#include "core/guide.h"
#include "core/pulse.h"
#include "core/screen_table.h"
#include "core/translations.h"
#include "platform/widgets/message_box.h"

namespace numbolo {

namespace {
// Shows two sliding switches and a reset button, and writes each change straight to the active
// player's record. Each switch is a pair of nodes that trade places: the knob marks the current
// choice, and the circle on the other place takes the touch. create reads both places from the
// level and then arranges the pairs to match the stored values; show subscribes the touches and
// hide drops them. A touch stores the opposite value and calls slide, which subscribes the circle
// again once it has arrived.
constexpr float kLabelX = 220;
constexpr float kLanguageY = 250, kSoundY = 470, kResetY = 680, kRowH = 180;
const char* const kSwish = "swishSound";
const char* const kChimes = "chimesSound";
}  // namespace

// The language is left as it is. High scores are shared by the players, so only the records this
// player holds are cleared.
void resetPlayerProgress(ProgressRoot& root, int player) {
    PlayerRecord& p = root.player(player);
    p.num_range = 1;
    p.soundOn = true;
    for (int r = 1; r <= kRangeCount; ++r) {
        RangeRecord& range = p.rangeRecord(r);
        // Exercise 1 of each range goes to level 1 and the others to 0.
        for (int e = 1; e <= kExerciseCount; ++e) range.exercise(e).level = e == 1 ? 1 : 0;
        HighscoreTable& table = root.highscoreTable(r);
        for (int g = kFirstGameScene; g <= kLastGameScene; ++g) {
            HighscoreRecord& record = table.game(g);
            // Another player's record stays. One held by player 3, when 3 is reset, becomes player
            // 1 with score 0.
            if (record.player.get() != player) continue;
            record.player = 1;
            record.score = 0;
        }
    }
}

// Searches the layers in this order and returns the first match, so a name in menu hides the same
// name in title or background. Null when no level is open or nothing matches; callers check for
// it.
NodePtr SettingsScreen::object(const char* name) const {
    if (!level_) return nullptr;
    for (const char* layer : {"menu", "title", "background"})
        if (LevelObjectPtr o = findLayerObject(*level_, layer, name)) return o->view;
    return nullptr;
}

NodePtr SettingsScreen::addText(const char* name, const std::string& text, float size, float x,
                                float y, bool leftEdge) {
    LevelLayer* layer = level_ ? findLayer(*level_, "menu") : nullptr;
    NodePtr parent = layer ? layer->view : view;
    NodePtr node = makeText(parent, text, x, y, game_.mydata.fontName, size);
    // refreshTexts finds the text again by this name among the children of the menu layer.
    node->name = name;
    node->text.color = Color{0, 0, 0, 1};
    if (leftEdge) node->anchorX = 0;
    return node;
}

void SettingsScreen::create(const SceneEvent&) {
    MyData& md = game_.mydata;
    // Set until show reaches its Did phase and clears it, then set again by hide.
    md.activeScene = true;
    game_.loader.levelTargetGroup = view;
    game_.app.physics->start();
    game_.app.physics->pause();
    level_ = game_.loader.openLevel(std::string(levelOf(sceneName)));

    auto xOf = [this](const char* name, float fallback) {
        NodePtr n = object(name);
        return n ? n->x : fallback;
    };
    // These must be read before the pairs are moved below, because they keep the level's own
    // places: the 1 values for German and sound on, the 2 values for English and sound off. The
    // later touch tests compare against them.
    l1_ = xOf("language_on", 700), l2_ = xOf("language_off", 900);
    s1_ = xOf("sound_on", 700), s2_ = xOf("sound_off", 900);
    const std::string& lang = md.lang;
    addText("text_deutsch", "Deutsch", 40, l1_, kLanguageY, false);
    addText("text_english", "English", 40, l2_, kLanguageY, false);
    addText("text_language", translate("language", lang), 50, kLabelX, kLanguageY, true);
    addText("text_sound_on", translate("on", lang), 40, s1_, kSoundY, false);
    addText("text_sound_off", translate("off", lang), 40, s2_, kSoundY, false);
    addText("text_sound", translate("sound", lang), 50, kLabelX, kSoundY, true);
    // The two reset lines sit 0.15 of a row above and below the middle: 680 - 27 = 653 and 680 +
    // 27 = 707.
    addText("text_reset", translate("score", lang), 50, kLabelX, kResetY - 0.15f * kRowH, true);
    addText("text_reset1", translate("reset", lang), 50, kLabelX, kResetY + 0.15f * kRowH, true);
    if (NodePtr t = object(("title_" + lang).c_str())) t->isVisible = true;

    // Without a player record the switch shows sound on.
    const bool soundOn = md.dataPlayer ? md.dataPlayer->soundOn.get() : true;
    if (!soundOn) {
        if (NodePtr n = object("sound_on")) n->x = s2_;
        if (NodePtr n = object("sound_off")) n->x = s1_;
    }
    if (lang != "de") {
        if (NodePtr n = object("language_on")) n->x = l2_;
        if (NodePtr n = object("language_off")) n->x = l1_;
    }
    // The touch target is the circle, not the knob, so a touch on the choice already made does
    // nothing.
    language_ = Control{object("language_off"), {}};
    sound_ = Control{object("sound_off"), {}};
    reset_ = Control{object("reset"), {}};
    game_.guide->displayButterfly(view, 0, 0);
    sounds_[kSwish].handle = md.newSound("sounds/slide");
    sounds_[kChimes].handle = md.newSound("sounds/magic_chime_01");
}

void SettingsScreen::show(const SceneEvent& event) {
    if (event.phase != ScenePhase::Did) return;
    SceneManager& scenes = *game_.app.scenes;
    const std::string previous = scenes.sceneNameOf(SceneSlot::Previous);
    // The previous scene is released only once this one is fully shown, and not when it is this
    // same scene.
    if (!previous.empty() && previous != sceneName) scenes.releaseScene(previous);
    subscribe(sound_, &SettingsScreen::soundTouch);
    subscribe(language_, &SettingsScreen::languageTouch);
    subscribe(reset_, &SettingsScreen::resetTouch);
    game_.guide->addListenerButterfly();
    game_.mydata.activeScene = false;
}

void SettingsScreen::hide(const SceneEvent& event) {
    // Runs in both phases, before the test, while the clean-up below runs once, in Will.
    game_.mydata.activeScene = true;
    if (event.phase != ScenePhase::Will) return;
    game_.guide->removeListenerButterfly();
    sound_.touch.reset();
    language_.touch.reset();
    reset_.touch.reset();
    game_.app.physics->pause();
    game_.app.tweens.stopAll();
}

void SettingsScreen::destroy(const SceneEvent&) {
    if (level_) game_.loader.closeLevel(*level_, true);
    level_.reset();
    game_.mydata.disposeAllSounds(sounds_);
}

void SettingsScreen::subscribe(Control& c, bool (SettingsScreen::*fn)(const TouchEvent&)) {
    // Keeps an existing subscription, so a call from show and one from the end of a slide cannot
    // double it.
    if (c.touch) return;
    c.touch =
        listenTouch(c.node.lock(), [this, fn](const TouchEvent& e) { return (this->*fn)(e); });
}

// Expects the caller to have dropped c's touch. It comes back only when the circle's tween
// completes, so the position tests in the handlers see a circle at rest. c is captured by
// reference and must be a member that outlives the tween.
void SettingsScreen::slide(const char* knob, float knobX, const char* circle, float circleX,
                           Control& c, bool (SettingsScreen::*fn)(const TouchEvent&)) {
    auto tween = [this](NodePtr node, float x, std::function<void()> done) {
        if (!node) return;
        TweenParams p;
        p.duration = kSlideMs;
        p.x = x;
        p.onComplete = std::move(done);
        game_.app.animateTo(node, std::move(p));
    };
    tween(object(knob), knobX, {});
    tween(object(circle), circleX, [this, &c, fn] { subscribe(c, fn); });
}

bool SettingsScreen::languageTouch(const TouchEvent& e) {
    if (e.phase != TouchPhase::Began) return true;
    MyData& md = game_.mydata;
    NodePtr circle = language_.node.lock();
    if (!circle) return true;
    language_.touch.reset();
    // The circle stands at the language not in use. With places 700 and 900, a circle at 900 means
    // German is on, so the touch picks English; at 700 it picks German.
    const std::string lang = circle->x > l1_ ? "en" : "de";
    if (md.dataPlayer) md.dataPlayer->language = std::optional<std::string>(lang);
    // Set before createSoundTable and refreshTexts run; refreshTexts translates by md.lang.
    md.lang = lang;
    if (lang == "en")
        slide("language_on", l2_, "language_off", l1_, language_, &SettingsScreen::languageTouch);
    else
        slide("language_on", l1_, "language_off", l2_, language_, &SettingsScreen::languageTouch);
    game_.guide->createSoundTable();
    md.playSound(sounds_[kSwish]);
    refreshTexts();
    return true;
}

// Changes the texts in place instead of building them again. The labels Deutsch and English are
// left out, being the same in both languages.
void SettingsScreen::refreshTexts() {
    MyData& md = game_.mydata;
    auto set = [this](const char* name, const char* key) {
        LevelLayer* layer = level_ ? findLayer(*level_, "menu") : nullptr;
        if (!layer) return;
        for (const NodePtr& child : layer->view->children())
            if (child->name == name) setText(child, translate(key, game_.mydata.lang));
    };
    set("text_language", "language");
    set("text_sound", "sound");
    set("text_sound_on", "on");
    set("text_sound_off", "off");
    set("text_reset", "score");
    set("text_reset1", "reset");
    if (NodePtr other = object(md.lang == "de" ? "title_en" : "title_de")) other->isVisible = false;
    md.fontName = MyData::fontFor(md.lang);
    if (NodePtr t = object(("title_" + md.lang).c_str())) t->isVisible = true;
}

bool SettingsScreen::soundTouch(const TouchEvent& e) {
    if (e.phase != TouchPhase::Began) return true;
    MyData& md = game_.mydata;
    md.playSound(sounds_[kSwish]);  // before the change: heard when switching off
    NodePtr circle = sound_.node.lock();
    if (!circle) return true;
    sound_.touch.reset();
    // A circle right of s1_ stands at the off place, so sound is on now and this touch turns it
    // off.
    const bool off = circle->x > s1_;
    // Without a player record nothing is stored, but the pair still slides.
    if (md.dataPlayer) md.dataPlayer->soundOn = !off;
    if (off)
        slide("sound_on", s2_, "sound_off", s1_, sound_, &SettingsScreen::soundTouch);
    else
        slide("sound_on", s1_, "sound_off", s2_, sound_, &SettingsScreen::soundTouch);
    return true;
}

bool SettingsScreen::resetTouch(const TouchEvent& e) {
    if (e.phase != TouchPhase::Began) return true;
    MyData& md = game_.mydata;
    NodePtr button = reset_.node.lock();
    if (!button) return true;
    md.playSound(sounds_[kChimes]);
    // The question appears only when the pulse has finished, and nothing is reset before it is
    // answered.
    pulseButton(game_.app, button, [this] {
        const std::string& lang = game_.mydata.lang;
        showMessageBox(
            game_.app, translate("numbolo", lang), translate("reset_alert", lang),
            {translate("no", lang), translate("yes", lang)},
            [this](int choice) {
                // Choices count from 1 in the order of the button list, so 2 is yes; any other
                // answer leaves the progress alone.
                if (choice != 2) return;
                // The answer can come after the screen has changed; then it neither resets nor
                // switches scenes.
                if (game_.app.scenes->sceneNameOf(SceneSlot::Current) != sceneName) return;
                MyData& data = game_.mydata;
                if (data.autoStore) resetPlayerProgress(*data.autoStore, data.activePlayer);
                game_.app.scenes->switchScene(data.backScene, SceneEffect::Dissolve, kPulseMs);
            },
            game_.mydata.fontName);
    });
    return true;
}

}  // namespace numbolo

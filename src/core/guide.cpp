// SPDX-License-Identifier: GPL-3.0-or-later
// The guide Varod on screen: her voices, her talking mouth, her intro per screen and her pulse.
#include "core/guide.h"

#include <utility>

#include "core/game.h"
#include "core/globalsheet.h"
#include "core/pulse.h"
#include "core/screen_table.h"

namespace numbolo {

namespace {

// Keeps the guide's voice and mouth together. Construction copies the shared sheet into an atlas
// and loads the sound table; playIntro then picks a voice and starts the mouth, and the voice's
// completion callback ends it. The mouth loop feeds itself, since the end of one move starts the
// next, until buttyMouthEnd stops its tweens. Nodes are locked from weak references at each use
// and callbacks go through guarded, so one that comes late changes nothing.
AtlasPtr loadGlobalSheet() {
    const SheetDescription& sheet = getSheet();
    auto atlas = std::make_shared<FrameAtlas>();
    atlas->imagePath = std::string(globalsheet::kImage);
    atlas->sheetContentWidth = sheet.sheetContentWidth;
    atlas->sheetContentHeight = sheet.sheetContentHeight;
    atlas->frames.reserve(sheet.frames.size());
    for (const SheetFrame& f : sheet.frames)
        atlas->frames.push_back(FrameRect{f.x, f.y, f.width, f.height});
    return atlas;
}

struct GuideSound {
    const char* key;
    const char* path;
    bool voice;
};

// The guide's effects, her greeting and the game menu's voice; each screen's own instruction
// is in the screen table, keyed by its scene id.
constexpr GuideSound kGuideSounds[] = {
    {"chimesSound", "sounds/magic_chime_01", false}, {"errorSound", "sounds/error", false},
    {"chimesSound1", "sounds/chimes", false},        {"cheerSound", "sounds/kids_cheer", false},
    {"slideSound", "sounds/slide_and_boing", false}, {"helloSound", "sounds/varod_hello", true},
    {"sceneMenu1", "sounds/varod_menu_game", true},
};

}  // namespace

Guide::Guide(Game& game)
    : game_(game), app_(game.app), md_(game.mydata), atlas_(loadGlobalSheet()) {
    createSoundTable();
}

Guide::~Guide() {
    // Voices still playing must not call back into a board that is gone.
    for (auto& [key, entry] : guideSounds) entry.onCompleteSound = nullptr;
    md_.disposeAllSounds(guideSounds);
}

NodePtr Guide::frameImage(const NodePtr& parent, std::string_view frameName, float w,
                          float h) const {
    // An unknown name becomes frame 0, outside the numbering that starts at 1; with no rectangle
    // for it, a size the caller left out becomes 0.
    const int frame = getFrameIndex(frameName).value_or(0);
    const FrameRect* r = atlas_->frame(frame);
    // Each side falls back on its own, so proportions are not kept: w = 50 and h = 0 on a 100 x 80
    // frame give 50 x 80.
    if (w <= 0) w = r ? float(r->width) : 0.f;
    if (h <= 0) h = r ? float(r->height) : 0.f;
    NodePtr image = makeAtlasImage(parent, atlas_, frame, w, h);
    image->name = std::string(frameName);
    return image;
}

void Guide::createSoundTable() {
    // Dispose before clearing: the entries are what leads to the loaded sounds.
    md_.disposeAllSounds(guideSounds);
    guideSounds.clear();
    const auto load = [this](std::string_view key, std::string_view path, bool voice) {
        guideSounds[std::string(key)] =
            SoundEntry{md_.newSound(std::string(path), voice), std::nullopt, nullptr};
    };
    for (const GuideSound& s : kGuideSounds) load(s.key, s.path, s.voice);
    // A row without a voice gets no entry, and that absence is what sends playIntro to the
    // greeting.
    for (const ScreenRow& row : kScreens)
        if (!row.voice.empty()) load(row.id, row.voice, true);
}

// A known name speaks once per run unless forced. A name without an entry gets the greeting on
// every call, forced or not.
void Guide::playIntro(const std::string& sceneName, bool force) {
    auto it = guideSounds.find(sceneName);
    const bool known = it != guideSounds.end();
    const bool fresh = !introPlayed.count(sceneName);
    if (known && (fresh || force)) {
        buttyMouthStart();
        it->second.onCompleteSound = guarded([this] { buttyMouthEnd(); });
        md_.playSound(it->second, true);
        introPlayed.insert(sceneName);
        // A forced repeat comes from the question bubble while the guide is at the centre, where
        // another touch would close the dialog.
        if (!force && isMiniGame(sceneName)) sendGuideTouch();
        return;
    }
    introPlayed.insert(sceneName);
    if (known) return;  // already spoken in this run
    SoundEntry& hello = guideSounds["helloSound"];
    buttyMouthStart();
    hello.onCompleteSound = guarded([this] { buttyMouthEnd(); });
    md_.playSound(hello, true);
}

void Guide::buttyMouthStart() {
    NodePtr mouth = guide_.mouth.lock();
    if (!mouth) return;
    app_.tweens.stopNode(mouth);  // one loop at a time
    TweenParams open;
    open.duration = 150;
    // A draw of 120 gives a yScale of 1.2; the mouth then takes 150 ms there and 150 ms back to 1.
    open.yScale = float(app_.random.randomInt(50, 150)) / 100.f;
    open.xScale = float(app_.random.randomInt(80, 100)) / 100.f;
    NodeRef ref = mouth;
    open.onComplete = guarded([this, ref] {
        NodePtr m = ref.lock();
        if (!m) return;
        TweenParams back;
        back.duration = 150;
        back.xScale = 1.f, back.yScale = 1.f;
        back.onComplete = guarded([this, ref] {
            // A new guide may have been built during this move; the loop then ends with the old
            // mouth and does not start on the new one.
            if (ref == guide_.mouth) buttyMouthStart();
        });
        app_.animateTo(m, std::move(back));
    });
    app_.animateTo(mouth, std::move(open));
}

void Guide::buttyMouthEnd() {
    NodePtr mouth = guide_.mouth.lock();
    if (!mouth) return;  // the guide that talked has gone with its screen
    // The loop has no end of its own, so it is stopped before deciding whether to go on talking.
    app_.tweens.stopNode(mouth);
    if (app_.audio->isPlaying(kVoiceChannel)) {
        // A newer voice took the channel: keep talking.
        buttyMouthStart();
        return;
    }
    TweenParams rest;
    rest.duration = 100;
    rest.xScale = 1.f, rest.yScale = 1.f;
    app_.animateTo(mouth, std::move(rest));
}

void Guide::playEffect(const char* key) {
    // find, not the index operator, so an unknown key stays silent and adds no empty entry to the
    // table.
    auto it = guideSounds.find(key);
    if (it != guideSounds.end()) md_.playSound(it->second);
}

void Guide::pulse(const NodePtr& node, std::function<void()> onEnd) {
    // onEnd must hold a function, because guarded calls it without testing it.
    pulseButton(app_, node, guarded(std::move(onEnd)));
}

void Guide::pausePhysics() {
    if (app_.physics) app_.physics->pause();
}

void Guide::startPhysics() {
    if (app_.physics) app_.physics->start();
}

}  // namespace numbolo

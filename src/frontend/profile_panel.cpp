// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen's profile panel: six player slots, photos and `ok`.
#include "frontend/profile_panel.h"

#include <algorithm>

#include "core/game.h"
#include "core/off_screen.h"
#include "core/translations.h"
#include "platform/desktop/capture.h"
#include "platform/levels/level_loader.h"
#include "platform/widgets/message_box.h"

namespace numbolo {

namespace {
// Drives a panel that slides in from the left, where a touch selects a slot or replaces its photo,
// and reports back through the PanelHost callbacks. build finds the level's nodes and parks the
// panel, open spins the picture and then slides the panel out, and confirm hands over candidate_
// and slides it back. Nodes are held by reference and locked at each use, so a missing one skips
// its step. ready_ blocks slot and ok touches while a photo is being handled, and generation_
// tells late photo and timer callbacks that build has run again.
const Color kSelected = Color::rgb255(2, 177, 1);
const Color kUnselected{0, 0, 0, 1};
constexpr int kSpinMs = 1000, kSlideMs = 1000, kPulseMs = 800;
constexpr int kPictureDelayMs = 200, kSlideBackDelayMs = 400;

NodePtr objectView(LevelRecord& level, const char* layer, const std::string& name) {
    LevelObjectPtr object = findLayerObject(level, layer, name);
    return object ? object->view : nullptr;
}

// Rotation is relative, so each spin adds a full turn to the node's current angle. A null node
// returns before any tween starts, and then done never runs.
void spin(App& app, const NodePtr& node, std::function<void()> done = {}) {
    if (!node) return;
    app.animateTo(node, TweenParams{.duration = kSpinMs,
                                    .relative = true,
                                    .rotation = 360,
                                    .easing = Easing::CubicInOut,
                                    .onComplete = std::move(done)});
}
}  // namespace

void ProfilePanel::build(LevelRecord& level, PanelHost host) {
    MyData& md = game_.mydata;
    App& app = game_.app;
    host_ = std::move(host);
    // Photo and timer callbacks keep the number they started with and give up when it differs, so
    // they leave the nodes of a newer build alone.
    ++generation_;
    ready_ = false;
    openListener_.reset(), okListener_.reset();

    LevelLayer* pictures = findLayer(level, "pictures");
    LevelLayer* menu = findLayer(level, "menu");
    panel_ = pictures ? pictures->view : nullptr;
    menuLayer_ = menu ? menu->view : nullptr;
    pic_ = objectView(level, "menu", "pic");
    picShadow_ = objectView(level, "menu", "pic_shadow");
    ok_ = objectView(level, "pictures", "ok");

    // 1. Parked beyond the left visible edge, outlines and all, and centred vertically.
    NodePtr background = objectView(level, "pictures", "pic_bg");
    const float panelW = background ? background->width : 490;
    const float panelH = background ? background->height : 776;
    // With leftX 0, a 490 x 776 panel and sH 1000, the panel parks at x -490, slides out to x 20
    // and stands at y 112.
    targetX_ = md.leftX + 20;
    parkedX_ = md.leftX - panelW;
    y_ = (md.sH - panelH) / 2;
    if (NodePtr panel = panel_.lock()) {
        // Can only move the parking place further left: -490 against -500 gives -500. isOut and
        // the slide back in confirm both rely on this final value.
        parkedX_ = std::min(parkedX_, parkedLeftOf(*panel, md.leftX));
        panel->x = parkedX_, panel->y = y_;
    }

    // 2.-3. Every player speaks a language; every picture of the current one exists.
    const std::string deviceLang = MyData::languageRule(app.device.language);
    ProgressRoot& root = game_.store.root();
    for (int n = 1; n <= kPlayerCount; ++n) {
        PlayerRecord& player = root.player(n);
        if (!player.language.get()) player.language = std::optional<std::string>(deviceLang);
        ensurePlayerPicture(md, n, md.lang);

        Slot& slot = slots_[size_t(n - 1)];
        slot.node = objectView(level, "pictures", "pic" + std::to_string(n));
        slot.listener.reset();
        NodePtr node = slot.node.lock();
        // The active player's slot starts out selected, so the first touch on it already counts as
        // touching the selected slot and asks for a photo.
        outline(slot, n == md.activePlayer);
        NodePtr panel = panel_.lock();
        slotPictures_[size_t(n - 1)] =
            panel && node ? makePlayerPicture(app, panel, n, md.lang, node->x, node->y) : nullptr;
    }
    candidate_ = md.activePlayer;

    // 4. The active player's picture over the frame.
    replaceActivePicture();
}

void ProfilePanel::replaceActivePicture() {
    // The old picture goes before the checks below, so a repeated call never stacks two pictures,
    // and a missing frame leaves none.
    if (NodePtr old = activePicture_.lock()) destroyTree(old);
    activePicture_.reset();
    NodePtr menu = menuLayer_.lock();
    NodePtr pic = pic_.lock();
    if (!menu || !pic) return;
    MyData& md = game_.mydata;
    ensurePlayerPicture(md, md.activePlayer, md.lang);
    NodePtr picture =
        makePlayerPicture(game_.app, menu, md.activePlayer, md.lang, pic->x, pic->y, 2);
    picture->name = "active_picture";
    // Above the frame, below whatever the title adds later (the flowers).
    const auto& kids = menu->children();
    // makePlayerPicture has put the group into menu already; this sets its place in the drawing
    // order. With pic at index 4 the picture goes to 5.
    const auto at = std::find(kids.begin(), kids.end(), pic);
    if (at != kids.end()) menu->insertAt(size_t(at - kids.begin()) + 1, picture);
    activePicture_ = picture;
}

bool ProfilePanel::isOut() const {
    NodePtr panel = panel_.lock();
    return panel && panel->x > parkedX_;
}

// Reads the flags that outline keeps, not the stroke colours. Slots count from 1, and 0 means none
// is selected.
int ProfilePanel::selectedSlot() const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].selected) return int(i) + 1;
    return 0;
}

void ProfilePanel::outline(Slot& slot, bool selected) {
    // The flag is set even when the node is gone, so selectedSlot does not depend on what is
    // drawn.
    slot.selected = selected;
    if (NodePtr node = slot.node.lock()) node->shape.stroke = selected ? kSelected : kUnselected;
}

void ProfilePanel::setOpenHandler(bool on) {
    openListener_.reset();
    if (on)
        openListener_ = listenTouch(pic_.lock(), [this](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began) open();
            return true;
        });
}

void ProfilePanel::setPanelHandlers(bool on) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        slot.listener.reset();
        if (on)
            slot.listener =
                listenTouch(slot.node.lock(), [this, n = int(i) + 1](const TouchEvent& e) {
                    // ready_ is tested at touch time, so the handlers can stay on during photo
                    // work. A touch that comes too early is still consumed, without effect.
                    if (e.phase == TouchPhase::Began && ready_) touchSlot(n);
                    return true;
                });
    }
    okListener_.reset();
    if (on)
        okListener_ = listenTouch(ok_.lock(), [this](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began && ready_) confirm();
            return true;
        });
}

void ProfilePanel::detach() {
    setOpenHandler(false);
    setPanelHandlers(false);
}

void ProfilePanel::open() {
    App& app = game_.app;
    host_.playSound("chimesSound");
    host_.titleControls(false);
    setPanelHandlers(true);
    spin(app, activePicture_.lock());
    spin(app, picShadow_.lock());
    // Starts from the active player, so ok without touching a slot confirms the same player again.
    candidate_ = game_.mydata.activePlayer;
    // The slide waits for the end of this spin: 1000 ms of turning, then 1000 ms of sliding. The
    // panel is captured as a reference and locked again, since it may be gone by then.
    spin(app, pic_.lock(), [this, panel = panel_] {
        if (NodePtr p = panel.lock())
            game_.app.animateTo(
                p, TweenParams{.duration = kSlideMs, .x = targetX_, .easing = Easing::BounceOut});
    });
}

void ProfilePanel::touchSlot(int n) {
    host_.playSound("touchSound");
    candidate_ = n;
    // Must be read before the loop clears the flags; afterwards it would be 0 and no touch could
    // ask for a photo.
    const int before = selectedSlot();
    for (Slot& slot : slots_) outline(slot, false);
    if (n == before) {
        MyData& md = game_.mydata;
        if (game_.photos.canPickPhotos()) {
            // Stays false until the photo is cancelled, fails or is shown, so neither another slot
            // nor ok can change the player in between.
            ready_ = false;
            game_.photos.pickPhoto([this, gen = generation_](std::optional<PickedPhoto> photo) {
                if (gen == generation_) photoReturned(std::move(photo));
            });
        } else {
            showMessageBox(game_.app, translate("numbolo", md.lang), translate("photolib", md.lang),
                           {"OK"}, {});
        }
    }
    // Needed on both paths, because the loop above cleared this slot too.
    outline(slots_[size_t(n - 1)], true);
}

void ProfilePanel::photoReturned(std::optional<PickedPhoto> photo) {
    if (!photo) {
        ready_ = true;
        return;
    }
    // Cropped off the main thread while the title keeps moving; the panel waits for it.
    const PhotoSize size = playerPhotoSize(game_.app);
    // The player number is copied into the callback, so the photo goes to the slot that asked for
    // it.
    game_.photos.preparePhoto(*photo, size.width, size.height,
                              [this, n = candidate_, gen = generation_](SurfacePtr picture) {
                                  if (gen == generation_) photoPrepared(n, std::move(picture));
                              });
}

void ProfilePanel::photoPrepared(int n, SurfacePtr picture) {
    // A photo that cannot be decoded changes nothing, like a cancel.
    if (!picture || !savePlayerPhoto(game_.app, picture.get(), n)) {
        ready_ = true;
        return;
    }
    if (NodePtr old = slotPictures_[size_t(n - 1)].lock()) destroyTree(old);
    // The active picture goes whichever player got the photo. It returns through
    // replaceActivePicture, which confirm calls after its delay.
    if (NodePtr old = activePicture_.lock()) destroyTree(old);
    host_.startTimer(kPictureDelayMs, [this, n, gen = generation_] {
        if (gen != generation_) return;
        NodePtr panel = panel_.lock();
        NodePtr slot = slots_[size_t(n - 1)].node.lock();
        if (panel && slot)
            slotPictures_[size_t(n - 1)] =
                makePlayerPicture(game_.app, panel, n, game_.mydata.lang, slot->x, slot->y);
        // Touches count again only now, with the new picture in place. A callback from an older
        // build returns above and leaves the flag to the newer one.
        ready_ = true;
    });
}

void ProfilePanel::confirm() {
    App& app = game_.app;
    MyData& md = game_.mydata;
    setPanelHandlers(false);
    if (NodePtr ok = ok_.lock())
        app.animateTo(ok, TweenParams{.duration = kPulseMs,
                                      .relative = true,
                                      .xScale = 1.2f,
                                      .yScale = 1.2f,
                                      .easing = Easing::ThereAndBack});
    // Comes before the host callbacks and the timer, because replaceActivePicture reads the active
    // player from mydata.
    md.setAutoStoreReference(std::nullopt, candidate_);
    host_.playerConfirmed();
    host_.startTimer(kPictureDelayMs, [this, gen = generation_] {
        if (gen != generation_) return;
        // The language change runs first, since the picture is then chosen by md.lang.
        host_.languageChanged();
        replaceActivePicture();
    });
    // Starts after 400 ms and takes 1000 ms, so the panel is parked about 1.4 s after ok, well
    // after the picture was replaced at 200 ms.
    if (NodePtr panel = panel_.lock())
        app.animateTo(panel, TweenParams{.duration = kSlideMs,
                                         .delay = kSlideBackDelayMs,
                                         .x = parkedX_,
                                         .easing = Easing::BounceOut});
    host_.titleControls(true);
    // Reloaded before the chime, so the chime is looked up in the renewed table.
    host_.reloadSounds();
    host_.playSound("chimesSound");
}

}  // namespace numbolo

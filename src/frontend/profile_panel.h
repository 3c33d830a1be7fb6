// SPDX-License-Identifier: GPL-3.0-or-later
// The profile panel of the title screen: six player slots with their pictures, a photo from the
// device for a player, and `ok`, which makes the chosen player the active one.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/player_pictures.h"
#include "platform/desktop/photo_picker.h"
#include "platform/stage/display.h"
#include "platform/stage/events.h"

namespace numbolo {

struct Game;
class App;
class MyData;
struct LevelRecord;

// What the panel asks of the title screen it lives on.
struct PanelHost {
    std::function<void(int ms, std::function<void()>)> startTimer;  // kept in the title's list
    std::function<void(const std::string& key)> playSound;          // from the title's table
    std::function<void(bool on)> titleControls;  // the title's touch handlers on or off
    std::function<void()> playerConfirmed;       // after `ok`: flowers of the new range
    std::function<void()> languageChanged;       // 200 ms after `ok`: plates, labels, font
    std::function<void()> reloadSounds;          // after `ok`: every voice in the new language
};

class ProfilePanel {
  public:
    explicit ProfilePanel(Game& game) : game_(game) {}

    // The title's create: languages, default pictures, slots, the active picture.
    void build(LevelRecord& level, PanelHost host);
    void setReady(bool ready) { ready_ = ready; }
    bool ready() const { return ready_; }
    // True while the panel stands right of its parked place.
    bool isOut() const;
    int candidate() const { return candidate_; }
    int selectedSlot() const;

    // The touch handler on `pic` (on while the panel is parked).
    void setOpenHandler(bool on);
    // Takes every handler of the panel off (the title's hide).
    void detach();

    NodeRef activePicture() const { return activePicture_; }
    NodeRef slotPicture(int n) const { return slotPictures_[size_t(n - 1)]; }
    void replaceActivePicture();

  private:
    struct Slot {
        NodeRef node;
        Subscription listener;
        bool selected = false;
    };
    void open();
    void touchSlot(int n);
    void photoReturned(std::optional<PickedPhoto> photo);
    void photoPrepared(int player, SurfacePtr picture);
    void confirm();
    void setPanelHandlers(bool on);
    void outline(Slot& slot, bool selected);

    Game& game_;
    PanelHost host_;
    NodeRef panel_, pic_, picShadow_, ok_, menuLayer_;
    std::array<Slot, 6> slots_;
    std::array<NodeRef, 6> slotPictures_;
    NodeRef activePicture_;
    Subscription openListener_, okListener_;
    float parkedX_ = 0, targetX_ = 0, y_ = 0;
    int candidate_ = 1;
    bool ready_ = false;
    unsigned generation_ = 0;  // counts builds: a late photo for an old view adds no node
};

}  // namespace numbolo

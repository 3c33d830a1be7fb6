// The profile panel of the title screen: six player slots with their pictures, a photo from the
// device for a player, and `ok`, which makes the chosen player the active one. Also the player
// picture files, which the title writes and shows and the score overlay shows.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/display.h"
#include "platform/photo_picker.h"

namespace numbolo {

struct Game;
class App;
class MyData;
struct LevelRecord;

inline constexpr float kPlayerPictureSize = 180;

// "player<N>_<lang>.png"; the player is clamped to 1..6 and any language but "de" is "en", so
// the name only ever takes values the store allows.
std::string playerPictureName(int player, const std::string& lang);
// Copies the shipped default (the name plus ".txt") into the documents folder when the player
// has no picture there in that language. True when the picture file is there afterwards.
bool ensurePlayerPicture(MyData& md, int player, const std::string& lang);
// A group at (x, y) in `parent` with the player's picture, size x size, centred, and an outline
// of that width when it is above 0. A picture file that cannot be decoded shows the shipped
// default instead; the file itself is left alone.
NodePtr makePlayerPicture(App& app, const NodePtr& parent, int player, const std::string& lang,
                          float x, float y, float outline = 0, float size = kPlayerPictureSize);
// Saves a photo as both language files of the player: drawn on top of everything, scaled to
// cover a 360 device-pixel square at the content centre, captured and taken away again at once.
// False when the capture or a write failed; a failed write keeps the old file.
bool savePlayerPhoto(App& app, const PickedPhoto& photo, int player);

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
        ListenerId listener = 0;
        bool selected = false;
    };
    void open();
    void touchSlot(int n);
    void photoReturned(std::optional<PickedPhoto> photo);
    void confirm();
    void setPanelHandlers(bool on);
    void outline(Slot& slot, bool selected);

    Game& game_;
    PanelHost host_;
    NodeRef panel_, pic_, picShadow_, ok_, menuLayer_;
    std::array<Slot, 6> slots_;
    std::array<NodeRef, 6> slotPictures_;
    NodeRef activePicture_;
    ListenerId openListener_ = 0, okListener_ = 0;
    float parkedX_ = 0, targetX_ = 0, y_ = 0;
    int candidate_ = 1;
    bool ready_ = false;
    unsigned generation_ = 0;  // counts builds: a late photo for an old view adds no node
};

}  // namespace numbolo

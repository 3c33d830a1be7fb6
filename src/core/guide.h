// SPDX-License-Identifier: GPL-3.0-or-later
// The guide Varod and her helpers, shared by the menus, the exercises and the mini-games: the
// guide on screen with her voices and talking mouth, the guide dialog, the number board, the
// progress spots and level completion.
//
// One Guide lives for the whole run: its state (the voices, which screens have spoken
// their instruction, the busy and pending flags) outlives every screen. Its display nodes do
// not: each screen builds them again into its own view, and every node is held weakly here, so
// a voice end, a timer or a tween completion that comes after its screen is gone changes nothing.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/sounds.h"
#include "platform/stage/display.h"
#include "platform/stage/events.h"
#include "platform/widgets/frame_button.h"

namespace numbolo {

struct Game;
class App;
class MyData;

class Guide {
  public:
    static constexpr int kSpotSlots = 12;  // each spot row is made for this many places

    explicit Guide(Game& game);
    ~Guide();
    Guide(const Guide&) = delete;
    Guide& operator=(const Guide&) = delete;

    // --- Voices -------------------------------------------------------------------------
    // Releases the guide's sounds and loads them again in the present language.
    void createSoundTable();
    void reloadVoices() { createSoundTable(); }
    // Speaks a screen's instruction on its first visit in the run (or again when forced); a
    // name without a voice of its own gets the greeting. A mini-game's first visit also opens
    // the dialog.
    void playIntro(const std::string& sceneName, bool force = false);
    void buttyMouthStart();
    void buttyMouthEnd();

    // --- The guide and her dialog -------------------------------------------------------
    void displayButterfly(const NodePtr& group, float x, float y);
    void isVisibleButterfly(bool flag);
    void addListenerButty();
    void removeListenerButterfly();
    void addListenerButterfly();
    // The back key: closes the score overlay, or opens or closes the dialog when the guide rests.
    void touchVarod();

    // --- The number board ---------------------------------------------------------------
    // Builds a new board, parked below the visible bottom edge, stores it in mydata's
    // keyboardGroup and returns it: the caller adds it to its own view.
    NodePtr displayNumboard(ButtonHandler onEvent);
    // direction "up", "down" or none; range "10" (half the board) or anything else (all of it).
    void moveNumBoard(std::optional<std::string> direction = std::nullopt,
                      std::optional<std::string> range = std::nullopt);

    // --- Progress spots and level completion --------------------------------------------
    void displaySpots(const NodePtr& group);
    void showSpots(std::string_view flag = "y");  // "y" chimes for every lit spot, "n" not
    void showRedSpots();
    void levelCompleted();

    // --- State for the whole run --------------------------------------------------------
    SoundTable guideSounds;
    std::set<std::string> introPlayed;
    bool guideBusy = false;
    bool awardPending = false;
    bool moving = false;  // the number board is sliding

    // The nodes of the last guide built.
    struct GuideNodes {
        NodeRef view;  // the group handed to displayButterfly
        NodeRef group, body, wingLeft, wingRight, mouth;
        NodeRef dim, backBubble, questionBubble;
        NodeRef awardBubble, awardPulseIcon;
        float origX = 0, origY = 0, scale = 0.5f;
    };
    const GuideNodes& guide() const { return guide_; }

    struct BoardNodes {
        NodeRef board, strapUp, strapDown;
        std::array<NodeRef, 21> keys;
    };
    const BoardNodes& board() const { return board_; }

    struct SpotNodes {
        std::array<NodeRef, kSpotSlots> dark, bright, red;
    };
    const SpotNodes& spots() const { return spots_; }

    const AtlasPtr& atlas() const { return atlas_; }
    // An image of a sheet frame at the frame's own size (centre anchor); w and h override it.
    NodePtr frameImage(const NodePtr& parent, std::string_view frameName, float w = 0,
                       float h = 0) const;

  private:
    using TouchAction = std::function<void(const TouchEvent&)>;
    // A bubble's or the guide's touch: the action may change while the listener stays.
    struct Slot {
        TouchAction action;
        Subscription listener;
    };

    bool butterflyTouch(const TouchEvent& e);
    void openDialog(const TouchEvent& e);
    void closeDialog(const TouchEvent& e);
    void showBubbles();
    void buildAwardBubble(float x, float y);
    void questionAction(const TouchEvent& e);
    void backAction(const TouchEvent& e);
    void sendGuideTouch();
    void releaseTouches(const TouchEvent& e);
    void setGatesForDialog();
    void pausePhysics();
    void startPhysics();
    void subscribe(const NodeRef& node, Slot& slot);
    void playEffect(const char* key);
    void pulse(const NodePtr& node, std::function<void()> onEnd);
    float guideHeight() const;

    // Wraps a callback so that it does nothing once this object is gone.
    template <class F>
    std::function<void()> guarded(F fn) const {
        return [alive = std::weak_ptr<const char>(life_), fn = std::move(fn)]() mutable {
            if (!alive.expired()) fn();
        };
    }

    Game& game_;
    App& app_;
    MyData& md_;
    AtlasPtr atlas_;
    GuideNodes guide_;
    Slot guideSlot_, backSlot_, questionSlot_;
    BoardNodes board_;
    SpotNodes spots_;
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

}  // namespace numbolo

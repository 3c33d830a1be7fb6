// SPDX-License-Identifier: GPL-3.0-or-later
// One screen for both menus: a sideways strip of cards (the exercises or the mini-games), each
// with its title and picture, the exercises with their three awards, locked cards behind
// curtains. A touch on an open card pulses it and opens its screen. The guide sits top right.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/sounds.h"
#include "platform/stage/display.h"
#include "platform/stage/scene_manager.h"
#include "platform/widgets/scroll_pane.h"

namespace numbolo {

struct Game;
struct RangeRecord;

// What the card strip holds for the active player: how many cards, and which are locked.
struct MenuCards {
    bool gameMenu = false;
    int count = 0;
    std::vector<bool> locked;  // index 0 is card 1
};
MenuCards menuCards(bool gameMenu, int numRange, const RangeRecord& data);

class MenuScreen : public Scene {
  public:
    static constexpr float kCardW = 560, kCardH = 376, kCardGap = 20;
    static constexpr float kPaneTop = 250;
    static constexpr int kScrollInMs = 400;
    static constexpr int kPulseMs = 800;
    static constexpr float kDragSlop = 5;

    explicit MenuScreen(Game& game) : game_(game) {}
    void create(const SceneEvent& event) override;
    void show(const SceneEvent& event) override;
    void hide(const SceneEvent& event) override;
    void destroy(const SceneEvent& event) override;

    ScrollPane* pane() const { return pane_.get(); }

  private:
    struct Card {
        NodeRef node;
        bool locked = false;
        Subscription listener;
    };

    NodePtr buildCard(const NodePtr& strip, int i, bool locked, float centreX);
    void enableCards();
    void disableCards();
    bool cardTouch(size_t index, const TouchEvent& e);

    Game& game_;
    std::unique_ptr<ScrollPane> pane_;
    std::vector<Card> cards_;
    bool gameMenu_ = false;
    bool chosen_ = false;  // a card was accepted on this visit: later touches change nothing
    SoundTable sounds_;
};

}  // namespace numbolo

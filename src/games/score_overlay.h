// SPDX-License-Identifier: GPL-3.0-or-later
// The score overlay every mini-game opens at its end: the score and the best score, the badge
// on a new record, the pictures of the record holder and of the active player, a cheer or a
// fail; closing it restarts the game beneath, its back bubble leads back to the menu.
#pragma once

#include "core/sounds.h"
#include "platform/levels/level_loader.h"
#include "platform/stage/scene_manager.h"

namespace numbolo {

struct Game;

// What the overlay shows for a score against the best score held by `holder`.
struct ScoreOutcome {
    bool record = false;  // strictly higher than the best score
    int shownBest = 0;
    int holder = 1;  // after the record is stored
    bool showHolderPicture = true;
    bool showPlayerPicture = false;
};
ScoreOutcome scoreOutcome(int score, int highscore, int holder, int activePlayer);

class ScoreOverlay : public Scene {
  public:
    explicit ScoreOverlay(Game& game) : game_(game) {}
    void create(const SceneEvent& event) override;
    void show(const SceneEvent& event) override;
    void hide(const SceneEvent& event) override;
    void destroy(const SceneEvent& event) override;

    const ScoreOutcome& outcome() const { return outcome_; }

  private:
    bool closeTouch(const TouchEvent& e);
    bool backTouch(const TouchEvent& e);
    NodePtr object(const std::string& name) const;
    NodePtr picture(const NodePtr& frame, int player, const std::string& name);

    Game& game_;
    LevelPtr level_;
    SoundTable sounds_;
    ScoreOutcome outcome_;
    int score_ = 0;
    int highscore_ = 0;
    bool goingBack_ = false;
    bool pulsing_ = false;
    NodeRef board_, butty_, back_;
    Subscription boardTouch_, buttyTouch_, backTouch_;
};

}  // namespace numbolo

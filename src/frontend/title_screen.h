// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen: the circus on level "scene0" with the plates to both menus, the stones to the
// settings and information screens, the number-range flowers, the active player's picture (which
// opens the profile panel) and the butterfly on a stick that speaks help.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/sounds.h"
#include "frontend/profile_panel.h"
#include "platform/levels/level_loader.h"
#include "platform/stage/events.h"
#include "platform/stage/scene_manager.h"
#include "platform/stage/timer.h"

namespace numbolo {

struct Game;

class TitleScreen : public Scene {
  public:
    static constexpr int kSwitchMs = 800;
    static constexpr int kIntroDelayAfterSplashMs = 3000;
    static constexpr std::array<float, 3> kCloudSpeeds{0.7f * 1.5f, 0.5f * 1.5f, 0.3f * 1.5f};

    explicit TitleScreen(Game& game);  // registers the back key for the run
    void create(const SceneEvent& event) override;
    void show(const SceneEvent& event) override;
    void hide(const SceneEvent& event) override;
    void destroy(const SceneEvent& event) override;

    ProfilePanel& panel() { return panel_; }

  private:
    enum Flower { Small10, Big10, Small20, Big20 };

    void buildFlowers();
    void showFlowers(int range);
    void showLanguage(const std::string& lang);
    void buildSoundTable();
    void startIntro(bool afterSplash);
    void controls(bool on);
    bool beginLeaving();
    void touchPlate(const NodePtr& plate, const std::string& menu);
    void touchStone(const NodePtr& stone, const std::string& scene);
    void touchFlower();
    void touchButterfly();
    void mouthStep();
    void mouthEnd();
    void cloudStep();
    void startTimer(int ms, std::function<void()> fn);
    NodePtr object(const char* layer, const std::string& name) const;

    Game& game_;
    LevelPtr level_;
    NodeRef menu_, tent_, butterfly_, mouth_, wingLeft_, wingRight_, stoneConfig_, stoneInfo_;
    NodeRef calculation_, gamePlate_;  // the plates of the current language
    std::array<NodeRef, 3> clouds_;
    std::array<NodeRef, 4> flowers_;
    Subscription calcHandler_, gameHandler_, configHandler_, infoHandler_, flowerHandler_,
        butterflyHandler_;
    std::vector<TimerId> timers_;
    Subscription cloudListener_;
    SoundTable sounds_;
    ProfilePanel panel_;
    bool leaving_ = false;  // one control per visit leads away
};

}  // namespace numbolo

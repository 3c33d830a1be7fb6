// SPDX-License-Identifier: GPL-3.0-or-later
// The first screen: the game's title picture, two lines and the guide on a sky gradient, while
// the title song starts and the title screen is built behind it; after five seconds it
// dissolves into the title screen.
#pragma once

#include "core/sounds.h"
#include "platform/stage/scene_manager.h"

namespace numbolo {

struct Game;

class SplashScreen : public Scene {
  public:
    static constexpr int kPrepareMs = 700;
    static constexpr int kLeaveMs = 5000;
    static constexpr int kDissolveMs = 1000;

    explicit SplashScreen(Game& game) : game_(game) {}
    void create(const SceneEvent& event) override;
    void show(const SceneEvent& event) override;

  private:
    void prepare();

    Game& game_;
    SoundHandle titleSong_;  // kept for the whole run: the song plays on into the title
};

}  // namespace numbolo

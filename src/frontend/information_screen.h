// SPDX-License-Identifier: GPL-3.0-or-later
// The information screen: two headings, each with two credit lines that slide in from its side
// and a picture below, a line of thanks and the game's version. The guide leads back.
#pragma once

#include <vector>

#include "core/sounds.h"
#include "platform/levels/level_loader.h"
#include "platform/stage/display.h"
#include "platform/stage/scene_manager.h"

namespace numbolo {

struct Game;

class InformationScreen : public Scene {
  public:
    static constexpr int kSlideMs = 1000;

    explicit InformationScreen(Game& game) : game_(game) {}
    void create(const SceneEvent& event) override;
    void show(const SceneEvent& event) override;
    void hide(const SceneEvent& event) override;
    void destroy(const SceneEvent& event) override;

    struct Mover {
        NodeRef node;
        float homeX = 0;
        float startX = 0;
        int delayMs = 0;
    };
    const std::vector<Mover>& movers() const { return movers_; }

  private:
    NodePtr addText(const NodePtr& parent, const char* name, const std::string& text, float size,
                    float x, float y, bool leftEdge);

    Game& game_;
    LevelPtr level_;
    std::vector<Mover> movers_;
    SoundTable sounds_;
};

}  // namespace numbolo

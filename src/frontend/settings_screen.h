// SPDX-License-Identifier: GPL-3.0-or-later
// The settings screen: for the active player, the language, whether sound effects play, and a
// reset of progress and best scores. Each choice is stored at once. The guide leads back.
#pragma once

#include "core/sounds.h"
#include "platform/levels/level_loader.h"
#include "platform/stage/display.h"
#include "platform/stage/events.h"
#include "platform/stage/scene_manager.h"

namespace numbolo {

struct Game;
struct ProgressRoot;

// Puts the player back to a new start: numbers to 10, effects on, only exercise 1 open in both
// ranges, and every best score the player held back to 0 under player 1.
void resetPlayerProgress(ProgressRoot& root, int player);

class SettingsScreen : public Scene {
  public:
    static constexpr int kSlideMs = 400;
    static constexpr int kPulseMs = 800;

    explicit SettingsScreen(Game& game) : game_(game) {}
    void create(const SceneEvent& event) override;
    void show(const SceneEvent& event) override;
    void hide(const SceneEvent& event) override;
    void destroy(const SceneEvent& event) override;

  private:
    // A switch or button and its touch handler while it takes touches.
    struct Control {
        NodeRef node;
        Subscription touch;
    };
    NodePtr object(const char* name) const;
    NodePtr addText(const char* name, const std::string& text, float size, float x, float y,
                    bool leftEdge);
    void subscribe(Control& c, bool (SettingsScreen::*fn)(const TouchEvent&));
    bool languageTouch(const TouchEvent& e);
    bool soundTouch(const TouchEvent& e);
    bool resetTouch(const TouchEvent& e);
    void refreshTexts();
    void slide(const char* knob, float knobX, const char* circle, float circleX, Control& c,
               bool (SettingsScreen::*fn)(const TouchEvent&));

    Game& game_;
    LevelPtr level_;
    float l1_ = 700, l2_ = 900, s1_ = 700, s2_ = 900;
    Control language_, sound_, reset_;
    SoundTable sounds_;
};

}  // namespace numbolo

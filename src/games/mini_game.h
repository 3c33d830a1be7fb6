// SPDX-License-Identifier: GPL-3.0-or-later
// The skeleton every mini-game shares: building, starting, restarting, ending and leaving a
// game screen, the hand-over to the score overlay, and for the games with sums the tasks, the
// answer choices, the equation panel and the score counter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/sounds.h"
#include "platform/levels/level_loader.h"
#include "platform/stage/events.h"
#include "platform/stage/scene_manager.h"

namespace numbolo {

struct Game;
class MyData;
class RandomSource;

// One sum: a op b = t.
struct Task {
    int a = 0;
    int b = 0;
    char op = '-';
    int t = 0;
};

// 20 when the active player counts to 20, else 10.
int taskMax(const MyData& md);
// The task for attempt number `attempt` (odd: a subtraction, even: an addition) with answer t.
Task makeTask(int attempt, int t, int max, RandomSource& random);
// n distinct numbers of 1..max, exactly one of them t.
std::vector<int> answerChoices(int n, int t, int max, MyData& md, RandomSource& random);

class MiniGame : public Scene {
  public:
    explicit MiniGame(Game& game);
    ~MiniGame() override;

    void create(const SceneEvent& event) override;
    void show(const SceneEvent& event) override;
    void hide(const SceneEvent& event) override;
    void destroy(const SceneEvent& event) override;

    // Starts a new game on the screen on show (the score overlay calls it when it closes).
    void reloadScene();

    int score() const { return score_; }
    const Task& task() const { return task_; }
    const std::vector<int>& taskList() const { return taskList_; }
    bool overlayPending() const { return pendingOverlay_.has_value(); }

  protected:
    virtual void setupGame(const NodePtr& view) = 0;
    virtual void resetGame() = 0;
    virtual void loadSounds() {}
    virtual void subscribeHandlers() {}
    virtual void unsubscribeHandlers() {}

    // Ends the game and opens the score overlay; while the guide dialog is open or the guide
    // is moving, the overlay waits for the frame in which she is home. Once the overlay is
    // called, the guide takes no touch until the game starts again or is left.
    void gameOver();

    void newTaskList();
    void nextTask();  // sets task_ and shows it on the equation panel
    std::vector<int> answerChoices(int n);

    enum class PanelEdge { Top, Bottom };
    void buildEquationPanel(PanelEdge edge, float opacity);
    void showResult(bool visible);
    void buildScoreCounter(const std::string& iconName, float scale, float offset, float gap,
                           float plateOpacity = 0.5f);
    void setScore(int score);
    void playEffect(const std::string& key);

    Game& game_;
    LevelPtr level_;
    SoundTable sounds_;
    int score_ = 0;
    bool gameEnded_ = false;
    std::vector<int> taskList_;
    Task task_;

    struct Panel {
        NodePtr a, op, b, eq, result, box, row, outer, frame;
    } panel_;
    NodePtr scoreText_;

  private:
    void tryOpenOverlay();
    bool guideHolds() const;

    struct OverlayRequest {
        int score = 0;
        int highscore = 0;
    };
    std::optional<OverlayRequest> pendingOverlay_;
    Subscription overlayWait_;
};

}  // namespace numbolo

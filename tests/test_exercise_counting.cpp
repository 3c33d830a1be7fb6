// "Counting" and the exercise skeleton under it, played in the real game on the virtual clock:
// the watched ball, the stop, ticks and their labels, right and wrong counts, the attempt
// counter with its spots, the award and the unlock, re-entry for the next attempt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/numberBoard.h"
#include "exercises/scene1.h"
#include "harness/harness.h"

namespace numbolo {
namespace {

TEST(Counting, WatchedBallByCount) {
    struct Row {
        int from, to, watch;
    };
    for (Row r : {Row{1, 3, 1}, Row{4, 9, 4}, Row{10, 15, 7}, Row{16, 20, 10}})
        for (int n = r.from; n <= r.to; ++n) {
            EXPECT_EQ(Scene1::watchBall(n), r.watch) << "n " << n;
            EXPECT_STREQ(Scene1::pathOf(Scene1::watchBall(n)), "up") << "n " << n;
        }
}

// A child playing "Counting" from the menu's first card.
class CountingPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        h.waitMs(6000);  // splash, then the title
        h.md().scene = 1;
        h.app().scenes->switchScene("scene1");
        h.frames(2);
        s = dynamic_cast<Scene1*>(h.app().scenes->scene("scene1"));
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(h.app().scenes->sceneNameOf(SceneSlot::Current), "scene1");
    }
    NumberBoard& nb() { return *h.game().numberBoard; }
    int level(int exercise) { return h.md().data->exercise(exercise).level.get(); }
    int lit() {
        int n = 0;
        for (const NodeRef& r : nb().spots().bright)
            if (auto node = r.lock(); node && node->isVisible) ++n;
        return n;
    }
    // Waits for the stop and for the board to finish its slide.
    void waitForStop() {
        for (int f = 0; f < 400 && !s->ballsFrozen(); ++f) h.frames(1);
        ASSERT_TRUE(s->ballsFrozen());
        h.waitMs(500);
    }
    void key(int n) {
        s->onNumberKey(ButtonEvent{.phase = TouchPhase::Ended, .id = std::to_string(n)});
    }
    void right() {
        waitForStop();
        const int before = h.md().numberAttempts;
        key(s->ballCount());
        for (int f = 0; f < 300 && h.md().numberAttempts == before && !h.md().buttyOnScreen; ++f)
            h.frames(1);
    }
    void wrong() {
        waitForStop();
        key(s->ballCount() == 20 ? 19 : s->ballCount() + 1);
        h.waitMs(1700);  // the red spots
    }
    void tapBall(int i) {
        NodePtr b = s->ball(i)->view;
        h.tap(b->x, b->y);
    }

    Harness h;
    Scene1* s = nullptr;
};

TEST_F(CountingPlay, StopsWhenTheWatchedBallPassesTheMiddle) {
    waitForStop();
    const int n = s->ballCount();
    NodePtr w = s->ball(Scene1::watchBall(n))->view;
    EXPECT_LE(w->x, 600);
    EXPECT_GT(w->x, 560);  // stopped at the middle, not at the end of the last attempt's path
    EXPECT_TRUE(h.md().inputAllowed);
    for (int i = 1; i <= n; ++i) EXPECT_TRUE(s->ball(i)->view->isVisible) << i;
    const float x = w->x;
    h.frames(30);
    EXPECT_EQ(w->x, x);  // frozen
}

TEST_F(CountingPlay, TicksAtLevelOneCountInTouchOrder) {
    // Before the stop a touch does nothing.
    h.waitMs(200);
    tapBall(1);
    EXPECT_FALSE(s->isTouched(1));
    waitForStop();
    const int n = s->ballCount();
    std::vector<int> order;
    for (int i = n; i >= 1 && order.size() < 3; --i) order.push_back(i);
    for (int i : order) tapBall(i);
    tapBall(order[0]);  // twice does nothing
    EXPECT_EQ(s->tickCount(), int(order.size()));
    ASSERT_EQ(s->labels().size(), order.size());
    for (size_t k = 0; k < order.size(); ++k) {
        NodePtr label = s->labels()[k].lock();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text.text, std::to_string(k + 1));
        EXPECT_EQ(label->x, s->ball(order[k])->view->x);
    }
    // A wrong count keeps balls, ticks and labels; the right one clears the labels.
    wrong();
    EXPECT_TRUE(s->ballsFrozen());
    EXPECT_EQ(s->labels().size(), order.size());
    EXPECT_TRUE(s->isTouched(order[0]));
    key(s->ballCount());
    EXPECT_FALSE(h.md().inputAllowed);
    EXPECT_TRUE(s->labels().empty());
}

TEST_F(CountingPlay, SecondKeyAfterTheRightAnswerIsIgnored) {
    waitForStop();
    key(s->ballCount());
    h.md().inputAllowed = true;  // as a closed guide dialog would set it
    key(s->ballCount() + 1);
    EXPECT_FALSE(s->redrawTaskList());
}

// Answer scripts through the skeleton: R right, W wrong; then the attempt and the lit spots.
TEST_F(CountingPlay, AnswerScripts) {
    struct Step {
        char answer;
        int attempt, lit;  // after the answer has been dealt with
    };
    // Wrong at 1 costs nothing; two at 5 cost two; a wrong at 8 leads to 8 again.
    const std::vector<Step> script = {
        {'W', 1, 0}, {'R', 2, 1}, {'R', 3, 2}, {'R', 4, 3}, {'R', 5, 4}, {'W', 4, 3}, {'W', 3, 2},
        {'R', 4, 3}, {'R', 5, 4}, {'R', 6, 5}, {'R', 7, 6}, {'R', 8, 7}, {'W', 7, 6}, {'R', 8, 7},
    };
    std::vector<int> list = s->taskList();
    for (const Step& st : script) {
        SCOPED_TRACE(testing::Message() << "answer " << st.answer << " to attempt " << st.attempt);
        if (st.answer == 'W') {
            wrong();
        } else {
            right();
            h.frames(3);
        }
        EXPECT_EQ(h.md().numberAttempts, st.attempt);
        EXPECT_EQ(lit(), st.lit);
    }
    EXPECT_EQ(level(1), 1);
    // The eighth right answer: award once, level 1 -> 2 and exercise 2 unlocked.
    right();
    h.frames(5);
    EXPECT_EQ(level(1), 2);
    EXPECT_GE(level(2), 1);
    EXPECT_TRUE(h.md().buttyOnScreen);
    EXPECT_EQ(lit(), 8);
    h.waitMs(3000);
    EXPECT_EQ(level(1), 2);  // once only
    // Closing the award starts the next level at attempt 1, spots dark, new list.
    nb().touchVarod();
    h.waitMs(1500);
    EXPECT_EQ(h.md().numberAttempts, 1);
    EXPECT_EQ(lit(), 0);
    EXPECT_FALSE(h.md().buttyOnScreen);
    EXPECT_EQ(h.storedFile().is_null(), false);
}
}  // namespace
}  // namespace numbolo

// SPDX-License-Identifier: GPL-3.0-or-later
// What every mini-game shares: the tasks and their answer choices.
#include <gtest/gtest.h>

#include <set>

#include "core/game.h"
#include "games/mini_game.h"
#include "harness/harness.h"

namespace numbolo {
namespace {

// Goes through 54,000 tasks: 200 seeds, nine attempts and each result from 1 to 10 and 1 to 20.
// Setting the seed makes a failure repeatable.
TEST(MiniGameTasks, SumsAlternateAndAddUp) {
    RandomSource random;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        random.seedRandom(seed);
        for (int max : {10, 20}) {
            for (int t = 1; t <= max; ++t) {
                for (int attempt = 1; attempt <= 9; ++attempt) {
                    const Task task = makeTask(attempt, t, max, random);
                    EXPECT_EQ(task.t, t);
                    EXPECT_GE(task.b, 0);
                    // Odd attempts subtract with a capped at max, so for t 7 and max 10 b lies
                    // between 0 and 3. Even ones add with a at least 1, so b is at most 6.
                    if (attempt % 2 == 1) {
                        ASSERT_EQ(task.op, '-') << "attempt " << attempt;
                        EXPECT_EQ(task.a - task.b, t);
                        EXPECT_LE(task.a, max);
                    } else {
                        ASSERT_EQ(task.op, '+') << "attempt " << attempt;
                        EXPECT_EQ(task.a + task.b, t);
                        EXPECT_GE(task.a, 1);
                    }
                }
            }
        }
    }
    // The forced cases: nothing to take from the largest number, nothing to add to 1.
    const Task top = makeTask(1, 10, 10, random);
    EXPECT_EQ(top.a, 10);
    EXPECT_EQ(top.b, 0);
    const Task one = makeTask(2, 1, 20, random);
    EXPECT_EQ(one.a, 1);
    EXPECT_EQ(one.b, 0);
}

TEST(MiniGameTasks, AnswerChoicesAreDistinctWithOneRightAnswer) {
    // Only the data and the random source are used, so the app is not started.
    Harness h{HarnessOptions{.start = false}};
    for (int n : {2, 3, 6}) {
        for (int max : {10, 20}) {
            for (int round = 0; round < 30; ++round) {
                for (int t = 1; t <= max; ++t) {
                    const std::vector<int> c = answerChoices(n, t, max, h.md(), h.app().random);
                    ASSERT_EQ(int(c.size()), n);
                    // A count of exactly 1 catches both a missing right answer and a doubled one.
                    EXPECT_EQ(std::count(c.begin(), c.end(), t), 1);
                    // A set drops repeats: 3, 7, 7 would leave two values against a size of three.
                    EXPECT_EQ(std::set<int>(c.begin(), c.end()).size(), c.size());
                    for (int v : c) EXPECT_TRUE(v >= 1 && v <= max) << v;
                }
            }
        }
    }
}

}  // namespace
}  // namespace numbolo

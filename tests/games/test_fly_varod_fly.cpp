// SPDX-License-Identifier: GPL-3.0-or-later
// The butterfly game: the waves' pace and numbers, a game played by a child to its end, the top
// edge and the gate, and the next list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/game.h"
#include "games/fly_varod_fly.h"
#include "games/score_overlay.h"
#include "harness/harness.h"
#include "platform/sound/virtual_audio_mixer.h"

namespace numbolo {
namespace {

TEST(FlyWaves, PaceGrowsWithTheScore) {
    // score when the wave is made -> objects, speed factor
    struct Row {
        int from, to, size;
        float factor;
    };
    const Row rows[] = {{0, 1, 2, 1.5f},   {2, 3, 2, 2},   {4, 5, 2, 2.5f},   {6, 7, 2, 3},
                        {8, 9, 3, 1.5f},   {10, 11, 3, 2}, {12, 13, 3, 2.5f}, {14, 15, 3, 3},
                        {16, 17, 4, 1.5f}, {18, 19, 4, 2}, {20, 21, 4, 2.5f}, {22, 40, 4, 3}};
    WavePace pace;
    int score = 0;
    for (const Row& r : rows) {
        for (; score <= r.to; ++score) {
            pace = waveStep(score, pace);
            SCOPED_TRACE(score);
            EXPECT_EQ(pace.waveSize, r.size);
            EXPECT_FLOAT_EQ(pace.speedFactor, r.factor);
        }
    }
}

TEST(FlyWaves, NumbersAreDistinctWithOneRightAndNeverTheNextAnswer) {
    Harness h{HarnessOptions{.start = false}};
    RandomSource& random = h.app().random;
    for (int max : {10, 20})
        for (int n = 2; n <= 4; ++n)
            for (int round = 0; round < 300; ++round) {
                const int t = random.randomInt(1, max);
                const int u = random.randomInt(1, max);  // may equal t across two lists
                const int right = random.randomInt(1, n);
                const std::vector<int> c = h.md().getRandomList(n + 1, max);
                const std::vector<int> v = waveValues(n, right, t, u, c);
                ASSERT_EQ(int(v.size()), n);
                EXPECT_EQ(v[size_t(right - 1)], t);
                EXPECT_EQ(std::count(v.begin(), v.end(), t), 1);
                if (u != t) {
                    EXPECT_EQ(std::count(v.begin(), v.end(), u), 0);
                }
                EXPECT_EQ(std::set<int>(v.begin(), v.end()).size(), v.size());
                for (int x : v) EXPECT_TRUE(x >= 1 && x <= max) << x;
            }
}

// A scripted child: it flies the butterfly into the bubbles and balloons.
struct Flyer {
    Harness& h;
    FlyVarodFly& game() { return *h.screen<FlyVarodFly>(11); }
    std::string overlay() { return h.overlay(); }

    const FlyVarodFly::Floater* find(bool right) {
        const FlyVarodFly::Wave& w = game().currentWave();
        for (const FlyVarodFly::Floater* f : w.slots)
            if (f && f->node->isVisible && (f->value == game().task().t) == right) return f;
        return nullptr;
    }
    // Puts an object onto the butterfly, as if it had flown there; judged in that frame.
    void bump(const FlyVarodFly::Floater& f) {
        f.node->x = game().butterfly()->x;
        f.node->y = game().butterfly()->y;
        h.frames(2);
    }
    // Taps to hold the butterfly at the height of the object until they meet.
    bool steerInto(const FlyVarodFly::Floater& f, int maxFrames = 3000) {
        const int before = game().score();
        for (int i = 0; i < maxFrames; ++i) {
            if (game().score() != before || game().ended()) return game().score() > before;
            const NodePtr b = game().butterfly();
            const Point v = h.app().physics->getVelocity(h.app().physics->bodyOf(b));
            if (b->y > f.node->y + 10 && v.y > -50)
                h.tap(400, 200);
            else
                h.frames(1);
        }
        return false;
    }
    // Opens the game at 7 s, as a child who stays on the title a moment: the wing-beat check
    // below counts every voice as played out in full, the splash's song too.
    void startGame() {
        h.waitMs(7000);
        ASSERT_TRUE(h.openGame(11));
    }
    void closeGuide() {
        ASSERT_TRUE(h.waitFor([&] { return !h.game().guide->guideBusy; }, 20000, 100));
        h.game().guide->touchVarod();
        ASSERT_TRUE(h.waitFor([&] { return h.md().inputAllowed; }, 5000, 100));
    }
    // Closes the overlay; the game beneath restarts at once, its butterfly back home and upright.
    void restartFromOverlay() {
        h.waitMs(1000);
        h.tap(619, 600);  // the score board
        for (int i = 0; i < 10 && game().ended(); ++i) h.frames(1);
        ASSERT_FALSE(game().ended());
        EXPECT_NEAR(game().butterfly()->y, 300, 2);
        EXPECT_EQ(game().butterfly()->rotation, 0);
        EXPECT_TRUE(h.app().physics->isFixedRotation(h.app().physics->bodyOf(game().butterfly())));
        h.waitMs(1200);
    }
};

void expectFreshGame(Flyer& p) {
    FlyVarodFly& g = p.game();
    EXPECT_EQ(g.score(), 0);
    EXPECT_EQ(g.task().op, '-');
    EXPECT_EQ(g.pace().waveSize, 2);
    EXPECT_FLOAT_EQ(g.pace().speedFactor, 1.5f);
    ASSERT_EQ(g.bubbleWave().slots.size(), 2u);
    EXPECT_TRUE(g.balloonWave().slots.empty());
    EXPECT_EQ(g.bubbleWave().result, g.task().t);
    int right = 0;
    for (const FlyVarodFly::Floater* f : g.bubbleWave().slots) {
        EXPECT_TRUE(f->bubble && f->node->isVisible);
        EXPECT_GT(f->node->x, p.h.md().rightX);
        EXPECT_EQ(g.label(true, f->pos)->text.text, std::to_string(f->value));
        right += f->value == g.task().t;
    }
    EXPECT_EQ(right, 1);
}

TEST(FlyVarodFly, PlayedByAChildToAWrongBalloonThenAMissedBubble) {
    Harness h;
    Flyer p{h};
    h.md().dataPlayer->soundOn = false;  // the wing beat is heard all the same
    ASSERT_NO_FATAL_FAILURE(p.startGame());
    ASSERT_EQ(h.current(), "scene11");
    EXPECT_NEAR(h.app().clearColor.g, 250.f / 255.f, 1e-3);

    // The first visit opens the guide dialog: nothing moves while she speaks.
    EXPECT_FALSE(h.md().inputAllowed);
    const float bubbleX = p.game().bubbleWave().slots[0]->node->x;
    h.waitMs(1500);
    EXPECT_EQ(p.game().bubbleWave().slots[0]->node->x, bubbleX);
    EXPECT_EQ(p.game().butterfly()->y, 300);
    ASSERT_NO_FATAL_FAILURE(p.closeGuide());
    ASSERT_TRUE(h.md().inputAllowed);
    ASSERT_NO_FATAL_FAILURE(expectFreshGame(p));
    h.keepShot("fly_start.png");

    // Steer into the right bubble.
    const FlyVarodFly::Floater* right = p.find(true);
    ASSERT_NE(right, nullptr);
    const int rightPos = right->pos;
    ASSERT_TRUE(p.steerInto(*right));
    EXPECT_EQ(p.game().score(), 1);
    EXPECT_FALSE(right->node->isVisible);
    EXPECT_FALSE(p.game().label(true, rightPos)->isVisible);
    EXPECT_GT(h.app().particles.particleCount(), 0u);
    EXPECT_EQ(p.game().scoreLabel()->text.text, "1");
    EXPECT_EQ(p.game().task().op, '+');
    EXPECT_EQ(p.game().balloonWave().slots.size(), 2u);
    EXPECT_EQ(p.game().balloonWave().result, p.game().task().t);
    h.keepShot("fly_balloons.png");

    // A wrong balloon ends it; the overlay keeps the record under "11".
    const FlyVarodFly::Floater* wrong = p.find(false);
    ASSERT_NE(wrong, nullptr);
    p.bump(*wrong);
    EXPECT_TRUE(p.game().ended());
    EXPECT_FALSE(h.app().physics->isFixedRotation(h.app().physics->bodyOf(p.game().butterfly())));
    h.waitMs(1000);
    ASSERT_EQ(p.overlay(), "scene_score");
    EXPECT_EQ(h.md().highscore->game(11).score, 1);
    auto* score = dynamic_cast<ScoreOverlay*>(h.app().scenes->scene("scene_score"));
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(score->outcome().record);
    // Behind the overlay the waves drift on and no touch is judged.
    const float balloonX = p.game().balloonWave().slots[0]->node->x;
    p.bump(*p.find(true));
    EXPECT_EQ(p.game().score(), 1);
    EXPECT_LT(p.game().balloonWave().slots[0]->node->x, balloonX);
    h.keepShot("fly_score.png");

    // The wing beat: on channel 2, with the sound effects off, never over a voice.
    const nlohmann::json sounds = h.state()["sounds"];
    std::vector<std::pair<double, double>> voices;
    for (const auto& s : sounds)
        if (s["channel"] == 1)
            voices.emplace_back(
                s["at"].get<double>(),
                s["at"].get<double>() +
                    oggVorbisLengthMs(h.app().folders.resource / s["file"].get<std::string>()));
    int wings = 0;
    for (const auto& s : sounds) {
        if (s["file"] != "sounds/swing.ogg") continue;
        ++wings;
        EXPECT_EQ(s["channel"], 2);
        for (auto [from, to] : voices)
            EXPECT_FALSE(s["at"] > from + 1 && s["at"] < to - 1) << s["at"] << " in a voice";
    }
    EXPECT_GT(wings, 3);

    // A restart from the overlay: no dialog, a fresh game at once.
    ASSERT_NO_FATAL_FAILURE(p.restartFromOverlay());
    EXPECT_EQ(p.overlay(), "");
    EXPECT_TRUE(h.md().inputAllowed);
    EXPECT_FALSE(h.md().buttyOnScreen);
    ASSERT_NO_FATAL_FAILURE(expectFreshGame(p));

    // Nobody taps: the butterfly rests on the ground, and the right bubble sails past.
    const FlyVarodFly::Floater* missed = p.find(true);
    for (int i = 0; i < 3000 && !p.game().ended(); ++i) h.frames(1);
    ASSERT_TRUE(p.game().ended());
    EXPECT_EQ(p.game().score(), 0);
    EXPECT_GT(p.game().butterfly()->y, 650);  // on the grass, not judged
    const float pass = 205 - p.game().butterfly()->contentBounds().xMax +
                       p.game().butterfly()->contentBounds().xMin;
    EXPECT_LT(missed->node->x, pass);
    EXPECT_GT(missed->node->x, pass - 4);
    h.waitMs(1000);
    EXPECT_EQ(p.overlay(), "scene_score");
    EXPECT_EQ(h.md().highscore->game(11).score, 1);  // a lower score keeps the record
}

TEST(FlyVarodFly, TheTopEdgeTheGateAndTheOtherKind) {
    Harness h;
    Flyer p{h};
    ASSERT_NO_FATAL_FAILURE(p.startGame());
    ASSERT_NO_FATAL_FAILURE(p.closeGuide());
    PhysicsWorld& physics = *h.app().physics;
    const NodePtr b = p.game().butterfly();
    const BodyId body = physics.bodyOf(b);
    // Far above the top edge a tap only tilts; lower down it lifts.
    for (auto [y, lifts] : {std::pair{-100.f, false}, std::pair{400.f, true}}) {
        b->y = y;
        physics.setVelocity(body, 0, 0);
        h.tap(400, 200);
        EXPECT_EQ(physics.getVelocity(body).y < -200, lifts) << y;
        h.waitMs(100);
        EXPECT_LT(b->rotation, -5) << y;
        h.waitMs(400);
        EXPECT_EQ(b->rotation, 0);
    }

    // A contact while play is held is judged in the first frame after it goes on.
    const FlyVarodFly::Floater* right = p.find(true);
    ASSERT_NE(right, nullptr);
    h.md().inputAllowed = false;
    p.bump(*right);
    EXPECT_EQ(p.game().score(), 0);
    EXPECT_TRUE(right->node->isVisible);
    h.md().inputAllowed = true;
    h.frames(1);
    EXPECT_EQ(p.game().score(), 1);

    // The leftover of the bubble wave is the wrong kind now, whatever it shows.
    const FlyVarodFly::Floater* leftover = nullptr;
    for (const FlyVarodFly::Floater* f : p.game().bubbleWave().slots)
        if (f->node->isVisible) leftover = f;
    ASSERT_NE(leftover, nullptr);
    p.bump(*leftover);
    EXPECT_TRUE(p.game().ended());
    EXPECT_EQ(p.game().score(), 1);
}

TEST(FlyVarodFly, EightRightOnesDrawTheNextListAndABiggerWave) {
    Harness h{HarnessOptions{.seed = 7}};
    Flyer p{h};
    ASSERT_NO_FATAL_FAILURE(p.startGame());
    ASSERT_NO_FATAL_FAILURE(p.closeGuide());
    const std::vector<int> firstList = p.game().taskList();
    for (int score = 1; score <= 9; ++score) {
        SCOPED_TRACE(score);
        const FlyVarodFly::Floater* right = p.find(true);
        ASSERT_NE(right, nullptr);
        p.bump(*right);
        ASSERT_EQ(p.game().score(), score);
        ASSERT_FALSE(p.game().ended());
        EXPECT_EQ(p.game().task().op, score % 2 == 0 ? '-' : '+');
        // The wave just made: one right number, and none the answer of the task after it.
        const FlyVarodFly::Wave& w = p.game().currentWave();
        EXPECT_EQ(int(w.slots.size()), score >= 8 ? 3 : 2);
        const int t = p.game().task().t;
        const int i = h.md().numberAttempts;
        const int u = p.game().taskList()[size_t(i - 1)];
        std::set<int> values;
        int rights = 0;
        for (const FlyVarodFly::Floater* f : w.slots) {
            values.insert(f->value);
            rights += f->value == t;
            if (u != t) {
                EXPECT_NE(f->value, u);
            }
        }
        EXPECT_EQ(rights, 1);
        EXPECT_EQ(values.size(), w.slots.size());
        if (score == 7) {  // the wave for the eighth task already drew the next list
            EXPECT_EQ(h.md().numberAttempts, 1);
            EXPECT_NE(p.game().taskList(), firstList);
        }
    }
    EXPECT_FLOAT_EQ(p.game().pace().speedFactor, 1.5f);
    h.keepShot("fly_three.png");
}

}  // namespace
}  // namespace numbolo

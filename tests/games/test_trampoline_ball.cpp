// SPDX-License-Identifier: GPL-3.0-or-later
// Trampoline Ball: a game to a wrong basket, the list of baskets, balls from below, the timer,
// and the basket numbers' contrast.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

#include "core/game.h"
#include "games/score_overlay.h"
#include "games/trampoline_ball.h"
#include "harness/harness.h"

namespace numbolo {
namespace {

using Side = TrampolineBall::Side;

// A child at the trampoline, with a hand that can also put a ball where a good bounce would.
struct TrampolinePlayer {
    Harness& h;
    TrampolineBall& game() { return *h.screen<TrampolineBall>(12); }
    std::string overlay() { return h.overlay(); }
    std::string current() { return h.current(); }
    int timerFrame() { return game().timer()->sprite->frameIndex; }
    double timerElapsed() { return game().timer()->sprite->elapsedMs; }

    void open() {
        ASSERT_TRUE(h.openGame(12));
        ASSERT_TRUE(h.waitFor([&] { return !h.md().activeScene; }, 5000));
    }
    void closeGuideDialog() { ASSERT_TRUE(h.closeGuideDialog(5000)); }
    Side rightSide() {
        return game().basketNumber(Side::Left) == game().task().t ? Side::Left : Side::Right;
    }
    Side wrongSide() { return rightSide() == Side::Left ? Side::Right : Side::Left; }
    // The ball in play, held still just above that basket's mouth, then let go.
    void dropInto(Side side) {
        const int i = game().activeBall();
        const Point p = game().basketMouth(side);
        game().ball(i)->x = p.x;
        game().ball(i)->y = p.y;
        h.app().physics->setVelocity(game().ballBody(i), 0, 0);
        h.app().physics->setAngularSpeed(game().ballBody(i), 0);
    }
    // Drops the ball into the right basket and waits for the point.
    void score() {
        const int before = game().score();
        dropInto(rightSide());
        ASSERT_TRUE(h.waitFor([&] { return game().score() == before + 1; }, 2000));
    }
};

void expectFairBaskets(TrampolineBall& g) {
    const int l = g.basketNumber(Side::Left), r = g.basketNumber(Side::Right);
    EXPECT_NE(l, r);
    EXPECT_TRUE(l == g.task().t || r == g.task().t) << l << " " << r << " t " << g.task().t;
    EXPECT_EQ(g.basketText(Side::Left)->text.text, std::to_string(l));
    EXPECT_EQ(g.basketText(Side::Right)->text.text, std::to_string(r));
}

TEST(TrampolineBall, PlayedToAWrongBasketRestartedAndLeft) {
    Harness h;
    TrampolinePlayer p{h};
    p.open();
    TrampolineBall& g = p.game();
    MyData& md = h.md();

    // The first visit opens the guide dialog: the ball and the timer wait for it.
    EXPECT_FALSE(md.inputAllowed);
    const float startY = g.ball(1)->y;
    h.waitMs(1500);
    EXPECT_EQ(g.ball(1)->y, startY);
    const double held = p.timerElapsed();
    h.waitMs(1000);
    EXPECT_EQ(p.timerElapsed(), held);
    EXPECT_TRUE(g.timerPaused());
    ASSERT_NO_FATAL_FAILURE(p.closeGuideDialog());
    h.waitMs(100);
    EXPECT_GT(p.timerElapsed(), held);
    EXPECT_FALSE(g.timerPaused());

    EXPECT_EQ(g.task().op, '-');
    expectFairBaskets(g);
    EXPECT_EQ(g.activeBall(), 1);
    EXPECT_FALSE(g.ball(2)->isVisible);
    EXPECT_FALSE(h.app().physics->isBodyActive(g.ballBody(2)));

    // Ball 1 falls from the top centre onto the trampoline and is kicked back up.
    // (The bounce sound may stay silent while the instruction still speaks.)
    auto rising = [&] { return h.app().physics->getVelocity(g.ballBody(1)).y < 0; };
    for (int ms = 0; ms < 5000 && !rising(); ms += 17) h.frames(1);
    ASSERT_TRUE(rising());
    EXPECT_GT(g.ball(1)->y, 550);
    EXPECT_LT(h.app().physics->getVelocity(g.ballBody(1)).y, -500) << "no kick up";
    h.waitMs(1000);
    h.keepShot("trampoline_play.png");

    // Through the right basket: a point at the next tick with the swish, and ball 2 comes in.
    // (Effects keep silent while a voice speaks: the instruction ends first.)
    ASSERT_TRUE(h.waitFor([&] { return !h.app().audio->isPlaying(kVoiceChannel); }, 30000));
    const int frameBefore = p.timerFrame();
    const int swishes = h.plays("sounds/swish_sound");
    ASSERT_NO_FATAL_FAILURE(p.score());
    EXPECT_EQ(h.plays("sounds/swish_sound"), swishes + 1);
    EXPECT_EQ(g.activeBall(), 2);
    EXPECT_TRUE(g.ball(2)->isVisible);
    EXPECT_NEAR(g.ball(2)->x, g.ballStart(2).x, 30);
    EXPECT_EQ(g.task().op, '+');
    expectFairBaskets(g);
    EXPECT_GE(p.timerFrame(), frameBefore) << "the timer runs on across baskets";
    h.waitMs(900);
    EXPECT_FALSE(g.ball(1)->isVisible) << "the scored ball fades out";
    EXPECT_EQ(g.ball(1)->alpha, 1);
    EXPECT_FALSE(h.app().physics->isBodyActive(g.ballBody(1)));

    // Through the wrong basket: the game ends at once and the overlay shows one point.
    p.dropInto(p.wrongSide());
    ASSERT_TRUE(h.waitFor([&] { return g.ended(); }, 2000));
    EXPECT_EQ(g.score(), 1);
    ASSERT_TRUE(h.waitFor([&] { return p.overlay() == "scene_score"; }, 5000));
    h.waitMs(1000);
    h.keepShot("trampoline_score.png");
    auto* overlay = dynamic_cast<ScoreOverlay*>(h.app().scenes->scene("scene_score"));
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->outcome().record);
    EXPECT_EQ(md.highscore->game(12).score.get(), 1);

    // Closing the overlay starts again at once: score 0, ball 1, the timer from its start.
    h.tap(619, 600);
    ASSERT_TRUE(h.waitFor([&] { return p.overlay().empty() && !md.activeScene; }, 5000));
    EXPECT_EQ(g.score(), 0);
    EXPECT_EQ(g.activeBall(), 1);
    EXPECT_FALSE(g.ended());
    EXPECT_TRUE(md.inputAllowed);
    EXPECT_FALSE(md.buttyOnScreen);
    EXPECT_LT(p.timerElapsed() + p.timerFrame() * 18000, 2000);
    EXPECT_EQ(g.task().op, '-');

    // Dragged aside, the trampoline lets the ball fall to the ground: the game ends.
    h.waitMs(900);  // the overlay's zoom out
    NodePtr t = g.trampoline();
    ASSERT_NEAR(t->x, 600, 1) << "glided home";
    h.drag(t->x + 20, t->y, t->x - 330, t->y, 300);
    EXPECT_NEAR(t->x, 250, 2);
    EXPECT_NEAR(g.floorBar()->x, 250, 2);
    ASSERT_TRUE(h.waitFor([&] { return g.ended(); }, 5000));
    EXPECT_EQ(g.score(), 0);
    ASSERT_TRUE(h.waitFor([&] { return p.overlay() == "scene_score"; }, 5000));
    h.waitMs(1000);
    EXPECT_EQ(md.highscore->game(12).score.get(), 1) << "no record";

    h.tap(969, 98);  // the back bubble
    ASSERT_TRUE(h.waitFor([&] { return p.current() == "sceneMenu"; }, 5000));
}

TEST(TrampolineBall, EightBasketsThenAFreshListWithTheBallsTakingTurns) {
    Harness h;
    TrampolinePlayer p{h};
    p.open();
    ASSERT_NO_FATAL_FAILURE(p.closeGuideDialog());
    TrampolineBall& g = p.game();
    std::set<int> answers;
    const std::vector<int> firstList = g.taskList();
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(g.activeBall(), k % 2 == 1 ? 1 : 2);
        EXPECT_EQ(g.task().op, k % 2 == 1 ? '-' : '+');
        expectFairBaskets(g);
        answers.insert(g.task().t);
        ASSERT_NO_FATAL_FAILURE(p.score());
        h.waitMs(200);
    }
    EXPECT_EQ(answers.size(), 8u);
    // The ninth sum comes from a fresh list and is a subtraction.
    EXPECT_EQ(g.task().op, '-');
    EXPECT_EQ(h.md().numberAttempts, 2);
    EXPECT_NE(g.taskList(), firstList);
    EXPECT_EQ(g.task().t, g.taskList().front());
    EXPECT_EQ(g.activeBall(), 1);
    EXPECT_FALSE(g.ended());
}

TEST(TrampolineBall, ABallRisingIntoTheBasketFromBelowNeitherScoresNorEnds) {
    Harness h;
    TrampolinePlayer p{h};
    p.open();
    ASSERT_NO_FATAL_FAILURE(p.closeGuideDialog());
    TrampolineBall& g = p.game();
    for (TrampolineBall::Side side : {TrampolineBall::Side::Left, TrampolineBall::Side::Right}) {
        // Up through the bottom of either basket, just far enough to reach its low sensor.
        const int i = g.activeBall();
        const Point mouth = g.basketMouth(side);
        g.ball(i)->x = mouth.x;
        g.ball(i)->y = mouth.y + 250;
        h.app().physics->setVelocity(g.ballBody(i), 0, -260);
        h.frames(12);
        EXPECT_NE(g.highState(side), TrampolineBall::SensorState::Began);
        EXPECT_FALSE(g.ended());
        EXPECT_FALSE(g.passPending());
        EXPECT_EQ(g.score(), 0);
        // Back to the top before it lands.
        g.ball(i)->x = g.ballStart(i).x;
        g.ball(i)->y = g.ballStart(i).y;
        h.app().physics->setVelocity(g.ballBody(i), 0, 0);
        h.frames(1);
    }
}

TEST(TrampolineBall, TheTimerEndsTheGameAtItsSixthFrameAndHoldsForTheGuide) {
    Harness h;
    TrampolinePlayer p{h};
    p.open();
    ASSERT_NO_FATAL_FAILURE(p.closeGuideDialog());
    TrampolineBall& g = p.game();
    // Mid-game the guide's dialog holds the timer; it goes on from there when she is closed.
    h.waitMs(2000);
    NodePtr guide = h.game().guide->guide().group.lock();
    h.tap(guide->x, guide->y);
    h.frames(2);
    const double held = p.timerElapsed();
    h.waitMs(3000);
    EXPECT_EQ(p.timerElapsed(), held);
    ASSERT_NO_FATAL_FAILURE(p.closeGuideDialog());

    // Untouched, the ball bounces in the middle until the timer runs out.
    const int jumps = h.plays("sounds/jump");
    ASSERT_TRUE(h.waitFor([&] { return g.ended(); }, 120000));
    EXPECT_GT(h.plays("sounds/jump"), jumps + 10) << "a bounce sound at every kick";
    EXPECT_EQ(p.timerFrame(), TrampolineBall::kTimerRunOutFrame - 1);
    EXPECT_FALSE(g.timer()->sprite->playing);
    EXPECT_EQ(g.score(), 0);
    ASSERT_TRUE(h.waitFor([&] { return p.overlay() == "scene_score"; }, 5000));
    h.waitMs(2000);
    EXPECT_EQ(p.timerFrame(), TrampolineBall::kTimerRunOutFrame - 1)
        << "stopped beneath the overlay";
}

}  // namespace
}  // namespace numbolo

namespace numbolo {
namespace {

double luminance(Uint8 r, Uint8 g, Uint8 b) {
    auto lin = [](Uint8 c) {
        const double s = c / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

// The basket numbers read against what lies right behind them, at the plain art scale
// (1200 x 800) and at the double one (1920 x 1080). The numbers' pixels are found from a frame
// with them in a probe green; their colour is taken from the frame as shown and compared with
// the same pixels in a frame drawn without them.
TEST(TrampolineBall, BasketNumbersReadAtThreeToOneAtBothArtScales) {
    for (auto [w, hgt] : {std::pair{1200, 800}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << hgt);
        Harness h{HarnessOptions{.width = w, .height = hgt}};
        ASSERT_TRUE(h.openGame(12));
        h.waitMs(3000);
        h.game().guide->touchVarod();  // the first visit's dialog dims the screen
        h.waitMs(2500);
        auto& g = *h.screen<TrampolineBall>(12);
        const std::filesystem::path with = h.dataDir() / "with.png",
                                    without = h.dataDir() / "without.png";
        const std::filesystem::path probe = h.dataDir() / "probe.png";
        const auto sides = {TrampolineBall::Side::Left, TrampolineBall::Side::Right};
        ASSERT_TRUE(h.shot(with));
        for (TrampolineBall::Side side : sides) g.basketText(side)->text.color = Color{0, 1, 0, 1};
        ASSERT_TRUE(h.shot(probe));
        for (TrampolineBall::Side side : sides) g.basketText(side)->isVisible = false;
        ASSERT_TRUE(h.shot(without));
        auto load = [](const std::filesystem::path& file) {
            SDL_Surface* raw = IMG_Load(file.c_str());
            SDL_Surface* rgba =
                raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            SDL_FreeSurface(raw);
            return rgba;
        };
        SDL_Surface* a = load(with);
        SDL_Surface* green = load(probe);
        SDL_Surface* b = load(without);
        ASSERT_TRUE(a && green && b);
        const MyData& md = h.md();
        const float scale = float(w) / (md.rightX - md.leftX);
        for (TrampolineBall::Side side :
             {TrampolineBall::Side::Left, TrampolineBall::Side::Right}) {
            const Bounds box = g.basketText(side)->contentBounds();
            std::vector<double> digit, behind;
            for (int y = int((box.yMin - md.topY) * scale); y < int((box.yMax - md.topY) * scale);
                 ++y)
                for (int x = int((box.xMin - md.leftX) * scale);
                     x < int((box.xMax - md.leftX) * scale); ++x) {
                    const Uint8* p = static_cast<Uint8*>(a->pixels) + y * a->pitch + x * 4;
                    const Uint8* m = static_cast<Uint8*>(green->pixels) + y * a->pitch + x * 4;
                    const Uint8* q = static_cast<Uint8*>(b->pixels) + y * b->pitch + x * 4;
                    if (!(m[1] > 200 && m[0] < 60 && m[2] < 60)) continue;  // not a stroke's core
                    digit.push_back(luminance(p[0], p[1], p[2]));
                    behind.push_back(luminance(q[0], q[1], q[2]));
                }
            ASSERT_GT(digit.size(), 30u) << "the number is drawn";
            auto median = [](std::vector<double> v) {
                std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
                return v[v.size() / 2];
            };
            const double l1 = median(digit), l2 = median(behind);
            const double contrast = (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
            EXPECT_GE(contrast, 3.0) << "digits " << l1 << " behind " << l2;
        }
        SDL_FreeSurface(a);
        SDL_FreeSurface(green);
        SDL_FreeSurface(b);
    }
}

}  // namespace
}  // namespace numbolo

// SPDX-License-Identifier: GPL-3.0-or-later
// Inverse Operations with numbers to 20 and the whole board up: while the child answers, the
// rabbit, the keys and the line's labels stay off both lines of the task, and the labels stay
// above the board and its strap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/guide.h"
#include "exercises/bridging_through_ten.h"
#include "exercises/inverse_operations.h"
#include "harness/exercise_play.h"

namespace numbolo {
namespace {

using json = nlohmann::json;

Bounds boundsOf(const json& node) {
    const json& b = node["bounds"];
    return {b[0].get<float>(), b[1].get<float>(), b[0].get<float>() + b[2].get<float>(),
            b[1].get<float>() + b[3].get<float>()};
}

bool overlaps(const Bounds& a, const Bounds& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

// The stored node tree's node of the given name, or null.
const json* findNamed(const json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    for (const json& c : node["children"])
        if (const json* found = findNamed(c, name)) return found;
    return nullptr;
}

// The shown leaves under a node: texts with their text, frames and the answer box.
void shownLeaves(const json& node, std::vector<Bounds>& out) {
    if (!node.value("visible", false) || node.value("alpha", 1.0) <= 0) return;
    const std::string kind = node.value("kind", "");
    if ((kind == "text" && !node.value("text", "").empty()) || kind == "rect")
        out.push_back(boundsOf(node));
    for (const json& c : node["children"]) shownLeaves(c, out);
}

// What may stand over the task: the animal, the board's keys and straps, the line's labels.
std::vector<std::pair<std::string, Bounds>> coverers(const json& root, const std::string& animal) {
    std::vector<std::pair<std::string, Bounds>> out;
    std::vector<std::string> names = {animal};
    for (int n = 0; n <= 20; ++n) names.push_back("text_" + std::to_string(n));
    for (const std::string& name : names)
        if (const json* node = findNamed(root, name); node && node->value("visible", false))
            out.emplace_back(name, boundsOf(*node));
    if (const json* keys = findNamed(root, "keyboardGroup"))
        for (const json& key : (*keys)["children"])
            if (key.value("visible", false)) out.emplace_back("key", boundsOf(key));
    return out;
}

// No animal, key or label over a shown piece of the task's panel.
void expectUncovered(const json& nodes, const std::string& animal) {
    const json* panel = findNamed(nodes, "equationPanel");
    ASSERT_TRUE(panel);
    std::vector<Bounds> pieces;
    shownLeaves(*panel, pieces);
    ASSERT_GE(pieces.size(), 8u);
    for (const auto& [name, b] : coverers(nodes, animal))
        for (const Bounds& p : pieces) EXPECT_FALSE(overlaps(b, p)) << name << " over the task";
}

// Every task of the three levels, over seeds, in a window of the given size: at each step the
// child answers, nothing covers a shown piece of the task.
struct Size {
    int width, height;
};
class InverseInSightAt : public ::testing::TestWithParam<Size> {};

TEST_P(InverseInSightAt, NothingCoversTheTask) {
    const Size size = GetParam();
    for (uint64_t seed : {1u, 2u}) {
        for (int level = 1; level <= 3; ++level) {
            HarnessOptions o;
            o.seed = seed, o.width = size.width, o.height = size.height;
            Harness h(o);
            auto* s = h.openExercise<InverseOperations>(7, level, 2);
            ASSERT_NE(s, nullptr);
            for (int attempt = 1; attempt <= 8; ++attempt) {
                for (int step = 1; step <= 3; ++step) {
                    SCOPED_TRACE(testing::Message()
                                 << "seed " << seed << " level " << level << " attempt " << attempt
                                 << " step " << step << ": " << s->task().a << s->task().op()
                                 << s->task().b);
                    ASSERT_TRUE(h.waitForFrames([&] {
                        return s->step() == step && h.md().inputAllowed && s->answerOpen() &&
                               !h.game().guide->moving;
                    }));
                    h.waitMs(1100);  // the line has slid
                    expectUncovered(nodeTree(*h.app().stage), "rabbit");
                    typeKey(*s, step == 3 ? s->task().a : s->task().r);
                }
                ASSERT_TRUE(h.waitForFrames(
                    [&] { return h.md().numberAttempts != attempt || h.md().buttyOnScreen; }));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, InverseInSightAt,
                         ::testing::Values(Size{1200, 800}, Size{1920, 1080}, Size{1600, 1200}),
                         [](const auto& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

// Bridging through 10 shares the line: its frog and labels stay off its task too, with half
// the board up and with all of it in the third step.
TEST(InverseInSight, BridgingKeepsItsTaskClear) {
    for (auto [w, hgt] : {std::pair{1200, 800}, std::pair{1920, 1080}, std::pair{1600, 1200}}) {
        HarnessOptions o;
        o.width = w, o.height = hgt;
        Harness h(o);
        auto* s = h.openExercise<BridgingThroughTen>(8, 3, 2);
        ASSERT_NE(s, nullptr);
        for (int attempt = 1; attempt <= 4; ++attempt) {
            for (int step = 1; step <= 3; ++step) {
                SCOPED_TRACE(testing::Message()
                             << w << "x" << hgt << " attempt " << attempt << " step " << step);
                ASSERT_TRUE(h.waitForFrames([&] {
                    return s->step() == step && h.md().inputAllowed && s->answerOpen() &&
                           !h.game().guide->moving;
                }));
                h.waitMs(100);
                expectUncovered(nodeTree(*h.app().stage), "frog");
                const BridgingThroughTen::Task k = s->task();
                typeKey(*s, step == 1 ? k.first : step == 2 ? k.second : k.target);
            }
            ASSERT_TRUE(h.waitForFrames(
                [&] { return h.md().numberAttempts != attempt || h.md().buttyOnScreen; }));
        }
    }
}

}  // namespace
}  // namespace numbolo

// SPDX-License-Identifier: GPL-3.0-or-later
// The number board: keys 0 to 20 on a rounded board that waits below the visible bottom edge and
// slides up half-way (keys 0 to 10) or all the way (keys 0 to 20), with a strap to pull it.
#include <string>

#include "core/game.h"
#include "core/globalsheet.h"
#include "core/guide.h"
#include "platform/numbered.h"

namespace numbolo {

namespace {

constexpr float kBoardWidth = 1075, kBoardHeight = 231;
constexpr float kHalfBoard = kBoardHeight / 2;  // 115.5
constexpr float kStrapLeft = -141, kStrapTop = -170.5;
constexpr int kSlideMs = 400;

// Top-left corner of a key, relative to the board's centre.
Point keyPlace(int key) {
    const float left = -kBoardWidth / 2 + 20, top = -kHalfBoard;
    if (key <= 10) return {left + 94.f * float(key), top + 20};
    return {left + 105.f * float(key - 11), top + 124};
}

// Keys whose digits hold a 4 or a 7 look different outside German.
bool hasEnglishLook(int key) {
    return key == 4 || key == 7 || key == 14 || key == 17;
}

}  // namespace

NodePtr Guide::displayNumboard(ButtonHandler onEvent) {
    NodePtr group = makeGroup();
    group->name = "keyboardGroup";
    group->x = md_.sHW;
    group->y = md_.bottomY + kHalfBoard;
    board_ = BoardNodes{};

    auto button = [&](const std::string& id, const std::string& normal, const std::string& over,
                      Point topLeft) {
        FrameButtonOptions o;
        o.id = id;
        o.atlas = atlas_;
        o.defaultFrame = getFrameIndex(normal).value_or(0);
        o.overFrame = getFrameIndex(over).value_or(0);
        o.left = topLeft.x, o.top = topLeft.y;
        o.onEvent = onEvent;
        return makeFrameButton(app_.events, group, std::move(o));
    };

    NodePtr strapDown =
        button("strap_down", "strap_down", "strap_down_overlay", {kStrapLeft, kStrapTop});
    strapDown->isVisible = false;
    NodePtr strapUp = button("strap_up", "strap_up", "strap_up_overlay", {kStrapLeft, kStrapTop});

    NodePtr board = makeRect(group, 0, 0, kBoardWidth, kBoardHeight, 15);
    board->name = "board";
    board->shape.fill = Color::rgb255(199, 108, 81);

    const bool english = md_.lang != "de";
    for (int key = 0; key <= 20; ++key) {
        const std::string suffix = english && hasEnglishLook(key) ? "_en" : "";
        const std::string n = numbered("n", key);
        board_.keys[size_t(key)] =
            button(std::to_string(key), n + suffix, n + "over" + suffix, keyPlace(key));
    }
    board_.board = board;
    board_.strapUp = strapUp;
    board_.strapDown = strapDown;
    md_.keyboardGroup = group;
    return group;
}

void Guide::moveNumBoard(std::optional<std::string> direction, std::optional<std::string> range) {
    if (moving) return;
    NodePtr group = md_.keyboardGroup.lock();
    if (!group) return;
    const float y = group->y;
    if (!direction) direction = y + md_.topY > md_.sH ? "up" : "down";
    const float d = range.value_or("20") == "10" ? kHalfBoard : kBoardHeight;

    bool up;
    if (*direction == "up" && y + md_.topY >= md_.sH)
        up = true;
    else if (*direction == "down" && y + md_.topY <= md_.sH)
        up = false;
    else
        return;

    moving = true;
    TweenParams slide;
    slide.duration = kSlideMs;
    slide.y = up ? y - d : y + d;
    slide.onComplete = guarded([this] { moving = false; });
    app_.animateTo(group, std::move(slide));
    if (NodePtr s = board_.strapUp.lock()) s->isVisible = !up;
    if (NodePtr s = board_.strapDown.lock()) s->isVisible = up;
}

}  // namespace numbolo

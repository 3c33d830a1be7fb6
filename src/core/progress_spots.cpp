// SPDX-License-Identifier: GPL-3.0-or-later
// Progress spots (one per attempt of a level) and what happens when a level is finished.
#include <algorithm>

#include "core/game.h"
#include "core/guide.h"

namespace numbolo {

namespace {

// Lays out the row of spots that counts a level's attempts, repaints it as the count changes, and
// advances the stored progress once a level is finished. Dark, bright and red nodes share each
// place, and after the layout only their visibility changes. The painting reads
// md_.numberAttempts, so the count must be right before showSpots runs. A red step blocks input
// until its timer has lowered the count.
constexpr float kSpotSize = 59;
constexpr float kSpotStep = 64;
constexpr int kRedMs = 1500;
constexpr const char* kSpotColours[] = {"yellow", "green", "blue", "pink"};

}  // namespace

void Guide::displaySpots(const NodePtr& group) {
    // Replacing the whole set drops the references to an earlier screen's nodes, which also lets a
    // pending red step notice that its spots are no longer current.
    spots_ = SpotNodes{};
    auto spot = [&](const std::string& frame) {
        NodePtr s = frameImage(group, frame, kSpotSize, kSpotSize);
        s->anchorX = s->anchorY = 0;
        s->isVisible = false;
        return s;
    };
    // Dark and bright in blocks of four colours, then all the red ones on top.
    for (int block = 0; block < kSpotSlots / 4; ++block) {
        for (int c = 0; c < 4; ++c)
            spots_.dark[size_t(block * 4 + c)] =
                spot(std::string("spot_") + kSpotColours[c] + "_dark");
        for (int c = 0; c < 4; ++c)
            spots_.bright[size_t(block * 4 + c)] = spot(std::string("spot_") + kSpotColours[c]);
    }
    for (auto& red : spots_.red) red = spot("spot_red");

    for (int i = 0; i < md_.maxNumberAttempts && i < kSpotSlots; ++i) {
        const float x = md_.leftX + 10 + kSpotStep * float(i), y = md_.topY + 5;
        for (auto* row : {&spots_.dark, &spots_.bright, &spots_.red}) {
            NodePtr s = (*row)[size_t(i)].lock();
            s->x = x, s->y = y;
        }
        spots_.dark[size_t(i)].lock()->isVisible = true;
    }
}

// With numberAttempts at 3 and a maximum of 5, spots 1 to 3 turn bright and 4 and 5 dark. Any flag
// but "y" repaints without a chime.
void Guide::showSpots(std::string_view flag) {
    const bool chime = flag == "y";
    for (int i = 1; i <= md_.maxNumberAttempts && i <= kSpotSlots; ++i) {
        const bool lit = i <= md_.numberAttempts;
        if (NodePtr s = spots_.dark[size_t(i - 1)].lock()) s->isVisible = !lit;
        if (NodePtr s = spots_.bright[size_t(i - 1)].lock()) s->isVisible = lit;
        if (NodePtr s = spots_.red[size_t(i - 1)].lock()) s->isVisible = false;
        if (lit && chime) playEffect("chimesSound1");
    }
}

void Guide::showRedSpots() {
    md_.inputAllowed = false;
    playEffect("errorSound");
    app_.services.vibrateDevice();
    const int shown = std::min(md_.maxNumberAttempts, kSpotSlots);
    for (int i = 0; i < shown; ++i)
        if (NodePtr s = spots_.red[size_t(i)].lock()) s->isVisible = true;
    awardPending = false;

    // The step belongs to these spots' screen: once it is gone, the step changes nothing.
    const NodeRef mine = spots_.red[0];
    app_.startTimer(kRedMs, guarded([this, mine, shown] {
                        if (!mine.lock() || !(mine == spots_.red[0])) return;
                        for (int i = 0; i < shown; ++i)
                            if (NodePtr s = spots_.red[size_t(i)].lock()) s->isVisible = false;
                        // The count falls by two for the painting and rises by one after it: from
                        // 3 it goes to 1, one spot stays bright, and play resumes at 2. From 1 or
                        // 0 it is held at 0, so no spot is lit and play resumes at 1.
                        md_.numberAttempts = md_.numberAttempts > 1 ? md_.numberAttempts - 2 : 0;
                        showSpots("n");
                        md_.numberAttempts += 1;
                        md_.inputAllowed = true;
                    }));
}

void Guide::levelCompleted() {
    if (!md_.data || md_.scene < 1 || md_.scene > md_.maxNumberScenes) return;
    ExerciseProgress& e = md_.data->exercise(md_.scene);
    // Level 3 becomes 4, the top; a finished exercise replayed at 4 stays there.
    if (e.level <= 3) e.level = e.level + 1;
    if (md_.scene < md_.maxNumberScenes) {
        // Only a locked neighbour is opened, so a level already reached there survives.
        ExerciseProgress& next = md_.data->exercise(md_.scene + 1);
        if (next.level == 0) next.level = 1;
    }
    awardPending = true;
    removeListenerButterfly();
    addListenerButty();
    sendGuideTouch();
}

}  // namespace numbolo

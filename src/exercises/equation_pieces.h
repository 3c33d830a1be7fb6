// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of the equation rows that the exercises share: the answer box, the empty
// frames around hidden numbers, black texts, and the panel that sits on the level's display.
#pragma once

#include <string>
#include <vector>

#include "platform/stage/display.h"

namespace numbolo {

struct LevelRecord;

// The orange answer box that marks the number the child is asked for.
NodePtr makeAnswerBox(const NodePtr& parent, float x, float y, float w, float h);
// A black, see-through frame around a place where a number appears later.
NodePtr makeNumberFrame(const NodePtr& parent, float x, float y, float w, float h);
// A black text of the equation row.
NodePtr makeBlackText(const NodePtr& parent, const std::string& text, float x, float y,
                      const std::string& font, float size);
// The width of a place that a box or frame marks, for numbers up to `largest`: the box's own
// width, or the widest such number with a margin when that is wider. The box does not change
// with the answer, so its size gives nothing away.
float placeWidth(const std::string& font, float size, float boxWidth, int largest);

// Lays out one row of an equation from the measured ink of its pieces, so that one- and
// two-digit numbers, signs and boxes stand the same gap apart to the eye. Piece j takes the
// width of its ink, or `placeMin[j]` when that is more (a place that a box or frame marks),
// with its ink centred in that width. The row is centred on x 0 of its group. A null entry
// takes no place. Hidden texts count with the width they will show. Returns the pieces'
// centres, where the boxes and frames of the places belong.
std::vector<float> layoutRow(const std::vector<NodePtr>& row, const std::vector<float>& placeMin,
                             float gap);

// Lays out rows that stand one above the other, each as layoutRow does, so that every row has
// even gaps; the rows are lined up at their piece `alignAt` (the "=" of the rows, say) and
// the whole is centred on x 0. Returns each row's centres.
std::vector<std::vector<float>> layoutEquation(const std::vector<std::vector<NodePtr>>& rows,
                                               const std::vector<std::vector<float>>& placeMin,
                                               float gap, size_t alignAt);

// The texts behind weak references, for layoutEquation.
template <class Refs>
std::vector<NodePtr> lockAll(const Refs& refs) {
    std::vector<NodePtr> out;
    for (const NodeRef& r : refs) out.push_back(r.lock());
    return out;
}

// Centres the "display" of the "calculation" layer on x and lowers it by 25.
void centreDisplay(LevelRecord& level, float x);
// A hidden group "equationPanel" in the "calculation" layer at the display's place; none when
// the level has no such layer.
NodePtr makePanelAtDisplay(LevelRecord& level);

}  // namespace numbolo

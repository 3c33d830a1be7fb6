// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/equation_pieces.h"

#include <algorithm>
#include <cmath>

#include "exercises/glyph_ink.h"
#include "platform/levels/level_loader.h"

namespace numbolo {

// Measures equation pieces and sets them in evenly spaced rows, and builds the boxes, frames and
// panel around them. Both layout functions first pack a row from x 0 by ink width, then shift the
// centres and only then move the nodes, so the returned centres match where the ink ends up. The
// width of a marked place comes from measuring every number from 0 to the largest on parentless
// texts, with a margin of a fifth of the font size; at size 50 that adds 10.
float placeWidth(const std::string& font, float size, float boxWidth, int largest) {
    float widest = 0;
    for (int n = 0; n <= largest; ++n)
        widest = std::max(widest, makeText(nullptr, std::to_string(n), 0, 0, font, size)->width);
    return std::max(boxWidth, widest + 0.2f * size);
}

namespace {

// The row's pieces packed from x 0 at even gaps: each piece's centre, and the row's width.
struct Packed {
    std::vector<float> centres;
    float width = 0;
};

// The gap goes only between pieces that take up room. With ink widths 20, none and 30 and a gap of
// 10, the centres are 10, 20 and 45 and the width is 60. The null entry still gets a centre, so
// the indices of the result match those of the row.
Packed pack(const std::vector<NodePtr>& row, const std::vector<float>& placeMin, float gap) {
    Packed p;
    bool first = true;
    for (size_t j = 0; j < row.size(); ++j) {
        // placeMin may be shorter than the row; pieces beyond its end have no least width. A null
        // piece with a least width above 0 still keeps its place.
        const float least = j < placeMin.size() ? placeMin[j] : 0.f;
        const float w = std::max(row[j] ? inkExtent(*row[j]).width() : 0.f, least);
        if (!row[j] && least <= 0) {  // no piece and no place: nothing to step over
            p.centres.push_back(p.width);
            continue;
        }
        if (!first) p.width += gap;
        first = false;
        p.centres.push_back(p.width + w / 2);
        p.width += w;
    }
    return p;
}

// Moves each piece's ink to the middle of its place.
void place(const std::vector<NodePtr>& row, const std::vector<float>& centres) {
    for (size_t j = 0; j < row.size(); ++j)
        if (row[j]) {
            const InkExtent e = inkExtent(*row[j]);
            // Ink need not be centred on the node's x. Ink reaching from -4 to 10 has its middle
            // at 3, so the node goes 3 to the left of the centre.
            row[j]->x = centres[j] - (e.left + e.right) / 2;
        }
}

}  // namespace

std::vector<float> layoutRow(const std::vector<NodePtr>& row, const std::vector<float>& placeMin,
                             float gap) {
    Packed p = pack(row, placeMin, gap);
    // A packed row of width 60 moves left by 30, so it reaches from -30 to 30.
    for (float& c : p.centres) c -= p.width / 2;
    place(row, p.centres);
    return p.centres;
}

std::vector<std::vector<float>> layoutEquation(const std::vector<std::vector<NodePtr>>& rows,
                                               const std::vector<std::vector<float>>& placeMin,
                                               float gap, size_t alignAt) {
    static const std::vector<float> none;
    std::vector<Packed> packed;
    // The aligned pieces all lie at 0 for now, and left and right grow to the outer edges of all
    // rows. Rows reaching from -60 to 40 and from -30 to 50 give -60 and 50; the shift by 5 below
    // then centres the whole on 0, from -55 to 55. A row too short to have piece alignAt is
    // aligned at its middle.
    float left = 0, right = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        Packed p = pack(rows[i], i < placeMin.size() ? placeMin[i] : none, gap);
        // Each row measured from its aligned piece.
        const float at = alignAt < p.centres.size() ? p.centres[alignAt] : p.width / 2;
        for (float& c : p.centres) c -= at;
        left = std::min(left, -at), right = std::max(right, p.width - at);
        packed.push_back(std::move(p));
    }
    std::vector<std::vector<float>> centres;
    for (size_t i = 0; i < rows.size(); ++i) {
        for (float& c : packed[i].centres) c -= (left + right) / 2;
        place(rows[i], packed[i].centres);
        // The centres are moved out only after place has read them.
        centres.push_back(std::move(packed[i].centres));
    }
    return centres;
}

NodePtr makeAnswerBox(const NodePtr& parent, float x, float y, float w, float h) {
    NodePtr box = makeRect(parent, x, y, w, h, 6);
    box->name = "answerBox";
    box->shape.strokeWidth = 3;
    box->shape.fill = Color::rgb255(255, 229, 213);
    box->shape.stroke = Color::rgb255(255, 127, 0);
    return box;
}

NodePtr makeNumberFrame(const NodePtr& parent, float x, float y, float w, float h) {
    NodePtr frame = makeRect(parent, x, y, w, h, 6);
    frame->shape.fill = Color{1, 1, 1, 0};
    frame->shape.stroke = Color{0, 0, 0, 1};
    frame->shape.strokeWidth = 2;
    return frame;
}

NodePtr makeBlackText(const NodePtr& parent, const std::string& text, float x, float y,
                      const std::string& font, float size) {
    NodePtr t = makeText(parent, text, x, y, font, size);
    t->text.color = Color{0, 0, 0, 1};
    return t;
}

void centreDisplay(LevelRecord& level, float x) {
    LevelObjectPtr display = findLayerObject(level, "calculation", "display");
    if (!display || !display->view) return;
    display->view->x = x;
    // This is relative to the present place, so a second call on the same level lowers the display
    // by another 25.
    display->view->y += 25;
}

NodePtr makePanelAtDisplay(LevelRecord& level) {
    LevelLayer* layer = findLayer(level, "calculation");
    if (!layer || !layer->view) return nullptr;
    NodePtr panel = makeGroup(layer->view);
    panel->name = "equationPanel";
    LevelObjectPtr display = findLayerObject(level, "calculation", "display");
    // The place is copied once, so centreDisplay has to run first if the panel is to follow it.
    // Without a display the panel stays at its group's default place.
    if (display && display->view) panel->x = display->view->x, panel->y = display->view->y;
    panel->isVisible = false;
    return panel;
}

}  // namespace numbolo

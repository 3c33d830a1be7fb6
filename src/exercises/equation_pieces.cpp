#include "exercises/equation_pieces.h"

#include <algorithm>
#include <cmath>

#include "exercises/glyph_ink.h"
#include "platform/level_loader.h"

namespace numbolo {

float placeWidth(const std::string& font, float size, float boxWidth, int largest) {
    float widest = 0;
    for (int n = 0; n <= largest; ++n)
        widest = std::max(widest, makeText(nullptr, std::to_string(n), 0, 0, font, size)->width);
    return std::max(boxWidth, widest + 0.2f * size);
}

std::vector<float> layoutEquation(const std::vector<std::vector<NodePtr>>& rows,
                                  const std::vector<float>& columnMin, float gap) {
    std::vector<float> columns(columnMin);
    for (const auto& row : rows) {
        if (row.size() > columns.size()) columns.resize(row.size(), 0.f);
        for (size_t j = 0; j < row.size(); ++j)
            if (row[j]) columns[j] = std::max(columns[j], inkExtent(*row[j]).width());
    }
    float total = 0;
    for (float w : columns) total += w;
    total += gap * float(std::max<size_t>(columns.size(), 1) - 1);
    std::vector<float> centres;
    float left = -total / 2;
    for (float w : columns) {
        centres.push_back(left + w / 2);
        left += w + gap;
    }
    // Each piece's ink sits in the middle of its column.
    for (const auto& row : rows)
        for (size_t j = 0; j < row.size(); ++j)
            if (row[j]) {
                const InkExtent e = inkExtent(*row[j]);
                row[j]->x = centres[j] - (e.left + e.right) / 2;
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
    display->view->y += 25;
}

NodePtr makePanelAtDisplay(LevelRecord& level) {
    LevelLayer* layer = findLayer(level, "calculation");
    if (!layer || !layer->view) return nullptr;
    NodePtr panel = makeGroup(layer->view);
    panel->name = "equationPanel";
    LevelObjectPtr display = findLayerObject(level, "calculation", "display");
    if (display && display->view) panel->x = display->view->x, panel->y = display->view->y;
    panel->isVisible = false;
    return panel;
}

}  // namespace numbolo

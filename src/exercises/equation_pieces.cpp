#include "exercises/equation_pieces.h"

#include "platform/level_loader.h"

namespace numbolo {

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

// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes drawn inside the game.
#include "platform/widgets/message_box.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "platform/app.h"

namespace numbolo {

namespace {

// Builds a box as a node tree on the stage (a dim layer, then a panel with title, wrapped text and
// buttons) and keeps its state in one shared Box. A frame listener plays the pop-in and, on later
// frames, restores the box's place on top and its modal role. A button press or the back key leads
// to closeBox, which drops the listeners, gives back the modal root, destroys the tree and runs
// the choice handler last. Boxes can be stacked: they find each other by node name among the
// stage's children, and only the topmost live one claims the touches and the back key.
constexpr float kPanelWidth = 720;
constexpr float kPadding = 44;
constexpr float kTitleSize = 50;
constexpr float kTextSize = 34;
constexpr float kLineHeight = 44;
constexpr float kButtonHeight = 96;
constexpr float kButtonGap = 36;
constexpr double kPopMs = 180;
constexpr float kDimAlpha = 0.4f;

const Color kInk{0.17f, 0.24f, 0.42f, 1};
const Color kTextInk{0.23f, 0.25f, 0.32f, 1};
const Color kBorder{0.60f, 0.80f, 0.95f, 1};
const Color kShadow{0.05f, 0.10f, 0.25f, 0.22f};
// Button faces, lighter at the top: the last button is green, the others orange.
const Color kGreenTop{0.50f, 0.86f, 0.42f, 1}, kGreenBottom{0.24f, 0.66f, 0.27f, 1};
const Color kGreenEdge{0.14f, 0.45f, 0.18f, 1};
const Color kOrangeTop{1.00f, 0.76f, 0.36f, 1}, kOrangeBottom{0.96f, 0.54f, 0.16f, 1};
const Color kOrangeEdge{0.70f, 0.35f, 0.08f, 1};

// The frame listener's closure holds the one lasting strong reference to a Box, while nodes and
// the key listener hold weak ones. Box in turn holds that listener's subscription, so the cycle
// lasts until closeBox resets it. The node references are weak because the stage owns the tree.
struct Box {
    App& app;
    NodeRef root, dim, panel;
    NodeRef previousModal;
    ChoiceHandler onChoice;
    Subscription frameListener, keyListener;
    double openedAt = 0;
    bool closed = false;
    explicit Box(App& a) : app(a) {}
};

float textWidth(const std::string& text, const std::string& font, float size) {
    TextStyle s;
    s.text = text, s.fontName = font, s.fontSize = size;
    return measureText(s).x;
}

// Breaks a text into lines no wider than maxWidth, at spaces and at its own line breaks.
std::vector<std::string> wrapText(const std::string& text, const std::string& font, float size,
                                  float maxWidth) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            const std::string candidate = line.empty() ? word : line + " " + word;
            // The empty check lets a word wider than maxWidth stand on a line of its own; without
            // it an empty line would be pushed before such a word.
            if (!line.empty() && textWidth(candidate, font, size) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        // Also runs for a paragraph without words, so "a\n\nb" gives three lines with a blank one
        // in the middle.
        lines.push_back(line);
    }
    // An empty text still yields one line, so the panel keeps the height of one text row.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

bool isTopBox(const Box& box) {
    NodePtr root = box.root.lock();
    if (!root || !root->parent()) return false;
    const auto& kids = root->parent()->children();
    // Later children lie on top, so the first live box met from the back is the topmost; nodes
    // already marked destroyed may still be listed and are passed over.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if ((*it)->name == kMessageBoxName && !(*it)->destroyed) return *it == root;
    return false;
}

void closeBox(const std::shared_ptr<Box>& box, int choice) {
    // A second call does nothing, so the handler runs at most once.
    if (box->closed) return;
    box->closed = true;
    App& app = box->app;
    // Dropping this subscription can release the closure that keeps the Box alive. Callers
    // therefore pass a shared pointer of their own, which carries the Box through the rest of this
    // function.
    box->frameListener.reset();
    box->keyListener.reset();
    NodePtr root = box->root.lock();
    // A box that is not the modal root, such as one lying under another box, leaves the modal root
    // as it is.
    if (app.events.modalRoot() == root) app.events.setModalRoot(box->previousModal.lock());
    destroyTree(root);
    if (choice > 0 && box->onChoice) {
        // Moved out and called last, so the handler finds this box already closed and can open
        // another one.
        ChoiceHandler fn = std::move(box->onChoice);
        fn(choice);
    }
}

// Keeps the box above whatever was added since (a scene switch puts the new view on top) and
// modal over an overlay opened or closed behind it; plays the pop-in.
void everyFrame(Box& box) {
    NodePtr root = box.root.lock();
    if (!root) return;
    App& app = box.app;
    // Every box stays above every other node, the boxes among themselves in the order shown.
    const auto& kids = app.stage->children();
    // Walking from the top down, a box met after some other node is covered by it: the children
    // box, view set both flags, while view, box sets only seenOther.
    bool covered = false, seenOther = false;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if ((*it)->name != kMessageBoxName)
            seenOther = true;
        else if (seenOther)
            covered = true;
    }
    if (covered) {
        // Collected first because raise() changes the order of the list being walked. Raising from
        // the bottom up keeps the boxes' own order: A, view, B becomes view, B, A and then view,
        // A, B.
        std::vector<NodePtr> boxes;
        for (const auto& k : kids)
            if (k->name == kMessageBoxName) boxes.push_back(k);
        for (const auto& b : boxes) b->raise();
    }
    NodePtr modal = app.events.modalRoot();
    if (modal != root && isTopBox(box)) {
        // Notes the overlay that is modal now, or none, so that closeBox goes back to it; the root
        // of another box is not noted. The first call, made while the box is being shown, passes
        // here too.
        if (!(modal && modal->name == kMessageBoxName)) box.previousModal = modal;
        app.events.setModalRoot(root);
    }
    const float t = float(std::clamp((app.now() - box.openedAt) / kPopMs, 0.0, 1.0));
    // Cubic ease-out: 90 ms into the 180, t is 0.5 and eased 0.875, which gives a scale of about
    // 0.98.
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    if (NodePtr panel = box.panel.lock()) {
        panel->xScale = panel->yScale = 0.85f + 0.15f * eased;
        panel->alpha = eased;
    }
    if (NodePtr dim = box.dim.lock()) dim->alpha = eased;
}

NodePtr makeButton(const NodePtr& panel, const std::shared_ptr<Box>& box, int index, bool last,
                   const std::string& label, const std::string& font, float x, float y, float w) {
    NodePtr button = makeGroup(panel);
    button->name = "messageBoxButton" + std::to_string(index);
    button->x = x, button->y = y;
    NodePtr shade = makeRect(button, 0, 4, w + 8, kButtonHeight + 8, kButtonHeight / 2 + 4);
    shade->shape.fill = last ? kGreenEdge : kOrangeEdge;
    NodePtr face = makeRect(button, 0, 0, w, kButtonHeight, kButtonHeight / 2);
    face->shape.fill = last ? kGreenTop : kOrangeTop;
    face->shape.fill2 = last ? kGreenBottom : kOrangeBottom;
    face->shape.gradientDirection = 2;
    NodePtr shine =
        makeRect(button, 0, -kButtonHeight / 4, w - 40, kButtonHeight / 3, kButtonHeight / 6);
    shine->shape.fill = Color{1, 1, 1, 0.28f};
    // Long labels shrink in steps of 2 down to 20; at 20 the loop stops even if the label is still
    // too wide.
    float size = 42;
    while (size > 20 && textWidth(label, font, size) > w - 36) size -= 2;
    NodePtr text = makeEmbossedText(button, label, 0, 0, font, size);
    text->text.color = Color{1, 1, 1, 1};
    text->text.highlight = Color{1, 1, 1, 0.35f};
    text->text.shadow = last ? kGreenEdge : kOrangeEdge;

    std::weak_ptr<Box> weak = box;
    NodeRef self = button;
    face->addTouchListener([weak, self, index](const TouchEvent& e) {
        auto b = weak.lock();
        NodePtr btn = self.lock();
        if (!b || !btn || b->closed) return true;
        NodePtr target = e.target.lock();
        const bool inside = target && target->containsContentPoint(e.x, e.y);
        switch (e.phase) {
            case TouchPhase::Began:
                b->app.events.captureTouch(target, e.id);
                btn->xScale = btn->yScale = 0.93f;
                break;
            case TouchPhase::Moved:
                btn->xScale = btn->yScale = inside ? 0.93f : 1.f;
                break;
            case TouchPhase::Ended:
                btn->xScale = btn->yScale = 1.f;
                // Stays the last step, since closeBox destroys the tree this button belongs to and
                // runs the handler.
                if (inside) closeBox(b, index);
                break;
            case TouchPhase::Cancelled:
                btn->xScale = btn->yScale = 1.f;
                break;
        }
        return true;
    });
    return button;
}

}  // namespace

void showMessageBox(App& app, const std::string& title, const std::string& text,
                    const std::vector<std::string>& labels, ChoiceHandler onChoice,
                    const std::string& fontName) {
    auto box = std::make_shared<Box>(app);
    box->onChoice = std::move(onChoice);
    box->openedAt = app.now();
    std::vector<std::string> buttons = labels;
    if (buttons.empty()) buttons.emplace_back("OK");
    if (buttons.size() > 3) buttons.resize(3);

    NodePtr root = makeGroup(app.stage);
    root->name = kMessageBoxName;
    box->root = root;

    // The dim layer over the whole visible area takes every touch that misses the panel.
    const ScreenMetrics& m = app.metrics;
    NodePtr dim = makeRect(root, (m.leftX + m.rightX) / 2, (m.topY + m.bottomY) / 2,
                           m.rightX - m.leftX + 4, m.bottomY - m.topY + 4);
    dim->shape.fill = Color{0.04f, 0.08f, 0.20f, kDimAlpha};
    dim->addTouchListener([](const TouchEvent&) { return true; });
    box->dim = dim;

    const float inner = kPanelWidth - 2 * kPadding;
    const auto lines = wrapText(text, fontName, kTextSize, inner);
    const bool hasTitle = !title.empty();
    const float titleBlock = hasTitle ? kTitleSize + 22 : 0;
    const float textBlock = float(lines.size()) * kLineHeight;
    // With a title and one line of text this is 44 + 72 + 44 + 36 + 96 + 44 = 336.
    const float height = kPadding + titleBlock + textBlock + kButtonGap + kButtonHeight + kPadding;

    NodePtr panel = makeGroup(root);
    panel->name = "messageBoxPanel";
    panel->x = m.contentWidth / 2, panel->y = m.contentHeight / 2;
    box->panel = panel;
    NodePtr shadow = makeRect(panel, 0, 14, kPanelWidth + 16, height + 16, 48);
    shadow->shape.fill = kShadow;
    NodePtr border = makeRect(panel, 0, 0, kPanelWidth + 16, height + 16, 48);
    border->shape.fill = kBorder;
    NodePtr face = makeRect(panel, 0, 0, kPanelWidth, height, 40);
    face->shape.fill = Color{1, 1, 1, 1};
    face->shape.fill2 = Color{0.94f, 0.97f, 1, 1};
    face->shape.gradientDirection = 2;
    face->addTouchListener([](const TouchEvent&) { return true; });

    // The panel's origin is its centre, so y starts at the upper padding and moves down block by
    // block. For a height of 336 it goes from -124 past the title to -52 and past one line to -8;
    // the buttons are then centred at 76.
    float y = -height / 2 + kPadding;
    if (hasTitle) {
        NodePtr t = makeText(panel, title, 0, y + kTitleSize / 2, fontName, kTitleSize);
        t->name = "messageBoxTitle";
        t->text.color = kInk;
        y += titleBlock;
    }
    for (const auto& line : lines) {
        NodePtr l = makeText(panel, line, 0, y + kLineHeight / 2, fontName, kTextSize);
        l->name = "messageBoxText";
        l->text.color = kTextInk;
        y += kLineHeight;
    }
    y += kButtonGap + kButtonHeight / 2;

    const int n = int(buttons.size());
    const float gap = 36;
    // The inner width is 632, so two buttons could be 298 wide and are cut to 280, while three get
    // about 186 each. One button has a fixed width.
    const float w = n == 1 ? 300 : std::min(280.f, (inner - gap * float(n - 1)) / float(n));
    const float rowWidth = w * float(n) + gap * float(n - 1);
    for (int i = 0; i < n; ++i) {
        const float x = -rowWidth / 2 + w / 2 + float(i) * (w + gap);
        makeButton(panel, box, i + 1, i == n - 1, buttons[size_t(i)], fontName, x, y, w);
    }

    box->keyListener = app.events.listenKey([weak = std::weak_ptr<Box>(box)](const KeyEvent& e) {
        auto b = weak.lock();
        if (!b || b->closed || e.keyName != "back" || !isTopBox(*b)) return false;
        // Closes on release only; the other phases of the back key are still consumed, so nothing
        // behind the box reacts to them.
        if (e.phase == "up") closeBox(b, 0);
        return true;
    });
    box->frameListener = app.events.listenFrame([box](double) { everyFrame(*box); });
    // Run once by hand so the box is modal and at the start of its pop-in before the first frame.
    // It needs root, panel and dim to be stored already.
    everyFrame(*box);
}

bool messageBoxOpen(const App& app) {
    for (const auto& child : app.stage->children())
        if (child->name == kMessageBoxName && !child->destroyed) return true;
    return false;
}

}  // namespace numbolo

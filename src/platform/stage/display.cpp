// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage/display.h"

#include <algorithm>

namespace numbolo {

namespace {
// Keeps a tree of display nodes and answers where a node lies, whether a point hits it and whether
// its handlers take a touch. A parent owns its children through shared pointers and a child points
// back with a bare pointer, so adding or removing a child here also sets or clears parent_.
// Positions are worked out on demand by joining local transforms from the node up to the root. The
// make functions build a node and then attach it; destroyTree() marks a whole subtree before
// unlinking it. textMeasure is shared by all texts, and while it is empty measureText() estimates.
TextMeasure textMeasure;

// Erasing the entry may drop the last reference to child, so callers must not use it afterwards
// unless they hold one.
void detach(Node& child, std::vector<NodePtr>& siblings) {
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                  [&](const NodePtr& n) { return n.get() == &child; }),
                   siblings.end());
}
}  // namespace

// Children held elsewhere outlive this node; without this their parent_ would point at freed
// memory.
Node::~Node() {
    for (auto& c : children_) c->parent_ = nullptr;
}

// An index past the end is clamped by insertAt(), so the child lands last even if it was already
// in this group.
void Node::insert(const NodePtr& child) {
    insertAt(children_.size() + 1, child);
}

// The index counts after the child has left its old place: in A, B, C, insertAt(2, A) gives B, C,
// A. A null child or the node itself is ignored.
void Node::insertAt(size_t index, const NodePtr& child) {
    if (!child || child.get() == this) return;
    NodePtr keep = child;  // the old group may hold the last reference
    child->removeFromParent();
    child->parent_ = this;
    children_.insert(children_.begin() + std::min(index, children_.size()), child);
}

void Node::removeFromParent() {
    if (!parent_) return;
    Node* p = parent_;
    // Cleared before detach(), which may destroy this node; no member may be touched after that
    // call.
    parent_ = nullptr;
    detach(*this, p->children_);
}

void Node::raise() {
    if (!parent_) return;
    auto& s = parent_->children_;
    auto it = std::find_if(s.begin(), s.end(), [&](const NodePtr& n) { return n.get() == this; });
    // Moves this node to the end and keeps the order of the rest: raising B in A, B, C, D gives A,
    // C, D, B.
    if (it != s.end()) std::rotate(it, it + 1, s.end());
}

void Node::lower() {
    if (!parent_) return;
    auto& s = parent_->children_;
    auto it = std::find_if(s.begin(), s.end(), [&](const NodePtr& n) { return n.get() == this; });
    // The mirror of raise(): lowering C in A, B, C, D gives C, A, B, D.
    if (it != s.end()) std::rotate(s.begin(), it, it + 1);
}

// The list is emptied before any child can be destroyed, as the old entries live until the
// function returns. Children held elsewhere stay usable as roots of their own; they are not marked
// destroyed.
void Node::clearChildren() {
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) c->parent_ = nullptr;
}

// Touch, tap and sprite loop listeners draw their ids from the same counter, so an id from one
// list does not match a listener of this node in another.
ListenerId Node::addTo(TouchListeners& list, TouchHandler handler) {
    const ListenerId id = nextListenerId_++;
    list.emplace_back(id, std::move(handler));
    return id;
}

void Node::removeFrom(TouchListeners& list, ListenerId id) {
    std::erase_if(list, [&](const auto& l) { return l.first == id; });
}

// Runs a copy of the list: a handler may add or remove listeners, or destroy this node's tree.
bool Node::dispatchTo(const TouchListeners& list, const TouchEvent& event) {
    // A listener removed by an earlier handler still gets this event from the copy, and one added
    // now waits for the next event.
    auto listeners = list;
    // Keeps this node alive while handlers run, so that destroyed can still be read. The node must
    // be owned by a shared pointer, or shared_from_this() throws.
    NodePtr keep = shared_from_this();
    TouchEvent e = event;
    e.target = keep;
    for (auto& [id, handler] : listeners) {
        // When a handler destroys the node, the rest are not called and the event counts as
        // handled.
        if (destroyed) return true;
        // The first handler that returns true takes the event; empty handlers are passed over.
        if (handler && handler(e)) return true;
    }
    return false;
}

ListenerId Node::addTouchListener(TouchHandler handler) {
    return addTo(touchListeners_, std::move(handler));
}

void Node::removeTouchListener(ListenerId id) {
    removeFrom(touchListeners_, id);
}

bool Node::dispatchTouch(const TouchEvent& event) {
    return dispatchTo(touchListeners_, event);
}

ListenerId Node::addTapListener(TouchHandler handler) {
    return addTo(tapListeners_, std::move(handler));
}

void Node::removeTapListener(ListenerId id) {
    removeFrom(tapListeners_, id);
}

bool Node::dispatchTap(const TouchEvent& event) {
    return dispatchTo(tapListeners_, event);
}

// The order matters: the anchor moves to the origin first, so scale and rotation turn about it,
// and x, y then place it in the parent. With size 100 by 40, anchor 0.5, 0.5, xScale 2 and
// position 200, 50, the corner 0, 0 goes to -50, -20, then -100, -20, then 100, 30. Groups have no
// anchor offset.
Transform Node::localTransform() const {
    Transform t;
    if (kind != NodeKind::Group) t = Transform::translate(-anchorX * width, -anchorY * height);
    if (xScale != 1 || yScale != 1) t = t.then(Transform::scale(xScale, yScale));
    // Most leaves stand upright: no sine and cosine for them, and the same numbers.
    if (rotation != 0) t = t.then(Transform::rotateDegrees(rotation));
    return t.then(Transform::translate(x, y));
}

Transform Node::contentTransform() const {
    Transform t = localTransform();
    // Each parent's transform is applied after those below it, so the walk must go upwards from
    // the node.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->localTransform());
    return t;
}

// The box before anchor, scale and rotation, which localTransform() adds. A group has none of its
// own; contentBounds() gets its extent from the children.
Bounds Node::localBounds() const {
    Bounds b;
    if (kind == NodeKind::Polyline) {
        for (auto& p : points) b.add(p.x, p.y);
    } else if (kind != NodeKind::Group) {
        b.add(0, 0);
        b.add(width, height);
    }
    return b;
}

Bounds Node::contentBounds() const {
    Bounds out;
    const Transform t = contentTransform();
    const Bounds own = localBounds();
    if (!own.empty()) {
        // All four corners are needed, since after a rotation any of them may be the outermost: a
        // 10 by 10 square turned by 45 degrees fills a box about 14.1 wide.
        for (auto [px, py] : {Point{own.xMin, own.yMin}, Point{own.xMax, own.yMin},
                              Point{own.xMin, own.yMax}, Point{own.xMax, own.yMax}}) {
            auto q = t.apply(px, py);
            out.add(q.x, q.y);
        }
    }
    // Hidden children count towards the bounds too, unlike in the hit test.
    for (auto& c : children_) out.add(c->contentBounds());
    return out;
}

// A group is hit where a visible child is hit. The node's own isVisible is not looked at, so a
// caller that cares must check it, as the loop over children does. Other kinds test only their own
// shape, and a polyline its bounding box rather than its line.
bool Node::containsContentPoint(float px, float py) const {
    if (kind == NodeKind::Group) {
        for (auto& c : children_)
            if (c->isVisible && c->containsContentPoint(px, py)) return true;
        return false;
    }
    auto inv = contentTransform().inverse();
    // A node scaled to 0 has no inverse and cannot be hit.
    if (!inv) return false;
    const Point q = inv->apply(px, py);
    if (kind == NodeKind::Ellipse) {
        if (width <= 0 || height <= 0) return false;
        // Scales the ellipse to a unit circle. In one of 100 by 40, the point 90, 20 gives 0.8 and
        // 0, which is inside; 90, 36 gives 0.8 and 0.8, whose squares add up to 1.28, which is
        // outside.
        const float nx = (q.x - width / 2) / (width / 2), ny = (q.y - height / 2) / (height / 2);
        return nx * nx + ny * ny <= 1;
    }
    const Bounds b = localBounds();
    return !b.empty() && q.x >= b.xMin && q.x <= b.xMax && q.y >= b.yMin && q.y <= b.yMax;
}

bool Node::visibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->isVisible || n->destroyed) return false;
    return true;
}

// Picks the first sequence of that name and leaves it stopped at its first frame, so playSprite()
// has to follow. An unknown name changes nothing, not even a running playback.
void Node::selectSequence(const std::string& seqName) {
    if (!sprite) return;
    for (size_t i = 0; i < sprite->sequences.size(); ++i) {
        if (sprite->sequences[i].name == seqName) {
            sprite->sequence = int(i);
            sprite->frameIndex = 0;
            sprite->elapsedMs = 0;
            sprite->loopsDone = 0;
            sprite->playing = false;
            // A sequence without frames keeps the frame shown before.
            frame = sprite->sequences[i].frames.empty() ? frame : sprite->sequences[i].frames[0];
            return;
        }
    }
}

void Node::playSprite() {
    if (sprite && sprite->sequence >= 0) sprite->playing = true;
}

void Node::pauseSprite() {
    if (sprite) sprite->playing = false;
}

int Node::currentFrame() const {
    return frame;
}

ListenerId Node::addSpriteLoopListener(std::function<void()> fn) {
    // Without a sprite the callback is dropped and the id is 0.
    if (!sprite) return 0;
    const ListenerId id = nextListenerId_++;
    sprite->loopListeners.emplace_back(id, std::move(fn));
    return id;
}

void Node::removeSpriteLoopListener(ListenerId id) {
    if (sprite) std::erase_if(sprite->loopListeners, [&](const auto& l) { return l.first == id; });
}

namespace {
// With a null parent the node stays a root, and the returned pointer is its only owner.
NodePtr attach(const NodePtr& parent, NodePtr n) {
    if (parent) parent->insert(n);
    return n;
}
}  // namespace

NodePtr makeGroup(const NodePtr& parent) {
    return attach(parent, std::make_shared<Node>(NodeKind::Group));
}

NodePtr makeRect(const NodePtr& parent, float x, float y, float w, float h, float cornerRadius) {
    auto n = std::make_shared<Node>(NodeKind::Rect);
    n->x = x, n->y = y, n->width = w, n->height = h;
    n->shape.cornerRadius = cornerRadius;
    return attach(parent, n);
}

NodePtr makeEllipse(const NodePtr& parent, float x, float y, float w, float h) {
    auto n = std::make_shared<Node>(NodeKind::Ellipse);
    n->x = x, n->y = y, n->width = w, n->height = h;
    return attach(parent, n);
}

NodePtr makeImage(const NodePtr& parent, const std::string& path, float w, float h) {
    auto n = std::make_shared<Node>(NodeKind::Image);
    n->imagePath = path;
    n->width = w, n->height = h;
    return attach(parent, n);
}

NodePtr makeAtlasImage(const NodePtr& parent, const AtlasPtr& atlas, int frame, float w, float h) {
    auto n = std::make_shared<Node>(NodeKind::Image);
    n->atlas = atlas;
    n->frame = frame;
    if (atlas) n->imagePath = atlas->imagePath;
    n->width = w, n->height = h;
    return attach(parent, n);
}

NodePtr makeSprite(const NodePtr& parent, const AtlasPtr& atlas,
                   std::vector<SpriteSequence> sequences, float w, float h) {
    // Read before the sequences are moved away below. Without a first frame to show, the sprite
    // starts on frame 1.
    int first = sequences.empty() || sequences[0].frames.empty() ? 1 : sequences[0].frames[0];
    auto n = makeAtlasImage(parent, atlas, first, w, h);
    n->sprite = std::make_unique<SpriteState>();
    n->sprite->sequences = std::move(sequences);
    if (!n->sprite->sequences.empty()) n->sprite->sequence = 0;
    return n;
}

NodePtr makeText(const NodePtr& parent, const std::string& text, float x, float y,
                 const std::string& fontName, float size) {
    auto n = std::make_shared<Node>(NodeKind::Text);
    n->x = x, n->y = y;
    n->text.text = text;
    n->text.fontName = fontName;
    n->text.fontSize = size;
    const Point s = measureText(n->text);
    n->width = s.x, n->height = s.y;
    return attach(parent, n);
}

NodePtr makeEmbossedText(const NodePtr& parent, const std::string& text, float x, float y,
                         const std::string& fontName, float size) {
    auto n = makeText(parent, text, x, y, fontName, size);
    // Set after makeText() has measured, so the size is that of the plain text.
    n->text.embossed = true;
    return n;
}

NodePtr makePolyline(const NodePtr& parent, std::vector<Point> points) {
    auto n = std::make_shared<Node>(NodeKind::Polyline);
    n->points = std::move(points);
    // With the anchor at 0 the points are used as given, moved only by x and y and not by a share
    // of the size.
    n->anchorX = n->anchorY = 0;
    n->shape.strokeWidth = 1;
    return attach(parent, n);
}

// Text must be changed through here to keep width and height in step with it. The node's x and y
// stay, so the text grows or shrinks around its anchor.
void setText(const NodePtr& node, const std::string& text) {
    if (!node || node->kind != NodeKind::Text) return;
    node->text.text = text;
    const Point s = measureText(node->text);
    node->width = s.x, node->height = s.y;
}

void destroyTree(const NodePtr& node) {
    if (!node) return;
    // Leaving the parent may drop the last other reference to the node, which is still needed
    // below.
    NodePtr keep = node;
    node->removeFromParent();
    std::vector<Node*> stack{node.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // Marks every descendant while the links are still whole, so a dispatch under way on any
        // of them stops before its next handler. The bare pointers on the stack stay valid because
        // nothing is unlinked until the loop is done.
        n->destroyed = true;
        n->removeAllTouchListeners();
        for (auto& c : n->children()) stack.push_back(c.get());
    }
    node->clearChildren();
}

// Texts measured earlier keep their size until setText() measures them again. An empty function
// brings the estimate back.
void setTextMeasure(TextMeasure measure) {
    textMeasure = std::move(measure);
}

Point measureText(const TextStyle& style) {
    if (textMeasure) return textMeasure(style);
    // Rough estimate: counts UTF-8 code points.
    int lines = 1, longest = 0, current = 0;
    for (unsigned char c : style.text) {
        if (c == '\n') {
            // The line break itself adds no width, and a text ending in one counts an empty last
            // line.
            ++lines, longest = std::max(longest, current), current = 0;
        } else if ((c & 0xC0) != 0x80) {
            ++current;
        }
    }
    // The last line has no break after it, so it is compared here.
    longest = std::max(longest, current);
    // At size 20, a line of 2 characters followed by one of 3 gives 30 by 48. An empty text is 0
    // wide but one line high, 24.
    return {0.5f * style.fontSize * float(longest), 1.2f * style.fontSize * float(lines)};
}

}  // namespace numbolo

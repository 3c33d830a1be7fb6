// SPDX-License-Identifier: GPL-3.0-or-later
// The display list: a tree of nodes in content units (y down, rotation in degrees clockwise).
// Groups own their children; everything else holds weak references (NodeRef), so a late
// callback whose screen is gone finds nothing and does nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/stage/geometry.h"

namespace numbolo {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static Color rgb255(int r, int g, int b, float a = 1) {
        return {float(r) / 255.f, float(g) / 255.f, float(b) / 255.f, a};
    }
};

enum class NodeKind { Group, Rect, Ellipse, Image, Text, Polyline };

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Node;
using NodePtr = std::shared_ptr<Node>;

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    float x = 0, y = 0;            // content units
    float xStart = 0, yStart = 0;  // where the touch began
    int id = 0;                    // which finger; 0 for the mouse
    std::weak_ptr<Node> target;    // the node whose handler runs
};

// A handler returns true when it handled the touch: delivery to the nodes below stops.
using TouchHandler = std::function<bool(const TouchEvent&)>;
using ListenerId = int;

// One frame of a sprite sheet: where it lies in the base-density sheet image.
struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// A loaded sheet: image path (base density) and its frame rectangles (frame 1 = frames[0]).
struct FrameAtlas {
    std::string imagePath;  // relative to the resource folder, e.g. "images/globalsheet.png"
    int sheetContentWidth = 0, sheetContentHeight = 0;
    std::vector<FrameRect> frames;
    const FrameRect* frame(int number) const {
        return number >= 1 && number <= int(frames.size()) ? &frames[number - 1] : nullptr;
    }
};
using AtlasPtr = std::shared_ptr<const FrameAtlas>;

struct SpriteSequence {
    std::string name;
    std::vector<int> frames;  // frame numbers of the atlas
    int timeMs = 1000;        // duration of one run through the frames
    int loopCount = 0;        // 0: forever
};

// An animated sprite's state; advanced once per frame by the app.
struct SpriteState {
    std::vector<SpriteSequence> sequences;
    int sequence = -1;   // index into sequences
    int frameIndex = 0;  // index into the sequence's frames
    bool playing = false;
    double elapsedMs = 0;
    int loopsDone = 0;
    std::vector<std::pair<ListenerId, std::function<void()>>> loopListeners;
};

struct TextStyle {
    std::string text;
    std::string fontName;
    float fontSize = 24;
    Color color{0, 0, 0, 1};
    bool embossed = false;
    Color highlight{1, 1, 1, 1};
    Color shadow{0, 0, 0, 1};
    float align = 0.5f;  // 0 left, 0.5 centre, 1 right within its width (multi-line)
};

struct ShapeStyle {
    Color fill{1, 1, 1, 1};
    Color fill2{1, 1, 1, 1};
    int gradientDirection = 0;  // 0 solid, 1 up, 2 down, 3 left, 4 right
    Color stroke{0, 0, 0, 1};
    float strokeWidth = 0;
    float cornerRadius = 0;
};

class Node : public std::enable_shared_from_this<Node> {
  public:
    explicit Node(NodeKind nodeKind) : kind(nodeKind) {}
    ~Node();  // children that live on elsewhere forget this group
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const NodeKind kind;
    std::string name;
    std::string className;

    float x = 0, y = 0;
    float xScale = 1, yScale = 1;
    float rotation = 0;
    float alpha = 1;
    float anchorX = 0.5f, anchorY = 0.5f;  // groups ignore anchors: their origin is (0, 0)
    bool isVisible = true;
    float width = 0, height = 0;  // drawing size of leaves

    ShapeStyle shape;                     // Rect, Ellipse, Polyline (stroke)
    std::vector<Point> points;            // Polyline, in local units
    TextStyle text;                       // Text
    std::string imagePath;                // Image: file relative to the resource folder
    AtlasPtr atlas;                       // Image from a sheet
    int frame = 0;                        // frame number in atlas (0: whole file)
    std::unique_ptr<SpriteState> sprite;  // set for animated sprites

    int bodyId = -1;  // physics body bound to this node, or -1

    // Children, bottom to top (groups only).
    const std::vector<NodePtr>& children() const { return children_; }
    Node* parent() const { return parent_; }

    void insert(const NodePtr& child);  // on top; takes it out of its old group first
    void insertAt(size_t index, const NodePtr& child);
    void removeFromParent();
    void raise();  // to the top of its group
    void lower();  // to the bottom of its group
    void clearChildren();

    // Touch listeners; handlers run top listener first.
    ListenerId addTouchListener(TouchHandler handler);
    void removeTouchListener(ListenerId id);
    void removeAllTouchListeners() {
        touchListeners_.clear();
        tapListeners_.clear();
    }
    bool hasTouchListeners() const { return !touchListeners_.empty(); }
    bool dispatchTouch(const TouchEvent& event);  // runs the handlers now; true if handled
    // Tap listeners: a touch that ends close to where it began, soon after.
    ListenerId addTapListener(TouchHandler handler);
    void removeTapListener(ListenerId id);
    bool hasTapListeners() const { return !tapListeners_.empty(); }
    bool dispatchTap(const TouchEvent& event);

    // Local-to-content transform and the node's bounds in content units.
    Transform localTransform() const;
    Transform contentTransform() const;
    Bounds localBounds() const;    // own rectangle before the transform (leaves)
    Bounds contentBounds() const;  // in content units, children included
    bool containsContentPoint(float px, float py) const;
    bool visibleInTree() const;

    // Sprite helpers (no-ops on nodes that are not sprites).
    void selectSequence(const std::string& name);
    void playSprite();
    void pauseSprite();
    int currentFrame() const;  // frame number in the atlas
    ListenerId addSpriteLoopListener(std::function<void()> fn);
    void removeSpriteLoopListener(ListenerId id);

    bool destroyed = false;  // set when its owning tree is torn down

  private:
    friend class DisplayList;
    Node* parent_ = nullptr;
    std::vector<NodePtr> children_;
    using TouchListeners = std::vector<std::pair<ListenerId, TouchHandler>>;
    ListenerId addTo(TouchListeners& list, TouchHandler handler);
    void removeFrom(TouchListeners& list, ListenerId id);
    bool dispatchTo(const TouchListeners& list, const TouchEvent& event);

    ListenerId nextListenerId_ = 1;  // ids are this node's own: every listener list is per node
    TouchListeners touchListeners_;
    TouchListeners tapListeners_;
};

// A weak handle: every operation through it is harmless once the node is gone.
class NodeRef {
  public:
    NodeRef() = default;
    NodeRef(const NodePtr& node) : node_(node) {}  // NOLINT: implicit on purpose
    NodePtr lock() const {
        auto n = node_.lock();
        return n && !n->destroyed ? n : nullptr;
    }
    explicit operator bool() const { return lock() != nullptr; }
    void reset() { node_.reset(); }
    bool operator==(const NodeRef& o) const { return lock() == o.lock(); }

  private:
    std::weak_ptr<Node> node_;
};

// Factories. Sizes are drawing sizes in content units.
NodePtr makeGroup(const NodePtr& parent = nullptr);
NodePtr makeRect(const NodePtr& parent, float x, float y, float w, float h, float cornerRadius = 0);
NodePtr makeEllipse(const NodePtr& parent, float x, float y, float w, float h);
NodePtr makeImage(const NodePtr& parent, const std::string& path, float w, float h);
NodePtr makeAtlasImage(const NodePtr& parent, const AtlasPtr& atlas, int frame, float w, float h);
NodePtr makeSprite(const NodePtr& parent, const AtlasPtr& atlas,
                   std::vector<SpriteSequence> sequences, float w, float h);
NodePtr makeText(const NodePtr& parent, const std::string& text, float x, float y,
                 const std::string& fontName, float size);
NodePtr makeEmbossedText(const NodePtr& parent, const std::string& text, float x, float y,
                         const std::string& fontName, float size);
NodePtr makePolyline(const NodePtr& parent, std::vector<Point> points);

// Changes a text node's string and re-measures its size.
void setText(const NodePtr& node, const std::string& text);

// Marks a subtree as destroyed and detaches it: weak handles to it go dead.
void destroyTree(const NodePtr& node);

// Text measurement is supplied by the renderer (fonts live there); without one a rough
// estimate is used so that the headless harness still lays out text.
using TextMeasure = std::function<Point(const TextStyle&)>;
void setTextMeasure(TextMeasure measure);
Point measureText(const TextStyle& style);

}  // namespace numbolo

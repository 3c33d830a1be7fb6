// SPDX-License-Identifier: GPL-3.0-or-later
// The number line that three exercises share: pedestals with their labels on a line, an animal
// in a top hat that hops out onto the start number and then jumps from point to point in
// half-ellipse arcs with a somersault, the trace and label such an arc may leave, the sideways
// scroll of the long 0..20 line, and the fades that close a finished attempt.
//
// Each screen owns one NumberLine and hands it its own constants; the screen decides when the
// pieces run and what follows them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/sounds.h"
#include "platform/levels/level_loader.h"
#include "platform/stage/display.h"

namespace numbolo {

class App;
class MyData;

struct NumberLineValues {
    int lastPoint = 10;     // the points are 0..lastPoint
    float pointZeroX = 86;  // x of point 0 and of its label
    std::string animalName = "frog";
    std::string animalLayer = "frog";
    bool hatWithAnimal = true;  // the hat lies in the animal's own layer (else in the line's)
    int fadeInMs = 800;
    int riseMs = 300;
    bool frogOnRise = true;    // frogSound at the rise and jumpSound at the flight; else
                               // jumpSound at the rise
    float landingOffset = 25;  // the animal lands at (P.x, P.y - P.height + landingOffset)
    float traceWidth = 3;      // 0: the arc leaves no trace and no label
    bool traceInLine = false;  // trace and label slide with the line (else on top of the view)
};

enum class ArcState { Ended, Start, Running };

class NumberLine {
  public:
    static constexpr float kLineY = 560;         // the long line's y
    static constexpr float kLineOverlap = 46;    // its two parts overlap by this much
    static constexpr float kScrollWidth = 1000;  // the slide between 0..10 and 10..20
    static constexpr float kAngleStep = 0.05f;   // arc angle per frame, radians
    static constexpr int kFlightMs = 1000;
    static constexpr float kFlightApex = 90;
    static constexpr int kFadeDelayMs = 1000;
    static constexpr int kFadeMs = 1500;

    NumberLine(App& app, MyData& md, NumberLineValues values);

    // Forgets every node of an earlier view.
    void forget();
    // Places the line, its labels and points, records the animal's home (and hides it) and the
    // line's home offset. The labels are made through the loader into the line's layer.
    void layout(LevelLoader& loader, LevelRecord& level, const NodePtr& view);
    // The animal goes home into the hat and fades in; the arc is idle.
    void resetAnimal();
    // Rise, then the ballistic flight onto point n; landed runs once when it is down.
    void openingHop(int n, std::function<void()> landed);
    // Asks for an arc jump to point n; label is drawn at its top when the line leaves traces.
    void arcJump(int n, std::string label = {});
    // One frame of the arc; calls the arc-end step when a jump is over.
    void arcStep();
    void onArcEnd(std::function<void()> fn) { arcEnd_ = std::move(fn); }
    // Slides the line to show 10..20 (upper) or 0..10 after delayMs, in 1000 ms.
    void scroll(bool upper, int delayMs, std::function<void()> done = {});
    // Slides the line after delayMs, in 1000 ms, so that point `keep` shows and point `other`
    // too when both fit on the screen: the half that `keep` asks for (10..20 above 10, 0..10
    // below, either for 10) when it holds both, else the nearest place that does. When the two
    // lie too far apart, `keep` stays on screen with as much of the way to `other` as fits.
    void scrollToShow(int keep, int other, int delayMs);
    // The line's x that scrollToShow slides to.
    float showingOffset(int keep, int other) const;
    // Whether point n stands wholly on the visible screen now.
    bool onScreen(int n) const;
    // The animal, the trace, the label and the panel fade out after 1000 ms, in 1500 ms.
    void closingFades(const NodePtr& panel);
    // Lifts the labels as far as the number board (with its strap) reaches above their home,
    // so the numbers under the line never hide behind the board; runs every frame. The line
    // rises with them only as far as the animal, standing on any point, stays below the y that
    // keepAnimalBelow gave; the labels rise the rest of the way on their own, onto the line.
    void keepAboveBoard();
    // What the animal must not stand over (the lowest edge of the task), in the view's units.
    void keepAnimalBelow(float y) { clearBelow_ = y; }
    // Subscribes arcStep and keepAboveBoard to the frame tick; unsubscribe also stops a flight
    // in progress.
    void subscribe();
    void unsubscribe();
    // Removes the trace and label of the last arc at once.
    void clearTrace();

    void setSounds(SoundTable* table) { sounds_ = table; }

    // Read-outs for the screens and tests.
    NodePtr point(int n) const;
    NodePtr label(int n) const;
    NodePtr animal() const { return animal_.lock(); }
    NodePtr lineGroup() const { return lineGroup_.lock(); }
    NodePtr trace() const { return trace_.lock(); }
    NodePtr jumpLabel() const { return jumpLabel_.lock(); }
    ArcState arcState() const { return state_; }
    float arcAngle() const { return angle_; }
    Point home() const { return home_; }
    bool atHome() const;
    // Where the animal lands on point n, in the coordinates of the points' layer.
    Point landingPoint(int n) const;
    const NumberLineValues& values() const { return values_; }

  private:
    // A light plate under a label of the long line, in the label's layer.
    void underlay(const NodePtr& label);
    struct Arc {
        float startX = 0, startY = 0, w = 0, h = 0, s = 0, e = 180;
        float centreX = 0, centreY = 0, rx = 0, ry = 0;
    };

    void play(const char* key);
    NodePtr traceParent() const;

    App& app_;
    MyData& md_;
    NumberLineValues values_;
    SoundTable* sounds_ = nullptr;
    // The highest the animal's top stands on a point, in the line's units: on landing, or a
    // little above after the longest arc.
    float highestStand() const;

    std::vector<NodeRef> points_, labels_, plates_;
    std::vector<float> labelHomeY_;
    std::optional<float> clearBelow_;
    NodeRef view_, lineGroup_, animal_, hatBack_, hatBottom_, hatFront_;
    NodeRef trace_, jumpLabel_;
    Point home_{};
    float lineHome_ = 0, lineHomeY_ = 0;
    float labelsBottom_ = 0;  // the labels' lowest edge with the line at home
    Arc arc_;
    ArcState state_ = ArcState::Ended;
    float angle_ = 0;
    std::string pendingLabel_;
    std::function<void()> arcEnd_;
    Subscription frame_;
};

}  // namespace numbolo

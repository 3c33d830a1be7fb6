// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage/scene_manager.h"

#include <algorithm>

#include "platform/stage/events.h"
#include "platform/stage/tween.h"

namespace numbolo {

// Loads scenes through their factories, builds and drops their views, and takes them through
// create, show, hide and destroy. Switches, restarts and overlay changes wait in pending_, which
// processPending works off after advancing the running transitions; releasing and preparing a
// scene act at once. The current scene and the overlay are kept as names and looked up again when
// a transition ends, because another request may have changed them meanwhile. Loaded scenes stay
// in loaded_ while their views come and go.
SceneManager::SceneManager(NodePtr stage, Tweener& tweens, AppEvents& events,
                           std::function<double()> nowMs)
    : stage_(std::move(stage)), tweens_(tweens), events_(events), now_(std::move(nowMs)) {}

void SceneManager::registerScene(const std::string& name, SceneFactory factory) {
    factories_[name] = std::move(factory);
}

// Loads on first use and caches under the name. An unknown name or a factory that yields nothing
// gives nullptr and caches nothing, so a later call tries again. The raw pointer stays owned by
// loaded_.
Scene* SceneManager::scene(const std::string& name) {
    auto it = loaded_.find(name);
    if (it != loaded_.end()) return it->second.get();
    auto f = factories_.find(name);
    if (f == factories_.end()) return nullptr;
    auto s = f->second();
    if (!s) return nullptr;
    s->sceneName = name;
    return (loaded_[name] = std::move(s)).get();
}

void SceneManager::switchScene(const std::string& name, SceneEffect effect, int durationMs) {
    pending_.push_back({Pending::Switch, name, effect, durationMs});
}

void SceneManager::restartScene() {
    pending_.push_back({Pending::Restart});
}

void SceneManager::openOverlay(const std::string& name, bool modal, SceneEffect effect,
                               int durationMs, nlohmann::json params) {
    pending_.push_back({Pending::Overlay, name, effect, durationMs, modal, std::move(params)});
}

void SceneManager::closeOverlay(SceneEffect effect, int durationMs) {
    // Once closing has started the overlay is gone for everyone asking: a second close
    // does nothing.
    if (overlay_.empty() || overlayClosing_) return;
    overlayClosing_ = true;
    pending_.push_back({Pending::CloseOverlay, overlay_, effect, durationMs});
}

std::string SceneManager::sceneNameOf(SceneSlot slot) const {
    switch (slot) {
        case SceneSlot::Current:
            return current_;
        case SceneSlot::Previous:
            return previous_;
        case SceneSlot::Overlay:
            return overlayClosing_ ? std::string() : overlay_;
    }
    return {};
}

// The params reach create only if the view is built here: one that already exists, say from
// prepareScene, is kept and the params are ignored.
void SceneManager::ensureView(Scene& s, const nlohmann::json& params) {
    if (s.view) return;
    s.view = makeGroup();
    SceneEvent e;
    e.params = params;
    s.create(e);
    // Watchers are told after create, when the view has its content. The view is checked again
    // because create may have dropped it.
    for (auto& w : watchers_)
        if (w.built && s.view) w.built(*s.view);
}

void SceneManager::tellShowing(const Node& view) {
    for (auto& w : watchers_)
        if (w.showing) w.showing(view);
}

void SceneManager::tellSettled() {
    if (watchers_.empty()) return;
    std::map<std::string, const Node*> views;
    for (auto& [name, s] : loaded_)
        if (s->view) views[name] = s->view.get();
    for (auto& w : watchers_)
        if (w.settled) w.settled(*stage_, views);
}

// Drops the view but keeps the Scene loaded, so the next ensureView runs create again. The current
// scene and the overlay are refused because they are in use.
void SceneManager::releaseScene(const std::string& name) {
    if (name.empty() || name == current_ || name == overlay_) return;
    auto it = loaded_.find(name);
    if (it == loaded_.end() || !it->second->view) return;
    Scene& s = *it->second;
    // The scene's destroy comes first, while its nodes still exist; the watchers come last, so the
    // map they get no longer lists this view.
    s.destroy(SceneEvent{});
    destroyTree(s.view);
    s.view.reset();
    tellSettled();
}

void SceneManager::prepareScene(const std::string& name, bool buildView) {
    Scene* s = scene(name);
    if (s && buildView) ensureView(*s);
}

void SceneManager::processPending() {
    // Goes first so that an overlay whose opening ends in this frame clears overlayOpening_ in
    // time for a waiting close.
    advanceTransitions();
    // Work may queue more work (a show that switches again): take turns until quiet,
    // with a bound so that a scene switching to itself every time cannot hang a frame.
    std::vector<Pending> deferred;
    for (int round = 0; round < 8 && !pending_.empty(); ++round) {
        // Moved out because the scene callbacks run below may push to pending_, which would upset
        // this loop. What is left after eight rounds stays queued for the next call.
        auto work = std::move(pending_);
        pending_.clear();
        for (auto& p : work) {
            switch (p.kind) {
                case Pending::Switch:
                    doSwitch(p);
                    break;
                case Pending::Restart:
                    doRestart();
                    break;
                case Pending::Overlay:
                    doOverlay(p);
                    break;
                case Pending::CloseOverlay:
                    // An overlay closes once it has finished opening.
                    if (overlayOpening_)
                        deferred.push_back(p);
                    else
                        doCloseOverlay(p);
                    break;
            }
        }
    }
    // Put back only after the rounds: overlayOpening_ is cleared by advanceTransitions, so
    // retrying within this call would just use up rounds.
    pending_.insert(pending_.end(), deferred.begin(), deferred.end());
}

// From A to B the scenes hear: A hide Will, B show Will, A hide Did, B show Did. With a dissolve
// the last two wait for its end. An unknown name changes nothing, not even an open overlay.
void SceneManager::doSwitch(const Pending& p) {
    Scene* next = scene(p.name);
    if (!next) return;
    if (!overlay_.empty()) {
        // Set before the close so that the overlay's hide already sees no overlay and a
        // closeOverlay from there does nothing. The default effect closes it without a transition.
        overlayClosing_ = true;
        doCloseOverlay({Pending::CloseOverlay, overlay_});
    }
    const std::string from = current_;
    if (from == p.name) {
        doRestart();
        return;
    }
    Scene* old = from.empty() ? nullptr : scene(from);
    if (old) old->hide({ScenePhase::Will});
    ensureView(*next);
    current_ = p.name;
    previous_ = from;
    stage_->insert(next->view);
    next->view->isVisible = true;
    next->show({ScenePhase::Will});
    if (next->view) tellShowing(*next->view);
    if (p.effect == SceneEffect::None || p.durationMs <= 0 || !old) {
        finishSwitch(from, p.name);
        return;
    }
    // Dissolve: the new view fades in above the old one; touches wait for the end.
    transitionRunning_ = true;
    events_.setTouchesBlocked(true);
    next->view->alpha = 0;
    // Copied because p lives in the work list of processPending, which is gone when the dissolve
    // ends.
    const std::string to = p.name;
    NodeRef view = next->view;
    // Transitions run on the manager's own clock, not as tweens: a screen that stops all
    // tweens in its show or hide cannot freeze a switch half-way.
    runTransition(
        p.durationMs,
        [view](float t) {
            if (NodePtr v = view.lock()) v->alpha = t;
        },
        [this, from, to] { finishSwitch(from, to); });
}

void SceneManager::runTransition(int durationMs, std::function<void(float)> step,
                                 std::function<void()> done) {
    transitions_.push_back({now_(), durationMs, std::move(step), std::move(done)});
}

void SceneManager::advanceTransitions() {
    const double now = now_();
    // Finishing a transition may start another (a close after an open): work on a copy.
    auto running = std::move(transitions_);
    transitions_.clear();
    std::vector<Transition> still;
    for (auto& t : running) {
        // Started at 1000 with 400 ms, a transition is at 0.25 when the clock says 1100. The step
        // is clamped, so it sees exactly 1 before done runs.
        const float p = t.durationMs <= 0 ? 1.f : float((now - t.startMs) / t.durationMs);
        t.step(std::clamp(p, 0.f, 1.f));
        if (p < 1) {
            still.push_back(std::move(t));
        } else if (t.done) {
            t.done();
        }
    }
    // Transitions started by a done callback landed in the emptied transitions_; they join the
    // unfinished ones and get their first step on the next call.
    still.insert(still.end(), std::make_move_iterator(transitions_.begin()),
                 std::make_move_iterator(transitions_.end()));
    transitions_ = std::move(still);
}

// zoomSwap: the overlay grows from the content centre, or shrinks back into it.
static void zoomAboutCentre(const NodeRef& view, float scale) {
    NodePtr v = view.lock();
    if (!v) return;
    scale = std::max(scale, 0.001f);
    v->xScale = v->yScale = scale;
    // Shifts the view so that its point (600, 400) stays put: at scale 0.5 it moves to (300, 200),
    // and 300 + 0.5 * 600 is 600 again.
    v->x = 600 * (1 - scale), v->y = 400 * (1 - scale);
}

// Ends a switch, whether it dissolved or not. The old view leaves the stage but stays built until
// releaseScene, so coming back does not run create again.
void SceneManager::finishSwitch(const std::string& from, const std::string& to) {
    transitionRunning_ = false;
    events_.setTouchesBlocked(false);
    Scene* next = scene(to);
    if (next && next->view) next->view->alpha = 1;
    if (!from.empty() && from != to) {
        Scene* old = scene(from);
        if (old) {
            old->hide({ScenePhase::Did});
            if (old->view) old->view->removeFromParent();
        }
    }
    // Another switch may have begun during the dissolve; then this scene is no longer current and
    // gets no Did.
    if (next && current_ == to) next->show({ScenePhase::Did});
    tellSettled();
}

// Replays hide and show on the same scene. An existing view is reused without create, and it is
// inserted only if it has no parent.
void SceneManager::doRestart() {
    Scene* s = current_.empty() ? nullptr : scene(current_);
    if (!s) return;
    s->hide({ScenePhase::Will});
    s->hide({ScenePhase::Did});
    ensureView(*s);
    if (s->view && !s->view->parent()) stage_->insert(s->view);
    s->show({ScenePhase::Will});
    s->show({ScenePhase::Did});
}

void SceneManager::doOverlay(const Pending& p) {
    Scene* s = scene(p.name);
    // One overlay at a time: while another is open or still closing, the request is dropped.
    if (!s || !overlay_.empty()) return;
    overlay_ = p.name;
    overlayClosing_ = false;
    ensureView(*s, p.params);
    stage_->insert(s->view);
    if (p.modal) events_.setModalRoot(s->view);
    SceneEvent e;
    e.params = p.params;
    e.parent = current_;
    e.phase = ScenePhase::Will;
    s->show(e);
    if (s->view) tellShowing(*s->view);
    // Set before the closure below copies the event, so the delayed show carries Did as well.
    e.phase = ScenePhase::Did;
    if (p.effect == SceneEffect::None || p.durationMs <= 0) {
        s->show(e);
        return;
    }
    // Makes processPending hold back a close until the zoom has ended.
    overlayOpening_ = true;
    NodeRef view = s->view;
    zoomAboutCentre(view, 0);
    const std::string name = p.name;
    runTransition(
        p.durationMs, [view](float t) { zoomAboutCentre(view, t); },
        [this, name, e] {
            overlayOpening_ = false;
            // A switch may have closed the overlay during the zoom; overlay_ no longer matches
            // then, and no Did is sent.
            Scene* o = overlay_ == name ? scene(name) : nullptr;
            if (o) o->show(e);
        });
}

void SceneManager::doCloseOverlay(const Pending& p) {
    // A queued close can come too late, when a switch earlier in the queue has already closed the
    // overlay.
    if (overlay_.empty() || overlay_ != p.name) return;
    Scene* s = scene(overlay_);
    const std::string name = overlay_;
    SceneEvent e;
    e.parent = current_;
    if (s) {
        e.phase = ScenePhase::Will;
        s->hide(e);
    }
    // Run at once or at the end of the zoom. It captures the name and a copy of the event because
    // p does not live that long.
    auto finish = [this, name, e]() mutable {
        Scene* o = scene(name);
        if (o) {
            e.phase = ScenePhase::Did;
            o->hide(e);
        }
        if (overlay_ == name) overlay_.clear();
        overlayClosing_ = false;
        events_.setModalRoot(nullptr);
        // An overlay's view is destroyed with each close, so the next opening runs create with its
        // own params.
        if (o && o->view) {
            o->destroy(SceneEvent{});
            destroyTree(o->view);
            o->view.reset();
        }
        tellSettled();
    };
    if (p.effect == SceneEffect::None || p.durationMs <= 0 || !s || !s->view) {
        finish();
        return;
    }
    NodeRef view = s->view;
    runTransition(
        p.durationMs, [view](float t) { zoomAboutCentre(view, 1 - t); }, std::move(finish));
}

}  // namespace numbolo

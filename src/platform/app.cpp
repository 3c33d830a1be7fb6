// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app.h"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "platform/draw/canvas.h"
#include "platform/sound/sdl_audio_mixer.h"
#include "platform/sound/virtual_audio_mixer.h"
#include "platform/window/desktop_window.h"
#include "platform/window/first_window.h"
#include "platform/window/session_end.h"
#include "platform/window/window_renderer.h"

namespace numbolo {

// Starts SDL, opens a window unless headless, and turns OS events and clock time into logic steps
// and drawn frames until quit. run() repeats frame(): pollOsEvents() feeds touch(), key() and the
// pause flags, logicStep() moves the game on, and drawFrame() shows the stage. Game time is the
// count of logic steps, so a pause, which stops the steps, holds timers, tweens and tap timing
// together. Headless, the same steps run on a virtual clock and painting goes to a kept surface.
// The services refer to one another, so construction and teardown both depend on their order.
App::App(AppOptions options) : options_(std::move(options)) {
    if (options_.headless) {
        // SDL reads this hint when it starts video, so it is set ahead of any initialisation.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_EVENTS);
        clock_ = std::make_unique<VirtualClock>(options_.virtualFrameMs);
    } else {
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS);
        clock_ = std::make_unique<RealClock>();
        quitOnHangUp();
        onDisplayLost([this] { suspend(); });
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Init();

    folders.resource =
        options_.resources.empty() ? AppFolders::findResources() : options_.resources;
    folders.documents =
        options_.documents.empty() ? AppFolders::findDocuments() : options_.documents;
    {
        std::error_code ec;  // a folder named by NUMBOLO_DATA_DIR may not exist yet
        std::filesystem::create_directories(folders.documents, ec);
    }
    device = DeviceInfo::detect(options_.deviceLanguage);
    fonts_ = std::make_unique<FontLibrary>(folders.resource / "fonts");
    // The callback reaches fonts_ through this app, so the library is made first, and the
    // destructor withdraws the callback before freeing it.
    setTextMeasure([this](const TextStyle& s) { return fonts_->measure(s); });

    // These begin as the requested size. With a window and renderer they become the output size in
    // pixels, which can be larger on a high-density display, and metrics is built from the result.
    int w = options_.windowWidth, h = options_.windowHeight;
    if (!options_.headless) {
        fullscreen_ = options_.fullscreen;
        const FirstWindow first = chooseFirstWindowOn(0, w, h);
        window_ =
            SDL_CreateWindow("Numbolo", first.place.x, first.place.y, first.place.w, first.place.h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                 (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
        if (window_) {
            SDL_SetWindowMinimumSize(window_, first.minWidth, first.minHeight);
            setWindowIcon(window_, folders.pathOf("icons/numbolo.png"));
            services.setWindow(window_);
            sdlRenderer_ = createWindowRenderer(window_, options_.probedGlRenderer);
            if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
            SDL_RendererInfo info;
            if (sdlRenderer_ && SDL_GetRendererInfo(sdlRenderer_, &info) == 0) {
                vsync_ = info.flags & SDL_RENDERER_PRESENTVSYNC;
                // SDL's software renderer draws into the window surface, which keeps its
                // pixels: only the changed regions are drawn and shown.
                windowSurface_ = info.flags & SDL_RENDERER_SOFTWARE;
                SDL_Log("drawing with the %s renderer%s", info.name, vsync_ ? ", vsync" : "");
            }
            SDL_DisplayMode mode;
            // A failed query or a negative rate becomes 0, the value SDL itself uses for an
            // unspecified refresh rate.
            const int refresh =
                SDL_GetWindowDisplayMode(window_, &mode) == 0 ? std::max(mode.refresh_rate, 0) : 0;
            frameCapMs_ = frameCapMs(vsync_, !windowSurface_, refresh);
        }
        if (sdlRenderer_) {
            // Stays empty unless the renderer draws into the window surface. The canvas gets a
            // function rather than a pointer because SDL replaces the window surface after a
            // resize, which leaves an old pointer stale.
            std::function<SDL_Surface*()> surface;
            if (windowSurface_)
                surface = [window = window_] { return SDL_GetWindowSurface(window); };
            canvas_ = std::make_unique<Canvas>(sdlRenderer_, folders.resource, *fonts_, surface);
        }
    }
    metrics = ScreenMetrics::forWindow(w, h);
    {
        // Two opposite corners are enough to span the visible rectangle.
        Bounds visible;
        visible.add(metrics.leftX, metrics.topY);
        visible.add(metrics.rightX, metrics.bottomY);
        particles.setScreenBounds(visible);
    }

    if (options_.headless)
        audio = std::make_unique<VirtualAudioMixer>(folders.resource);
    else
        audio = std::make_unique<SdlAudioMixer>(folders.resource);

    physics = std::make_unique<PhysicsWorld>();
    // The scene manager is built on the stage, so the stage comes first; watchPictures()
    // dereferences scenes, so it comes last.
    stage = makeGroup();
    scenes = std::make_unique<SceneManager>(stage, tweens, events, [this] { return now(); });
    watchPictures();
}

// Takes things down in reverse of their dependence. The display-lost callback goes first because
// it captures this app, and the suspend hooks run while the services they may use still exist.
// Each canvas goes before its SDL renderer, and the off-screen renderer before the surface it
// draws into. The text measure is cleared before the fonts it reads.
App::~App() {
    if (!options_.headless) onDisplayLost(nullptr);
    suspend();
    scenes.reset();
    trajectories.cancelAll();
    particles.clearParticles();
    physics.reset();
    canvas_.reset();
    offscreen_.reset();
    if (offscreenRenderer_) SDL_DestroyRenderer(offscreenRenderer_);
    if (offscreenSurface_) SDL_FreeSurface(offscreenSurface_);
    audio.reset();
    setTextMeasure(nullptr);
    fonts_.reset();
    destroyTree(stage);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    services.setWindow(nullptr);
    if (window_) SDL_DestroyWindow(window_);
}

namespace {
// Runs the hooks that were there when the stage began. Each is copied before it runs: a hook
// that adds one may move the list's storage from under itself.
void runHooks(const std::vector<std::function<void()>>& hooks) {
    for (size_t i = 0, n = hooks.size(); i < n; ++i) {
        auto hook = hooks[i];
        hook();
    }
}
}  // namespace

// Runs the hooks without touching the pause flags. It can run repeatedly, for instance on focus
// loss, at the end of run() and again in the destructor, so a hook has to bear being called more
// than once.
void App::suspend() {
    runHooks(suspendHooks_);
}

// Remembers where and when a touch id began, so that its later events carry the starting point. A
// touch that ends near its start is delivered first as a touch, then as a tap. From (100, 100) to
// (106, 108) is 10 units, within kTapSlop, so it is a tap if at most 500 ms of game time passed.
// An id with no recorded start gives no tap.
void App::touch(TouchPhase phase, float x, float y, int id) {
    TouchEvent e;
    e.phase = phase;
    e.x = x, e.y = y, e.id = id;
    if (phase == TouchPhase::Began) touchStarts_[id] = {{x, y}, now()};
    auto start = touchStarts_.find(id);
    bool tap = false;
    if (start != touchStarts_.end()) {
        e.xStart = start->second.at.x, e.yStart = start->second.at.y;
        // A tap ends near where it began, within half a second.
        tap = phase == TouchPhase::Ended && distanceBetween(x, y, e.xStart, e.yStart) <= kTapSlop &&
              now() - start->second.ms <= kTapMs;
    }
    // The start is dropped before listeners run; the event already holds its own copy of the
    // position.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touchStarts_.erase(id);
    events.deliverTouch(stage, e);
    if (tap) events.deliverTap(stage, e);
}

void App::key(const std::string& keyName, const std::string& phase) {
    events.dispatchKey({keyName, phase});
}

// Empties the SDL queue, so the steps that follow in this frame see all input that has arrived.
void App::pollOsEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                services.quitApp();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                // The hooks run before the pause takes effect, while the audio and services are
                // still in their former state.
                suspend();
                appInBackground(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                appInBackground(false);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // Render targets or textures may have lost their contents, so frame() must repaint
                // even if no node changed.
                pictureLost_ = true;
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        suspend();
                        windowFocus(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        windowFocus(true);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        windowShown(false);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        windowShown(true);
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        pictureLost_ = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                // Movement counts only as a drag with the left button held; plain hovering is
                // dropped.
                if (ev.type == SDL_MOUSEMOTION && !(ev.motion.state & SDL_BUTTON_LMASK)) break;
                if (ev.type != SDL_MOUSEMOTION && ev.button.button != SDL_BUTTON_LEFT) break;
                // SDL also reports touches as made-up mouse events. The finger cases below handle
                // those touches, so letting these through would deliver them twice.
                if (ev.type != SDL_MOUSEMOTION && ev.button.which == SDL_TOUCH_MOUSEID) break;
                if (ev.type == SDL_MOUSEMOTION && ev.motion.which == SDL_TOUCH_MOUSEID) break;
                int px = ev.type == SDL_MOUSEMOTION ? ev.motion.x : ev.button.x;
                int py = ev.type == SDL_MOUSEMOTION ? ev.motion.y : ev.button.y;
                // Mouse positions are in window points; the renderer may have more pixels.
                int ww = 1, wh = 1, rw = 1, rh = 1;
                SDL_GetWindowSize(window_, &ww, &wh);
                SDL_GetRendererOutputSize(sdlRenderer_, &rw, &rh);
                const ScreenMetrics m = metrics.fittedTo(rw, rh);
                float cx, cy;
                // Scales window points to pixels before converting to content units: in a window
                // 1200 points wide with 2400 pixels of output, a mouse at x 300 is at pixel 600.
                m.toContent(float(px) * float(rw) / float(ww), float(py) * float(rh) / float(wh),
                            cx, cy);
                touch(ev.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began
                      : ev.type == SDL_MOUSEBUTTONUP ? TouchPhase::Ended
                                                     : TouchPhase::Moved,
                      cx, cy, 0);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                int rw = 1, rh = 1;
                SDL_GetRendererOutputSize(sdlRenderer_, &rw, &rh);
                const ScreenMetrics m = metrics.fittedTo(rw, rh);
                float cx, cy;
                // SDL gives finger positions as fractions of the window, so multiplying by the
                // output size yields pixels directly.
                m.toContent(ev.tfinger.x * float(rw), ev.tfinger.y * float(rh), cx, cy);
                // Gives ids from 1 to 65536, which keeps fingers apart from the mouse, whose id is
                // 0.
                const int id = 1 + int(ev.tfinger.fingerId & 0xffff);
                touch(ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                      : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                : TouchPhase::Moved,
                      cx, cy, id);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const auto sym = ev.key.keysym.sym;
                const std::string phase = ev.type == SDL_KEYDOWN ? "down" : "up";
                if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
                    // Auto-repeat is filtered out, so holding the key gives one "down".
                    if (!ev.key.repeat) key("back", phase);
                } else if (sym == SDLK_F11 && ev.type == SDL_KEYDOWN && window_) {
                    fullscreen_ = !fullscreen_;
                    SDL_SetWindowFullscreen(window_,
                                            fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                }
                break;
            }
            default:
                break;
        }
    }
}

void App::advanceSprites(double dtMs) {
    // Kept from frame to frame: the walk runs every step over the whole stage.
    std::vector<Node*>& stack = spriteWalk_;
    stack.assign(1, stage.get());
    // Loop listeners are copied here and called after the walk. They may change the tree or the
    // listener list, which would upset the raw node pointers and the iteration.
    std::vector<std::function<void()>> loops;
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        for (auto& c : n->children()) stack.push_back(c.get());
        SpriteState* s = n->sprite.get();
        if (!s || !s->playing || s->sequence < 0 || s->sequence >= int(s->sequences.size()))
            continue;
        const SpriteSequence& seq = s->sequences[size_t(s->sequence)];
        if (seq.frames.empty()) continue;
        // The floor of 1 ms keeps the loop below finite when timeMs is 0. With 400 ms over 10
        // frames this is 40 ms: after three steps of about 16.7 ms, 50 ms have gathered, so the
        // sprite moves on one frame and carries 10 ms over.
        const double perFrame = std::max(1.0, double(seq.timeMs) / double(seq.frames.size()));
        s->elapsedMs += dtMs;
        while (s->elapsedMs >= perFrame && s->playing) {
            s->elapsedMs -= perFrame;
            if (++s->frameIndex >= int(seq.frames.size())) {
                s->loopsDone++;
                for (auto& [id, fn] : s->loopListeners) loops.push_back(fn);
                // A loopCount of 0 or less repeats without end. Otherwise the last loop leaves the
                // sprite stopped on its final frame instead of returning to the first.
                if (seq.loopCount > 0 && s->loopsDone >= seq.loopCount) {
                    s->frameIndex = int(seq.frames.size()) - 1;
                    s->playing = false;
                } else {
                    s->frameIndex = 0;
                }
            }
        }
        n->frame = seq.frames[size_t(s->frameIndex)];
    }
    for (auto& fn : loops) fn();
}

void App::frame() {
    // Read before events and logic, so that the wait at the end counts their time as part of the
    // frame.
    const double clockMs = clock_->nowMs();
    if (!options_.headless) pollOsEvents();
    if (!paused())
        for (int n = fixedStep_.take(clockMs); n > 0; --n) logicStep();
    // A frozen picture stays on screen; it is drawn again only when the window lost it.
    const bool draws = !options_.headless || options_.drawEveryFrame;
    // While paused, a repaint needs a lost picture and a window that is still shown and not in the
    // background, such as one that lost focus and was then uncovered.
    if (draws && (!paused() || (shown_ && !background_ && pictureLost_))) {
        if (pictureLost_) {
            if (canvas_) canvas_->invalidate();
            pictureLost_ = false;
        }
        if (drawFrame()) ++framesDrawn_;
    }
    ++frames_;
    clock_->frameDone();
    if (!options_.headless) waitForFrameSlot(clockMs);
}

// now() holds still for the whole step because steps_ grows only at the end, so all services see
// one time. The first step has t = 0 and dt = 0; later ones have a dt of one step.
void App::logicStep() {
    const double t = now();
    const double dt = t - lastStepMs_;
    lastStepMs_ = t;
    audio->update(t);
    // The list is taken out before running, so a callback that posts again is served in the next
    // step rather than extending this one. clear() is needed because a moved-from vector has no
    // guaranteed contents.
    auto posted = std::move(posted_);
    posted_.clear();
    for (auto& fn : posted) fn();
    scenes->processPending();
    timers.update(t);
    runHooks(timerHooks_);
    tweens.update(t);
    physics->step();
    events.dispatchFrame(t);
    trajectories.update(dt);
    advanceSprites(dt);
    ++steps_;
}

// Keeps the loop from drawing faster than the cap. While paused, sleeps until the OS has
// something to say.
void App::waitForFrameSlot(double frameStartMs) {
    if (paused()) {
        // With a null event SDL leaves what arrived in the queue for the next pollOsEvents(). The
        // 100 ms limit lets the loop come round even when nothing arrives.
        SDL_WaitEventTimeout(nullptr, 100);
        return;
    }
    // With a cap of 16.7 ms and 5 ms already used, 11.7 ms are left and the delay is 11 ms.
    // Remainders under 1 ms are not slept.
    const double left = frameStartMs + frameCapMs_ - clock_->nowMs();
    if (left >= 1) SDL_Delay(Uint32(left));
}

void App::windowFocus(bool focused) {
    // The old state must be read before the flag changes, or pausedChanged() could not see the
    // difference.
    const bool was = paused();
    focused_ = focused;
    pausedChanged(was);
}

void App::windowShown(bool shown) {
    const bool was = paused();
    shown_ = shown;
    pausedChanged(was);
}

void App::appInBackground(bool background) {
    const bool was = paused();
    background_ = background;
    pausedChanged(was);
}

// Acts only when the combined state flips. If a window is minimised and then loses focus, the
// second event changes nothing, and play resumes only once both reasons are gone.
void App::pausedChanged(bool wasPaused) {
    if (wasPaused == paused()) return;
    audio->pauseAll(paused());
    services.setPaused(paused());
    // Time spent paused is not played back.
    if (!paused()) fixedStep_.skipTo(clock_->nowMs());
}

// Dropping the texture is not enough: a rewritten file changes no node, so without invalidate()
// the next paint could find nothing to redraw.
void App::imageFileChanged(const std::filesystem::path& file) {
    for (Canvas* canvas : {canvas_.get(), offscreen_.get()}) {
        if (!canvas) continue;
        canvas->renderer().forgetTexture(file);
        canvas->invalidate();
    }
}

bool App::drawFrame() {
    if (options_.headless) return paintOffscreen();
    if (!canvas_) return false;
    int rw = 1, rh = 1;
    // Asked anew for each draw, so a resized window is fitted at once although metrics keeps its
    // first size.
    SDL_GetRendererOutputSize(sdlRenderer_, &rw, &rh);
    const std::vector<SDL_Rect> regions =
        canvas_->paint(*stage, metrics.fittedTo(rw, rh), clearColor);
    if (regions.empty()) return false;
    if (windowSurface_) {
        // SDL may batch draw commands; the flush puts their pixels into the window surface before
        // it is shown.
        SDL_RenderFlush(sdlRenderer_);
        SDL_UpdateWindowSurfaceRects(window_, regions.data(), int(regions.size()));
    } else {
        canvas_->show();
        SDL_RenderPresent(sdlRenderer_);
    }
    return true;
}

int App::run() {
    while (!quitting()) frame();
    // Gives the hooks their last run at quit while the app is still whole.
    suspend();
    return 0;
}

// Builds surface, renderer and canvas on first use, each needing the one before. After a failure,
// the next call keeps what exists and resumes at the missing piece.
bool App::offscreenReady() {
    if (offscreen_) return true;
    if (!offscreenSurface_)
        // The layout of a window's surface, so that it is drawn as a window is.
        offscreenSurface_ = SDL_CreateRGBSurfaceWithFormat(
            0, metrics.windowWidth, metrics.windowHeight, 32, SDL_PIXELFORMAT_RGB888);
    if (!offscreenSurface_) return false;
    if (!offscreenRenderer_) offscreenRenderer_ = SDL_CreateSoftwareRenderer(offscreenSurface_);
    if (!offscreenRenderer_) return false;
    offscreen_ = std::make_unique<Canvas>(offscreenRenderer_, folders.resource, *fonts_,
                                          [surface = offscreenSurface_] { return surface; });
    return true;
}

bool App::paintOffscreen() {
    if (!offscreenReady() || offscreen_->paint(*stage, metrics, clearColor).empty()) return false;
    SDL_RenderPresent(offscreenRenderer_);
    return true;
}

SDL_Surface* App::renderToSurface() {
    if (!offscreenReady()) return nullptr;
    // The result is ignored on purpose: false also means that nothing changed, and the surface
    // then still holds the current picture.
    paintOffscreen();
    // The conversion makes a separate surface, so the caller can free it without harming the kept
    // one; it is null if SDL fails.
    return SDL_ConvertSurfaceFormat(offscreenSurface_, SDL_PIXELFORMAT_RGBA32, 0);
}

bool App::saveShot(const std::filesystem::path& file) {
    SDL_Surface* s = renderToSurface();
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace numbolo

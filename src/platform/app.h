// SPDX-License-Identifier: GPL-3.0-or-later
// The app: owns the platform services and runs the frame loop. A frame takes the OS events, then
// runs the logic steps that fell due on the clock (fixed 1/60 s steps, see FixedStep), each in a
// fixed order: posted callbacks -> due timers -> tweens -> physics step -> frame-tick listeners
// (paths, game loops, sprites, particles); then it draws, if the picture changed, only where it
// changed, and sleeps until the next step is due. While the window has lost the focus, is
// minimised or the app is in the background, play is frozen and nothing is drawn.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/draw/fonts.h"
#include "platform/draw/picture_keeper.h"
#include "platform/draw/screen_metrics.h"
#include "platform/fixed_step.h"
#include "platform/physics/physics.h"
#include "platform/random.h"
#include "platform/sound/audio.h"
#include "platform/stage/display.h"
#include "platform/stage/events.h"
#include "platform/stage/particles.h"
#include "platform/stage/scene_manager.h"
#include "platform/stage/timer.h"
#include "platform/stage/trajectory.h"
#include "platform/stage/tween.h"
#include "platform/storage/folders.h"

namespace numbolo {

class Canvas;

struct AppOptions {
    bool headless = false;                      // no window, virtual clock, virtual mixer
    double virtualFrameMs = FixedStep::stepMs;  // headless: the clock's advance per frame
    int windowWidth = 1200, windowHeight = 800;
    bool fullscreen = false;          // the window starts full screen
    std::string deviceLanguage;       // "" asks the desktop
    std::filesystem::path resources;  // "" finds them
    std::filesystem::path documents;  // "" finds them
    bool drawEveryFrame = false;      // headless: draw each frame off screen, as a window does
    // GL_RENDERER as asked before the window was made (see gl_probe.h); unset: asked of the
    // window's own renderer.
    std::function<std::optional<std::string>()> probedGlRenderer;
};

class App {
  public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The game's time: logic steps run so far times 1/60 s; it stands still while paused.
    double now() const { return double(steps_) * FixedStep::stepMs; }

    // Services.
    NodePtr stage;  // the root of everything drawn
    Tweener tweens;
    TimerService timers;
    AppEvents events;
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<PictureKeeper> pictures;  // what the renderers hold of the screens' pictures
    std::unique_ptr<AudioMixer> audio;
    std::unique_ptr<PhysicsWorld> physics;  // stepped once per logic step while started
    TrajectoryMover trajectories;
    ParticleKit particles;  // advanced by the screens that burst sparks
    RandomSource random;
    DeviceInfo device;
    DeviceServices services;
    AppFolders folders;
    ScreenMetrics metrics;  // of the first window size, for the whole run
    Color clearColor{0, 0, 0, 1};

    // Shorthands that read like the game's own calls.
    TweenId animateTo(const NodePtr& node, TweenParams params) {
        return tweens.animateTo(node, std::move(params), now());
    }
    TimerId startTimer(int ms, std::function<void()> fn) {
        return timers.start(now(), ms, std::move(fn));
    }
    void stopTimer(TimerId id) { timers.stop(id); }
    void post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

    // Hooks for services the game layer owns (the data store): run at the timer stage, and
    // at quit or when the app goes to the background. A hook added while hooks run runs from
    // the next time on.
    void addTimerStageHook(std::function<void()> fn) { timerHooks_.push_back(std::move(fn)); }
    void addSuspendHook(std::function<void()> fn) { suspendHooks_.push_back(std::move(fn)); }

    static constexpr float kTapSlop = 12;  // content units
    static constexpr double kTapMs = 500;

    // Input as the OS would deliver it, in content units (the harness calls these).
    void touch(TouchPhase phase, float x, float y, int id = 0);
    void key(const std::string& keyName, const std::string& phase);

    void frame();  // one frame of the loop
    // Draws and presents the picture where it changed since the last one drawn (headless: into
    // the kept off-screen frame); false when nothing changed and nothing was drawn.
    bool drawFrame();
    int run();  // the real loop until quit
    bool quitting() const { return services.quitRequested(); }
    void suspend();  // the app goes to the background or ends

    // What the OS says of the window (the harness calls these too).
    void windowFocus(bool focused);
    void windowShown(bool shown);  // false: minimised or hidden
    void appInBackground(bool background);
    bool paused() const { return !focused_ || !shown_ || background_; }

    // The frame as a person would see it (renders off screen when headless).
    SDL_Surface* renderToSurface();  // caller frees
    bool saveShot(const std::filesystem::path& file);
    FontLibrary& fonts() { return *fonts_; }
    SDL_Window* window() const { return window_; }  // null when headless
    // A picture file was written: every renderer forgets what it decoded from it.
    void imageFileChanged(const std::filesystem::path& file);
    // The picture files the drawing renderer holds (the window's; headless, the off-screen one).
    std::vector<std::string> heldPictures() const;
    long long frameCount() const { return frames_; }
    long long framesDrawn() const { return framesDrawn_; }

  private:
    void pollOsEvents();
    void advanceSprites(double dtMs);
    void logicStep();
    bool offscreenReady();  // the headless frame's surface and its canvas
    bool paintOffscreen();  // false when the picture did not change
    void pausedChanged(bool wasPaused);
    void waitForFrameSlot(double frameStartMs);
    void watchPictures();  // has every renderer of the app follow the screens' pictures

    AppOptions options_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<FontLibrary> fonts_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Canvas> canvas_;
    bool windowSurface_ = false;  // software: drawn into the window surface, shown by regions
    SDL_Surface* offscreenSurface_ = nullptr;  // the headless frame, kept between shots
    SDL_Renderer* offscreenRenderer_ = nullptr;
    std::unique_ptr<Canvas> offscreen_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> timerHooks_, suspendHooks_;
    struct TouchStart {
        Point at;
        double ms = 0;
    };
    std::map<int, TouchStart> touchStarts_;
    FixedStep fixedStep_;
    long long steps_ = 0;
    double lastStepMs_ = 0;
    long long frames_ = 0, framesDrawn_ = 0;
    bool vsync_ = false;                     // the renderer says presenting waits for the display
    std::vector<Node*> spriteWalk_;          // advanceSprites' stack
    double frameCapMs_ = FixedStep::stepMs;  // the least time from one frame to the next
    bool pictureLost_ = false;               // the window lost its picture (exposed, resized)
    bool focused_ = true, shown_ = true, background_ = false;
    bool fullscreen_ = false;
};

}  // namespace numbolo

// SPDX-License-Identifier: GPL-3.0-or-later
// What the app knows of the device, and what it may ask of it.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct SDL_Window;

namespace numbolo {

struct DeviceInfo {
    std::string osName = "Linux";
    std::string runEnvironment = "device";
    std::string language;  // two-letter code of the user interface language, "" when unknown

    // From the environment (see languageFromEnvironment), else from the preferred locales of
    // the desktop (SDL), unless `override` is given.
    static DeviceInfo detect(const std::string& languageOverride = {});
};

// The user-interface language as gettext takes it: the locale is the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty. Unless that locale is "C" or "POSIX", the
// first entry of the list LANGUAGE ("fr:de:en") that is one of `offered` wins, else its first
// entry; without LANGUAGE, the locale's language. The C locale speaks "en". The result is the
// lower-case language part ("de" of "de_DE.UTF-8@euro"); "" when nothing names one.
std::string languageFromEnvironment(const std::function<const char*(const char*)>& getenv,
                                    const std::vector<std::string>& offered);

class DeviceServices {
  public:
    void hideStatusBar() {}  // a desktop window has none
    // Keeps the screen from dimming and locking, but only while the game is played: the screen
    // saver may run while it is paused (see setPaused).
    void keepAwake(bool on);
    void setPaused(bool paused);
    void setWindow(SDL_Window* window) { window_ = window; }  // the game's window, or null
    bool holdsScreenAwake() const { return awake_ && !paused_; }
    void vibrateDevice() { ++vibrations_; }  // desktops cannot vibrate; counted for tests
    void quitApp() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    int vibrations() const { return vibrations_; }

  private:
    void applyScreenSaver() const;
    bool awake_ = false, paused_ = false;
    SDL_Window* window_ = nullptr;
    bool quitRequested_ = false;
    int vibrations_ = 0;
};

}  // namespace numbolo

// What the app knows of the device, and what it may ask of it.
#pragma once

#include <functional>
#include <string>

namespace numbolo {

struct DeviceInfo {
    std::string osName = "Linux";
    std::string runEnvironment = "device";
    std::string language;  // two-letter code of the user interface language, "" when unknown

    // From the environment (see languageFromEnvironment), else from the preferred locales of
    // the desktop (SDL), unless `override` is given.
    static DeviceInfo detect(const std::string& languageOverride = {});
};

// The user-interface language as the C library would take it: LC_ALL, then LC_MESSAGES, then
// LANG, each skipped when unset, empty, "C" or "POSIX", then the first entry of LANGUAGE. The
// lower-case language part ("de" of "de_DE.UTF-8@euro"); "" when none of them names one.
std::string languageFromEnvironment(const std::function<const char*(const char*)>& getenv);

class DeviceServices {
  public:
    void hideStatusBar() {}  // a desktop window has none
    void keepAwake(bool on);
    void vibrateDevice() { ++vibrations_; }  // desktops cannot vibrate; counted for tests
    void quitApp() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    int vibrations() const { return vibrations_; }

  private:
    bool quitRequested_ = false;
    int vibrations_ = 0;
};

}  // namespace numbolo

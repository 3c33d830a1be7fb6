// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "platform/window/x11_screen_saver.h"

namespace numbolo {

namespace {
// "de_DE.UTF-8@euro" -> "de"; "" for anything without letters in front.
std::string languagePart(std::string_view locale) {
    // Without a separator find_first_of gives npos and the whole text is kept: "de" stays "de".
    std::string value(locale.substr(0, locale.find_first_of("_.@:")));
    // The cast matters: isalpha is undefined for a negative char, which a byte of a UTF-8 name can
    // be.
    for (char c : value)
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    for (auto& c : value) c = char(std::tolower(static_cast<unsigned char>(c)));
    return value;
}

// Compares the whole name, so "C.UTF-8" does not match here and LANGUAGE is still read for it.
bool isCLocale(std::string_view locale) {
    return locale == "C" || locale == "POSIX";
}
}  // namespace

std::string languageFromEnvironment(const std::function<const char*(const char*)>& getenv,
                                    const std::vector<std::string>& offered) {
    std::string_view locale;
    // A variable set to "" is passed over like an unset one.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = getenv(name); value && *value) {
            locale = value;
            break;
        }
    // An empty locale is not the C locale, so LANGUAGE counts even when none of the three
    // variables is set.
    if (!isCLocale(locale))
        if (const char* list = getenv("LANGUAGE"); list && *list) {
            std::string first;
            std::string_view rest = list;
            // With "fr:en" and de and en offered, "fr" is only remembered in first, then "en" is
            // returned; with "fr:it" the loop ends and "fr" is the answer.
            while (!rest.empty()) {
                const size_t colon = rest.find(':');
                const std::string lang = languagePart(rest.substr(0, colon));
                rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
                // Skips empty entries, as in "::de", and those with other characters than letters.
                if (lang.empty()) continue;
                if (std::find(offered.begin(), offered.end(), lang) != offered.end()) return lang;
                if (first.empty()) first = lang;
            }
            if (!first.empty()) return first;
        }
    // Empty lets detect() go on to ask SDL.
    if (locale.empty()) return {};
    // "C.UTF-8" is the C locale too, though gettext reads LANGUAGE in it.
    if (isCLocale(locale) || languagePart(locale) == "c") return "en";
    return languagePart(locale);
}

DeviceInfo DeviceInfo::detect(const std::string& languageOverride) {
    DeviceInfo info;
    // The override is taken as it stands, neither shortened nor lower-cased.
    if (!languageOverride.empty()) {
        info.language = languageOverride;
        return info;
    }
    info.language = languageFromEnvironment([](const char* name) { return std::getenv(name); },
                                            {"de", "en"});  // the languages of the game
    if (!info.language.empty()) return info;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The list ends with an entry whose language is null, so an empty list is caught here; the
        // text is copied before the list is freed.
        if (locales[0].language) info.language = locales[0].language;
        SDL_free(locales);
    }
    for (auto& c : info.language) c = char(std::tolower(static_cast<unsigned char>(c)));
    return info;
}

void DeviceServices::keepAwake(bool on) {
    awake_ = on;
    applyScreenSaver();
}

void DeviceServices::setPaused(bool paused) {
    paused_ = paused;
    applyScreenSaver();
}

void DeviceServices::applyScreenSaver() const {
    // Until SDL's video part runs, only the flags are kept; the next keepAwake or setPaused call
    // after that applies them.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (holdsScreenAwake()) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
        releaseX11ScreenSaver(window_);
    }
}

}  // namespace numbolo

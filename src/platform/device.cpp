#include "platform/device.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace numbolo {

namespace {
// "de_DE.UTF-8@euro" -> "de"; "" for the C locale and anything without letters in front.
std::string languagePart(const char* locale) {
    if (!locale) return {};
    std::string value = locale;
    value = value.substr(0, value.find_first_of("_.@:"));
    if (value == "C" || value == "POSIX") return {};
    for (char c : value)
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    for (auto& c : value) c = char(std::tolower(static_cast<unsigned char>(c)));
    return value;
}
}  // namespace

std::string languageFromEnvironment(const std::function<const char*(const char*)>& getenv) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (std::string lang = languagePart(getenv(name)); !lang.empty()) return lang;
    return languagePart(getenv("LANGUAGE"));  // its first entry
}

DeviceInfo DeviceInfo::detect(const std::string& languageOverride) {
    DeviceInfo info;
    if (!languageOverride.empty()) {
        info.language = languageOverride;
        return info;
    }
    info.language = languageFromEnvironment([](const char* name) { return std::getenv(name); });
    if (!info.language.empty()) return info;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) info.language = locales[0].language;
        SDL_free(locales);
    }
    for (auto& c : info.language) c = char(std::tolower(static_cast<unsigned char>(c)));
    return info;
}

void DeviceServices::keepAwake(bool on) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

}  // namespace numbolo

#include "platform/device.h"

#include <SDL.h>

#include <cctype>

namespace numbolo {

DeviceInfo DeviceInfo::detect(const std::string& languageOverride) {
    DeviceInfo info;
    if (!languageOverride.empty()) {
        info.language = languageOverride;
        return info;
    }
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

// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts by game name. Both game fonts draw with Comic Neue Bold.
#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/stage/display.h"

namespace numbolo {

class FontLibrary {
  public:
    explicit FontLibrary(std::filesystem::path fontFolder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    TTF_Font* font(const std::string& name, int pixelSize);  // nullptr when none loads
    // Size in content units of a text at its font size (one unit = one pixel at scale 1).
    Point measure(const TextStyle& style);

  private:
    std::filesystem::path fileFor(const std::string& name) const;
    std::filesystem::path folder_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    bool ttfReady_ = false;
};

}  // namespace numbolo

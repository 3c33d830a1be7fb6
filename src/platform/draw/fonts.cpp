// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/fonts.h"

#include <algorithm>
#include <sstream>

#include "platform/storage/regular_file.h"

namespace numbolo {

// Opens the shipped face at the sizes asked for and keeps the handles by name and pixel size.
// font() hands out pointers that stay owned here and end with the destructor; measure() uses the
// same handles, or an estimate when none loads.
FontLibrary::FontLibrary(std::filesystem::path fontFolder) : folder_(std::move(fontFolder)) {
    ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
}

FontLibrary::~FontLibrary() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

std::filesystem::path FontLibrary::fileFor(const std::string&) const {
    // "Comic Neue DE Bold", "Comic Neue EN Bold" and the system font all map to the one
    // shipped face.
    return folder_ / "ComicNeue-Bold.otf";
}

TTF_Font* FontLibrary::font(const std::string& name, int pixelSize) {
    if (!ttfReady_) return nullptr;
    // Clamped before the key is made, so sizes 1200 and 1000 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_pair(name, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    SDL_RWops* rw = openResourceStream(fileFor(name));
    // The 1 makes SDL_ttf close the stream, also when opening fails.
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    // A failure is stored as null too, so it is not tried again.
    fonts_[key] = f;
    return f;
}

Point FontLibrary::measure(const TextStyle& style) {
    TTF_Font* f = font(style.fontName, int(std::lround(style.fontSize)));
    if (!f) return {0.5f * style.fontSize * float(style.text.size()), 1.2f * style.fontSize};
    std::istringstream lines(style.text);
    std::string line;
    int w = 0, count = 0;
    while (std::getline(lines, line)) {
        int lw = 0, lh = 0;
        if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &lw, &lh);
        w = std::max(w, lw);
        ++count;
    }
    // An empty text yields no line but is still one line high.
    count = std::max(count, 1);
    return {float(w), float(TTF_FontLineSkip(f) * count)};
}

}  // namespace numbolo

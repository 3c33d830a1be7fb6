// SPDX-License-Identifier: GPL-3.0-or-later
// sheetpack: packs rendered frame pictures into one sprite sheet and its "@2x" twin.
//
//   sheetpack --out IMAGE.png --json DESC.json (--size W H | --layout LAYOUT.json) FRAME.png...
//
// Every FRAME.png has a twin FRAME@2x.png at twice its size. Frame k of the sheet is the k-th
// FRAME argument. With --layout the rectangles (and trim data) come from the layout file, whose
// frames are listed in the same order; with --size the frames are shelf-packed into W x H with
// 2 px of padding, tallest first, in a way that depends only on the frame sizes and their order.
// The description DESC.json lists the frames with 1x coordinates; the @2x sheet holds every frame
// at exactly twice those coordinates.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

// In 1x pixels. shelfPack() keeps it between frames and along the sheet's edges; positions from a
// layout are taken as they are.
constexpr int kPadding = 2;

// Frees the surfaces on each way out of run(), early failures and exceptions included, and so
// before main() calls IMG_Quit().
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Position and size in 1x pixels. The source values come from a layout alone; an empty one means
// that the layout gave none, which is not the same as 0.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    std::optional<int> sourceX, sourceY, sourceWidth, sourceHeight;
};

struct Frame {
    std::string file;
    Surface base;
    Surface twice;
    Rect rect;
};

// Returns the exit code, so a caller can report and leave in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "sheetpack: %s\n", message.c_str());
    return 1;
}

std::string twinName(const std::string& file) {
    const auto dot = file.rfind('.');
    return dot == std::string::npos ? file + "@2x" : file.substr(0, dot) + "@2x" + file.substr(dot);
}

// Brings each picture to the pixel format of the sheets. Null means that the file could not be
// read or converted.
Surface loadRgba(const std::string& file) {
    Surface loaded(IMG_Load(file.c_str()));
    if (!loaded) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

Surface blankSheet(int width, int height) {
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    // Starts fully transparent, so padding and unused space have alpha 0.
    if (sheet) SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 0, 0, 0, 0));
    return sheet;
}

// Shelf packing, tallest frames first (ties by width, then by frame number); each frame goes on
// the first shelf that still has room for it, otherwise it opens a new shelf below.
bool shelfPack(std::vector<Frame>& frames, int sheetWidth, int sheetHeight) {
    // Sorts indices and leaves the frames where they are, because a frame's place in the vector is
    // its number in the description.
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Rect& ra = frames[a].rect;
        const Rect& rb = frames[b].rect;
        if (ra.height != rb.height) return ra.height > rb.height;
        return ra.width > rb.width;
    });
    // usedX is the next free x, with the padding after the last frame already counted. The height
    // is that of the shelf's first frame, which is its tallest because of the sorting.
    struct Shelf {
        int y, height, usedX;
    };
    std::vector<Shelf> shelves;
    int nextY = kPadding;
    for (size_t index : order) {
        Rect& rect = frames[index].rect;
        // Opening a shelf checks the height alone, so the width is checked here. In a sheet 64
        // wide, a frame may be at most 60.
        if (rect.width + 2 * kPadding > sheetWidth) return false;
        Shelf* chosen = nullptr;
        for (Shelf& shelf : shelves) {
            // With a sheet 64 wide and frames 20 wide, usedX goes 2, 24, 46. The third frame would
            // need 46 + 20 + 2 = 68, so it opens a new shelf.
            if (rect.height <= shelf.height && shelf.usedX + rect.width + kPadding <= sheetWidth) {
                chosen = &shelf;
                break;
            }
        }
        if (!chosen) {
            if (nextY + rect.height + kPadding > sheetHeight) return false;
            shelves.push_back({nextY, rect.height, kPadding});
            // A first shelf 30 high starts at y = 2, and the next one at 2 + 30 + 2 = 34.
            nextY += rect.height + kPadding;
            // Taken after push_back(), which may move the shelves in memory. The pointer is not
            // kept beyond this frame for the same reason.
            chosen = &shelves.back();
        }
        rect.x = chosen->usedX;
        rect.y = chosen->y;
        chosen->usedX += rect.width + kPadding;
    }
    return true;
}

std::optional<int> optionalInt(const nlohmann::json& object, const char* key) {
    // contains() has to come first, as a const JSON object must not be indexed with a missing key.
    // Strings, fractions and null count as absent.
    if (!object.contains(key) || !object[key].is_number_integer()) return std::nullopt;
    return object[key].get<int>();
}

bool blitAt(SDL_Surface* source, SDL_Surface* sheet, int x, int y) {
    // Copies colour and alpha as they are. Blending would mix half-transparent pixels with the
    // empty sheet.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    // A local copy, since SDL writes the clipped rectangle back into it.
    SDL_Rect target{x, y, source->w, source->h};
    return SDL_BlitSurface(source, nullptr, sheet, &target) == 0;
}

nlohmann::json describe(const std::vector<Frame>& frames, int width, int height) {
    nlohmann::json list = nlohmann::json::array();
    for (const Frame& frame : frames) {
        const Rect& r = frame.rect;
        nlohmann::json entry = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
        // sourceX decides for the whole group. With it set, a missing sourceY becomes 0 and
        // missing sizes become the frame's own.
        if (r.sourceX) {
            entry["sourceX"] = *r.sourceX;
            entry["sourceY"] = r.sourceY.value_or(0);
            entry["sourceWidth"] = r.sourceWidth.value_or(r.width);
            entry["sourceHeight"] = r.sourceHeight.value_or(r.height);
        }
        list.push_back(entry);
    }
    return {{"frames", list}, {"sheetContentWidth", width}, {"sheetContentHeight", height}};
}

int run(int argc, char** argv) {
    std::string outImage, outJson, layoutFile;
    int width = 0, height = 0;
    std::vector<Frame> frames;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            outImage = argv[++i];
        } else if (arg == "--json" && i + 1 < argc) {
            outJson = argv[++i];
        } else if (arg == "--layout" && i + 1 < argc) {
            layoutFile = argv[++i];
        } else if (arg == "--size" && i + 2 < argc) {
            // atoi() gives 0 for text that is no number, and the check below refuses 0 when there
            // is no layout.
            width = std::atoi(argv[++i]);
            height = std::atoi(argv[++i]);
        } else {
            frames.push_back({arg, nullptr, nullptr, {}});
        }
    }
    if (outImage.empty() || outJson.empty() || (layoutFile.empty() && (width <= 0 || height <= 0)))
        return fail(
            "usage: sheetpack --out IMAGE.png --json DESC.json "
            "(--size W H | --layout LAYOUT.json) FRAME.png...");

    // Loads all pictures before placing any, because the packing and the layout check both need
    // their sizes.
    for (Frame& frame : frames) {
        frame.base = loadRgba(frame.file);
        frame.twice = loadRgba(twinName(frame.file));
        if (!frame.base || !frame.twice) return fail("cannot read " + frame.file + " or its @2x");
        // The @2x sheet relies on this exact ratio: a frame at x = 10 and 5 wide covers 10 to 15,
        // its twin 20 to 30.
        if (frame.twice->w != 2 * frame.base->w || frame.twice->h != 2 * frame.base->h)
            return fail(twinName(frame.file) + " is not twice the size of " + frame.file);
        frame.rect.width = frame.base->w;
        frame.rect.height = frame.base->h;
    }

    if (!layoutFile.empty()) {
        std::ifstream in(layoutFile);
        // With false, a parse error gives a discarded value instead of an exception, and the next
        // line turns that into a message.
        const auto layout = nlohmann::json::parse(in, nullptr, false);
        if (layout.is_discarded() || !layout.contains("frames") || !layout["frames"].is_array())
            return fail("cannot read the layout " + layoutFile);
        // Replaces any size from the command line. A missing value reads as 0, while one of the
        // wrong type throws and is reported by main().
        width = layout.value("sheetContentWidth", 0);
        height = layout.value("sheetContentHeight", 0);
        const auto& list = layout["frames"];
        // Frames and entries are matched by position alone. The equal count here and the equal
        // sizes below are what catches a wrong list.
        if (list.size() != frames.size())
            return fail("the layout lists " + std::to_string(list.size()) + " frames, given " +
                        std::to_string(frames.size()));
        for (size_t k = 0; k < frames.size(); ++k) {
            Rect& rect = frames[k].rect;
            const auto& entry = list[k];
            if (entry.value("width", 0) != rect.width || entry.value("height", 0) != rect.height)
                return fail(frames[k].file + " does not have the size its layout gives");
            rect.x = entry.value("x", 0);
            rect.y = entry.value("y", 0);
            rect.sourceX = optionalInt(entry, "sourceX");
            rect.sourceY = optionalInt(entry, "sourceY");
            rect.sourceWidth = optionalInt(entry, "sourceWidth");
            rect.sourceHeight = optionalInt(entry, "sourceHeight");
        }
    } else if (!shelfPack(frames, width, height)) {
        return fail("the frames do not fit into " + std::to_string(width) + " x " +
                    std::to_string(height) + " for " + outImage);
    }

    Surface sheet = blankSheet(width, height);
    Surface sheetTwice = blankSheet(2 * width, 2 * height);
    if (!sheet || !sheetTwice) return fail("cannot make the sheet surfaces");
    for (Frame& frame : frames) {
        const Rect& r = frame.rect;
        // Matters for layouts, whose positions have not been checked so far. SDL would clip such a
        // frame without an error.
        if (r.x < 0 || r.y < 0 || r.x + r.width > width || r.y + r.height > height)
            return fail(frame.file + " lies outside the sheet");
        if (!blitAt(frame.base.get(), sheet.get(), r.x, r.y) ||
            !blitAt(frame.twice.get(), sheetTwice.get(), 2 * r.x, 2 * r.y))
            return fail("cannot copy " + frame.file);
    }
    // Nothing is written until all frames have been copied, so a failure before this leaves
    // earlier output files as they were.
    if (IMG_SavePNG(sheet.get(), outImage.c_str()) != 0 ||
        IMG_SavePNG(sheetTwice.get(), twinName(outImage).c_str()) != 0)
        return fail("cannot write " + outImage);
    std::ofstream out(outJson);
    out << describe(frames, width, height).dump(1) << '\n';
    // Checked after writing, so this also covers a file that could not be opened.
    if (!out) return fail("cannot write " + outJson);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int result = 1;
    // The JSON library throws on values of an unexpected type. Caught here, they end as a message
    // and exit code 1.
    try {
        result = run(argc, argv);
    } catch (const std::exception& error) {
        result = fail(error.what());
    }
    IMG_Quit();
    return result;
}

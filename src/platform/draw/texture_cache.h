// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures a renderer has uploaded, by file. A screen's pictures are decoded on worker
// threads as soon as its view is built and uploaded before its first frame is drawn; what no
// screen still alive shows is given back when a screen change has settled, except the pictures
// kept for good (the shared sheet).
#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/draw/image_header.h"
#include "platform/stage/display.h"

namespace numbolo {

// How a screen wants its pictures: from the "@2x" files or not, and, on a renderer that keeps
// them at the size they are drawn at, the device pixels per content unit (0: as in the files).
// A picture larger than that is made smaller once, when it is decoded: what is kept is what
// is drawn, not the larger file.
struct PictureDensity {
    bool high = false;
    float deviceScale = 0;
    bool operator==(const PictureDensity&) const = default;
};

class TextureCache {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        float density = 1;  // its pixels per content unit: 2 for an "@2x" file as it stands
    };

    // `destroyed` hears of every texture just before it goes.
    TextureCache(SDL_Renderer* renderer, std::filesystem::path resources,
                 std::function<void(SDL_Texture*)> destroyed = {});
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture of a file relative to the resources; decoded now unless it is under way.
    const Texture& get(const std::string& path, PictureDensity density);
    // Starts decoding each of the pictures that is not held yet, on a worker thread.
    void prefetch(const std::vector<std::string>& paths, PictureDensity density);
    // Uploads each of the pictures, waiting for decodes still under way.
    void load(const std::vector<std::string>& paths, PictureDensity density);
    // Gives back every picture that none of the trees shows and that is not kept, and the
    // memory they took to the system.
    void keepOnly(const std::vector<const Node*>& trees, const std::set<std::string>& kept);
    // The target changed size: pictures made for any other density are of no more use and go,
    // decodes under way for one included, and the memory they took goes back to the system.
    // Gives the files they were of.
    std::vector<std::string> keepOnlyDensity(PictureDensity density);
    // The decoded pictures uploaded since the last call are freed: their memory goes back to
    // the system (the allocator would keep it for later use).
    void giveBackDecoded();
    // The file was written anew: the next use decodes it again.
    void forget(const std::filesystem::path& file);
    // The files uploaded, relative to the resources (no duplicates).
    std::vector<std::string> held() const;

  private:
    struct Decoded {
        SurfacePtr surface;
        Uint32 layout = 0;  // the pixel format its bytes are in
        float density = 1;
    };
    static std::string keyOf(const std::string& path, PictureDensity density);
    static std::string pathOf(const std::string& key) { return key.substr(key.find(':') + 1); }
    static std::string densityOf(const std::string& key) { return key.substr(0, key.find(':')); }
    Decoded decode(const std::string& path, PictureDensity density) const;
    const Texture& upload(const std::string& key, Decoded decoded);
    void dropFinishedAbandoned();
    std::set<std::string> dropWhere(const std::function<bool(const std::string& key)>& unwanted);
    void destroy(Texture& texture);

    SDL_Renderer* renderer_;
    std::filesystem::path resources_;
    std::function<void(SDL_Texture*)> destroyed_;
    std::map<std::string, Texture> textures_;
    std::map<std::string, std::future<Decoded>> pending_;
    std::vector<std::future<Decoded>> abandoned_;  // decodes no screen wants any more
    bool uploaded_ = false;                        // since the last giveBackDecoded
    PictureDensity lookupDensity_;                 // get()'s key: its density's part, and
    std::string lookupPrefix_, lookupKey_;         // the whole key
};

// Every picture file a tree shows: its images and the sheets of its sheet images.
std::vector<std::string> picturesOf(const Node& tree);

}  // namespace numbolo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/texture_cache.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/draw/picture_format.h"
#include "platform/draw/picture_shrink.h"
#include "platform/draw/pixel_blend.h"

namespace numbolo {

namespace {
void collectPictures(const Node& node, std::set<std::string>& out) {
    if (node.destroyed) return;
    if (node.kind == NodeKind::Image && !node.imagePath.empty()) out.insert(node.imagePath);
    for (const auto& child : node.children()) collectPictures(*child, out);
}

// The picture at w x h, made smaller as it decodes where the file allows, so that its full size
// is never held while a screen's other pictures decode beside it; otherwise decoded whole and
// then made smaller, or left whole when that fails.
SurfacePtr smallerPicture(const ImageFile& image, int w, int h) {
    if (SurfacePtr smaller = shrunkWhileDecoding(image, w, h)) return smaller;
    SurfacePtr whole = decodeImage(image);
    if (!whole) return nullptr;
    SurfacePtr smaller = shrunkPicture(*whole, w, h);
    return smaller ? std::move(smaller) : std::move(whole);
}

// Pictures are large and come and go with the screens, and the allocator keeps freed memory
// for later use: memory would never fall when a screen is left. What is freed is given back
// explicitly when a screen is left and after a screen's pictures are uploaded.
void giveFreedMemoryBack() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// By default the allocator raises its bound for serving a buffer straight from the system
// after the first such buffer is freed, up to 32 MiB, and then keeps every freed picture in its
// pools, where pictures freed between two trims (a decode given up, a picture of a size no more
// drawn) pile up. A picture of 2 MiB or more (a background from 1280x800 on) keeps its own
// mapping and goes back when freed. Fixing that bound would also fix the bound for trimming the
// pool's top low, so that every frame would give back its scratch buffers and fault them in
// again: trimming is left to the explicit calls above.
void servePicturesFromTheSystem() {
#ifdef __GLIBC__
    static const bool once = mallopt(M_MMAP_THRESHOLD, 2 * 1024 * 1024) != 0 &&
                             mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024) != 0;
    (void)once;
#endif
}
}  // namespace

std::vector<std::string> picturesOf(const Node& tree) {
    std::set<std::string> found;
    collectPictures(tree, found);
    return {found.begin(), found.end()};
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path resources,
                           std::function<void(SDL_Texture*)> destroyed)
    : renderer_(renderer), resources_(std::move(resources)), destroyed_(std::move(destroyed)) {
    servePicturesFromTheSystem();
}

void TextureCache::destroy(Texture& texture) {
    if (!texture.texture) return;
    if (destroyed_) destroyed_(texture.texture);
    SDL_DestroyTexture(texture.texture);
    texture.texture = nullptr;
}

TextureCache::~TextureCache() {
    // The worker threads read this cache's folder: they end before it goes.
    for (auto& [key, decoding] : pending_) decoding.wait();
    for (auto& decoding : abandoned_) decoding.wait();
    for (auto& [key, t] : textures_) destroy(t);
}

std::string TextureCache::keyOf(const std::string& path, PictureDensity density) {
    std::string key = density.high ? "2@" : "1@";
    key += std::to_string(density.deviceScale);
    key += ':';
    key += path;
    return key;
}

// Runs on a worker thread: touches only the file system and the decoder.
TextureCache::Decoded TextureCache::decode(const std::string& path, PictureDensity density) const {
    Decoded d;
    std::filesystem::path file = resources_ / path;
    std::error_code ec;
    if (density.high) {
        auto twin = file.parent_path() / (file.stem().string() + "@2x" + file.extension().string());
        if (std::filesystem::is_regular_file(twin, ec)) file = twin, d.density = 2;
    }
    // Only a file whose header promises a picture of bounded size reaches a decoder.
    const std::optional<ImageFile> image = readImageFile(file);
    if (!image) return d;
    // Only a clearly larger picture is made smaller: one a few per cent off stays as it is.
    const float shrink = density.deviceScale / d.density;
    if (density.deviceScale <= 0 || shrink >= 0.95f) {
        d.surface = decodeImage(*image);
    } else {
        const int full = int(image->header.width);
        const int w = std::max(1, int(std::lround(float(full) * shrink)));
        const int h = std::max(1, int(std::lround(float(image->header.height) * shrink)));
        d.surface = smallerPicture(*image, w, h);
        if (d.surface && d.surface->w == w) d.density *= float(w) / float(full);
    }
    d.layout = toFastLayout(d.surface);
    return d;
}

const TextureCache::Texture& TextureCache::upload(const std::string& key, Decoded decoded) {
    Texture t;
    t.density = decoded.density;
    if (SDL_Surface* s = decoded.surface.get()) {
        t.texture =
            SDL_CreateTexture(renderer_, decoded.layout, pictureAccess(renderer_), s->w, s->h);
        if (t.texture && SDL_UpdateTexture(t.texture, nullptr, s->pixels, s->pitch) != 0) {
            SDL_DestroyTexture(t.texture);
            t.texture = nullptr;
        }
        t.width = s->w, t.height = s->h;
        if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        uploaded_ = true;
    }
    return textures_[key] = t;
}

const TextureCache::Texture& TextureCache::get(const std::string& path, PictureDensity density) {
    // Asked for every picture of every frame: the key is put together in a kept buffer, and
    // the density's part of it made once for each density.
    if (!(density == lookupDensity_) || lookupPrefix_.empty()) {
        lookupDensity_ = density;
        lookupPrefix_ = keyOf("", density);
    }
    lookupKey_.assign(lookupPrefix_).append(path);
    if (auto it = textures_.find(lookupKey_); it != textures_.end()) return it->second;
    const std::string key = lookupKey_;
    if (auto it = pending_.find(key); it != pending_.end()) {
        Decoded d = it->second.get();
        pending_.erase(it);
        return upload(key, std::move(d));
    }
    return upload(key, decode(path, density));
}

void TextureCache::prefetch(const std::vector<std::string>& paths, PictureDensity density) {
    dropFinishedAbandoned();
    for (const std::string& path : paths) {
        const std::string key = keyOf(path, density);
        if (textures_.count(key) || pending_.count(key)) continue;
        pending_[key] =
            std::async(std::launch::async, [this, path, density] { return decode(path, density); });
    }
}

void TextureCache::load(const std::vector<std::string>& paths, PictureDensity density) {
    prefetch(paths, density);  // all at once: waiting for one, the others decode too
    for (const std::string& path : paths) get(path, density);
    giveBackDecoded();
}

void TextureCache::dropFinishedAbandoned() {
    std::erase_if(abandoned_, [](const std::future<Decoded>& d) {
        return d.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

// Gives back every picture whose key `unwanted` picks, uploaded or still decoding; a decode no
// screen wants any more is not waited for: it is dropped once it is done. Gives their files.
std::set<std::string> TextureCache::dropWhere(
    const std::function<bool(const std::string& key)>& unwanted) {
    std::set<std::string> dropped;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!unwanted(it->first)) {
            ++it;
            continue;
        }
        dropped.insert(pathOf(it->first));
        destroy(it->second);
        it = textures_.erase(it);
    }
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (!unwanted(it->first)) {
            ++it;
            continue;
        }
        dropped.insert(pathOf(it->first));
        abandoned_.push_back(std::move(it->second));
        it = pending_.erase(it);
    }
    return dropped;
}

void TextureCache::keepOnly(const std::vector<const Node*>& trees,
                            const std::set<std::string>& kept) {
    dropFinishedAbandoned();
    std::set<std::string> shown = kept;
    for (const Node* tree : trees)
        if (tree) collectPictures(*tree, shown);
    dropWhere([&](const std::string& key) { return !shown.count(pathOf(key)); });
    giveFreedMemoryBack();
}

std::vector<std::string> TextureCache::keepOnlyDensity(PictureDensity density) {
    const std::string wanted = densityOf(keyOf("", density));
    const std::set<std::string> dropped =
        dropWhere([&](const std::string& key) { return densityOf(key) != wanted; });
    if (!dropped.empty()) giveFreedMemoryBack();
    return {dropped.begin(), dropped.end()};
}

void TextureCache::giveBackDecoded() {
    if (!uploaded_) return;
    uploaded_ = false;
    giveFreedMemoryBack();
}

void TextureCache::forget(const std::filesystem::path& file) {
    const std::filesystem::path target = file.lexically_normal();
    auto drawnFrom = [&](const std::string& key) {
        return (resources_ / pathOf(key)).lexically_normal() == target;
    };
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (!drawnFrom(it->first)) {
            ++it;
            continue;
        }
        it->second.wait();  // it may have read the old bytes
        it = pending_.erase(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!drawnFrom(it->first)) {
            ++it;
            continue;
        }
        destroy(it->second);
        it = textures_.erase(it);
    }
}

std::vector<std::string> TextureCache::held() const {
    std::set<std::string> paths;
    for (const auto& [key, t] : textures_) paths.insert(pathOf(key));
    return {paths.begin(), paths.end()};
}

}  // namespace numbolo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/scaled_copies.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

#include "platform/draw/pixel_blend.h"

namespace numbolo {

namespace {
// Beyond the budget only the copies of the last pass stay: a zoom makes new sizes every frame.
constexpr long long kRecentPasses = 1;
// A scratch target no pass has drawn a copy on for this long goes; a small one (a pulsing
// button's) stays longer, a large one (a zooming screen's) goes soon after the zoom.
constexpr long long kScratchPasses = 8, kSmallScratchPasses = 240;
constexpr long long kSmallScratchBytes = 1 << 20;
// A size drawn once is kept as a copy when it is met again within this many passes (a guide's
// wings flap through their sizes about once a second).
constexpr long long kSeenPasses = 240;
}  // namespace

ScaledCopies::ScaledCopies(SDL_Renderer* renderer)
    : renderer_(renderer), readable_(pictureAccess(renderer) == SDL_TEXTUREACCESS_STREAMING) {}

ScaledCopies::~ScaledCopies() {
    clear();
}

SDL_Texture* ScaledCopies::copyOf(SDL_Texture* texture, const SDL_Rect& src, int width, int height,
                                  SDL_RendererFlip flip) {
    if (width <= 0 || height <= 0) return nullptr;
    const Key key{texture, src.x, src.y, src.w, src.h, width, height, int(flip)};
    if (auto it = copies_.find(key); it != copies_.end()) {
        it->second.lastPass = pass_;
        return it->second.texture;
    }
    if (readable_ && seenOnce_.emplace(key, pass_).second)
        // A size met for the first time (a zoom meets a new one every frame) is drawn from
        // the scratch target, and only kept when it is met again.
        return make(texture, src, width, height, flip, false);
    seenOnce_.erase(key);
    SDL_Texture* made = make(texture, src, width, height, flip, true);
    if (!made) return nullptr;
    const long long bytes = 4LL * width * height;
    copies_[key] = {made, bytes, pass_};
    bytes_ += bytes;
    return made;
}

// Drawn onto a target texture by the renderer's own scaled copy, whole and uncut: the copy's
// own, or where its pixels are to be read, the top left of a scratch target. Switching targets
// resets the clip rectangle: it is put back as it was.
SDL_Texture* ScaledCopies::make(SDL_Texture* texture, const SDL_Rect& src, int width, int height,
                                SDL_RendererFlip flip, bool keep) {
    // In the picture's own layout: an opaque one stays a plain copy.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    SDL_Texture* copy =
        readable_ ? scratchFor(format, width, height)
                  : SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);

    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
    const SDL_Rect whole{0, 0, width, height};
    if (ok) ok = SDL_RenderCopyEx(renderer_, texture, &src, &whole, 0, nullptr, flip) == 0;
    if (readable_ && keep) {
        // Kept where its pixels can be read, to be blended straight.
        copy = ok ? readableCopy(format, width, height) : nullptr;
        ok = copy != nullptr;
    } else if (readable_ && !ok) {
        copy = nullptr;  // the scratch stays
    }
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    if (!ok) {
        if (copy) SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    return copy;
}

// The top left width x height pixels of the current target, in a streaming texture of their
// own.
SDL_Texture* ScaledCopies::readableCopy(Uint32 format, int width, int height) {
    SDL_Texture* readable =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!readable) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool ok = SDL_LockTexture(readable, nullptr, &pixels, &pitch) == 0;
    if (ok) {
        const SDL_Rect whole{0, 0, width, height};
        ok = SDL_RenderReadPixels(renderer_, &whole, format, pixels, pitch) == 0;
        SDL_UnlockTexture(readable);
    }
    if (ok) return readable;
    SDL_DestroyTexture(readable);
    return nullptr;
}

// Grown by a quarter at least, in whole tiles, so that a zoom growing a little each frame does
// not make it anew each frame.
SDL_Texture* ScaledCopies::scratchFor(Uint32 format, int width, int height) {
    Scratch& s = scratch_[format];
    s.lastPass = pass_;
    if (s.texture && s.width >= width && s.height >= height) return s.texture;
    auto grown = [](int have, int need) {
        constexpr long long kTile = 64;
        const long long size = std::max<long long>({need, have + have / 4});
        return int(std::min<long long>(INT_MAX / 2, (size + kTile - 1) / kTile * kTile));
    };
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.width = std::max(width, grown(s.width, width));
    s.height = std::max(height, grown(s.height, height));
    s.texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, s.width, s.height);
    if (!s.texture) {
        // No room for the margin: just the size asked for.
        s.width = width, s.height = height;
        s.texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    }
    if (!s.texture) s.width = s.height = 0;
    return s.texture;
}

void ScaledCopies::dropScratch(bool unusedOnly) {
    for (auto it = scratch_.begin(); it != scratch_.end();) {
        const Scratch& scratch = it->second;
        const bool small = 4LL * scratch.width * scratch.height <= kSmallScratchBytes;
        if (unusedOnly &&
            scratch.lastPass >= pass_ - (small ? kSmallScratchPasses : kScratchPasses)) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = scratch_.erase(it);
    }
}

size_t ScaledCopies::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.texture);
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, k.flip})
        h = (h ^ size_t(unsigned(v))) * 0x9e3779b97f4a7c15ull;
    return h ^ (h >> 29);
}

void ScaledCopies::forget(SDL_Texture* texture) {
    std::erase_if(seenOnce_, [&](const auto& seen) { return seen.first.texture == texture; });
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->first.texture != texture) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        bytes_ -= it->second.bytes;
        it = copies_.erase(it);
    }
}

void ScaledCopies::clear() {
    for (auto& [key, copy] : copies_) SDL_DestroyTexture(copy.texture);
    copies_.clear();
    bytes_ = 0;
    seenOnce_.clear();
    dropScratch(false);
}

void ScaledCopies::startPass(long long budgetBytes) {
    ++pass_;
    if (!scratch_.empty()) dropScratch(true);
    std::erase_if(seenOnce_, [&](const auto& seen) { return seen.second < pass_ - kSeenPasses; });
    if (bytes_ <= budgetBytes) return;
    std::vector<decltype(copies_)::iterator> old;
    for (auto it = copies_.begin(); it != copies_.end(); ++it)
        if (it->second.lastPass < pass_ - kRecentPasses) old.push_back(it);
    std::sort(old.begin(), old.end(),
              [](const auto& a, const auto& b) { return a->second.lastPass < b->second.lastPass; });
    for (auto it : old) {
        if (bytes_ <= budgetBytes) break;
        SDL_DestroyTexture(it->second.texture);
        bytes_ -= it->second.bytes;
        copies_.erase(it);
    }
}

}  // namespace numbolo

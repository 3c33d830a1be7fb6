// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures drawn scaled or mirrored, kept as copies at the device size they are drawn at, so that
// every such picture reaches the target as a plain 1:1 copy. SDL's software renderer works out
// on its own which source pixels a scaled copy cut by the clip rectangle samples, apart from the
// uncut copy; a 1:1 copy cut anywhere shows the same pixels, so a picture drawn region by region
// equals a whole redraw. It also spares the renderer its scratch buffers for every scaled,
// blended or mirrored copy of every frame.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <unordered_map>

namespace numbolo {

class ScaledCopies {
  public:
    explicit ScaledCopies(SDL_Renderer* renderer);
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The src part of `texture` at width x height, flipped as asked (made now when missing), to
    // draw 1:1 with blending at once (a size met once may be drawn on a scratch target that the
    // next copy draws over); null when none can be made.
    SDL_Texture* copyOf(SDL_Texture* texture, const SDL_Rect& src, int width, int height,
                        SDL_RendererFlip flip);
    // The texture goes: so do its copies.
    void forget(SDL_Texture* texture);
    // Every copy goes (the target's scale changed: none is of a size still drawn).
    void clear();
    // Starts a drawing pass. Beyond `budgetBytes`, the copies no recent pass used go, the least
    // recently used first.
    void startPass(long long budgetBytes);
    long long bytes() const { return bytes_; }

  private:
    struct Key {
        SDL_Texture* texture;
        int x, y, w, h, width, height, flip;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Copy {
        SDL_Texture* texture = nullptr;
        long long bytes = 0, lastPass = 0;
    };
    // A target to draw a copy on before it is read into a streaming texture: kept while copies
    // are made (a zoom makes one a frame), so that each does not map, clear and unmap one anew.
    struct Scratch {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        long long lastPass = 0;
    };
    // keep: the copy is to be kept (else it may be the scratch target, good until the next).
    SDL_Texture* make(SDL_Texture* texture, const SDL_Rect& src, int width, int height,
                      SDL_RendererFlip flip, bool keep);
    SDL_Texture* readableCopy(Uint32 format, int width, int height);
    SDL_Texture* scratchFor(Uint32 format, int width, int height);
    void dropScratch(bool unusedOnly);

    SDL_Renderer* renderer_;
    bool readable_;  // copies are kept where their pixels can be read (the software renderer)
    std::unordered_map<Key, Copy, KeyHash> copies_;         // looked up for every copy drawn
    std::unordered_map<Uint32, Scratch> scratch_;           // by pixel layout
    std::unordered_map<Key, long long, KeyHash> seenOnce_;  // drawn from the scratch: when
    long long pass_ = 0, bytes_ = 0;
};

}  // namespace numbolo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/picture_keeper.h"

#include "platform/draw/render.h"
#include "platform/draw/texture_cache.h"

namespace numbolo {

// Starts from the pictures kept for good and adds the last recorded ones of each screen the
// current scene leads back to; a screen not yet recorded adds nothing.
std::vector<std::string> PictureKeeper::keptNow() const {
    std::set<std::string> kept = forGood_;
    const auto back = leadsBackTo_.find(scenes_.sceneNameOf(SceneSlot::Current));
    if (back != leadsBackTo_.end())
        for (const std::string& screen : back->second)
            if (auto seen = seen_.find(screen); seen != seen_.end())
                kept.insert(seen->second.begin(), seen->second.end());
    return {kept.begin(), kept.end()};
}

void PictureKeeper::remember(const std::map<std::string, const Node*>& views) {
    for (const auto& [name, view] : views) {
        const std::vector<std::string> shown = picturesOf(*view);
        // Replaces the old set, so pictures the screen stopped showing drop out; a screen missing
        // from views keeps its last record, which keptNow needs once that view is gone.
        seen_[name] = {shown.begin(), shown.end()};
    }
}

void PictureKeeper::follow(std::function<Renderer*()> renderer,
                           std::function<ScreenMetrics()> metrics) {
    // Two of these callbacks capture this, so the keeper must outlive their last call; each asks
    // for the renderer anew, since it may be null.
    ViewWatcher w;
    w.built = [this, renderer, metrics](const Node& view) {
        if (Renderer* r = renderer()) {
            r->prefetchPictures(picturesOf(view), metrics());
            r->prefetchPictures(keptNow(), metrics());
        }
    };
    w.showing = [renderer, metrics](const Node& view) {
        if (Renderer* r = renderer()) r->loadPictures(picturesOf(view), metrics());
    };
    w.settled = [this, renderer, metrics](const Node& stage,
                                          const std::map<std::string, const Node*>& views) {
        // Comes before the null check, so screens are recorded even with no renderer, and before
        // keptNow, which reads the record.
        remember(views);
        Renderer* r = renderer();
        if (!r) return;
        std::vector<const Node*> alive{&stage};
        for (const auto& [name, view] : views) alive.push_back(view);
        const std::vector<std::string> kept = keptNow();
        r->keepOnlyPictures(alive, {kept.begin(), kept.end()});
        r->prefetchPictures(kept, metrics());  // ready before the way back is taken
    };
    scenes_.addViewWatcher(std::move(w));
}

}  // namespace numbolo

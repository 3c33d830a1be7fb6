// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/audio.h"

#include <algorithm>
#include <utility>

namespace numbolo {

void ChannelBook::hold(int n) {
    // Stopping one short of kChannelCount leaves at least one channel for freeChannel to pick.
    held_ = std::clamp(n, 0, kChannelCount - 1);
}

// Channels count from 1, so 0 can mean "none found". The first idle channel above the held ones
// wins; if all are busy, the one whose play started earliest is returned for reuse, or the first
// unheld one if the book has no play there.
int ChannelBook::freeChannel(const std::function<bool(int)>& busy) const {
    int oldest = 0;
    for (int channel = held_ + 1; channel <= kChannelCount; ++channel) {
        if (!busy(channel)) return channel;
        if (!active_[channel]) continue;
        if (oldest == 0 || plays_[channel].order < plays_[oldest].order) oldest = channel;
    }
    return oldest != 0 ? oldest : held_ + 1;
}

const ChannelBook::Play* ChannelBook::current(int channel) const {
    if (!valid(channel) || !active_[channel]) return nullptr;
    return &plays_[channel];
}

bool ChannelBook::plays(const std::shared_ptr<Sound>& sound) const {
    for (int channel = 1; channel <= kChannelCount; ++channel)
        if (active_[channel] && plays_[channel].sound == sound) return true;
    return false;
}

void ChannelBook::start(int channel, std::shared_ptr<Sound> sound, std::function<void()> onEnd) {
    if (!valid(channel)) return;
    // Ending the previous play first queues its callback before the new play overwrites the entry.
    end(channel);
    log_.push_back(PlayRecord{sound ? sound->file() : std::string(), channel, now_});
    plays_[channel] = Play{std::move(sound), std::move(onEnd), nextOrder_++};
    active_[channel] = true;
}

void ChannelBook::end(int channel) {
    if (!valid(channel) || !active_[channel]) return;
    active_[channel] = false;
    Play ended = std::exchange(plays_[channel], Play{});
    queue(std::move(ended.onEnd));
}

void ChannelBook::queue(std::function<void()> onEnd) {
    if (onEnd) pending_.push_back(std::move(onEnd));
}

void ChannelBook::deliver() {
    std::vector<std::function<void()>> due;
    // Swapping the list out lets a callback start or end plays safely for this loop; callbacks
    // queued meanwhile wait for the next deliver.
    due.swap(pending_);
    for (auto& callback : due) callback();
}

}  // namespace numbolo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/virtual_audio_mixer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/storage/regular_file.h"

namespace numbolo {

// Simulates playback by arithmetic: a file's length is read from its Ogg pages, a play gets an end
// time on the virtual clock, and update() ends the channels whose time has come. The book knows
// which sound is on which channel and queues the callbacks, while channels_ keeps end time, volume
// and fade under the same channel numbers, so the two must change together. Every end of a play
// goes through endChannel(), which settles both. Time moves only in update(): a play or fade
// started between two updates counts from the earlier one.
class VirtualSound final : public Sound {
  public:
    VirtualSound(std::string file, bool stream, double lengthMs)
        : Sound(std::move(file), stream), lengthMs_(lengthMs) {}
    double lengthMs() const { return lengthMs_; }
    // With length 0 a later decode() counts nothing and playOnChannel() ends the play at once,
    // which is how a released sound stays silent.
    void release() { lengthMs_ = 0.0, decoded_ = false; }
    void decode() { decoded_ = lengthMs_ > 0.0; }
    void drop() { decoded_ = false; }
    std::size_t bytes() const {
        constexpr double kBytesPerMs = 44100.0 * 2 * 2 / 1000.0;  // 16-bit stereo
        // At 176.4 bytes per ms, a decoded sound of 500 ms counts as about 88200 bytes.
        return decoded_ ? static_cast<std::size_t>(lengthMs_ * kBytesPerMs) : 0;
    }

  private:
    double lengthMs_;
    bool decoded_ = false;
};

namespace {

// Reads a little-endian number by starting at its last, highest byte: 44 AC 00 00 gives 0xAC44,
// which is 44100. count may be at most 8.
std::uint64_t readLe(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// Ogg marks a page on which no packet ends with a granule position of all ones. Such a page says
// nothing about the length and must not replace lastGranule.
constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};

}  // namespace

// Walks the file page by page and keeps the last granule position of the first page's stream,
// without decoding audio. For example, a last granule of 66150 at 44100 Hz gives 1500 ms.
double oggVorbisLengthMs(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = readResourceFile(file);
    if (!bytes) return 0.0;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
    const std::size_t size = bytes->size();

    std::uint32_t serial = 0;
    std::uint32_t sampleRate = 0;
    std::uint64_t lastGranule = 0;
    bool first = true;
    constexpr std::size_t kHeader = 27;
    // at never passes size, because both the segment table and the body are checked before at
    // moves on. Without that the unsigned subtraction would wrap and the loop would read past the
    // end.
    for (std::size_t at = 0; size - at >= kHeader;) {
        const unsigned char* header = data + at;
        if (std::memcmp(header, "OggS", 4) != 0 || header[4] != 0) break;
        const std::size_t segmentCount = header[26];
        if (size - at - kHeader < segmentCount) break;
        const unsigned char* segments = header + kHeader;
        std::size_t bodySize = 0;
        // The body has no length field of its own; it is the sum of the segment table, at most 255
        // entries of up to 255 bytes.
        for (std::size_t i = 0; i < segmentCount; ++i) bodySize += segments[i];
        const std::size_t body = at + kHeader + segmentCount;
        const auto pageSerial = static_cast<std::uint32_t>(readLe(&header[14], 4));
        const std::uint64_t granule = readLe(&header[6], 8);

        if (first) {
            // The identification header: 0x01 "vorbis", version (4), channels (1), rate (4).
            constexpr std::size_t kId = 16;
            if (bodySize < kId || size - body < kId) return 0.0;
            const unsigned char* id = data + body;
            if (id[0] != 1 || std::memcmp(&id[1], "vorbis", 6) != 0) return 0.0;
            sampleRate = static_cast<std::uint32_t>(readLe(&id[12], 4));
            serial = pageSerial;
            first = false;
        } else if (pageSerial == serial && granule != kNoGranule) {
            // Pages of other streams in the same file are skipped by serial, since their granules
            // may count in other units.
            lastGranule = granule;
        }
        if (size - body < bodySize) break;  // a cut page ends the file
        at = body + bodySize;
    }
    if (sampleRate == 0) return 0.0;
    return static_cast<double>(lastGranule) * 1000.0 / sampleRate;
}

VirtualAudioMixer::VirtualAudioMixer(std::filesystem::path root) : root_(std::move(root)) {}

// Lengths are cached by path, and so is the 0 of a missing file: a file that appears or changes
// later is not read again by this mixer.
std::shared_ptr<Sound> VirtualAudioMixer::load(std::string_view path, bool stream) {
    auto known = lengths_.find(path);
    if (known == lengths_.end()) {
        known = lengths_.emplace(std::string(path), oggVorbisLengthMs(root_ / path)).first;
    }
    auto sound = std::make_shared<VirtualSound>(std::string(path), stream, known->second);
    // sounds_ owns nothing, so entries of sounds that are gone are swept here to keep the list
    // from growing with every load.
    std::erase_if(sounds_, [](const auto& weak) { return weak.expired(); });
    sounds_.push_back(sound);
    return sound;
}

std::size_t VirtualAudioMixer::decodedBytes() const {
    std::size_t bytes = 0;
    for (const auto& weak : sounds_)
        if (auto sound = weak.lock()) bytes += sound->bytes();
    return bytes;
}

double VirtualAudioMixer::lengthMs(const Sound& sound) const {
    const auto* own = dynamic_cast<const VirtualSound*>(&sound);
    return own != nullptr ? own->lengthMs() : 0.0;
}

void VirtualAudioMixer::releaseSound(const std::shared_ptr<Sound>& sound) {
    if (!sound) return;
    // The plays end while the sound still has its length; release() then clears it for later
    // plays.
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        const auto* play = book_.current(channel);
        if (play != nullptr && play->sound == sound) stopChannel(channel);
    }
    if (auto* own = dynamic_cast<VirtualSound*>(sound.get())) own->release();
}

int VirtualAudioMixer::freeChannel() {
    return book_.freeChannel([this](int channel) { return isPlaying(channel); });
}

void VirtualAudioMixer::playOnChannel(const std::shared_ptr<Sound>& sound, int channel,
                                      std::function<void()> onEnd) {
    if (!sound || !ChannelBook::valid(channel)) {
        book_.queue(std::move(onEnd));
        return;
    }
    // Must come before decode(): if this channel was the last to play the same stream, ending it
    // drops the samples that the new play is about to count. It also makes the channel idle, as
    // start() requires.
    endChannel(channel);
    if (auto* own = dynamic_cast<VirtualSound*>(sound.get())) own->decode();
    const double length = lengthMs(*sound);
    book_.start(channel, sound, std::move(onEnd));
    // A sound of 1500 ms played after update(1000) ends in the first update at 2500 or later.
    channels_[channel].endMs = book_.now() + length;
    // A silent sound is still started first, so that it is logged and its callback queued like
    // that of any other play.
    if (length <= 0.0) endChannel(channel);
}

void VirtualAudioMixer::endChannel(int channel) {
    if (!ChannelBook::valid(channel)) return;
    channels_[channel].fading = false;
    const auto* play = book_.current(channel);
    // The copy keeps the sound at hand after the book has ended the play. The check for other
    // channels has to wait until then, or this channel would still count as playing it.
    const std::shared_ptr<Sound> sound = play != nullptr ? play->sound : nullptr;
    book_.end(channel);
    auto* own = dynamic_cast<VirtualSound*>(sound.get());
    if (own != nullptr && own->stream() && !book_.plays(sound)) own->drop();
}

void VirtualAudioMixer::stopChannel(int channel) {
    endChannel(channel);
}

// The volume belongs to the channel and carries over to its next play. During a fade a new value
// lasts only until update() works out the ramp again.
void VirtualAudioMixer::setVolume(int channel, float volume) {
    if (!ChannelBook::valid(channel)) return;
    channels_[channel].volume = std::clamp(volume, 0.0f, 1.0f);
}

void VirtualAudioMixer::fadeChannel(int channel, double ms) {
    if (!isPlaying(channel)) return;
    Channel& state = channels_[channel];
    if (ms <= 0.0) {
        state.volume = 0.0f;
        endChannel(channel);
        return;
    }
    const double now = book_.now();
    // A second fade during the first keeps the first ramp; it can only bring the end nearer.
    if (!state.fading) state.fade = Fade{now, ms, state.volume};
    state.fading = true;
    // A sound that would end before the fade does still ends at its own time.
    state.endMs = std::min(state.endMs, now + ms);
}

void VirtualAudioMixer::update(double nowMs) {
    book_.setNow(nowMs);
    // End what is due, earliest first, so that callbacks come in the order the sounds ended.
    for (;;) {
        int due = 0;
        for (int channel = 1; channel <= kChannelCount; ++channel) {
            if (!isPlaying(channel) || channels_[channel].endMs > nowMs) continue;
            // Of channels due at the same moment, the lowest number ends first.
            if (due == 0 || channels_[channel].endMs < channels_[due].endMs) due = channel;
        }
        if (due == 0) break;
        Channel& state = channels_[due];
        // The ramp below skips ended channels, so a completed fade gets its final 0 here. A sound
        // that ran out before its fade did keeps the volume of the last update.
        if (state.fading && state.endMs >= state.fade.startMs + state.fade.ms) state.volume = 0.0f;
        endChannel(due);
    }
    for (auto& state : channels_) {
        if (!state.fading) continue;
        const double part = std::clamp((nowMs - state.fade.startMs) / state.fade.ms, 0.0, 1.0);
        // Worked out from the fade's start, so the result does not depend on how often update()
        // runs: from 0.8 over 400 ms, the volume after 100 ms is 0.6. fade.ms is above 0 because
        // fadeChannel() ends shorter fades at once.
        state.volume = state.fade.fromVolume * static_cast<float>(1.0 - part);
    }
    // Comes last, so callbacks see the channels as they stand at nowMs, and a sound they play
    // starts from there.
    book_.deliver();
}

std::string VirtualAudioMixer::playingFile(int channel) const {
    const auto* play = book_.current(channel);
    return play != nullptr && play->sound ? play->sound->file() : std::string();
}

float VirtualAudioMixer::volume(int channel) const {
    return ChannelBook::valid(channel) ? channels_[channel].volume : 0.0f;
}

bool VirtualAudioMixer::isFading(int channel) const {
    return ChannelBook::valid(channel) && isPlaying(channel) && channels_[channel].fading;
}

}  // namespace numbolo

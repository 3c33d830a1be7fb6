// SPDX-License-Identifier: GPL-3.0-or-later
// The real mixer, on SDL_mixer: 44100 Hz stereo, kChannelCount channels, every sound decoded
// whole (SDL_mixer has a single music stream, too few for the game), at its first play rather
// than at its load. Without an audio device it runs silent: every sound ends at once, nothing is
// decoded, and plays are still logged.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/sound/audio.h"

namespace numbolo {

class SdlSound;
struct FinishedChannels;

class SdlAudioMixer final : public AudioMixer {
  public:
    // Sound paths are relative to root. Opens the audio device; only one mixer holds it at a time.
    explicit SdlAudioMixer(std::filesystem::path root);
    ~SdlAudioMixer() override;
    SdlAudioMixer(const SdlAudioMixer&) = delete;
    SdlAudioMixer& operator=(const SdlAudioMixer&) = delete;

    // False when no audio device could be opened.
    bool hasDevice() const { return open_; }

    void holdChannels(int n) override { book_.hold(n); }
    std::shared_ptr<Sound> loadEffect(std::string_view path) override { return load(path, false); }
    std::shared_ptr<Sound> openStream(std::string_view path) override { return load(path, true); }
    void releaseSound(const std::shared_ptr<Sound>& sound) override;
    void rewind(const std::shared_ptr<Sound>&) override {}

    int freeChannel() override;
    void playOnChannel(const std::shared_ptr<Sound>& sound, int channel,
                       std::function<void()> onEnd) override;
    bool isPlaying(int channel) const override;
    void stopChannel(int channel) override;
    void setVolume(int channel, float volume) override;
    void fadeChannel(int channel, double ms) override;
    void pauseAll(bool paused) override;
    void update(double nowMs) override;
    const std::vector<PlayRecord>& playLog() const override { return book_.log(); }
    std::size_t decodedBytes() const override;

  private:
    std::shared_ptr<Sound> load(std::string_view path, bool stream);
    // Marks the channel's play ended; a stream that no channel plays any more lets its samples go.
    void endPlay(int channel);

    std::filesystem::path root_;
    bool subsystem_ = false;  // we started SDL's audio subsystem
    bool open_ = false;       // we hold the audio device
    std::unique_ptr<FinishedChannels> finished_;
    std::vector<std::weak_ptr<SdlSound>> sounds_;  // to free their data before the device closes
    ChannelBook book_;
};

}  // namespace numbolo

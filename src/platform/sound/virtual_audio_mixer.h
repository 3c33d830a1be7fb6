// SPDX-License-Identifier: GPL-3.0-or-later
// A mixer that plays nothing and runs on the clock given to update(): for tests and the headless
// game. It reads each sound's length from its Ogg Vorbis file and ends the sound when that much
// time has passed; fades ramp the channel's volume down on the same clock. It decodes nothing,
// but counts the samples a sound would hold by the rules of Sound, as 16-bit stereo at 44100 Hz.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/sound/audio.h"

namespace numbolo {

class VirtualSound;

// The play length of an Ogg Vorbis file in ms: the last granule position over the sample rate of
// the identification header. 0 for a missing file or one that is not Ogg Vorbis.
double oggVorbisLengthMs(const std::filesystem::path& file);

class VirtualAudioMixer final : public AudioMixer {
  public:
    // Sound paths are relative to root.
    explicit VirtualAudioMixer(std::filesystem::path root);

    void holdChannels(int n) override { book_.hold(n); }
    std::shared_ptr<Sound> loadEffect(std::string_view path) override { return load(path, false); }
    std::shared_ptr<Sound> openStream(std::string_view path) override { return load(path, true); }
    void releaseSound(const std::shared_ptr<Sound>& sound) override;
    void rewind(const std::shared_ptr<Sound>&) override {}

    int freeChannel() override;
    void playOnChannel(const std::shared_ptr<Sound>& sound, int channel,
                       std::function<void()> onEnd) override;
    bool isPlaying(int channel) const override { return book_.current(channel) != nullptr; }
    void stopChannel(int channel) override;
    void setVolume(int channel, float volume) override;
    void fadeChannel(int channel, double ms) override;
    void update(double nowMs) override;
    const std::vector<PlayRecord>& playLog() const override { return book_.log(); }
    std::size_t decodedBytes() const override;

    // What the channel plays (its file name), or "" when it is idle.
    std::string playingFile(int channel) const;
    // The channel's volume as of the last update() (1 unless set or faded).
    float volume(int channel) const;
    bool isFading(int channel) const;
    // The length of a sound of this mixer in ms (0 for a released one or any other sound).
    double lengthMs(const Sound& sound) const;

  private:
    struct Fade {
        double startMs = 0.0;
        double ms = 0.0;
        float fromVolume = 1.0f;
    };
    struct Channel {
        double endMs = 0.0;
        bool fading = false;
        Fade fade;
        float volume = 1.0f;
    };

    std::shared_ptr<Sound> load(std::string_view path, bool stream);
    void endChannel(int channel);

    std::filesystem::path root_;
    std::map<std::string, double, std::less<>> lengths_;  // file name -> length, read once
    std::vector<std::weak_ptr<VirtualSound>> sounds_;     // for decodedBytes()
    ChannelBook book_;
    Channel channels_[kChannelCount + 1];
};

}  // namespace numbolo

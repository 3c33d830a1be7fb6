// SPDX-License-Identifier: GPL-3.0-or-later
// Audio channels: the mixer interface the game plays its sounds through, and the channel
// bookkeeping that every mixer shares.
//
// Channels are numbered 1..kChannelCount. A sound played with an end callback gets that callback
// exactly once: when it ends by itself, and also when it is cut off by a newer sound, a stop, a
// fade or its release. Callbacks never run inside the call that ended the sound, and never on an
// audio thread: they are queued and run by update() on the thread that calls it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace numbolo {

inline constexpr int kChannelCount = 32;

// A loaded sound. Opaque to the game; each mixer keeps its own data in a subclass. A sound whose
// file was missing or could not be decoded still exists and plays as silence of length 0.
//
// Loading only names the file: its samples are decoded when it is first played, so a screen's
// table costs nothing until a sound of it plays. A stream holds its samples only while a channel
// plays it; a whole sound keeps them from its first play until it is released.
class Sound {
  public:
    Sound(std::string file, bool stream) : file_(std::move(file)), stream_(stream) {}
    virtual ~Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // The file name as the game gave it, relative to the resource root.
    const std::string& file() const { return file_; }
    // Opened with openStream(): its samples go when its play ends.
    bool stream() const { return stream_; }

  private:
    std::string file_;
    bool stream_;
};

// One play, as logged by every mixer.
struct PlayRecord {
    std::string file;
    int channel = 0;
    double at = 0.0;  // the time of the last update() before the play, in ms
};

class AudioMixer {
  public:
    virtual ~AudioMixer() = default;

    // Channels 1..n are never picked by freeChannel() (n is kept within 0..kChannelCount - 1).
    virtual void holdChannels(int n) = 0;

    // Loads a whole sound into memory. Never null.
    virtual std::shared_ptr<Sound> loadEffect(std::string_view path) = 0;
    // Opens a sound that may be played from its file as it goes. Never null.
    virtual std::shared_ptr<Sound> openStream(std::string_view path) = 0;
    // Stops every channel that plays the sound, then frees its data; it plays as silence after.
    virtual void releaseSound(const std::shared_ptr<Sound>& sound) = 0;
    // Puts a stream back to its start (whole sounds always start at their start).
    virtual void rewind(const std::shared_ptr<Sound>& sound) = 0;

    // The first idle channel above the held ones; when all are busy, the one whose sound started
    // longest ago.
    virtual int freeChannel() = 0;
    // Plays the sound once on the channel, cutting off what played there. A null sound or a
    // channel out of range plays nothing, but onEnd still comes at the next update().
    virtual void playOnChannel(const std::shared_ptr<Sound>& sound, int channel,
                               std::function<void()> onEnd) = 0;
    virtual bool isPlaying(int channel) const = 0;
    virtual void stopChannel(int channel) = 0;
    // Volume 0..1. The volume a fade leaves behind is undefined: set it before the next play.
    virtual void setVolume(int channel, float volume) = 0;
    // Fades the channel to silence over ms, then stops it.
    virtual void fadeChannel(int channel, double ms) = 0;

    // Holds every channel where it is while the game is paused, and lets them go on after.
    // A mixer on a virtual clock has nothing to hold: its time stands still with the game's.
    virtual void pauseAll(bool /*paused*/) {}

    // Called once per logic step with the game's clock: finds ended sounds and runs end callbacks.
    virtual void update(double nowMs) = 0;

    virtual const std::vector<PlayRecord>& playLog() const = 0;

    // The bytes of decoded samples that the mixer's sounds hold now.
    virtual std::size_t decodedBytes() const = 0;
};

// What each channel plays, the held channels, the queue of end callbacks and the play log.
// Used by the mixers on their main thread only.
class ChannelBook {
  public:
    struct Play {
        std::shared_ptr<Sound> sound;
        std::function<void()> onEnd;
        std::uint64_t order = 0;  // larger is newer
    };

    static bool valid(int channel) { return channel >= 1 && channel <= kChannelCount; }

    void hold(int n);
    int held() const { return held_; }

    // freeChannel() over the channels for which busy() tells whether they play.
    int freeChannel(const std::function<bool(int)>& busy) const;

    // The play on a channel, or null when the channel is idle (or out of range).
    const Play* current(int channel) const;
    // Whether any channel plays the sound.
    bool plays(const std::shared_ptr<Sound>& sound) const;

    // Records a play as started (and logs it). The channel must be valid and idle.
    void start(int channel, std::shared_ptr<Sound> sound, std::function<void()> onEnd);
    // Marks the channel idle and queues its play's end callback. Idle channels are left alone.
    void end(int channel);
    // Queues a callback for the next delivery, for plays that never started.
    void queue(std::function<void()> onEnd);
    // Runs the callbacks queued so far; callbacks they queue wait for the next delivery.
    void deliver();

    void setNow(double nowMs) { now_ = nowMs; }
    double now() const { return now_; }
    const std::vector<PlayRecord>& log() const { return log_; }

  private:
    Play plays_[kChannelCount + 1];  // index 0 is unused
    bool active_[kChannelCount + 1] = {};
    int held_ = 0;
    std::uint64_t nextOrder_ = 1;
    double now_ = 0.0;
    std::vector<std::function<void()>> pending_;
    std::vector<PlayRecord> log_;
};

}  // namespace numbolo

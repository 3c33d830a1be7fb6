// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/sdl_audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <mutex>
#include <utility>

#include "platform/storage/regular_file.h"

namespace numbolo {

class SdlSound final : public Sound {
  public:
    SdlSound(std::string file, bool stream, std::filesystem::path path)
        : Sound(std::move(file), stream), path_(std::move(path)) {}

    // The decoded samples, decoded now if they are not held; null for a released sound or a file
    // that cannot be decoded.
    Mix_Chunk* samples() {
        if (!chunk_ && !released_)
            if (SDL_RWops* rw = openResourceStream(path_)) chunk_.reset(Mix_LoadWAV_RW(rw, 1));
        return chunk_.get();
    }
    std::size_t bytes() const { return chunk_ ? chunk_->alen : 0; }
    // Frees the samples; the next play decodes them again. No channel may play them.
    void drop() { chunk_.reset(); }
    // Frees the samples for good.
    void release() {
        chunk_.reset();
        released_ = true;
    }

  private:
    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    std::filesystem::path path_;
    std::unique_ptr<Mix_Chunk, FreeChunk> chunk_;
    bool released_ = false;
};

// Channels (1-based) whose sound SDL_mixer reported finished, waiting for update().
struct FinishedChannels {
    std::vector<int> channels;
};

namespace {

// SDL_mixer's channel-finished hook takes no user data, so the device owner's queue is reached
// through this one pointer. The hook runs on the audio thread, or inside Mix_HaltChannel.
std::mutex finishedMutex;
FinishedChannels* finishedTarget = nullptr;

void SDLCALL onChannelFinished(int sdlChannel) {
    std::lock_guard lock(finishedMutex);
    if (finishedTarget != nullptr) finishedTarget->channels.push_back(sdlChannel + 1);
}

SdlSound* own(const std::shared_ptr<Sound>& sound) {
    return dynamic_cast<SdlSound*>(sound.get());
}

}  // namespace

SdlAudioMixer::SdlAudioMixer(std::filesystem::path root)
    : root_(std::move(root)), finished_(std::make_unique<FinishedChannels>()) {
    {
        std::lock_guard lock(finishedMutex);
        if (finishedTarget != nullptr) return;  // another mixer holds the device: stay silent
        finishedTarget = finished_.get();
    }
    // The game plays on in silence; one line says why.
    const auto giveUp = [this] {
        std::cerr << "sound is off: " << SDL_GetError() << "\n";
        std::lock_guard lock(finishedMutex);
        finishedTarget = nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        giveUp();
        return;
    }
    subsystem_ = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        giveUp();
        return;
    }
    Mix_AllocateChannels(kChannelCount);
    Mix_ChannelFinished(&onChannelFinished);
    open_ = true;
}

SdlAudioMixer::~SdlAudioMixer() {
    if (open_) {
        Mix_ChannelFinished(nullptr);
        {
            std::lock_guard lock(finishedMutex);
            finishedTarget = nullptr;
        }
        Mix_HaltChannel(-1);
        for (auto& weak : sounds_) {
            if (auto sound = weak.lock()) sound->release();
        }
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<Sound> SdlAudioMixer::load(std::string_view path, bool stream) {
    auto sound = std::make_shared<SdlSound>(std::string(path), stream, root_ / path);
    if (open_) {
        std::erase_if(sounds_, [](const auto& weak) { return weak.expired(); });
        sounds_.push_back(sound);
    }
    return sound;
}

std::size_t SdlAudioMixer::decodedBytes() const {
    std::size_t bytes = 0;
    for (const auto& weak : sounds_)
        if (auto sound = weak.lock()) bytes += sound->bytes();
    return bytes;
}

void SdlAudioMixer::endPlay(int channel) {
    const auto* play = book_.current(channel);
    if (play == nullptr) return;
    const std::shared_ptr<Sound> sound = play->sound;
    book_.end(channel);
    auto* sdlSound = own(sound);
    if (sdlSound != nullptr && sound->stream() && !book_.plays(sound)) sdlSound->drop();
}

void SdlAudioMixer::releaseSound(const std::shared_ptr<Sound>& sound) {
    if (!sound) return;
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        const auto* play = book_.current(channel);
        if (play != nullptr && play->sound == sound) stopChannel(channel);
    }
    if (auto* sdlSound = own(sound)) sdlSound->release();
}

int SdlAudioMixer::freeChannel() {
    return book_.freeChannel([this](int channel) { return isPlaying(channel); });
}

void SdlAudioMixer::playOnChannel(const std::shared_ptr<Sound>& sound, int channel,
                                  std::function<void()> onEnd) {
    if (!sound || !ChannelBook::valid(channel)) {
        book_.queue(std::move(onEnd));
        return;
    }
    stopChannel(channel);
    book_.start(channel, sound, std::move(onEnd));
    auto* sdlSound = own(sound);
    Mix_Chunk* samples = open_ && sdlSound != nullptr ? sdlSound->samples() : nullptr;
    const bool started = samples != nullptr && Mix_PlayChannel(channel - 1, samples, 0) >= 0;
    if (!started) endPlay(channel);
}

bool SdlAudioMixer::isPlaying(int channel) const {
    return book_.current(channel) != nullptr && open_ && Mix_Playing(channel - 1) != 0;
}

void SdlAudioMixer::stopChannel(int channel) {
    if (book_.current(channel) == nullptr) return;
    if (open_) Mix_HaltChannel(channel - 1);
    endPlay(channel);
}

void SdlAudioMixer::setVolume(int channel, float volume) {
    if (!open_ || !ChannelBook::valid(channel)) return;
    const float level = std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME;
    Mix_Volume(channel - 1, static_cast<int>(std::lround(level)));
}

void SdlAudioMixer::fadeChannel(int channel, double ms) {
    if (!isPlaying(channel)) return;
    if (ms < 1.0) {
        stopChannel(channel);
        return;
    }
    Mix_FadeOutChannel(channel - 1, static_cast<int>(std::lround(ms)));
}

void SdlAudioMixer::pauseAll(bool paused) {
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void SdlAudioMixer::update(double nowMs) {
    book_.setNow(nowMs);
    std::vector<int> reported;
    {
        std::lock_guard lock(finishedMutex);
        reported.swap(finished_->channels);
    }
    // A report may be stale: the play it was about was stopped by us and the channel may already
    // play a newer sound. Only a channel that is really silent now has ended.
    for (int channel : reported) {
        if (book_.current(channel) != nullptr && Mix_Playing(channel - 1) == 0) endPlay(channel);
    }
    book_.deliver();
}

}  // namespace numbolo

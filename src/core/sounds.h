// SPDX-License-Identifier: GPL-3.0-or-later
// The game's four sound operations: loading by the naming rule, playing by the voice-channel rule
// and the player's sound switch, fading the voice channel out, and releasing a screen's sounds.
//
// Voices play on channel 1 whatever the sound switch says and cut off what plays there. Effects
// play only with the switch on, on a free channel (or channel 2 when asked for), and never start
// while channel 1 plays.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sound/audio.h"

namespace numbolo {

inline constexpr int kVoiceChannel = 1;
inline constexpr int kWingChannel = 2;  // named by the one sound that uses it
inline constexpr double kVoiceFadeOutMs = 400.0;

struct SoundHandle {
    std::shared_ptr<Sound> sound;
    bool disposable = false;  // may be stopped and released by disposeAllSounds
};

struct SoundEntry {
    SoundHandle handle;
    std::optional<int> channel;             // the channel of its last play
    std::function<void()> onCompleteSound;  // run when it ends, played as a voice
};

using SoundTable = std::map<std::string, SoundEntry>;

// The file for a sound name: "_en" after names holding "varod" unless lang is "de", then ".ogg".
std::string soundFileName(std::string_view path, std::string_view lang);

SoundHandle newSound(AudioMixer& mixer, std::string_view path, bool stream, std::string_view lang);
void playSound(AudioMixer& mixer, SoundEntry& entry, bool soundOn, bool voice = false,
               bool channel2 = false);
// Fades the voice channel to silence over kVoiceFadeOutMs; it stops then.
void fadeOutSound(AudioMixer& mixer);
void disposeAllSounds(AudioMixer& mixer, SoundTable& table);

}  // namespace numbolo

// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sounds.h"

namespace numbolo {

// Names, loads, plays and releases sounds through the mixer, with each SoundEntry remembering the
// channel it was last given. For example, "sounds/varod_count" becomes "sounds/varod_count_en.ogg"
// in English and "sounds/varod_count.ogg" in German.
std::string soundFileName(std::string_view path, std::string_view lang) {
    std::string file(path);
    if (path.find("varod") != std::string_view::npos && lang != "de") file += "_en";
    file += ".ogg";
    return file;
}

SoundHandle newSound(AudioMixer& mixer, std::string_view path, bool stream, std::string_view lang) {
    const std::string file = soundFileName(path, lang);
    return SoundHandle{stream ? mixer.openStream(file) : mixer.loadEffect(file), true};
}

void playSound(AudioMixer& mixer, SoundEntry& entry, bool soundOn, bool voice, bool channel2) {
    if (!soundOn && !voice) return;
    // A voice sent to channel 2 skips this branch: it ignores the sound switch but still yields to
    // a playing voice channel, and its completion callback is not passed on.
    if (voice && !channel2) {
        if (mixer.isPlaying(kVoiceChannel)) mixer.stopChannel(kVoiceChannel);
        mixer.setVolume(kVoiceChannel, 1.0f);
        mixer.rewind(entry.handle.sound);
        mixer.playOnChannel(entry.handle.sound, kVoiceChannel, entry.onCompleteSound);
        entry.channel = kVoiceChannel;
        return;
    }
    const int channel = channel2 ? kWingChannel : mixer.freeChannel();
    if (!mixer.isPlaying(kVoiceChannel)) mixer.playOnChannel(entry.handle.sound, channel, {});
    entry.channel = channel;
}

void fadeOutSound(AudioMixer& mixer) {
    mixer.fadeChannel(kVoiceChannel, kVoiceFadeOutMs);
}

void disposeAllSounds(AudioMixer& mixer, SoundTable& table) {
    for (auto& [key, entry] : table) {
        if (entry.handle.disposable) {
            // The channel is stopped before its sound is released; entries stay in the table with
            // an empty handle.
            if (entry.channel) mixer.stopChannel(*entry.channel);
            mixer.releaseSound(entry.handle.sound);
        }
        entry.handle.sound.reset();
    }
}

}  // namespace numbolo

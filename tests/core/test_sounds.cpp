// SPDX-License-Identifier: GPL-3.0-or-later
// How the game plays its sounds: file names by language, the sound switch, voices before
// effects, fades and disposal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/sounds.h"
#include "platform/sound/virtual_audio_mixer.h"

namespace numbolo {
namespace {

// These tests drive newSound, playSound, fadeOutSound and disposeAllSounds against a virtual mixer
// whose clock moves only when a test calls update with an absolute time in milliseconds. Each
// PlaySoundTest begins at time 0 with its own mixer, so an expected end is the start time plus the
// tone's 500 ms. The channel a play was given is read back from the SoundEntry, while what can be
// heard is asked of the mixer; the two can differ.
const std::filesystem::path kTestRoot = std::filesystem::path(NUMBOLO_SOURCE_DIR) / "tests";
constexpr const char* kTone = "data/tone_500ms";  // 500 ms once ".ogg" is added

TEST(SoundFileName, AddsTheEnglishSuffixToGuideVoicesAndAlwaysOgg) {
    struct Case {
        const char* path;
        const char* lang;
        const char* file;
    };
    // The suffix needs both "varod" in the path and a language other than "de"; an empty language
    // counts as other, so it gives "_en" too.
    const Case cases[] = {
        {"sounds/varod_hello", "en", "sounds/varod_hello_en.ogg"},
        {"sounds/varod_hello", "de", "sounds/varod_hello.ogg"},
        {"sounds/varod_hello", "", "sounds/varod_hello_en.ogg"},
        {"sounds/jump", "en", "sounds/jump.ogg"},
        {"sounds/jump", "de", "sounds/jump.ogg"},
        {"sounds/titlevarod", "fr", "sounds/titlevarod_en.ogg"},  // "varod" anywhere
    };
    for (const auto& c : cases) {
        EXPECT_EQ(soundFileName(c.path, c.lang), c.file) << c.path << " / " << c.lang;
    }
}

TEST(NewSound, LoadsTheNamedFileAsADisposableSound) {
    VirtualAudioMixer mixer{kTestRoot};
    for (bool stream : {false, true}) {
        SoundHandle handle = newSound(mixer, "sounds/varod_count", stream, "en");
        ASSERT_NE(handle.sound, nullptr);
        EXPECT_EQ(handle.sound->file(), "sounds/varod_count_en.ogg");
        EXPECT_TRUE(handle.disposable);
    }
    // The times in the tests below rest on this length.
    EXPECT_DOUBLE_EQ(mixer.lengthMs(*newSound(mixer, kTone, false, "de").sound), 500.0);
}

class PlaySoundTest : public ::testing::Test {
  protected:
    // With channels 1 and 2 held back, freely chosen channels begin at 3, which the expected 3 and
    // 4 below depend on.
    void SetUp() override { mixer.holdChannels(2); }

    SoundEntry entry(const char* path = kTone) {
        return SoundEntry{newSound(mixer, path, false, "de"), std::nullopt, {}};
    }
    // The sound switch is passed as off, so each voice started here also shows that voices ignore
    // it.
    void voice(SoundEntry& e) { playSound(mixer, e, false, true); }

    VirtualAudioMixer mixer{kTestRoot};
};

TEST_F(PlaySoundTest, SoundSwitchSilencesEffectsButNotVoices) {
    SoundEntry effect = entry();
    playSound(mixer, effect, false);
    EXPECT_TRUE(mixer.playLog().empty());
    EXPECT_FALSE(effect.channel);

    SoundEntry guide = entry();
    voice(guide);
    EXPECT_EQ(guide.channel, 1);
    EXPECT_TRUE(mixer.isPlaying(1));

    // The voice started at 0 must be over first, or it would keep the effect silent even with the
    // switch on.
    mixer.update(500);
    playSound(mixer, effect, true);
    EXPECT_EQ(effect.channel, 3);
    EXPECT_TRUE(mixer.isPlaying(3));
}

TEST_F(PlaySoundTest, VoiceCutsAVoiceAndTheFirstCallbackComesThroughUpdate) {
    int firstEnded = 0;
    SoundEntry first = entry();
    first.onCompleteSound = [&] { ++firstEnded; };
    SoundEntry second = entry();
    voice(first);
    mixer.update(300);
    voice(second);
    // Cutting a voice does not run its callback inside playSound; it waits for the next update.
    // Uncut, the first voice would have lasted until 500, so a callback at 301 can only come from
    // the cut.
    EXPECT_EQ(firstEnded, 0);
    mixer.update(301);
    EXPECT_EQ(firstEnded, 1);
    EXPECT_TRUE(mixer.isPlaying(1));
    mixer.update(799);  // the second voice started from its own start at 300
    EXPECT_TRUE(mixer.isPlaying(1));
    mixer.update(800);
    EXPECT_FALSE(mixer.isPlaying(1));
    EXPECT_EQ(firstEnded, 1);
}

TEST_F(PlaySoundTest, NoEffectWhileAVoicePlaysAndTheNextOneAfterItPlays) {
    SoundEntry guide = entry();
    SoundEntry effect = entry();
    voice(guide);
    playSound(mixer, effect, true);
    EXPECT_EQ(effect.channel, 3);  // the channel is chosen even so
    EXPECT_FALSE(mixer.isPlaying(3));
    EXPECT_EQ(mixer.playLog().size(), 1u);

    // The refused effect is not queued: it has to be played again once the voice has ended.
    mixer.update(500);
    playSound(mixer, effect, true);
    EXPECT_TRUE(mixer.isPlaying(3));
    EXPECT_EQ(mixer.playLog().size(), 2u);
}

TEST_F(PlaySoundTest, BothFlagsPlayOnChannel2WithTheSwitchOffButNotDuringAVoice) {
    SoundEntry wing = entry();
    playSound(mixer, wing, false, true, true);
    EXPECT_EQ(wing.channel, 2);
    EXPECT_TRUE(mixer.isPlaying(2));
    EXPECT_FALSE(mixer.isPlaying(1));

    // The wing's first play ends here, so channel 2 is silent before the voice starts and the
    // check below sees only the second play.
    mixer.update(500);
    SoundEntry guide = entry();
    voice(guide);
    playSound(mixer, wing, false, true, true);
    EXPECT_FALSE(mixer.isPlaying(2));
    EXPECT_EQ(wing.channel, 2);
}

TEST_F(PlaySoundTest, VoiceAfterAFadeIsAtFullVolumeAndTheFadeSparesEffects) {
    SoundEntry guide = entry();
    SoundEntry effect = entry();
    // The effect has to start before the voice, which would otherwise keep it from playing.
    playSound(mixer, effect, true);
    voice(guide);
    fadeOutSound(mixer);
    mixer.update(200);
    EXPECT_TRUE(mixer.isPlaying(1));
    EXPECT_LT(mixer.volume(1), 0.6f);
    // Both tones would last until 500, so the voice's silence at 400 is the fade's doing.
    mixer.update(400);
    EXPECT_FALSE(mixer.isPlaying(1));
    EXPECT_TRUE(mixer.isPlaying(3));
    EXPECT_FLOAT_EQ(mixer.volume(3), 1.0f);

    voice(guide);
    EXPECT_FLOAT_EQ(mixer.volume(1), 1.0f);
    // The new voice runs from 400 to 900; 200 ms in, the earlier fade would show if it still acted
    // on channel 1.
    mixer.update(600);
    EXPECT_TRUE(mixer.isPlaying(1));
    EXPECT_FLOAT_EQ(mixer.volume(1), 1.0f);
}

TEST_F(PlaySoundTest, DisposeStopsOnlyChannelsItsSoundsPlayedOn) {
    SoundEntry other = entry();
    playSound(mixer, other, true);  // channel 3, not in the table
    SoundTable table{{"chimesSound", entry()}, {"jumpSound", entry()}};
    // This second hold on the sound lets its length be asked after disposal has emptied the
    // table's entry.
    auto kept = table.at("chimesSound").handle.sound;
    disposeAllSounds(mixer, table);
    EXPECT_TRUE(mixer.isPlaying(3));
    for (const auto& [key, e] : table) EXPECT_EQ(e.handle.sound, nullptr) << key;
    EXPECT_DOUBLE_EQ(mixer.lengthMs(*kept), 0.0);  // released

    SoundTable played{{"plopSound", entry()}};
    playSound(mixer, played.at("plopSound"), true);
    // Channel 3 is still busy with the other sound, so the next free one is 4.
    ASSERT_EQ(played.at("plopSound").channel, 4);
    disposeAllSounds(mixer, played);
    EXPECT_FALSE(mixer.isPlaying(4));
    EXPECT_TRUE(mixer.isPlaying(3));
}

TEST_F(PlaySoundTest, DisposedOrMissingSoundsNeverBreakPlay) {
    SoundTable table{{"missingSound", entry("sounds/none")}};
    // The reference is used again after disposal, which works only as long as disposeAllSounds
    // empties entries without erasing them.
    SoundEntry& e = table.at("missingSound");
    int ended = 0;
    e.onCompleteSound = [&] { ++ended; };
    voice(e);
    disposeAllSounds(mixer, table);
    voice(e);
    playSound(mixer, e, true);
    mixer.update(0);
    // Three plays, one before disposal and two after it, bring two completions.
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(mixer.isPlaying(1));
}

}  // namespace
}  // namespace numbolo

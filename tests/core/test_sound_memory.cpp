// SPDX-License-Identifier: GPL-3.0-or-later
// When the game's sounds hold decoded samples: never before the splash is on screen, a voice only
// while it plays, nothing for a language change until a voice plays.
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "platform/sound/virtual_audio_mixer.h"

namespace numbolo {
namespace {

std::size_t decoded(Harness& h) {
    return h.app().audio->decodedBytes();
}

TEST(SoundMemory, NothingIsDecodedBeforeTheSplashShowsAndALeftScreenHoldsNoVoice) {
    Harness h{HarnessOptions{.lang = "de"}};
    EXPECT_EQ(decoded(h), 0u) << "start-up loads the guide's table without decoding it";
    h.frames(1);
    EXPECT_EQ(h.app().scenes->sceneNameOf(SceneSlot::Current), "sceneSplash");
    EXPECT_EQ(decoded(h), 0u);

    ASSERT_TRUE(h.openExercise(1, 1, 1));
    EXPECT_GT(decoded(h), 0u) << "the exercise's instruction plays";
    h.app().scenes->switchScene("sceneMenu");
    h.waitMs(20000);  // long enough for the menu's instruction to end too
    EXPECT_EQ(h.app().scenes->sceneNameOf(SceneSlot::Current), "sceneMenu");
    EXPECT_EQ(decoded(h), 0u) << "no voice, and no effect was played";
}

TEST(SoundMemory, ALanguageChangeDecodesNothingUntilAVoicePlays) {
    Harness h{HarnessOptions{.lang = "de", .start = false}};
    MyData& md = h.md();
    md.initializeAutoStore();
    md.setAutoStoreReference();
    h.app().audio->holdChannels(2);
    Guide guide(h.game());
    EXPECT_EQ(decoded(h), 0u);

    guide.playIntro("scene1");
    const std::size_t german = decoded(h);
    EXPECT_GT(german, 0u);

    md.lang = "en";
    guide.createSoundTable();
    EXPECT_EQ(decoded(h), 0u) << "the German voice went with its table";

    guide.playIntro("scene1", true);
    auto& mixer = static_cast<VirtualAudioMixer&>(*h.app().audio);
    EXPECT_EQ(mixer.playingFile(kVoiceChannel), "sounds/varod_count_en.ogg");
    EXPECT_GT(decoded(h), 0u);
    EXPECT_NE(decoded(h), german);
    h.waitMs(mixer.lengthMs(*guide.guideSounds.at("scene1").handle.sound) + 20);
    EXPECT_FALSE(mixer.isPlaying(kVoiceChannel));
    EXPECT_EQ(decoded(h), 0u) << "a voice that ended holds nothing";
}

}  // namespace
}  // namespace numbolo

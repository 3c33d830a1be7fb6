// SPDX-License-Identifier: GPL-3.0-or-later
// The audio mixers: the virtual one on the game clock (channels, callbacks, fades) and the SDL
// one with a real file.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/sound/sdl_audio_mixer.h"
#include "platform/sound/virtual_audio_mixer.h"

namespace numbolo {
namespace {

// Sound names are given relative to this folder, which is the root passed to each mixer.
const std::filesystem::path kTestRoot = std::filesystem::path(NUMBOLO_SOURCE_DIR) / "tests";
constexpr const char* kTone = "data/tone_500ms.ogg";  // 0.5 s, 22050 Hz mono
constexpr const char* kMissing = "data/no_such_sound.ogg";

struct OggCase {
    const char* file;
    double lengthMs;
};

TEST(OggVorbisLength, ReadsTheFileOrGivesZero) {
    const OggCase cases[] = {
        {kTone, 500.0},
        {kMissing, 0.0},
        {"CMakeLists.txt", 0.0},  // not Ogg
        {"data", 0.0},            // a folder
    };
    for (const auto& c : cases) {
        // Zero stands for every kind of failure, so a caller cannot tell a missing file from one
        // that is not Ogg.
        EXPECT_NEAR(oggVorbisLengthMs(kTestRoot / c.file), c.lengthMs, 0.01) << c.file;
    }
    // A FIFO in a sound's place is refused at once instead of waiting for a writer.
    const auto fifo = std::filesystem::temp_directory_path() /
                      ("numbolo-fifo-" + std::to_string(getpid()) + ".ogg");
    // The process id in the name keeps test runs at the same time apart, as mkfifo fails when the
    // name exists.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // Opening a FIFO to read normally blocks until someone writes. Should that happen, the alarm's
    // signal kills the process after 60 seconds instead of leaving the run hanging; alarm(0) below
    // cancels it.
    alarm(60);
    EXPECT_EQ(oggVorbisLengthMs(fifo), 0.0);
    alarm(0);
    std::filesystem::remove(fifo);
}

class VirtualMixerTest : public ::testing::Test {
  protected:
    VirtualAudioMixer mixer{kTestRoot};
    int ended = 0;
    // The callback holds a pointer to the fixture, so it must not be called after the test has
    // ended.
    std::function<void()> countEnd() {
        return [this] { ++ended; };
    }
};

TEST_F(VirtualMixerTest, SoundEndsOnTheClockAndIsLogged) {
    // Times are absolute milliseconds and move only through update(). Playing at 1000 makes a 500
    // ms tone end at 1500, neither at 1499 nor at some later update.
    mixer.update(1000);
    auto tone = mixer.openStream(kTone);
    mixer.playOnChannel(tone, 3, countEnd());
    EXPECT_TRUE(mixer.isPlaying(3));
    EXPECT_EQ(mixer.playingFile(3), kTone);
    mixer.update(1499);
    EXPECT_TRUE(mixer.isPlaying(3));
    EXPECT_EQ(ended, 0);
    mixer.update(1500);
    EXPECT_FALSE(mixer.isPlaying(3));
    EXPECT_EQ(mixer.playingFile(3), "");
    EXPECT_EQ(ended, 1);
    // Further updates must not deliver the callback a second time.
    mixer.update(3000);
    EXPECT_EQ(ended, 1);

    ASSERT_EQ(mixer.playLog().size(), 1u);
    EXPECT_EQ(mixer.playLog()[0].file, kTone);
    EXPECT_EQ(mixer.playLog()[0].channel, 3);
    EXPECT_DOUBLE_EQ(mixer.playLog()[0].at, 1000);
}

TEST_F(VirtualMixerTest, MissingFilePlaysAsSilenceWithItsCallbackAtTheNextUpdate) {
    auto missing = mixer.loadEffect(kMissing);
    ASSERT_NE(missing, nullptr);
    mixer.playOnChannel(missing, 1, countEnd());
    EXPECT_FALSE(mixer.isPlaying(1));
    EXPECT_EQ(ended, 0);
    // The time need not advance: the callback is already waiting, and any update delivers it.
    mixer.update(0);
    EXPECT_EQ(ended, 1);
    // A missing file is still logged as played, unlike a null sound or a bad channel.
    EXPECT_EQ(mixer.playLog().size(), 1u);
}

TEST_F(VirtualMixerTest, NullSoundOrBadChannelPlaysNothingButStillCallsBack) {
    auto tone = mixer.loadEffect(kTone);
    mixer.playOnChannel(nullptr, 1, countEnd());
    mixer.playOnChannel(tone, 0, countEnd());
    // Channels are numbered from 1 to kChannelCount, so 0 and kChannelCount + 1 are the nearest
    // bad values on each side.
    mixer.playOnChannel(tone, kChannelCount + 1, countEnd());
    // These three calls on bad channels do nothing and queue no callback, so the count below comes
    // from the three plays alone.
    mixer.stopChannel(-1);
    mixer.fadeChannel(99, 100);
    mixer.setVolume(0, 0.5f);
    EXPECT_EQ(ended, 0);
    mixer.update(0);
    EXPECT_EQ(ended, 3);
    EXPECT_TRUE(mixer.playLog().empty());
}

// Every way of cutting a sound off delivers its end callback once, after the call, via update().
TEST_F(VirtualMixerTest, CutOffSoundCallsBackThroughUpdateOnly) {
    struct Cut {
        const char* name;
        // The sound is passed along with the mixer because a release names the sound, while the
        // other cuts name the channel.
        std::function<void(VirtualAudioMixer&, const std::shared_ptr<Sound>&)> cut;
        double idleAtMs;  // when channel 2 has gone quiet
    };
    const Cut cuts[] = {
        {"newer sound", [](auto& m, auto&) { m.playOnChannel(m.loadEffect(kMissing), 2, {}); }, 0},
        {"stop", [](auto& m, auto&) { m.stopChannel(2); }, 0},
        {"release", [](auto& m, const auto& s) { m.releaseSound(s); }, 0},
        {"fade", [](auto& m, auto&) { m.fadeChannel(2, 200); }, 200},
    };
    for (const auto& c : cuts) {
        SCOPED_TRACE(c.name);
        VirtualAudioMixer m{kTestRoot};
        int calls = 0;
        auto tone = m.loadEffect(kTone);
        m.playOnChannel(tone, 2, [&] { ++calls; });
        c.cut(m, tone);
        EXPECT_EQ(calls, 0);
        // Only the fade takes time: the sound still plays at 199 ms and is gone at 200.
        if (c.idleAtMs > 0) {
            m.update(c.idleAtMs - 1);
            EXPECT_TRUE(m.isPlaying(2));
            EXPECT_EQ(calls, 0);
        }
        m.update(c.idleAtMs);
        EXPECT_FALSE(m.isPlaying(2));
        EXPECT_EQ(calls, 1);
        // The tone would have ended by itself at 500. Going past that shows that the cut also
        // dropped its natural end, which would otherwise call back again.
        m.update(1000);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(VirtualMixerTest, ReleasedSoundPlaysAsSilence) {
    auto tone = mixer.loadEffect(kTone);
    mixer.releaseSound(tone);
    // The handle itself stays usable after a release; playing it acts like a missing file, with
    // the callback at the next update.
    mixer.playOnChannel(tone, 4, countEnd());
    EXPECT_FALSE(mixer.isPlaying(4));
    mixer.update(0);
    EXPECT_EQ(ended, 1);
}

TEST_F(VirtualMixerTest, FreeChannelSkipsHeldThenTakesTheOldest) {
    mixer.holdChannels(2);
    auto tone = mixer.loadEffect(kTone);
    mixer.playOnChannel(tone, 1, {});  // held channels are never picked, even when oldest
    mixer.playOnChannel(tone, 2, {});
    EXPECT_EQ(mixer.freeChannel(), 3);
    mixer.playOnChannel(tone, 3, {});
    mixer.playOnChannel(tone, 5, {});
    // Channel 3 is busy, so the lowest idle channel above the held ones is taken.
    EXPECT_EQ(mixer.freeChannel(), 4);
    for (int channel = 4; channel <= kChannelCount; ++channel) {
        if (channel != 5) mixer.playOnChannel(tone, channel, {});
    }
    // The clock has stood still all along, so start times are equal and the order of the plays
    // decides. Channel 3 started before 5, and playing on it again makes it the newest, which
    // leaves 5 as the oldest.
    EXPECT_EQ(mixer.freeChannel(), 3);
    mixer.playOnChannel(tone, 3, {});
    EXPECT_EQ(mixer.freeChannel(), 5);
}

TEST_F(VirtualMixerTest, OldestBusyChannelIsTheOneStartedFirst) {
    mixer.holdChannels(kChannelCount - 3);  // leaves 30, 31, 32
    auto tone = mixer.loadEffect(kTone);
    mixer.playOnChannel(tone, 31, {});
    mixer.playOnChannel(tone, 32, {});
    // The lowest channel is started last on purpose, so that picking by number and picking by age
    // give different answers.
    mixer.playOnChannel(tone, 30, {});
    EXPECT_EQ(mixer.freeChannel(), 31);
    mixer.playOnChannel(tone, 31, {});
    EXPECT_EQ(mixer.freeChannel(), 32);
    // All three tones end at 500. With idle channels to choose from, age no longer matters and the
    // lowest, 30, wins.
    mixer.update(500);
    EXPECT_EQ(mixer.freeChannel(), 30);
}

TEST_F(VirtualMixerTest, HoldingEveryChannelStillLeavesOneToPick) {
    // A request beyond the number of channels is cut back so that the last one can still be
    // picked.
    mixer.holdChannels(100);
    EXPECT_EQ(mixer.freeChannel(), kChannelCount);
}

TEST_F(VirtualMixerTest, FadeRampsItsChannelOnlyAndEndsTheSound) {
    auto tone = mixer.loadEffect(kTone);
    mixer.playOnChannel(tone, 1, countEnd());
    mixer.playOnChannel(tone, 3, {});
    mixer.setVolume(1, 0.8f);
    mixer.update(100);
    // The ramp runs from the current volume at the current time: 0.8 at 100 ms down to 0 at 300
    // ms. Halfway, at 200 ms, it is 0.4.
    mixer.fadeChannel(1, 200);
    EXPECT_TRUE(mixer.isFading(1));
    mixer.update(200);
    EXPECT_NEAR(mixer.volume(1), 0.4f, 1e-4);
    EXPECT_FLOAT_EQ(mixer.volume(3), 1.0f);
    EXPECT_TRUE(mixer.isPlaying(1));
    // The tone would last until 500, so it is the fade that ends it here, while channel 3 plays
    // on.
    mixer.update(300);
    EXPECT_FALSE(mixer.isPlaying(1));
    EXPECT_FLOAT_EQ(mixer.volume(1), 0.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(mixer.isPlaying(3));
    EXPECT_FLOAT_EQ(mixer.volume(3), 1.0f);
}

TEST_F(VirtualMixerTest, EndCallbackMayPlayTheNextSound) {
    auto tone = mixer.loadEffect(kTone);
    int chain = 0;
    // The function refers to itself and to chain by reference, so both must outlive the updates
    // that call it. It runs inside update(), which therefore has to allow a new play on the very
    // channel that just ended.
    std::function<void()> next = [&] {
        if (++chain < 3) mixer.playOnChannel(tone, 1, next);
    };
    mixer.playOnChannel(tone, 1, next);
    for (double t = 0; t <= 2000; t += 1000.0 / 60) mixer.update(t);
    // Ends near 500, 1000 and 1500 ms raise chain to 3. The first two start another play, which
    // with the opening one makes three log entries.
    EXPECT_EQ(chain, 3);
    ASSERT_EQ(mixer.playLog().size(), 3u);
    // An end is noticed at the next 60 Hz update, up to 16.7 ms late. The delay adds up, so the
    // third play may be two frames late.
    EXPECT_NEAR(mixer.playLog()[1].at, 500, 17);
    EXPECT_NEAR(mixer.playLog()[2].at, 1000, 34);
}

// Loading decodes nothing; a stream holds its samples while it plays, a whole sound from its
// first play until its release. Run on both mixers, through the interface alone.
void checkSamplesLiveFromPlayToEndOrRelease(AudioMixer& mixer) {
    // The mixer must hold no samples on entry, since the checks below count the total for all its
    // sounds.
    auto effect = mixer.loadEffect(kTone);
    auto stream = mixer.openStream(kTone);
    EXPECT_EQ(mixer.decodedBytes(), 0u);
    mixer.playOnChannel(effect, 3, {});
    const std::size_t one = mixer.decodedBytes();
    EXPECT_GT(one, 0u);
    mixer.playOnChannel(stream, 4, {});
    mixer.playOnChannel(stream, 5, {});
    // One copy for the effect and one for the stream: two channels playing the same stream share
    // its samples.
    EXPECT_EQ(mixer.decodedBytes(), 2 * one);
    mixer.stopChannel(4);
    EXPECT_EQ(mixer.decodedBytes(), 2 * one) << "the stream still plays on channel 5";
    mixer.playOnChannel(mixer.loadEffect(kMissing), 5, {});  // cut off by a newer sound
    EXPECT_EQ(mixer.decodedBytes(), one);
    mixer.stopChannel(3);
    EXPECT_EQ(mixer.decodedBytes(), one) << "a whole sound keeps its samples";
    mixer.releaseSound(effect);
    // A released sound is not decoded again when played, so the count falls to zero and stays
    // there.
    mixer.playOnChannel(effect, 3, {});
    EXPECT_EQ(mixer.decodedBytes(), 0u);
    mixer.playOnChannel(stream, 6, {});
    EXPECT_EQ(mixer.decodedBytes(), one);
    // Dropping the caller's handle must not cut the sound off; the channel keeps the stream until
    // it stops.
    stream.reset();
    mixer.stopChannel(6);
    EXPECT_EQ(mixer.decodedBytes(), 0u);
}

TEST_F(VirtualMixerTest, SamplesLiveFromPlayToEndOrRelease) {
    checkSamplesLiveFromPlayToEndOrRelease(mixer);
    // 500 ms as 16-bit stereo at 44100 Hz, what the real mixer holds.
    mixer.playOnChannel(mixer.openStream(kTone), 2, {});
    // 0.5 s × 44100 frames × 2 channels × 2 bytes = 88200. The file is 22050 Hz mono, so the size
    // counted is that after conversion.
    EXPECT_EQ(mixer.decodedBytes(), 88200u);
    mixer.update(500);
    EXPECT_EQ(mixer.decodedBytes(), 0u) << "a stream that ends by itself";
}

TEST(SdlAudioMixer, PlaysAnOggAndCallsBackOnTheMainThread) {
    // SDL reads the driver name when audio is opened, so it has to be set first. The dummy driver
    // lets the test run without sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(0), 0);
    {
        // The inner scope destroys both mixers before SDL_Quit.
        SdlAudioMixer mixer{kTestRoot};
        EXPECT_TRUE(mixer.hasDevice());
        auto tone = mixer.loadEffect(kTone);
        bool ended = false;
        // A plain bool is enough because the callback comes from update() on this thread, not from
        // SDL's audio thread.
        mixer.playOnChannel(tone, 1, [&] { ended = true; });
        EXPECT_TRUE(mixer.isPlaying(1));
        const Uint64 start = SDL_GetTicks64();
        // This mixer plays in real time, so the loop polls, with five seconds as the limit if the
        // end never comes.
        while (!ended && SDL_GetTicks64() - start < 5000) {
            mixer.update(static_cast<double>(SDL_GetTicks64() - start));
            SDL_Delay(10);
        }
        EXPECT_TRUE(ended);
        EXPECT_FALSE(mixer.isPlaying(1));
        ASSERT_EQ(mixer.playLog().size(), 1u);
        EXPECT_EQ(mixer.playLog()[0].file, kTone);
        // The effect would keep its samples after playing; dropping the last handle frees them, as
        // the check that follows starts by expecting zero.
        tone.reset();
        checkSamplesLiveFromPlayToEndOrRelease(mixer);
        EXPECT_EQ(mixer.decodedBytes(), 0u);

        // A stream that ends by itself lets its samples go at the update that finds it ended.
        mixer.playOnChannel(mixer.openStream(kTone), 1, {});
        EXPECT_EQ(mixer.decodedBytes(), 88200u);  // 500 ms as 16-bit stereo at 44100 Hz
        const Uint64 again = SDL_GetTicks64();
        while (mixer.isPlaying(1) && SDL_GetTicks64() - again < 5000) {
            // The time still counts from start, so the mixer's clock never runs backwards; again
            // serves only the time limit.
            mixer.update(static_cast<double>(SDL_GetTicks64() - start));
            SDL_Delay(10);
        }
        // The channel may fall silent after the loop's last update, so one more is needed to let
        // the samples go.
        mixer.update(static_cast<double>(SDL_GetTicks64() - start));
        EXPECT_EQ(mixer.decodedBytes(), 0u);

        // A second mixer finds the device taken and runs silent.
        SdlAudioMixer second{kTestRoot};
        EXPECT_FALSE(second.hasDevice());
        bool silentEnded = false;
        second.playOnChannel(second.loadEffect(kTone), 1, [&] { silentEnded = true; });
        EXPECT_FALSE(second.isPlaying(1));
        // Without a device a sound acts like a missing file: nothing is decoded, yet the callback
        // still arrives, so code waiting for it goes on.
        second.update(0);
        EXPECT_TRUE(silentEnded);
        EXPECT_EQ(second.decodedBytes(), 0u);
    }
    SDL_Quit();
}

}  // namespace
}  // namespace numbolo

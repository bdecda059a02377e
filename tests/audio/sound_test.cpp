// Sound effects on the dummy audio driver: volumes read back from the
// mixer, finish marks after stops and natural ends, restarts, pause and
// load flags.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "audio/audio_support.h"
#include "audio/sound.h"
#include "common/returns_within.h"
#include "graphics/graph_api.h"

namespace {

using audio_test::AudioTest;
using audio_test::FramesFor;
using audio_test::WaitFor;
using audio_test::WriteWav;

// Counters that the two callbacks below increment; SetUp zeroes them, so each test counts only the
// starts and finishes of its own sounds.
int g_starts = 0;
int g_finishes = 0;
// Both arguments are ignored; these are plain functions because the sound's setters take function
// pointers with these parameters.
void CountStart(intptr_t, Sygnal*) { ++g_starts; }
void CountFinish(intptr_t, Sygnal*) { ++g_finishes; }

class SoundTest : public AudioTest {
protected:
    // AudioTest::SetUp runs first because it supplies dir. The long sample outlasts every check
    // made while it plays. The short one ends on its own within a test, so its end can be
    // observed.
    void SetUp() override {
        AudioTest::SetUp();
        g_starts = g_finishes = 0;
        longWav = dir.File("long.wav");
        shortWav = dir.File("short.wav");
        WriteWav(longWav, FramesFor(3000));
        WriteWav(shortWav, FramesFor(10));
    }
    // Every sound made here adds to g_starts and g_finishes. A failed Load leaves an unloaded
    // sound rather than a null pointer, which the missing-file test relies on.
    std::unique_ptr<Dzwieki> NewSound(const std::string& file) {
        auto s = std::make_unique<Dzwieki>();
        s->SetStartCallback(CountStart);
        s->SetFinishCallback(CountFinish);
        s->Load(file.c_str());
        return s;
    }
    // Passing -1 to Mix_VolumeChunk reads the chunk's current volume without changing it.
    static int ChunkVolume(const Dzwieki& s) { return Mix_VolumeChunk(s.GetChunk(), -1); }

    std::string longWav, shortWav;
};

// The expected values fit sound volume times master volume times 128 / 10000, rounded half up. For
// example, 50 and 100 give exactly 64, and 1 and 1 give 0.0128, which rounds to 0. A negative
// volume gives 0, and the order of the two arguments does not matter.
TEST(SoundVolumeArithmetic, MatchesTheRoundingRules) {
    EXPECT_EQ(Dzwieki::MixerVolume(50, 100), 64);
    EXPECT_EQ(Dzwieki::MixerVolume(100, 50), 64);
    EXPECT_EQ(Dzwieki::MixerVolume(1, 1), 0);
    EXPECT_EQ(Dzwieki::MixerVolume(100, 100), 128);
    EXPECT_EQ(Dzwieki::MixerVolume(99, 100), 127);  // 126.72 + 0.5
    EXPECT_EQ(Dzwieki::MixerVolume(-5, 100), 0);
    EXPECT_EQ(Dzwieki::PercentMixerVolume(50), 64);
    EXPECT_EQ(Dzwieki::PercentMixerVolume(99), 127);
}

// The master volume is static and set here without being restored, so the later checks rely on the
// values this test sets itself.
TEST_F(SoundTest, VolumesAreReadBackFromTheMixer) {
    auto s = NewSound(longWav);
    ASSERT_TRUE(s->IsLoaded());
    EXPECT_EQ(s->GetVolume(), 100);
    EXPECT_EQ(ChunkVolume(*s), 128);

    s->SetVolume(50);
    EXPECT_EQ(ChunkVolume(*s), 64);

    Dzwieki::SetMasterVolume(50);
    s->SetVolume(100);
    EXPECT_EQ(ChunkVolume(*s), 64);

    Dzwieki::SetMasterVolume(1);
    s->SetVolume(1);
    EXPECT_EQ(ChunkVolume(*s), 0);

    // ApplyVolume sets the sample without master volume and stores nothing.
    s->SetVolume(30);
    s->ApplyVolume(50);
    EXPECT_EQ(ChunkVolume(*s), 64);
    EXPECT_EQ(s->GetVolume(), 30);

    // Master volumes outside 0..100 are clamped on the way in, as the read-backs show.
    Dzwieki::SetMasterVolume(150);
    EXPECT_EQ(Dzwieki::GetMasterVolume(), 100);
    Dzwieki::SetMasterVolume(-3);
    EXPECT_EQ(Dzwieki::GetMasterVolume(), 0);
}

// Loading again must reapply the stored 80 through the current master and must not fold the master
// into the stored value. With a master of 50, the chunk should read MixerVolume(80, 50), which is
// 51.2 rounded to 51, and it should not shrink further with each reload.
TEST_F(SoundTest, ReloadKeepsTheStoredVolumeWhateverTheMaster) {
    auto s = NewSound(longWav);
    s->SetVolume(80);
    Dzwieki::SetMasterVolume(50);
    for (int i = 0; i < 3; ++i) s->Load(longWav.c_str());
    EXPECT_EQ(s->GetVolume(), 80);
    EXPECT_EQ(ChunkVolume(*s), Dzwieki::MixerVolume(80, 50));

    // A master volume of 0 silences the sample without losing its volume.
    Dzwieki::SetMasterVolume(0);
    s->Load(longWav.c_str());
    EXPECT_EQ(s->GetVolume(), 80);
    EXPECT_EQ(ChunkVolume(*s), 0);
}

TEST_F(SoundTest, StopMarksTheFinishOnlyWhenAsked) {
    auto s = NewSound(longWav);
    s->Play(0);
    ASSERT_TRUE(s->IsPlaying());
    const int ch = s->GetChannel();
    ASSERT_GE(ch, 0);
    // The channel table maps each mixer channel to the sound playing on it. Stop must clear that
    // entry as well as the sound's own channel.
    EXPECT_EQ(audio.ChannelTable[ch].load(), s.get());
    EXPECT_EQ(g_starts, 1);

    s->Stop(1);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->GetChannel(), -1);
    EXPECT_EQ(audio.ChannelTable[ch].load(), nullptr);
    EXPECT_EQ(s->GetFinished(), 1);
    EXPECT_EQ(Mix_Playing(ch), 0);

    s->SetFinished(0);
    s->Play(0);
    s->Stop(0);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->GetFinished(), 0);

    // Idle: Stop(0) clears a pending mark, Stop(1) marks nothing.
    s->SetFinished(1);
    s->Stop(0);
    EXPECT_EQ(s->GetFinished(), 0);
    s->Stop(1);
    EXPECT_EQ(s->GetFinished(), 0);
}

// After a's first stop, a's channel is -1. In SDL_mixer's calls, -1 means every channel, so b
// still playing shows that the second stop touched no channel.
TEST_F(SoundTest, StopHaltsOnlyItsOwnChannel) {
    auto a = NewSound(longWav);
    auto b = NewSound(longWav);
    a->Play(0);
    b->Play(0);
    ASSERT_NE(a->GetChannel(), b->GetChannel());
    a->Stop(1);
    a->Stop(1);  // a second stop with no channel leaves the others alone
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_EQ(Mix_Playing(b->GetChannel()), 1);
}

// For a sound that loops forever, a detach with the finish flag leaves the channel and the playing
// state in place. Only Stop releases the channel and marks the finish.
TEST_F(SoundTest, ALoopForEverIsDetachedOnlyByStop) {
    auto s = NewSound(longWav);
    s->Play(-1);
    const int ch = s->GetChannel();
    s->DetachChannel(1);  // as the mixer's callback would
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->GetChannel(), ch);
    s->Stop(1);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(audio.ChannelTable[ch].load(), nullptr);
    EXPECT_EQ(s->GetFinished(), 1);
}

// Playing a sound that is already playing counts as a new start and records no finish. PlayIfIdle
// adds nothing while the sound plays.
TEST_F(SoundTest, RestartRaisesStartAgainWithoutAFinish) {
    auto s = NewSound(longWav);
    s->Play(0);
    s->Play(0);
    EXPECT_EQ(g_starts, 2);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->GetFinished(), 0);
    s->PlayIfIdle();  // already playing: nothing
    EXPECT_EQ(g_starts, 2);
}

TEST_F(SoundTest, ManyShortPlaysAllReportTheirEnd) {
    // A sample may end before its play returns; the end still reaches it.
    auto s = NewSound(shortWav);
    // The mark is cleared before each play so that WaitFor sees this play's end and not the
    // previous one.
    for (int i = 0; i < 20; ++i) {
        s->SetFinished(0);
        s->Play(0);
        ASSERT_TRUE(WaitFor([&] { return s->GetFinished() != 0; })) << "play " << i;
        EXPECT_FALSE(s->IsPlaying());
    }
}

TEST_F(SoundTest, PauseAndResumeReachTheChannel) {
    auto s = NewSound(longWav);
    s->Play(0);
    const int ch = s->GetChannel();
    s->Pause();
    EXPECT_TRUE(s->IsPaused());
    EXPECT_EQ(Mix_Paused(ch), 1);
    s->Resume();
    EXPECT_FALSE(s->IsPaused());
    EXPECT_EQ(Mix_Paused(ch), 0);
}

// With these load flags, Load only records the file name. The sample is read at the next Play and
// freed when it stops, so each later Play reads it again.
TEST_F(SoundTest, LoadLaterAndFreeAfterPlay) {
    auto s = std::make_unique<Dzwieki>();
    s->SetLoadFlags(0, 1);
    s->Load(longWav.c_str());
    EXPECT_FALSE(s->IsLoaded());
    EXPECT_STREQ(s->GetFileName(), longWav.c_str());

    s->Play(0);
    EXPECT_TRUE(s->IsLoaded());
    EXPECT_TRUE(s->IsPlaying());
    s->Stop(1);
    EXPECT_FALSE(s->IsLoaded());  // freed when it stopped

    s->Play(0);  // read again for the next play
    EXPECT_TRUE(s->IsPlaying());
    s->Stop(1);
    s->Play(0);
    s->Stop(0);
    // A pending finish mark must not keep a reload followed by a play from loading the sample.
    s->SetFinished(1);
    s->Load(longWav.c_str());
    s->Play(0);
    EXPECT_TRUE(s->IsLoaded());
}

// The handler installed here plays the sound again when OnFinished runs after the mark has been
// taken.
TEST_F(SoundTest, FinishHandlerPlaysAgain) {
    auto s = NewSound(longWav);
    s->InstallFinishHandler();
    s->Play(0);
    s->Stop(1);
    s->TakeFinished();
    s->OnFinished();
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(SoundTest, MissingFileLeavesASilentSound) {
    auto s = NewSound(dir.File("missing.wav"));
    EXPECT_FALSE(s->IsLoaded());
    s->Play(0);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(g_starts, 0);

    // An AIFF sound whose chunk runs past the end of the file is refused at
    // once (the mixer's reader walked on past the end for ever); a whole one
    // with an odd chunk and its pad byte loads.
    const std::string format("COMM\0\0\0\x12\0\x02\0\0\0\x64\0\x10\x40\x0e\xac\x44\0\0\0\0\0\0", 26);
    const std::string sound = std::string("SSND\0\0\x01\x98", 8) + std::string(408, '\0');
    const auto write = [&](const char* name, const std::string& chunks) {
        const std::string body = "AIFF" + chunks;
        // Big-endian length of everything after the size field. Only the low two bytes are
        // written, so the body must stay under 65536 bytes.
        const char size[4] = {0, 0, static_cast<char>(body.size() >> 8), static_cast<char>(body.size())};
        std::ofstream(dir.File(name), std::ios::binary) << "FORM" << std::string(size, 4) << body;
        return dir.File(name);
    };
    const std::string past = write("past.aiff", format + std::string("ANNO\0\0\x13\x88odd", 11));
    // If loading hangs, ReturnsWithin ends the whole test program after one second, naming the
    // file.
    ReturnsWithin(std::chrono::seconds(1), "past.aiff", [&] { s = NewSound(past); });
    EXPECT_FALSE(s->IsLoaded());
    EXPECT_TRUE(
        NewSound(write("whole.aiff", format + std::string("ANNO\0\0\0\x03odd\0", 12) + sound))->IsLoaded());
}

// The device is marked open again before any expectation runs, so later tests find it open.
TEST_F(SoundTest, ClosedDeviceLoadsNothing) {
    audio.AudioOpen = 0;
    auto s = NewSound(longWav);
    audio.AudioOpen = 1;
    EXPECT_FALSE(s->IsLoaded());
}

TEST_F(SoundTest, ClearChannelTableEmptiesEveryEntry) {
    auto s = NewSound(longWav);
    s->Play(-1);
    Dzwieki::HaltAll();
    EXPECT_FALSE(s->IsPlaying());
    for (auto& entry : audio.ChannelTable) EXPECT_EQ(entry.load(), nullptr);
    // Index 200 is set by hand to show that ClearChannelTable empties entries beyond the channels
    // that were actually played on.
    audio.ChannelTable[200] = s.get();
    Dzwieki::ClearChannelTable();
    EXPECT_EQ(audio.ChannelTable[200].load(), nullptr);
}

}  // namespace

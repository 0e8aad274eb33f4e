#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "SoundLog.h"
#include "TestEngine.h"
#include "engine/app/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "game/core/AudioManager2.h"

using namespace engine;
using game::AudioManager2;
using testing_support::LogCapture;

namespace {

using testing_support::toneWav;

class AudioManager2Test : public ::testing::Test {
protected:
    void SetUp() override {
        test.writeContent("Audio/zandoMenu.wav", toneWav(3));
        test.writeContent("Audio/stageMusic.wav", toneWav(3));
        test.writeContent("Audio/endMusic.wav", toneWav(3));
        test.writeContent("Audio/clickText.wav", toneWav(1));
        test.writeContent("Audio/missnote1.wav", toneWav(0.5));
    }
    AudioManager2& sound() { return *AudioManager2::Instance(); }
    std::shared_ptr<AudioClip> clip(const std::string& name) { return Resources::Load<AudioClip>("Audio/" + name); }
    int playingEffects() {
        int n = 0;
        for (auto& s : sound().sfxPool()) n += s->isPlaying();
        return n;
    }

    LogCapture log;
    testing_support::TestEngine test;
};

TEST_F(AudioManager2Test, FirstRunVolumesAreTheDefaultsAndAreStoredOnceTheManagerExists) {
    EXPECT_FALSE(StoredSettings::HasKey("MUSIC_VOLUME_KEY"));
    AudioManager2& s = sound();
    EXPECT_FLOAT_EQ(s.musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(s.sfxVolume(), 0.5f);
    EXPECT_FLOAT_EQ(s.voiceVolume(), 0.5f);
    EXPECT_TRUE(s.bgmISLOOP());
    EXPECT_FLOAT_EQ(s.AllSoundValue(), 1.0f);
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("MUSIC_VOLUME_KEY", -1), 0.3f);
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("SFX_VOLUME_KEY", -1), 0.5f);
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("VOICES_VOLUME_KEY", -1), 0.5f);
    ASSERT_NE(s.bgm(), nullptr);
    EXPECT_FLOAT_EQ(s.bgm()->volume(), 0.3f);

    // The loop flag is on only for exactly 1.
    for (float stored : {1.0f, 0.5f, 0.0f, 2.0f}) {
        StoredSettings::SetFloat("BGM_ISLOOP_KEY", stored);
        EXPECT_EQ(s.bgmISLOOP(), stored == 1.0f) << stored;
    }

    // Chosen volumes survive a restart of the game.
    s.ChangeBGMusicVolume(0.7f);
    test.restart();
    EXPECT_FLOAT_EQ(sound().bgm()->volume(), 0.7f);
}

TEST_F(AudioManager2Test, MenuMusicAlreadyPlayingGoesOnAndAfterAStopComesBackWithAFadeIn) {
    sound().PlayBGMusic("zandoMenu");
    test.frames(60);  // the fade-in is over
    EXPECT_EQ(sound().GetBgmClip(), clip("zandoMenu"));
    float before = sound().bgm()->time();
    ASSERT_GT(before, 0.5f);

    sound().PlayBGMusic("zandoMenu");  // the home screen opens again
    test.step();
    EXPECT_NEAR(sound().bgm()->time(), before + 1.0f / 60, 0.01f);
    EXPECT_FLOAT_EQ(sound().bgm()->volume(), 0.3f);

    sound().StopBGM();
    EXPECT_FALSE(sound().bgm()->isPlaying());
    sound().PlayBGMusic("zandoMenu");
    test.frames(25);  // the fade-out of the silent source, then the clip starts again
    ASSERT_TRUE(sound().bgm()->isPlaying());
    EXPECT_LT(sound().bgm()->time(), 0.2f);
    EXPECT_LT(sound().bgm()->volume(), 0.3f);
    test.frames(30);
    EXPECT_FLOAT_EQ(sound().bgm()->volume(), 0.3f);
}

TEST_F(AudioManager2Test, CrossFadeGainGoesSmoothlyDownAndUpInRealTimeWhileTheGameIsStopped) {
    sound().PlayBGMusic(clip("zandoMenu"), false);
    test.step();
    Time::setTimeScale(0);

    struct Sample {
        float volume;
        bool newClip;
    };
    std::vector<Sample> samples;
    auto sample = [&] { samples.push_back({sound().bgm()->volume(), sound().GetBgmClip() == clip("stageMusic")}); };
    sound().PlayBGMusic(clip("stageMusic"), true);
    sample();
    for (int i = 0; i < 16; ++i) {
        test.step(0.05);
        sample();
    }

    const float full = 0.3f;
    EXPECT_FLOAT_EQ(samples.front().volume, full);  // no drop at the start
    EXPECT_FLOAT_EQ(samples.back().volume, full);
    EXPECT_TRUE(samples.back().newClip);
    EXPECT_TRUE(sound().bgm()->isPlaying());
    size_t swap = 0;
    while (swap < samples.size() && !samples[swap].newClip) ++swap;
    ASSERT_GT(swap, 5u);  // 0.3 s of fade-out at 0.05 s a frame
    EXPECT_LT(swap, 8u);
    EXPECT_NEAR(samples[swap].volume, 0.0f, 1e-3);
    for (size_t i = 1; i < samples.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        float step = samples[i].volume - samples[i - 1].volume;
        EXPECT_LE(std::fabs(step), full * 0.05f / 0.3f + 1e-4f);  // never more than one frame's share
        if (i < swap) {
            EXPECT_LE(step, 1e-6f);
        } else if (i > swap) {
            EXPECT_GE(step, -1e-6f);
        }
    }
}

TEST_F(AudioManager2Test, ANewCrossFadeReplacesTheRunningOneAndAStopDuringAFadeStaysStopped) {
    sound().PlayBGMusic(clip("zandoMenu"), false);
    test.step();
    sound().PlayBGMusic(clip("stageMusic"), true);
    test.frames(3);
    sound().PlayBGMusic(clip("endMusic"), true);
    bool stageMusicSeen = false;
    for (int i = 0; i < 60; ++i) {
        test.step();
        stageMusicSeen |= sound().GetBgmClip() == clip("stageMusic");
    }
    EXPECT_FALSE(stageMusicSeen);
    EXPECT_EQ(sound().GetBgmClip(), clip("endMusic"));
    EXPECT_FLOAT_EQ(sound().bgm()->volume(), 0.3f);

    // The opening is skipped right after its music began: the music must not come back.
    sound().PlayBGMusic(clip("stageMusic"), true);
    test.frames(2);
    sound().StopBGM();
    test.frames(60);
    EXPECT_FALSE(sound().bgm()->isPlaying());
}

TEST_F(AudioManager2Test, CrossFadeToNoClipFadesOutAndStops) {
    sound().PlayBGMusic(clip("zandoMenu"), false);
    test.step();
    sound().PlayBGMusic(std::shared_ptr<AudioClip>{}, true);
    test.frames(5);
    EXPECT_TRUE(sound().bgm()->isPlaying());
    test.frames(20);
    EXPECT_FALSE(sound().bgm()->isPlaying());
    EXPECT_EQ(sound().GetBgmClip(), nullptr);
}

TEST_F(AudioManager2Test, SeventhEffectAtOnceCutsTheFirstSource) {
    for (int k = 1; k <= 7; ++k) sound().PlaySFX("clickText", "", 0.1f * k);
    ASSERT_EQ(sound().sfxPool().size(), 6u);
    EXPECT_NEAR(sound().sfxPool()[0]->volume(), 0.7f, 1e-5);  // the seventh plays on the first
    for (int k = 2; k <= 6; ++k) EXPECT_NEAR(sound().sfxPool()[size_t(k - 1)]->volume(), 0.1f * k, 1e-5);
    test.step();
    EXPECT_EQ(playingEffects(), 6);

    test.frames(70);  // every effect has rung out: the first free source is used again
    EXPECT_EQ(playingEffects(), 0);
    sound().PlaySFX("clickText");
    EXPECT_EQ(sound().sfxPool().size(), 6u);
    EXPECT_TRUE(sound().sfxPool()[0]->isPlaying());
    EXPECT_FLOAT_EQ(sound().sfxPool()[0]->volume(), 0.5f);
}

TEST_F(AudioManager2Test, SwitchesAndMuteLeaveTheStoredVolumesWhereThePlayerPutThem) {
    AudioManager2& s = sound();
    s.ChangeBGMusicVolume(0.8f);
    s.ChangeSFXVolume(0.6f);
    s.ChangeVoiceVolume(0.4f);
    s.PlayVoiceClip("clickText");
    s.Mute(true);
    EXPECT_TRUE(s.IsMute());
    EXPECT_FLOAT_EQ(s.bgm()->volume(), 0.0f);
    EXPECT_FLOAT_EQ(s.voicePool()[0]->volume(), 0.0f);
    s.PlaySFX("missnote1", "", 0.1f);
    EXPECT_EQ(playingEffects(), 0);

    s.Mute(false);
    EXPECT_FALSE(s.IsMute());
    EXPECT_FLOAT_EQ(s.musicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(s.sfxVolume(), 0.6f);
    EXPECT_FLOAT_EQ(s.voiceVolume(), 0.4f);
    EXPECT_FLOAT_EQ(s.bgm()->volume(), 0.8f);
    EXPECT_FLOAT_EQ(s.voicePool()[0]->volume(), 0.4f);

    // The settings screen's switches go to fixed levels, whatever was set before.
    s.MusicOn(false);
    EXPECT_FLOAT_EQ(s.musicVolume(), 0.0f);
    s.MusicOn(true);
    EXPECT_FLOAT_EQ(s.musicVolume(), 0.3f);

    s.EffectOn(false);
    EXPECT_FLOAT_EQ(s.sfxVolume(), 0.0f);
    EXPECT_FALSE(s.IsMute());  // music and voices still on
    s.PlaySFX("missnote1", "", 0.1f);  // a wrong tap with effects off
    s.PlaySFX("missnote1");
    EXPECT_EQ(playingEffects(), 0);

    s.EffectOn(true);
    EXPECT_FLOAT_EQ(s.sfxVolume(), 0.5f);
    s.PlaySFX("missnote1", "", 0.1f);
    EXPECT_EQ(playingEffects(), 1);
    s.PlaySFX("missnote1", "", 0);  // 0 or below means the stored level
    EXPECT_FLOAT_EQ(s.sfxPool()[1]->volume(), 0.5f);
    EXPECT_FLOAT_EQ(s.sfxPool()[0]->volume(), 0.1f);
}

TEST_F(AudioManager2Test, MissingClipsAreReportedAndTheMusicGoesOn) {
    sound().PlayBGMusic(clip("zandoMenu"), false);
    test.step();
    sound().PlayBGMusic("noSuchSong");
    sound().PlaySFX("noSuchEffect");
    sound().PlayVoiceClip("noSuchVoice");
    sound().PlaySFX(std::shared_ptr<AudioClip>{}, "");
    test.frames(30);
    EXPECT_TRUE(log.contains("Not found BGMusic: noSuchSong"));
    EXPECT_EQ(sound().GetBgmClip(), clip("zandoMenu"));
    EXPECT_TRUE(sound().bgm()->isPlaying());
    EXPECT_FLOAT_EQ(sound().bgm()->volume(), 0.3f);
    EXPECT_TRUE(sound().sfxPool().empty());
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(AudioManager2Test, LoopRangesAreCheckedAndOddLimitsDoNotBreakThePools) {
    struct Case {
        float start, end;
        const char* error;
    };
    for (const Case& c : {Case{5, 5, "Loop end time must be bigger than loop start time"},
                          Case{6, 2, "Loop end time must be bigger than loop start time"},
                          Case{-1, 5, "Loop time must be bigger than 0"}}) {
        log.clear();
        sound().SetBGMLoop(true, c.start, c.end);
        EXPECT_EQ(log.errors(), (std::vector<std::string>{c.error})) << c.start << ".." << c.end;
    }

    // No music has ever been set: nothing to check against, nothing plays, nothing breaks.
    log.clear();
    sound().SetBGMLoop(true, 1, 2);
    test.frames(5);
    EXPECT_TRUE(log.errors().empty());
    EXPECT_FALSE(sound().bgm()->isPlaying());

    sound().SetAudioSourceSFXMax(0);
    sound().PlaySFX("clickText");
    sound().PlaySFX("clickText");
    EXPECT_EQ(sound().sfxPool().size(), 1u);
    EXPECT_TRUE(sound().sfxPool()[0]->isPlaying());
}

TEST_F(AudioManager2Test, LoopRangeKeepsTheMusicInsideTheRange) {
    sound().PlayBGMusic(clip("zandoMenu"), false);
    test.step();
    sound().SetBGMLoop(true, 0.5f, 1.0f);
    float lowest = 10, highest = -1;
    for (int i = 0; i < 150; ++i) {
        test.step();
        float t = sound().bgm()->time();
        lowest = std::min(lowest, t);
        highest = std::max(highest, t);
    }
    EXPECT_GE(lowest, 0.5f);
    EXPECT_LE(highest, 1.0f + 2.0f / 60);
    EXPECT_TRUE(sound().bgm()->isPlaying());

    // Without the loop flag the range plays once and the music ends.
    sound().SetBGMLoop(false, 0.5f, 1.0f);
    test.frames(40);
    EXPECT_FALSE(sound().bgm()->isPlaying());
    EXPECT_EQ(sound().GetBgmClip(), nullptr);
}

// A range belongs to the track it was set on: stopping the music or starting another track ends
// it, so its wait running out neither starts the stopped music again nor cuts the next track.
TEST_F(AudioManager2Test, StopOrANewTrackEndsARunningLoopRange) {
    enum class Then { Stop, PlayAtOnce, PlayWithFade };
    struct Case {
        bool isLoop;
        Then then;
    };
    const Case cases[] = {
        {true, Then::Stop},  {true, Then::PlayAtOnce},  {true, Then::PlayWithFade},
        {false, Then::Stop}, {false, Then::PlayAtOnce}, {false, Then::PlayWithFade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("loop " + std::to_string(c.isLoop) + ", then " + std::to_string(int(c.then)));
        sound().PlayBGMusic(clip("zandoMenu"), false);
        test.step();
        sound().SetBGMLoop(c.isLoop, 0.5f, 1.0f);
        test.frames(6);
        if (c.then == Then::Stop) sound().StopBGM();
        else sound().PlayBGMusic(clip("stageMusic"), c.then == Then::PlayWithFade);
        test.frames(90);  // well past the end of the range
        if (c.then == Then::Stop) {
            EXPECT_FALSE(sound().bgm()->isPlaying());
        } else {
            EXPECT_TRUE(sound().bgm()->isPlaying());
            EXPECT_EQ(sound().GetBgmClip(), clip("stageMusic"));
            // Ninety frames of the new track, minus its fade-out when it faded in: never sent
            // back to the start of the old range.
            EXPECT_GT(sound().bgm()->time(), 1.0f);
        }
        sound().StopBGM();
        sound().setBgmISLOOP(true);
    }
}

// The pause comes during the fade-out, before the fade sets the new clip and starts the source.
TEST_F(AudioManager2Test, APauseDuringACrossFadeEndsTheFadeAndStaysPaused) {
    sound().PlayBGMusic(clip("zandoMenu"), false);
    test.step();
    sound().PlayBGMusic(clip("stageMusic"), true);
    test.frames(5);
    ASSERT_LT(sound().bgm()->volume(), 0.3f);
    sound().PauseBGM();
    test.frames(60);
    EXPECT_FALSE(sound().bgm()->isPlaying());
    EXPECT_FLOAT_EQ(sound().bgm()->volume(), 0.3f);
    // The player comes back to the track asked for, faded in as usual.
    sound().PlayBGMusic(clip("stageMusic"), true);
    test.frames(60);
    EXPECT_TRUE(sound().bgm()->isPlaying());
    EXPECT_EQ(sound().GetBgmClip(), clip("stageMusic"));
}

}  // namespace

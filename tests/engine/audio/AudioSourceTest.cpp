#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "AudioTestRig.h"
#include "AudioTestSignals.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"

using namespace engine;
using namespace audio_test;

namespace {

constexpr double kOutputSample = 1.0 / NullAudioDevice::kSampleRate;

// A clip whose every sample is `level` (of full scale): the mixed output shows how many copies
// of it play and how loud.
std::shared_ptr<AudioClip> constantClip(double seconds, float level, int rate = 48000) {
    return makeClip("constant", std::vector<int16_t>(size_t(seconds * rate), int16_t(std::lround(level * 32768))), 1, rate);
}

}  // namespace

// A headless song is timed by its instrumental track: whatever the frames last, however often it
// is paused, moved or sped up, the track's time is the frame time it has played for.
TEST(AudioSource, NullMixerSongTimeEqualsFrameTimeThroughFramesPausesSeeksAndPitch) {
    AudioTestRig rig;
    AudioSource* song = rig.source("Inst");
    song->setClip(makeClip("song", std::vector<int16_t>(44100 * 45, 0), 1, 44100));
    song->Play();
    EXPECT_TRUE(song->isPlaying());
    EXPECT_EQ(song->time(), 0.0f);

    std::mt19937 random(2024);
    double expected = 0;
    bool playing = true;
    float pitch = 1;
    for (int frame = 0; frame < 500; ++frame) {
        switch (random() % 12) {
            case 0:
                if (playing) song->Pause();
                playing = false;
                break;
            case 1:
                if (!playing) (random() % 2 ? song->Play() : song->UnPause());
                playing = true;
                break;
            case 2: {
                float to = float(random() % 3000) / 100.0f;
                song->setTime(to);
                expected = to;
                EXPECT_NEAR(song->time(), expected, 1e-5) << "right after the seek, frame " << frame;
                break;
            }
            case 3: {
                const float pitches[] = {1.0f, 1.5f, 0.75f, 1.25f};
                pitch = pitches[random() % 4];
                song->setPitch(pitch);
                break;
            }
            default:
                break;
        }
        float dt = float(1 + random() % 25) / 1000.0f;  // uneven frames, 1 to 25 ms
        rig.step(dt);
        if (playing) expected += double(dt) * pitch;
        ASSERT_NEAR(song->time(), expected, 1e-5) << "frame " << frame;
        ASSERT_NEAR(song->timeSamples(), expected * 44100, 1.0) << "frame " << frame;
        ASSERT_EQ(song->isPlaying(), playing);
    }
}

// The instrumental on the left, the vocals on the right, the same sound: the mixed output's two
// sides are equal sample for sample exactly when the tracks are in step.
TEST(AudioSource, TwoTracksStayInStepThroughPauseResumeSeekAndPitch) {
    AudioTestRig rig;
    auto sound = noiseTone(44100 * 12, 1, 9);
    AudioSource* inst = rig.source("Inst");
    AudioSource* voice = rig.source("Voices");
    inst->setClip(makeClip("inst", onOneSide(sound, true), 2, 44100));
    voice->setClip(makeClip("voices", onOneSide(sound, false), 2, 44100));

    auto both = [&](auto action) {
        action(inst);
        action(voice);
    };
    auto run = [&](int frames, double dt) {
        for (int i = 0; i < frames; ++i) {
            rig.step(dt);
            ASSERT_EQ(inst->timeSamples(), voice->timeSamples());
            ASSERT_EQ(inst->time(), voice->time());
            ASSERT_EQ(inst->isPlaying(), voice->isPlaying());
        }
    };

    both([](AudioSource* s) { s->Play(); });
    run(30, 1.0 / 60);
    both([](AudioSource* s) { s->Pause(); });
    run(10, 0.013);
    both([](AudioSource* s) { s->Play(); });
    run(20, 0.0171);
    both([](AudioSource* s) { s->setTime(7.25f); });
    run(20, 1.0 / 60);
    both([](AudioSource* s) { s->setPitch(1.5f); });
    run(40, 0.0093);
    both([](AudioSource* s) { s->Pause(); });
    run(5, 1.0 / 60);
    both([](AudioSource* s) {
        s->setTime(2.0f);
        s->setPitch(0.8f);
        s->UnPause();
    });
    run(30, 1.0 / 30);
    EXPECT_TRUE(inst->isPlaying());

    int64_t differing = 0;
    double loudness = 0;
    for (int64_t i = 0; i < rig.recordedFrames(); ++i) {
        if (rig.left(i) != rig.right(i)) ++differing;
        loudness += std::abs(rig.left(i));
    }
    EXPECT_EQ(differing, 0) << "of " << rig.recordedFrames() << " output samples";
    EXPECT_GT(loudness / double(rig.recordedFrames()), 0.01);
}

TEST(AudioSource, PlayStartsFromTheSetTimeOrOverFromTheBeginning) {
    AudioTestRig rig;
    AudioSource* song = rig.source("Inst");
    song->setClip(makeClip("song", std::vector<int16_t>(44100 * 10, 0), 1, 44100));

    song->setTime(3.0f);  // while stopped: where the next Play begins
    EXPECT_FLOAT_EQ(song->time(), 3.0f);
    song->Play();
    rig.frames(2, 0.25);
    EXPECT_NEAR(song->time(), 3.5, 1e-5);

    song->Play();  // while playing: from the start again
    EXPECT_NEAR(song->time(), 0.0, 1e-5);
    rig.step(0.25);
    EXPECT_NEAR(song->time(), 0.25, 1e-5);

    song->Stop();
    EXPECT_FALSE(song->isPlaying());
    EXPECT_EQ(song->time(), 0.0f);
    song->Play();
    rig.step(0.1);
    EXPECT_NEAR(song->time(), 0.1, 1e-5);
}

TEST(AudioSource, AClipPlaysToItsEndOnceOrAgainAndAgainWhenLooping) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        AudioTestRig rig;
        AudioSource* source = rig.source("Music");
        source->setClip(constantClip(0.25, 0.25f));
        source->setLoop(loop);
        source->Play();
        rig.step(0.2);
        EXPECT_TRUE(source->isPlaying());
        rig.step(0.1);
        EXPECT_EQ(source->isPlaying(), loop);
        EXPECT_NEAR(source->time(), loop ? 0.05 : 0.0, 1e-5);
        // Once over, the output falls silent exactly at the clip's last sample.
        int64_t end = int64_t(0.25 * 48000);
        EXPECT_NEAR(rig.left(end - 1), 0.25f, 1e-4);
        EXPECT_NEAR(rig.left(end + 1), loop ? 0.25f : 0.0f, 1e-4);
    }
}

TEST(AudioSource, ScheduledEndStopsAtThatSampleOfTheMixerClock) {
    AudioTestRig rig;
    AudioSource* source = rig.source("Music");
    source->setClip(constantClip(2.0, 0.25f));
    source->Play();
    rig.step(0.1);
    double end = AudioSettings::dspTime() + 0.05;
    source->SetScheduledEndTime(end);
    rig.step(0.1);
    EXPECT_FALSE(source->isPlaying());
    int64_t endFrame = std::llround(end * 48000);
    EXPECT_NEAR(rig.left(endFrame - 1), 0.25f, 1e-4);
    EXPECT_EQ(rig.left(endFrame), 0.0f);

    source->Play();  // a new start is not bound by the old end
    rig.step(0.2);
    EXPECT_TRUE(source->isPlaying());
}

TEST(AudioSource, PlayOneShotOverlapsUpToThePoolSizeAndNeverCutsTheMusic) {
    AudioTestRig rig;
    const float level = 1.0f / 256;
    AudioSource* music = rig.source("Music");
    music->setClip(constantClip(5.0, level));
    music->Play();
    AudioSource* effects = rig.source("Effects");
    auto blip = constantClip(0.5, level);

    // One voice holds the music; every other one can ring an effect at the same time.
    for (int i = 1; i < AudioMixer::kVoiceCount; ++i) effects->PlayOneShot(blip);
    EXPECT_TRUE(effects->isPlaying());
    EXPECT_EQ(effects->clip(), nullptr);
    rig.step(0.1);
    EXPECT_NEAR(rig.left(rig.recordedFrames() - 1), AudioMixer::kVoiceCount * level, 1e-4);

    // Past the pool size the oldest effect gives way: still a full pool, the music goes on.
    for (int i = 0; i < 5; ++i) effects->PlayOneShot(blip);
    rig.step(0.1);
    EXPECT_NEAR(rig.left(rig.recordedFrames() - 1), AudioMixer::kVoiceCount * level, 1e-4);
    EXPECT_TRUE(music->isPlaying());

    rig.frames(3, 0.15);  // every effect has ended
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_NEAR(rig.left(rig.recordedFrames() - 1), level, 1e-5);
}

TEST(AudioSource, OneShotsFollowTheirSourcesVolumePauseAndStop) {
    AudioTestRig rig;
    AudioSource* effects = rig.source("Effects");
    effects->setVolume(0.5f);
    effects->PlayOneShot(constantClip(2.0, 0.25f), 0.5f);
    rig.step(0.05);
    auto last = [&] { return rig.left(rig.recordedFrames() - 1); };
    EXPECT_NEAR(last(), 0.25f * 0.5f * 0.5f, 1e-4);

    effects->setVolume(1.0f);
    rig.step(0.05);
    EXPECT_NEAR(last(), 0.25f * 0.5f, 1e-4);

    effects->Pause();
    rig.step(0.05);
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_EQ(last(), 0.0f);
    effects->UnPause();
    rig.step(0.05);
    EXPECT_TRUE(effects->isPlaying());

    effects->Stop();
    rig.step(0.05);
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_EQ(last(), 0.0f);
}

TEST(AudioSource, VolumeMuteAndListenerVolumeScaleWhatIsHeard) {
    struct Case {
        float volume;
        bool mute;
        float listener;
        float heard;
    } cases[] = {{1, false, 1, 0.5f}, {0.5f, false, 1, 0.25f}, {1, true, 1, 0}, {1, false, 0.2f, 0.1f}, {2, false, 1, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << (c.mute ? " muted" : "") << " listener " << c.listener);
        AudioTestRig rig;
        AudioListener::setVolume(c.listener);
        AudioSource* source = rig.source("Music");
        source->setClip(constantClip(1.0, 0.5f));
        source->setVolume(c.volume);
        source->setMute(c.mute);
        source->Play();
        rig.step(0.1);
        EXPECT_NEAR(rig.left(rig.recordedFrames() - 1), c.heard, 1e-4);
        EXPECT_TRUE(source->isPlaying());  // muted still plays on, silently
        AudioListener::setVolume(1);
    }
}

// A listener measuring a stretch of output: the level of the whole mix, and of the held sounds
// (a source's own clip) apart from the one-shot effects.
TEST(AudioSource, TheMixersLoudnessTellsTheWholeMixFromTheHeldSounds) {
    AudioTestRig rig;
    AudioMixer& mixer = rig.module().mixer();
    auto level = [](const AudioMixer::Loudness& from, const AudioMixer::Loudness& to, bool held) {
        const double energy = held ? to.heldEnergy - from.heldEnergy : to.mixEnergy - from.mixEnergy;
        return std::sqrt(energy / double(2 * (to.frames - from.frames)));
    };
    AudioSource* music = rig.source("Music");
    music->setClip(constantClip(2.0, 0.5f));
    AudioSource* effects = rig.source("Effects");
    const AudioMixer::Loudness silent = mixer.loudness();
    rig.frames(6);
    EXPECT_EQ(level(silent, mixer.loudness(), false), 0.0);

    music->Play();
    effects->PlayOneShot(constantClip(2.0, 0.25f));
    rig.frames(2);  // both are under way
    const AudioMixer::Loudness both = mixer.loudness();
    rig.frames(30);
    EXPECT_NEAR(level(both, mixer.loudness(), false), 0.75, 1e-3);
    EXPECT_NEAR(level(both, mixer.loudness(), true), 0.5, 1e-3);

    music->Stop();
    rig.frames(2);
    const AudioMixer::Loudness effectOnly = mixer.loudness();
    rig.frames(30);
    EXPECT_NEAR(level(effectOnly, mixer.loudness(), false), 0.25, 1e-3);
    EXPECT_EQ(level(effectOnly, mixer.loudness(), true), 0.0);
    EXPECT_EQ(mixer.loudness().frames, mixer.dspFrames());
}

TEST(AudioSource, PlaysOnEnableOnlyWhenAskedAndStopsWhenDisabled) {
    for (bool playOnAwake : {false, true}) {
        AudioTestRig rig;
        GameObject* object = GameObject::Create("Music");
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSource>();
        EXPECT_FALSE(source->playOnAwake());
        source->setClip(constantClip(1.0, 0.5f));
        source->setPlayOnAwake(playOnAwake);
        object->SetActive(true);
        rig.step();
        EXPECT_EQ(source->isPlaying(), playOnAwake);

        object->SetActive(false);
        rig.step();
        EXPECT_FALSE(source->isPlaying());
    }
}

// A song is let go of while its tracks still sound: the mixer must keep reading valid samples
// until it has let go too.
TEST(AudioSource, ReleasingAClipWhileItPlaysIsSafe) {
    AudioTestRig rig;
    AudioSource* song = rig.source("Inst");
    auto clip = makeClip("song", noiseTone(48000, 2), 2, 48000);
    song->setClip(clip);
    song->Play();
    song->PlayOneShot(clip);
    rig.step(0.1);

    clip->UnloadAudioData();
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded);
    EXPECT_EQ(clip->samples(), 48000);  // its facts stay readable
    clip.reset();
    rig.step(0.1);
    EXPECT_TRUE(song->isPlaying());
    song->Stop();
    song->setClip(nullptr);
    rig.frames(5);
    EXPECT_FALSE(song->isPlaying());

    song->Play();  // nothing to play
    rig.step();
    EXPECT_FALSE(song->isPlaying());
}

// A frame that changes its sources far more often than the command ring holds still gets every
// change through, in one piece.
TEST(AudioSource, AFrameOfMoreChangesThanTheMixerQueueHoldsStillArrives) {
    AudioTestRig rig;
    AudioSource* inst = rig.source("Inst");
    AudioSource* voice = rig.source("Voices");
    for (AudioSource* s : {inst, voice}) {
        s->setClip(constantClip(5.0, 0.5f));
        s->Play();
    }
    for (int i = 0; i < AudioMixer::kCommandCapacity; ++i) {
        inst->setVolume(float(i % 10) / 10);
        voice->setVolume(float(i % 7) / 10);
    }
    inst->setTime(2.0f);
    inst->setVolume(0.5f);
    voice->setVolume(0.25f);
    rig.step(0.1);
    EXPECT_NEAR(inst->time(), 2.1, 1e-5);
    EXPECT_NEAR(voice->time(), 0.1, 1e-5);
    EXPECT_NEAR(rig.left(rig.recordedFrames() - 1), 0.5f * 0.5f + 0.5f * 0.25f, 1e-4);
}

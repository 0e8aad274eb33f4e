#include "engine/audio/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "../AudioTestSignals.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "TestEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

using namespace engine;
using namespace audio_test;

namespace {

// SDL's disk driver plays into a file at the pace of a sound card, on SDL's own audio thread:
// the real threading and block timing, with the output kept for inspection.
class DiskAudio {
public:
    explicit DiskAudio(const std::filesystem::path& file) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~DiskAudio() {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
};

testing_support::TestEngine::Options audioDeviceOptions() {
    testing_support::TestEngine::Options options;
    options.audioDevice = true;
    return options;
}

}  // namespace

TEST(SdlAudioDevice, WithoutASoundCardTheGameCarriesOnOnTheNullDevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing_support::LogCapture log;
    testing_support::TestEngine test(audioDeviceOptions());
    unsetenv("SDL_AUDIODRIVER");
    auto* module = test.engine().module<AudioModule>();
    EXPECT_FALSE(module->hasOutputDevice());
    EXPECT_TRUE(log.contains("null device", LogLevel::Warning));

    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->setClip(makeClip("menu", noiseTone(44100, 2), 2, 44100));
    music->Play();
    test.frames(30);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.5, 1e-5);
}

// The instrumental on the left, the vocals on the right, the same sound: the recording's two
// sides are equal sample for sample exactly when every command reached both tracks at the
// same output sample, however the audio thread's blocks fell against the frames.
TEST(SdlAudioDevice, DiskRecordingShowsTheTwoTracksAlignedToTheSample) {
    testing_support::TempDir dir;
    auto file = dir / "output.raw";
    DiskAudio disk(file);
    int rate = 0;
    {
        testing_support::LogCapture log;
        testing_support::TestEngine test(audioDeviceOptions());
        auto* module = test.engine().module<AudioModule>();
        ASSERT_TRUE(module->hasOutputDevice()) << "SDL's disk driver did not open";
        EXPECT_TRUE(log.contains("a mixed sample is heard about"));
        rate = module->mixer().outputRate();

        auto sound = noiseTone(44100 * 8, 1, 21);
        auto* inst = GameObject::Create("Inst")->AddComponent<AudioSource>();
        auto* voice = GameObject::Create("Voices")->AddComponent<AudioSource>();
        inst->setClip(makeClip("inst", onOneSide(sound, true), 2, 44100));
        voice->setClip(makeClip("voices", onOneSide(sound, false), 2, 44100));
        auto both = [&](auto action) {
            action(inst);
            action(voice);
        };
        auto play = [&](double seconds) {
            auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            while (std::chrono::steady_clock::now() < until) {
                test.step(1.0 / 120);
                ASSERT_EQ(inst->timeSamples(), voice->timeSamples());
                std::this_thread::sleep_for(std::chrono::milliseconds(7));
            }
        };

        both([](AudioSource* s) { s->Play(); });
        play(0.3);
        EXPECT_GT(inst->time(), 0.1f);
        both([](AudioSource* s) { s->Pause(); });
        play(0.2);
        both([](AudioSource* s) { s->Play(); });
        play(0.2);
        both([](AudioSource* s) { s->setTime(3.0f); });
        play(0.2);
        both([](AudioSource* s) { s->setPitch(1.5f); });
        play(0.3);
        EXPECT_GT(inst->time(), 3.2f);
        both([](AudioSource* s) { s->Stop(); });
        play(0.05);
    }  // the engine closes the device, which closes the file

    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::vector<float> recorded(size_t(in.tellg()) / sizeof(float));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(recorded.data()), std::streamsize(recorded.size() * sizeof(float)));
    int64_t frames = int64_t(recorded.size() / 2);
    ASSERT_GT(frames, rate / 2) << "the recording is too short";

    int64_t differing = 0;
    int64_t sounding = 0;
    int64_t longestSilence = 0;
    int64_t silence = 0;
    for (int64_t i = 0; i < frames; ++i) {
        float l = recorded[size_t(2 * i)];
        float r = recorded[size_t(2 * i + 1)];
        if (l != r) ++differing;
        if (l != 0) {
            ++sounding;
            silence = 0;
        } else {
            longestSilence = std::max(longestSilence, ++silence);
        }
    }
    EXPECT_EQ(differing, 0) << "of " << frames << " recorded samples";
    EXPECT_GT(sounding, rate / 2);                // the tracks were heard for most of a second
    EXPECT_GT(longestSilence, int64_t(rate * 0.1));  // and the pause was heard as silence
}

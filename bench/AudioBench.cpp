// What the mixer costs per second of sound, and how long a song takes to decode.
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioMixer.h"
#include "tests/engine/audio/AudioTestSignals.h"

using namespace engine;

namespace {

std::shared_ptr<const PcmData> pcmOf(std::vector<int16_t> samples, int channels, int rate) {
    auto pcm = std::make_shared<PcmData>();
    pcm->samples = std::move(samples);
    pcm->channels = channels;
    pcm->frequency = rate;
    return pcm;
}

// A song in play: its two stereo tracks plus twelve effects ringing at once (taps, misses,
// count-in, menu sounds), all looping so the load stays the same for the whole run. Arg 0 has
// the tracks at 44.1 kHz and a pitch change, so every voice is resampled; arg 1 has them at the
// output rate and pitch 1, the mixer's exact path.
void BM_MixOneSecondOfTwoTracksAndTwelveEffects(benchmark::State& state) {
    const bool exact = state.range(0) == 1;
    const int rate = exact ? 48000 : 44100;
    AudioMixer mixer(48000, 0);
    auto inst = pcmOf(audio_test::noiseTone(rate * 10, 2, 1), 2, rate);
    auto voices = pcmOf(audio_test::noiseTone(rate * 10, 2, 2), 2, rate);
    auto effect = pcmOf(audio_test::noiseTone(22050 / 3, 1, 3), 1, 22050);
    VoiceParams song;
    song.loop = true;
    song.pitch = exact ? 1.0f : 1.25f;
    song.gain = 0.8f;
    mixer.start(inst, song, 0, VoiceState::Playing, false);
    mixer.start(voices, song, 0, VoiceState::Playing, false);
    VoiceParams blip;
    blip.loop = true;
    blip.gain = 0.5f;
    for (int i = 0; i < 12; ++i) mixer.start(effect, blip, int64_t(i) * 300 * AudioMixer::kOne, VoiceState::Playing, false);
    mixer.publish();

    constexpr int kBlock = 1024;
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        for (int done = 0; done < 48000; done += kBlock) {
            mixer.render(out.data(), kBlock, 0);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.counters["realtime_x"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);  // seconds of sound per second
}
BENCHMARK(BM_MixOneSecondOfTwoTracksAndTwelveEffects)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

const std::string& threeMinuteSong() {
    static const std::string file =
        audio_test::encodeMp3(audio_test::noiseTone(44100 * 180, 2, 5), {44100, 2, 192, false});
    return file;
}

void BM_DecodeThreeMinuteMp3(benchmark::State& state) {
    const std::string& file = threeMinuteSong();
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    for (auto _ : state) {
        DecodedAudio decoded = AudioDecoder::decode(bytes, "song.mp3");
        if (!decoded.ok()) state.SkipWithError(decoded.error.c_str());
        benchmark::DoNotOptimize(decoded.pcm.get());
    }
    state.counters["mp3_MB"] = double(file.size()) / (1 << 20);
}
BENCHMARK(BM_DecodeThreeMinuteMp3)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

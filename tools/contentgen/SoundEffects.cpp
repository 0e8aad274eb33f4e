/*
 * Synthesises the game's sound clips from code and writes them as audio files. make() seeds the
 * noise from the clip's name, then sends the menu music to its own path through the composer, the
 * song renderer and the MP3 encoder, and the rest through effect(), which returns mono samples
 * that are faded at the end and saved as WAV. The recipes start from a buffer of silence, add
 * tones, bells and filtered noise to it, and leave the final level to normalize(). The count-in
 * clips branch off to countIn(), which lays a spoken or sung word over a drum hit.
 */
#include "SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "Biquad.h"
#include "Composer.h"
#include "DrumKit.h"
#include "Mp3Encoder.h"
#include "Oscillator.h"
#include "Reverb.h"
#include "SongBuilder.h"
#include "SpokenWord.h"
#include "VoiceSynth.h"
#include "WavWriter.h"

namespace contentgen {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr float kRate = static_cast<float>(kSampleRate);

// Fixes the length of a clip: the helpers below add into this buffer and never make it longer.
std::vector<float> silence(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate), 0.0f);
}

// Adds a tone whose frequency and level follow the given curves of time (seconds).
void addTone(std::vector<float>& out, double at, double length, const std::function<double(double)>& hz,
             const std::function<double(double)>& level, bool square = false) {
    // One oscillator lives through the whole tone while its frequency is set anew for each sample,
    // which is what lets a pitch curve bend a single note.
    Oscillator osc;
    const auto start = static_cast<std::size_t>(at * kSampleRate);
    const auto n = static_cast<std::size_t>(length * kSampleRate);
    // A tone that would run past the end of the clip is cut there.
    for (std::size_t i = 0; i < n && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        osc.setFrequency(hz(t), kSampleRate);
        // The square wave is halved before the level curve applies, so a level of 1 means a peak
        // of about 0.5 for it and 1 for the sine.
        out[start + i] += static_cast<float>((square ? osc.square() * 0.5 : osc.sine()) * level(t));
    }
}

// A two-operator bell: bright at the strike, mellowing as it rings.
void addBell(std::vector<float>& out, double at, double midi, double length, double gain) {
    const double hz = midiToHz(midi);
    const auto start = static_cast<std::size_t>(at * kSampleRate);
    const auto n = static_cast<std::size_t>(length * kSampleRate);
    for (std::size_t i = 0; i < n && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The modulation depth sets the brightness. It starts at 2.5 and falls with a time
        // constant of 80 ms, so after 0.24 s about 5 percent is left and the tone is close to a
        // plain sine.
        const double index = 2.5 * std::exp(-t / 0.08);
        // The modulator runs at 3.5 times the note. A ratio that isn't whole puts the overtones
        // off the harmonic series, which makes the tone metallic.
        const double s = std::sin(kTwoPi * hz * t + index * std::sin(kTwoPi * hz * 3.5 * t));
        // The decay scales with the length: at the end of the bell the level is exp(-1 / 0.3),
        // about 4 percent, so little is lost when it stops. The 2 ms ramp at the start avoids a
        // click.
        out[start + i] += static_cast<float>(s * gain * std::exp(-t / (length * 0.3)) * std::min(1.0, t / 0.002));
    }
}

// Feeds the mono clip to both sides of a stereo reverb and adds the average of the two wet sides
// back. The length stays the same, so a reverb tail lasting beyond the clip is cut; a recipe needs
// spare silence after its last note.
void addReverb(std::vector<float>& out, float wet) {
    StereoBuffer send(out.size()), wetBus(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) send.left[i] = send.right[i] = out[i];
    Reverb reverb(0.6f, 0.4f);
    reverb.process(send, wetBus, 1.0f);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += (wetBus.left[i] + wetBus.right[i]) * 0.5f * wet;
}

// Scales the clip so that its loudest sample reaches the given peak: a peak of 0.3 with a target
// of 0.9 multiplies by 3. A silent or empty clip is left alone, as there is nothing to divide by.
void normalize(std::vector<float>& out, float peak) {
    float p = 0.0f;
    for (float s : out) p = std::max(p, std::fabs(s));
    if (p > 0.0f) {
        for (float& s : out) s *= peak / p;
    }
}

// Fades the last few milliseconds so a clip never ends on a click.
void fadeTail(std::vector<float>& out, double seconds) {
    const auto n = std::min(out.size(), static_cast<std::size_t>(seconds * kSampleRate));
    // Walks backwards from the end: the last sample is multiplied by 0, and the factor rises
    // towards 1 going back. A clip shorter than the fade is faded over its whole length.
    for (std::size_t i = 0; i < n; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// Cuts the quiet samples from both ends and keeps quiet ones in the middle. If no sample reaches
// the threshold, the result is empty.
void trimSilence(std::vector<float>& samples, float threshold) {
    std::size_t first = 0, last = samples.size();
    while (first < samples.size() && std::fabs(samples[first]) < threshold) ++first;
    while (last > first && std::fabs(samples[last - 1]) < threshold) --last;
    samples = std::vector<float>(samples.begin() + static_cast<std::ptrdiff_t>(first),
                                 samples.begin() + static_cast<std::ptrdiff_t>(last));
}

// Indexed by step - 1, so intro1 says "ready" and intro5 says "go".
const char* const kCountInWords[5] = {"ready", "three", "two", "one", "go"};
}  // namespace

// The seed given here doesn't shape a clip, since make() replaces the generator before a recipe
// draws from it.
SoundEffects::SoundEffects(std::filesystem::path outDir) : outDir_(std::move(outDir)), random_(1) {}

void SoundEffects::make(const std::string& clip) {
    // Each clip's noise follows from its own name, whatever else is made in the same run.
    std::uint64_t seed = 1469598103934665603ULL;
    // Each byte is mixed in by xor and multiply, so the order of the letters counts. The product
    // wraps at 64 bits, which is well defined for unsigned numbers. A changed clip name means
    // changed noise.
    for (unsigned char c : clip) seed = (seed ^ c) * 1099511628211ULL;
    random_ = Random(seed);
    const std::filesystem::path file = outDir_ / "Audio" / clip;
    const std::string stem = std::filesystem::path(clip).stem().string();
    const std::string extension = std::filesystem::path(clip).extension().string();
    // Only the .mp3 form of the menu music has a recipe; under another extension the name ends in
    // an error.
    if (stem == "zandoMenu" && extension == ".mp3") {
        menuMusic(file);
        return;
    }
    if (extension != ".wav") throw std::runtime_error("no recipe for the clip " + clip);
    std::vector<float> samples = effect(stem);
    // Comes after the peak has been set, and can only lower samples, so the clip stays within its
    // level.
    fadeTail(samples, 0.004);
    WavWriter::write(file, samples);
}

// Makes one half-second count-in clip. The step must lie in 1..5, as it indexes the tables of
// words and vowels without a check; effect() sees to that before calling.
std::vector<float> SoundEffects::countIn(int step) {
    const std::string word = kCountInWords[step - 1];
    // The step is part of the scratch name, so step 3 uses ".intro3.speech.wav" and no two steps
    // share a file.
    const auto scratch = outDir_ / "Audio" / (".intro" + std::to_string(step) + ".speech.wav");
    std::vector<float> voice;
    if (auto spoken = SpokenWord::speak(word, scratch)) {
        voice = std::move(*spoken);
        // Takes off the pause before the word, so that it begins together with the drum hit at
        // frame 0.
        trimSilence(voice, 0.01f);
    } else {
        std::fprintf(stderr, "contentgen: espeak-ng gave no voice for \"%s\"; the count-in is sung instead\n",
                     word.c_str());
        // Sung syllables in place of the words: one note a syllable, falling like a called count.
        StereoBuffer sung(static_cast<std::size_t>(0.5 * kSampleRate));
        VoiceSynth singer(900 + static_cast<std::uint64_t>(step));
        VoiceStyle style;
        style.formant = 1.05f;
        const int vowels[5][2] = {{1, 2}, {2, 2}, {4, 4}, {0, 0}, {3, 3}};
        // Only "ready" has two syllables. They start 0.16 s apart and last 0.13 s, which leaves a
        // gap of 30 ms between them; a single syllable lasts 0.28 s.
        const int syllables = step == 1 ? 2 : 1;
        for (int k = 0; k < syllables; ++k) {
            SungNote note;
            note.startFrame = static_cast<std::size_t>(k * 0.16 * kSampleRate);
            note.endFrame = note.startFrame + static_cast<std::size_t>((syllables == 2 ? 0.13 : 0.28) * kSampleRate);
            // "ready" falls from note 60 to 57, the next three words stay on 60, and "go" is
            // lifted to 64.
            note.midi = (step == 5 ? 64 : 60) - k * 3;
            note.vowel = vowels[step - 1][k];
            note.consonant = step == 3 ? 2 : 1;
            note.velocity = 1.0f;
            singer.sing(sung, note, style);
        }
        voice = sung.left;
        trimSilence(voice, 0.005f);
    }
    // Each step sits on a soft drum hit so the count-in keeps time even when muted to a murmur.
    const double limit = 0.46;
    // A word longer than 0.46 s is cut and faded over its last 40 ms, so it is over before the
    // clip ends at 0.5 s.
    if (voice.size() > static_cast<std::size_t>(limit * kSampleRate)) {
        voice.resize(static_cast<std::size_t>(limit * kSampleRate));
        fadeTail(voice, 0.04);
    }
    // Levelling the word before the drum is added gives spoken and sung words the same balance
    // against the hit. The sum is levelled again below, since the two together may exceed the
    // peak.
    normalize(voice, 0.85f);
    std::vector<float> out = silence(0.5);
    for (std::size_t i = 0; i < voice.size() && i < out.size(); ++i) out[i] += voice[i];
    StereoBuffer hit(out.size());
    DrumKit drums(700 + static_cast<std::uint64_t>(step));
    // The last step lands harder: the song starts half a second after it.
    drums.hit(hit, step == 5 ? DrumSound::Clap : DrumSound::Rim, 0, step == 5 ? 0.4f : 0.3f, 0.0f);
    if (step == 5) drums.hit(hit, DrumSound::Kick, 0, 0.6f, 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += (hit.left[i] + hit.right[i]) * 0.5f;
    normalize(out, 0.9f);
    return out;
}

// Picks the recipe by the clip's name without its extension and returns mono samples with a peak
// of 0.9. As the level is set at the end, the gains inside a recipe only matter relative to each
// other.
std::vector<float> SoundEffects::effect(const std::string& name) {
    std::vector<float> out;
    // Accepts exactly intro1 to intro5; a name such as intro6 falls through to the error at the
    // end.
    if (name.size() == 6 && name.compare(0, 5, "intro") == 0 && name[5] >= '1' && name[5] <= '5') {
        return countIn(name[5] - '0');
    }
    if (name == "confirmMenu") {
        out = silence(0.9);
        // E and B over two octaves, each bell starting 45 ms after the one before. The last starts
        // at 0.135 s and rings for 0.7 s, which fits into the 0.9 s clip.
        const double notes[4] = {76, 83, 88, 95};
        for (int k = 0; k < 4; ++k) addBell(out, 0.045 * k, notes[k], 0.7, 0.35);
        Biquad sparkle;
        sparkle.highpass(6000.0f, 0.7f);
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.3 * kSampleRate); ++i) {
            out[i] += sparkle.process(random_.noise()) * 0.15f * std::exp(-static_cast<float>(i) / (0.08f * kRate));
        }
        addReverb(out, 0.5f);
    } else if (name == "clickText") {
        out = silence(0.03);
        // The noise dies twice as fast as the 1800 Hz tone, with 1.5 ms against 3 ms, so the click
        // opens sharp and ends on the tone.
        Biquad hp;
        hp.highpass(2500.0f, 0.7f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            out[i] = static_cast<float>(std::sin(kTwoPi * 1800.0 * t) * std::exp(-t / 0.003)) +
                     hp.process(random_.noise()) * 0.6f * std::exp(-static_cast<float>(t) / 0.0015f);
        }
    } else if (name == "pixelText") {
        out = silence(0.06);
        // The pitch climbs from 880 Hz to 990 Hz over the 55 ms of the blip.
        addTone(
            out, 0.0, 0.055, [](double t) { return 880.0 + 2000.0 * t; },
            [](double t) { return std::min(1.0, t / 0.002) * std::exp(-t / 0.025); }, true);
    } else if (name == "gameOverEnd") {
        out = silence(2.4);
        // Four falling notes, A, F, D and A, start 0.16 s apart. The fifth step of that grid, 4 *
        // 0.16 = 0.64 s, is where the closing chord and the low thump enter.
        const double notes[4] = {69, 65, 62, 57};
        for (int k = 0; k < 4; ++k) {
            const double hz = midiToHz(notes[k]);
            addTone(
                out, 0.16 * k, 0.3, [hz](double t) { return hz * (1.0 - 0.02 * t); },
                [](double t) { return 0.45 * std::min(1.0, t / 0.004) * std::exp(-t / 0.15); }, true);
        }
        // A held A minor chord of plain sines, softer than the square notes leading to it.
        for (double midi : {45.0, 52.0, 57.0, 60.0}) {
            const double hz = midiToHz(midi);
            addTone(
                out, 0.64, 1.7, [hz](double) { return hz; },
                [](double t) { return 0.22 * std::min(1.0, t / 0.01) * std::exp(-t / 0.6); });
        }
        // The thump drops from 115 Hz towards 55 Hz within a fraction of a second, much like a
        // struck drum.
        addTone(
            out, 0.64, 1.2, [](double t) { return 55.0 + 60.0 * std::exp(-t / 0.05); },
            [](double t) { return 0.9 * std::exp(-t / 0.35); });
        addReverb(out, 0.6f);
    } else if (name == "missnote1" || name == "missnote2" || name == "missnote3") {
        out = silence(0.32);
        // The last digit becomes 0, 1 or 2 and selects the base pitch, the noise band and, for the
        // third clip, a square wave.
        const int variant = name.back() - '1';
        const double base[3] = {150.0, 118.0, 185.0};
        const double b = base[variant];
        // A dull, slightly sour thud: two detuned tones falling together, and a scrape of noise.
        addTone(
            out, 0.0, 0.3, [b](double t) { return b * (1.0 - 0.35 * std::min(1.0, t / 0.2)); },
            [](double t) { return std::min(1.0, t / 0.002) * std::exp(-t / 0.09); }, variant == 2);
        // This tone lies 6 percent, about a semitone, above the first, which gives the sour
        // beating. Both fall by 35 percent in 0.2 s and then hold: 150 Hz ends at 97.5 Hz.
        addTone(
            out, 0.0, 0.3, [b](double t) { return b * 1.06 * (1.0 - 0.35 * std::min(1.0, t / 0.2)); },
            [](double t) { return 0.6 * std::min(1.0, t / 0.002) * std::exp(-t / 0.07); });
        Biquad bp;
        bp.bandpass(900.0f + 400.0f * static_cast<float>(variant), 1.5f);
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.06 * kSampleRate); ++i) {
            out[i] += bp.process(random_.noise()) * 0.9f * std::exp(-static_cast<float>(i) / (0.015f * kRate));
        }
    } else if (name == "se_bt") {
        out = silence(0.09);
        addTone(
            out, 0.0, 0.08, [](double t) { return 720.0 - 2500.0 * t; },
            [](double t) { return std::min(1.0, t / 0.001) * std::exp(-t / 0.02); });
    } else if (name == "se_bt_ok" || name == "se_bt_cancel") {
        out = silence(0.24);
        const bool ok = name == "se_bt_ok";
        // The same two notes serve both sounds: rising a fourth for ok, falling a fourth for
        // cancel.
        const double first = ok ? 76 : 81, second = ok ? 81 : 76;
        for (int k = 0; k < 2; ++k) {
            const double hz = midiToHz(k == 0 ? first : second);
            addTone(
                out, 0.07 * k, 0.16, [hz](double) { return hz; },
                [](double t) { return 0.7 * std::min(1.0, t / 0.002) * std::exp(-t / 0.05); });
            // An octave above, quieter and shorter, this adds some brightness to the start of each
            // note.
            addTone(
                out, 0.07 * k, 0.16, [hz](double) { return hz * 2.0; },
                [](double t) { return 0.2 * std::min(1.0, t / 0.002) * std::exp(-t / 0.03); });
        }
    } else if (name == "stage-cheer") {
        // A small crowd: a swell of band-passed noise with a few whistles riding on it.
        out = silence(1.4);
        Biquad low, high;
        low.bandpass(700.0f, 0.8f);
        high.bandpass(2400.0f, 1.2f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // The swell rises for 0.25 s, holds until 0.3 s and then dies away. At 1.4 s about 9
            // percent is left, which the fade in make() takes to zero.
            const double swell = std::min(1.0, t / 0.25) * std::exp(-std::max(0.0, t - 0.3) / 0.45);
            // One noise value feeds both filters, so the low and the high band belong to the same
            // sound.
            const float n = random_.noise();
            out[i] = static_cast<float>((low.process(n) * 0.8f + high.process(n) * 0.35f) * swell);
        }
        for (int k = 0; k < 3; ++k) {
            // The whistles start at 1800, 2060 and 2320 Hz. In 0.35 s the sine in the pitch curve
            // runs through about half a cycle, so each slides up by 500 Hz and back.
            const double at = 0.1 + 0.22 * k, hz = 1800.0 + 260.0 * k;
            addTone(
                out, at, 0.35, [hz](double t) { return hz + 500.0 * std::sin(t * 9.0); },
                [](double t) { return 0.12 * std::min(1.0, t / 0.03) * std::exp(-t / 0.15); });
        }
        addReverb(out, 0.4f);
    } else if (name == "stage-chime") {
        out = silence(1.6);
        // A rising C major chord over more than an octave, one bell every 70 ms.
        const double notes[5] = {84, 88, 91, 96, 100};
        for (int k = 0; k < 5; ++k) addBell(out, 0.07 * k, notes[k], 1.2, 0.3);
        addReverb(out, 0.55f);
    } else if (name == "stage-pop") {
        // A party popper: a short crack, then paper fluttering down.
        out = silence(0.7);
        Biquad crack, flutter;
        crack.highpass(1500.0f, 0.7f);
        flutter.bandpass(4500.0f, 2.0f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const float n = random_.noise();
            // The last factor swings between 0.2 and 1 about 11 times a second, which is the
            // flutter; the first ones bring the rustle in over 50 ms and let it fade.
            const double rustle = 0.25 * std::min(1.0, t / 0.05) * std::exp(-t / 0.3) * (0.6 + 0.4 * std::sin(t * 70.0));
            out[i] = static_cast<float>(crack.process(n) * std::exp(-t / 0.01) + flutter.process(n) * rustle);
        }
    } else if (name == "stage-zap") {
        out = silence(0.45);
        // The pitch dives from 1720 Hz to about 130 Hz, fast at first and then levelling off.
        addTone(
            out, 0.0, 0.4, [](double t) { return 1600.0 * std::exp(-t / 0.08) + 120.0; },
            [](double t) { return std::min(1.0, t / 0.002) * std::exp(-t / 0.12); }, true);
        Biquad buzz;
        buzz.bandpass(3000.0f, 1.0f);
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.2 * kSampleRate); ++i)
            out[i] += buzz.process(random_.noise()) * 0.5f * std::exp(-static_cast<float>(i) / (0.04f * kRate));
    } else {
        throw std::runtime_error("no recipe for the clip " + name);
    }
    normalize(out, 0.9f);
    return out;
}

// Describes the menu song in code, composes it once, doubles the composition, renders it and keeps
// the second half as the loop. The description doesn't pass through SongDescription::load(), so
// its range checks don't apply here.
void SoundEffects::menuMusic(const std::filesystem::path& file) {
    SongDescription menu;
    menu.id = "zandoMenu";
    menu.seed = 4711;
    menu.bpm = 116;
    menu.key = "D";
    menu.mode = "major";
    menu.verse = {"I", "iii", "IV", "V"};
    menu.chorus = {"vi", "IV", "I", "V"};
    menu.style = "funk";
    menu.chords = "epiano";
    menu.energy = 0.55f;
    // Without vocals the melody goes into the single instrumental track, the only one copied
    // below.
    menu.hasVocal = false;
    menu.loop = true;
    menu.opponentVoice.instrument = "square";
    menu.opponentVoice.register_ = 72;
    menu.opponentVoice.pan = -0.2f;
    menu.playerVoice.instrument = "flute";
    menu.playerVoice.register_ = 79;
    menu.playerVoice.pan = 0.2f;
    Composer composer(menu);
    const Composition once = composer.compose();

    // The loop is played twice and the second pass kept: its start then already carries the
    // reverb and ringing notes of the pass before, as it will when the music wraps around.
    Composition twice = once;
    // Walks the untouched single pass while adding to the copy; walking the vector that grows
    // would invalidate the iterators.
    for (const auto& section : once.sections) {
        Section repeat = section;
        repeat.startBar += once.totalBars;
        twice.sections.push_back(repeat);
    }
    twice.barChords.insert(twice.barChords.end(), once.barChords.begin(), once.barChords.end());
    for (SungNote note : once.notes) {
        // A bar has 16 steps, so with 32 bars a note on step 5 is repeated on step 517.
        note.step += once.totalBars * 16;
        // The length is taken before startFrame is overwritten. The new start comes from the step
        // grid of the doubled piece, and the end follows at the same distance.
        const std::size_t length = note.endFrame - note.startFrame;
        note.startFrame = twice.stepFrame(note.step);
        note.endFrame = note.startFrame + length;
        // Keeps the phrases of the second pass apart from those of the first, as long as one pass
        // numbers its phrases below 1000.
        note.phrase += 1000;
        twice.notes.push_back(note);
    }
    twice.totalBars = 2 * once.totalBars;
    // Needs the doubled totalBars set just above, as the end is the frame of the step after the
    // last bar.
    twice.totalFrames = twice.stepFrame(twice.totalBars * 16);
    const SongBuilder::Tracks tracks = SongBuilder::render(menu, twice);
    const std::size_t loopStart = twice.stepFrame(once.totalBars * 16);
    // The loop spans exactly one pass, from the first step of the repeat to the end of its last
    // bar. Sound rendered beyond that is dropped, since its counterpart from the first pass is
    // already in the loop's start.
    StereoBuffer loop(twice.totalFrames - loopStart);
    for (std::size_t i = 0; i < loop.frames(); ++i) {
        loop.left[i] = tracks.instrumental.left[loopStart + i];
        loop.right[i] = tracks.instrumental.right[loopStart + i];
    }
    Mp3Encoder::write(file, loop, 160);
}

}  // namespace contentgen

#pragma once
// Sounds for tests: short tones written as clips, and what the game's sound manager starts.
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/AudioManager2.h"

namespace testing_support {

// A mono 16-bit WAV of a quiet tone lasting this long.
inline std::string toneWav(double seconds, int rate = 8000) {
    const auto frames = uint32_t(std::llround(seconds * rate));
    std::string out;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(char(v & 0xff));
        out.push_back(char(v >> 8));
    };
    out += "RIFF";
    put32(36 + frames * 2);
    out += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(uint32_t(rate));
    put32(uint32_t(rate) * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) put16(uint16_t(int16_t(3000 * std::sin(i * 0.05))));
    return out;
}

// The clip "Audio/<name>", a tone written into the test's content folder.
inline std::shared_ptr<engine::AudioClip> writeClip(TestEngine& test, const std::string& name, double seconds = 0.05) {
    test.writeContent("Audio/" + name + ".wav", toneWav(seconds));
    return engine::Resources::Load<engine::AudioClip>("Audio/" + name);
}

// Every effect the sound manager has started so far.
inline int effectsStarted() {
    int n = 0;
    for (auto& source : game::AudioManager2::Instance()->sfxPool())
        if (source) n += source->oneShotsStarted();
    return n;
}

// The effects the sound manager starts, read off its pool once a frame: each with the frame it
// was heard from and its clip's name.
class SoundLog {
public:
    struct Effect {
        int frame;
        std::string clip;
    };
    // Call once after each frame.
    void collect(int frame) {
        for (auto& ref : game::AudioManager2::Instance()->sfxPool()) {
            engine::AudioSource* source = ref.get();
            if (!source) continue;
            int& seen = seen_[source];
            for (; seen < source->oneShotsStarted(); ++seen)
                effects.push_back({frame, source->lastOneShot() ? source->lastOneShot()->name() : ""});
        }
    }
    std::vector<int> framesOf(const std::string& clip) const {
        std::vector<int> out;
        for (auto& e : effects)
            if (e.clip.find(clip) != std::string::npos) out.push_back(e.frame);
        return out;
    }
    std::vector<Effect> effects;

private:
    std::map<const engine::AudioSource*, int> seen_;
};

}  // namespace testing_support

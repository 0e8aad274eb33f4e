#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/AudioManager2.h"

namespace testing_support {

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

// A mono 16-bit WAV of a quiet tone.
inline std::string toneWav(double seconds, int rate = 8000) {
    const auto frames = uint32_t(seconds * rate);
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
    put16(1);
    put16(1);
    put32(uint32_t(rate));
    put32(uint32_t(rate) * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) put16(uint16_t(int16_t((i % 40) < 20 ? 2000 : -2000)));
    return out;
}

}  // namespace testing_support

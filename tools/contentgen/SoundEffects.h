#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "Random.h"

namespace contentgen {

// The clips the game plays by name from "Audio/": button and menu sounds, the dialogue blip,
// the count-in voices, the sounds of a wrong tap, the game-over sting and the menu music.
// make("se_bt.wav") writes Audio/se_bt.wav; the extension says the format.
class SoundEffects {
public:
    explicit SoundEffects(std::filesystem::path outDir);
    void make(const std::string& clip);

private:
    std::vector<float> effect(const std::string& name);
    std::vector<float> countIn(int step);
    void menuMusic(const std::filesystem::path& file);

    std::filesystem::path outDir_;
    Random random_;
};

}  // namespace contentgen

#pragma once
#include <string>

namespace engine {

// A text or data file among the built-in resources (.txt, .json, .bytes).
struct TextAsset {
    std::string name;
    std::string text;
};

void registerTextAssetLoader();

}  // namespace engine

/*
 * Reads a whole file into a TextAsset, both as the decoder for background loads and as the
 * fallback of the loader.
 */
#include "engine/assets/TextAsset.h"

#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"

namespace engine {

namespace {

// Plain data, so the loading thread makes the asset itself.
std::shared_ptr<TextAsset> readTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream content;
    content << in.rdbuf();
    auto asset = std::make_shared<TextAsset>();
    asset->name = file.stem().string();
    asset->text = std::move(content).str();
    return asset;
}

}  // namespace

void registerTextAssetLoader() {
    Resources::RegisterDecoder<TextAsset>({"txt", "json", "bytes"}, readTextFile);
    Resources::RegisterLoader<TextAsset>({"txt", "json", "bytes"}, [](const std::filesystem::path& file, std::string_view) {
        auto asset = Resources::Decode<TextAsset>(file);
        // Decode's result is handed on as it is, without a copy. When it gives none the file is
        // read here, and one that cannot be opened gives none again.
        return asset ? asset : readTextFile(file);
    });
}

}  // namespace engine

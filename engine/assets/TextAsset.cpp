#include "engine/assets/TextAsset.h"

#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"

namespace engine {

void registerTextAssetLoader() {
    Resources::RegisterLoader<TextAsset>({"txt", "json", "bytes"}, [](const std::filesystem::path& file, std::string_view) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::shared_ptr<TextAsset>();
        std::ostringstream content;
        content << in.rdbuf();
        auto asset = std::make_shared<TextAsset>();
        asset->name = file.stem().string();
        asset->text = std::move(content).str();
        return asset;
    });
}

}  // namespace engine

#include "engine/audio/AudioLoaders.h"

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/core/Log.h"

#if __has_include("engine/assets/Resources.h")
#include "engine/assets/Resources.h"
#define IVORAK_HAS_RESOURCES 1
#endif

namespace engine {

void registerAudioLoaders() {
#ifdef IVORAK_HAS_RESOURCES
    Resources::RegisterLoader<AudioClip>(
        {"wav", "mp3"}, [](const std::filesystem::path& file, std::string_view path) -> std::shared_ptr<AudioClip> {
            DecodedAudio decoded = AudioDecoder::decodeFile(file);
            if (!decoded.ok()) {
                Log::Error("Audio clip '" + std::string(path) + "': " + decoded.error);
                return nullptr;
            }
            // A clip is named like its resource's last part: "Audio/zandoMenu" is "zandoMenu".
            return std::make_shared<AudioClip>(file.stem().string(), std::move(decoded.pcm));
        });
#endif
}

}  // namespace engine

/*
 * Hooks wav and mp3 files up to the resource system in two stages: a decoder that turns a file
 * into PCM, and a loader that wraps that PCM in a clip, or logs the error and gives null. It also
 * registers the source component by name.
 */
#include "engine/audio/AudioLoaders.h"

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioSource.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void registerAudioLoaders() {
    Resources::RegisterDecoder<DecodedAudio>({"wav", "mp3"}, [](const std::filesystem::path& file) {
        return std::make_shared<DecodedAudio>(AudioDecoder::decodeFile(file));
    });
    Resources::RegisterLoader<AudioClip>(
        {"wav", "mp3"}, [](const std::filesystem::path& file, std::string_view path) -> std::shared_ptr<AudioClip> {
            auto prepared = Resources::Decode<DecodedAudio>(file);
            // When no prepared decode is handed over, the file is decoded here, so a load does not
            // depend on an earlier one.
            DecodedAudio decoded = prepared ? std::move(*prepared) : AudioDecoder::decodeFile(file);
            if (!decoded.ok()) {
                Log::Error("Audio clip '" + std::string(path) + "': " + decoded.error);
                return nullptr;
            }
            // A clip is named like its resource's last part: "Audio/zandoMenu" is "zandoMenu".
            return std::make_shared<AudioClip>(file.stem().string(), std::move(decoded.pcm));
        });
    ComponentRegistry::Register<AudioSource>("AudioSource");
}

}  // namespace engine

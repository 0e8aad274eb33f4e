#pragma once

namespace engine {

// Makes Resources::Load<AudioClip>("Audio/zandoMenu") find "Audio/zandoMenu.wav" or ".mp3" in
// the content roots, and names the AudioSource component for scene data. The engine calls it
// once at start.
void registerAudioLoaders();

}  // namespace engine

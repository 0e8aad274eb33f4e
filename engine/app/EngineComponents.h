#pragma once
#include <string>

#include "engine/render/RenderModule.h"

namespace engine {

class Engine;

// Registers every engine component by the name scene data uses (SpriteRenderer, Camera2D,
// Canvas, Image, Text, Button, ...) and the loaders of textures, sprites, sheets and fonts.
// The engine calls it when it starts; calling it again is harmless.
void registerEngineComponents();

// Adds the window (or its offscreen or null stand-in) and the interface to an engine, in
// that order. False, with the reason, when the window cannot be opened.
bool installDisplay(Engine& engine, const RenderOptions& options, std::string& error);

}  // namespace engine

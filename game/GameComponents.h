#pragma once

namespace game {

// Registers every component type of the game with the engine, so scenes and prefabs can name
// them. Called once by the app (and by tests that load game scenes).
void RegisterGameComponents();

}  // namespace game

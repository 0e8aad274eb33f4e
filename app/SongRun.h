#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/app/Engine.h"

namespace game {
class LevelController;
}

namespace app {

// The level model of a run with the built-in songs at a difficulty, and the run's ads service:
// what the first scenes would have made. None (with a message on stderr) for an unknown
// difficulty or a missing song list.
game::LevelController* makeLevelModel(const std::string& difficulty);

// Starts built-in song songId in free play: the level model the menus would have made, then the
// scene "Game". False (with a message on stderr) for an unknown song or difficulty.
bool startSong(const std::string& songId, const std::string& difficulty);

// Plays the started song headless on the frame clock until its result shows (or it can never
// end), prints the song's outcome and returns the exit code: 0 when every player's tile was hit.
int playSongToResult(engine::Engine& engine, std::FILE* out);

// Reads an open stage dialogue through in a run without a player: call it every frame.
void readDialogues(int64_t frame);

}  // namespace app

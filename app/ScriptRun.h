#pragma once
#include <cstdio>
#include <string>

#include "app/Script.h"
#include "engine/app/Engine.h"

namespace app {

// Plays a script against the running game through the engine's scripted input: on the frame
// clock (1/60 s a frame) when the engine runs on the manual clock, else on the real clock,
// paced as the game is. Prints a line per step to `out`. A failing step ends the run with one
// line on `err` naming the script, the step, its line and what is on screen; the exit code is
// then 1, else 0. The game's own quit ends the run too (a failure while a step still waits),
// and so does the end of the script.
int runScript(engine::Engine& engine, const Script& script, const std::string& name, std::FILE* out, std::FILE* err);

}  // namespace app

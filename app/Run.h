#pragma once
#include <string>
#include <vector>

namespace app {

// The whole game as the command line asks for it (the arguments after the program's name):
// the tools, a song or week to its result, a script, or play. Returns the process's exit code.
// One run a process: the engine and the services it starts are the process's own.
int runGame(const std::vector<std::string>& args);

}  // namespace app

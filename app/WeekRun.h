#pragma once
#include <cstdio>
#include <string>

#include "engine/app/Engine.h"

namespace app {

// Starts story week `week` as the week panel would: the level model and the ads service of the
// run, then the scene "Game" with the week's first song. False (with a message on stderr) for
// a week without songs or an unknown difficulty.
bool startWeek(int week, const std::string& difficulty);

// Plays the started week headless on the frame clock: each song to its result, whose text it
// prints, then the result's Next, until a song of another week starts or a menu loads. Prints
// the totals and returns the exit code: 0 when every song of the week reached its result with
// no miss.
int playWeekToEnd(engine::Engine& engine, int week, std::FILE* out);

}  // namespace app

#pragma once
#include <cstdio>
#include <string>

#include "engine/app/Engine.h"

namespace app {

// "--play-through SONG|all [--difficulty D]": plays built-in songs headless, on the null audio
// device and a 60 fps frame clock, from loading the tracks to the end of the song with no
// input. The note feed is driven the way the gameplay controller drives it: rows asked for
// once a frame at the look-ahead, the music one travel time after the tiles start, the end
// check every frame. Prints, once a second, the music time, the rows handed out and the beats,
// then a line per song. Exit code 0 when every song reached its end and handed out every row,
// 1 when one did not, 2 for an unknown song or difficulty.
int playThrough(engine::EngineConfig config, const std::string& song, const std::string& difficulty, std::FILE* out);

}  // namespace app

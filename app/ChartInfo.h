#pragma once
#include <cstdio>
#include <string>

#include "engine/app/Engine.h"

namespace app {

// "--chart-info NAME [--difficulty D]": loads one chart through the game's own loader and
// prints its fields, segments and rows, then every error the load reported. The exit code is
// 0 for a clean load, 1 when the load reported errors, 2 for a bad difficulty.
int printChartInfo(engine::EngineConfig config, const std::string& name, const std::string& difficulty, std::FILE* out);

}  // namespace app

#pragma once
// A benchmark's display of the kind it measures, or the benchmark skipped with the reason.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/app/EngineComponents.h"
#include "engine/render/RenderModule.h"

namespace bench {

// Installs a display of the given kind; false with the benchmark skipped and told why.
inline bool installDisplayOrSkip(benchmark::State& state, engine::Engine& engine, engine::RenderBackendKind backend) {
    engine::RenderOptions options;
    options.backend = backend;
    std::string error;
    if (engine::installDisplay(engine, options, error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

}  // namespace bench

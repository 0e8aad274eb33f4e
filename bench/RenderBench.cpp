// One drawn frame of 2,000 sprites and 200 text labels, headless: the offscreen back end
// rasterises exactly what a window would show; the null back end shows the engine's own share.
#include "AllocationCounter.h"
#include "BenchDisplay.h"
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Four 64 x 64 frames in one texture, like a note sheet.
std::shared_ptr<engine::Texture> sheet() {
    // Four bytes a pixel, row by row from the top of the buffer: pixel (70, 2) starts at byte (2 *
    // 256 + 70) * 4 = 2328.
    std::vector<uint8_t> pixels(256 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x) {
            uint8_t* p = pixels.data() + (size_t(y) * 256 + size_t(x)) * 4;
            // dx and dy are measured from the centre of the pixel's own 64 x 64 cell: x = 70 falls
            // in frame 1 with dx = 6 - 32 = -26.
            int frame = x / 64, dx = x % 64 - 32, dy = y - 32;
            // A radius of 30 in a half-width of 32 keeps at least two clear columns at each cell
            // edge, so neighbouring discs never touch in the sheet.
            bool inside = dx * dx + dy * dy < 30 * 30;
            // Frame 0 comes out red, 1 cyan, 2 green, and 3 the same red as 0.
            p[0] = uint8_t(frame == 0 || frame == 3 ? 255 : 60);
            p[1] = uint8_t(frame == 1 || frame == 2 ? 255 : 60);
            p[2] = uint8_t(frame == 1 ? 255 : 60);
            p[3] = inside ? 255 : 0;
        }
    return std::make_shared<engine::Texture>(256, 64, std::move(pixels));
}

void buildScene(int sprites, int labels) {
    auto texture = sheet();
    std::shared_ptr<engine::Sprite> frames[4];
    for (int i = 0; i < 4; ++i) frames[i] = engine::Sprite::Create(texture, engine::Rect(float(64 * i), 0, 64, 64), {0.5f, 0.5f}, 128);
    auto* camera = engine::GameObject::Create("Camera");
    camera->transform().setPosition({0, 0, -10});
    camera->AddComponent<engine::Camera2D>();
    // Spread over the 5.6 x 10 unit view, a little off a grid so they overlap like notes do.
    for (int i = 0; i < sprites; ++i) {
        auto* o = engine::GameObject::Create("Note");
        // Forty to a row: sprite 85 is column 5, row 2, at (-1.925, -4.42). 2,000 sprites make 50
        // rows, the last at y = 4.51; a few hundred more would run past the top of the view.
        o->transform().setPosition({-2.6f + float(i % 40) * 0.135f, -4.8f + float(i / 40) * 0.19f, 0});
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = frames[i % 4];
        // Frame, order and flip repeat every 4, 7 and 3 sprites, so a full combination recurs only
        // after 84.
        r->sortingOrder = i % 7;
        r->flipX = i % 3 == 0;
    }
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    for (int i = 0; i < labels; ++i) {
        auto* o = engine::GameObject::Create("Label", canvas);
        auto* rt = o->AddComponent<engine::RectTransform>();
        // Five columns with 10 units between them and rows 2 apart, so labels don't overlap: label
        // 7 sits at (0, -854), and 200 labels end at y = 894.
        rt->anchoredPosition = {-400 + float(i % 5) * 200, -900 + float(i / 5) * 46};
        rt->sizeDelta = {190, 44};
        auto* t = o->AddComponent<engine::Text>();
        // The number makes each label's string different, so no two labels share a text.
        t->text = "Điểm " + std::to_string(i * 137);
        t->fontSize = 30;
    }
}

void frame(benchmark::State& state, engine::RenderBackendKind backend) {
    const int sprites = int(state.range(0));
    const int labels = int(state.range(1));
    engine::Log::SetEcho(false);
    engine::EngineConfig config;
    config.manualClock = true;
    config.dataDir = std::filesystem::temp_directory_path() / "ivorak-bench-render";
    config.logToFile = false;
    engine::Engine engine(config);
    engine::registerEngineComponents();
    if (!bench::installDisplayOrSkip(state, engine, backend)) return;
    buildScene(sprites, labels);
    engine.step(1.0 / 60);  // Start, first layout, text drawn once and textures uploaded
    engine.step(1.0 / 60);
    // Counted from here so that the setup and the two warm-up frames stay out of the average.
    long before = bench::allocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.step(1.0 / 60);
        ++frames;
    }
    state.counters["allocs/frame"] = double(bench::allocationCount() - before) / double(frames);
}

void BM_FrameOffscreen(benchmark::State& state) { frame(state, engine::RenderBackendKind::Offscreen); }
void BM_FrameNullBackend(benchmark::State& state) { frame(state, engine::RenderBackendKind::Null); }

}  // namespace

// Both kinds together, then sprites alone and labels alone, so the cost of each can be told apart.
BENCHMARK(BM_FrameOffscreen)->Args({2000, 200})->Args({2000, 0})->Args({0, 200})->Unit(benchmark::kMillisecond);
// Reported in microseconds, against milliseconds above: convert before comparing.
BENCHMARK(BM_FrameNullBackend)->Args({2000, 200})->Unit(benchmark::kMicrosecond);

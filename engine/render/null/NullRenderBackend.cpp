/*
 * Gives callers a back end with a size and no picture: the size passed at creation or to resize()
 * comes back unchanged from width() and height(), and draw lists are dropped.
 */
#include "engine/render/null/NullRenderBackend.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

class NullRenderBackend final : public RenderBackend {
public:
    NullRenderBackend(int width, int height) : width_(width), height_(height) {}
    const char* name() const override { return "null"; }
    bool draws() const override { return false; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void resize(int width, int height) override {
        width_ = width;
        height_ = height;
    }
    void render(const DrawList&) override {}
    bool saveScreenshot(const std::filesystem::path& file) override {
        // Fails with a logged error and writes no file, so a caller cannot mistake a blank image
        // for a result.
        Log::Error("Render: no screenshot '" + file.string() + "': the null back end draws nothing");
        return false;
    }

private:
    int width_, height_;
};

}  // namespace

std::unique_ptr<RenderBackend> makeNullRenderBackend(int width, int height) {
    return std::make_unique<NullRenderBackend>(width, height);
}

}  // namespace engine

// The menus' drawn pictures: every name the screens use resolves, and the nine-sliced frames
// stretch without smearing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSheet.h"
#include "engine/assets/Resources.h"

using namespace engine;

namespace {

// Keeps the menu artwork in step with the names listed here by looking sprites up and measuring
// their pixels. The name lists feed one table of expected pictures, which is resolved entry by
// entry and checked for size and for how much is drawn. The sliced and whole lists are then read
// again to check borders, so moving a name from one to the other reverses what is asked of it. A
// build without generated content skips the tests.
const std::vector<std::string> kSliced = {
    "button", "button-ok", "button-cancel", "panel", "popup", "toast", "field", "tab-on", "tab-off", "row", "row-tint",
    "row-lock-tint", "week-frame", "cell", "cell-selected", "progress-frame", "progress-fill", "slider-track",
    "banner-placeholder"};
const std::vector<std::string> kWhole = {"slider-knob", "diff-easy", "diff-normal", "diff-hard", "dot", "shine"};
const std::vector<std::string> kIcons = {
    "play", "settings", "home", "back", "close", "search", "heart-on", "heart-off", "lock", "ad", "coin", "star-on",
    "star-off", "arrow-left", "arrow-right", "boost-health", "boost-slow", "boost-fast", "check", "music-on",
    "music-off", "vibrate", "note"};
const std::vector<std::string> kWeapons = {"dui-trong", "micro-vang", "quat-giay", "guitar-dien", "kem-que"};

// One file stands for the whole content: if it exists but other pictures do not, the tests run and
// fail instead of skipping.
bool contentBuilt() { return std::filesystem::exists(std::filesystem::path(IVORAK_GENERATED_DIR) / "ui/menu.json"); }

// The record keys: each singer of the song list (the id before "_"), the two songs named
// otherwise, and the fallback.
std::vector<std::string> discKeys() {
    // The path starts at the test sources, so the working directory does not matter. If the list
    // cannot be read, the parse throws and the calling test fails.
    std::ifstream in(std::filesystem::path(IVORAK_TEST_SOURCE_DIR) / "../content/songs/list.json");
    std::vector<std::string> keys{"tutorial", "kelundo", "default"};
    const nlohmann::json list = nlohmann::json::parse(in);
    for (const auto& id : list.at("songs")) {
        const std::string text = id.get<std::string>();
        // The cut is at the first underscore: "abc_def_g" gives "abc". An id without one adds
        // nothing, so such a song needs its key in the fixed names above. A singer with several
        // songs is listed again, which only repeats a lookup.
        if (const auto cut = text.find('_'); cut != std::string::npos) keys.push_back(text.substr(0, cut));
    }
    return keys;
}

// Largest channel difference between two pixels of a texture.
int pixelDistance(const Texture& texture, int x0, int y0, int x1, int y1) {
    const auto& px = texture.pixels();
    // Pixels are stored row by row, four bytes each: in a texture 100 wide, pixel (3, 2) starts at
    // (2 * 100 + 3) * 4 = 812. Nothing is clamped, so callers must pass points inside the texture.
    const size_t a = size_t(y0 * texture.width() + x0) * 4, b = size_t(y1 * texture.width() + x1) * 4;
    int worst = 0;
    // Alpha is compared too, so a change in transparency alone counts.
    for (int ch = 0; ch < 4; ++ch) worst = std::max(worst, std::abs(int(px[a + ch]) - int(px[b + ch])));
    return worst;
}

// Share, from 0 to 1, of the sprite's rectangle with any alpha at all; even the faintest pixel
// counts.
double coverage(const Sprite& s) {
    const auto& px = s.texture->pixels();
    long covered = 0;
    for (int y = int(s.rect.y); y < int(s.rect.yMax()); ++y)
        for (int x = int(s.rect.x); x < int(s.rect.xMax()); ++x)
            if (px[size_t(y * s.texture->width() + x) * 4 + 3] > 0) ++covered;
    return double(covered) / (s.rect.width * s.rect.height);
}

class BuiltInMenuArt : public ::testing::Test {
protected:
    void SetUp() override {
        if (!contentBuilt()) GTEST_SKIP() << "this build made no content";
    }
    testing_support::TestEngine test;
    testing_support::LogCapture log;
};

TEST_F(BuiltInMenuArt, EveryNameTheScreensUseResolvesToAPicture) {
    struct Expect {
        std::string path;
        // Entries that give only a path keep these zeros. The check below tests the width alone,
        // so set both sizes or neither.
        int width = 0, height = 0;  // 0: any size
    };
    std::vector<Expect> expected;
    for (const auto& name : kSliced) expected.push_back({"ui/menu/" + name});
    for (const auto& name : kWhole) expected.push_back({"ui/menu/" + name});
    for (const auto& name : kIcons) expected.push_back({"ui/icons/" + name, 128, 128});
    for (const char* screen : {"boot", "home", "modeselect", "levelselect"}) expected.push_back({std::string("ui/bg/") + screen, 1080, 1920});
    expected.push_back({"ui/title"});
    for (const auto& key : discKeys()) expected.push_back({"discs/" + key});
    for (const auto& id : kWeapons) expected.push_back({"weapons/" + id});
    for (const auto& e : expected) {
        auto sprite = Sprite::Find(e.path);
        ASSERT_NE(sprite, nullptr) << e.path;
        if (e.width) {
            EXPECT_EQ(sprite->rect.width, e.width) << e.path;
            EXPECT_EQ(sprite->rect.height, e.height) << e.path;
        }
        // For a 128 by 128 icon this asks for at least 1311 of its 16384 pixels.
        EXPECT_GT(coverage(*sprite), 0.08) << e.path << ": next to nothing drawn";
    }
    for (const char* sheet : {"ui/menu", "ui/icons"}) {
        auto s = Resources::Load<SpriteSheet>(sheet);
        ASSERT_NE(s, nullptr) << sheet;
        EXPECT_LE(s->texture->width(), 2048) << sheet;
        EXPECT_LE(s->texture->height(), 2048) << sheet;
    }
    EXPECT_FALSE(log.contains("", LogLevel::Warning));
}

// A border outside its frame, or a detail crossing into the stretched middle, shows as smears
// once the frame is stretched: the middle band must repeat one column across and one row down.
TEST_F(BuiltInMenuArt, SlicedFramesHaveBordersInsideAndAPlainMiddle) {
    for (const auto& name : kSliced) {
        auto s = Sprite::Find("ui/menu/" + name);
        ASSERT_NE(s, nullptr) << name;
        const SpriteBorder& b = s->border;
        ASSERT_TRUE(b.any()) << name;
        // Strictly less, so that a middle remains: borders of 40 and 60 in a frame 100 wide leave
        // no column to stretch.
        ASSERT_LT(b.left + b.right, s->rect.width) << name;
        ASSERT_LT(b.top + b.bottom, s->rect.height) << name;
        const int x0 = int(s->rect.x), y0 = int(s->rect.y), w = int(s->rect.width), h = int(s->rect.height);
        // The right and bottom ends are exclusive. A frame at x 10, 100 wide, with borders of 20
        // and 30 has its middle in columns 30 to 79.
        const int midL = x0 + int(b.left), midR = x0 + w - int(b.right), midT = y0 + int(b.top), midB = y0 + h - int(b.bottom);
        int across = 0, down = 0;
        // Each middle column is compared with the first one over the full height, since the top
        // and bottom edges are stretched sideways as well. A middle one column wide has nothing to
        // compare and passes.
        for (int y = y0; y < y0 + h; ++y)
            for (int x = midL + 1; x < midR; ++x) across = std::max(across, pixelDistance(*s->texture, midL, y, x, y));
        for (int x = x0; x < x0 + w; ++x)
            for (int y = midT + 1; y < midB; ++y) down = std::max(down, pixelDistance(*s->texture, x, midT, x, y));
        // The worst difference over the whole frame is judged once, so a bad frame gives one
        // message per direction and not one per pixel. Steps of up to 8 in 255 are let through.
        EXPECT_LE(across, 8) << name << ": the middle columns differ";
        EXPECT_LE(down, 8) << name << ": the middle rows differ";
    }
    for (const auto& name : kWhole) {
        auto s = Sprite::Find("ui/menu/" + name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_FALSE(s->border.any()) << name << " is drawn to be shown whole";
    }
}

}  // namespace

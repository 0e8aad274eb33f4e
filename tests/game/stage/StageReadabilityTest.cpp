// Readability on every built-in stage, drawn offscreen on a 540 x 960 phone: the characters
// and the tile heads stand out from the scenery behind them. Each one's rectangle is compared
// between a frame with it and the same frame without it, where its picture covers it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../engine/render/PixelProbe.h"
#include "TestEngine.h"
#include "engine/app/EngineComponents.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera2D.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/GameComponents.h"
#include "game/play/BoxBase.h"
#include "game/stage/Character.h"
#include "game/stage/MapData.h"
#include "sdk/SdkServices.h"

using namespace engine;
using testing_support::PixelProbe;

namespace {

// Supplies the test parameters, so it runs while tests are being registered, before any engine
// exists, and reads the list straight from disk. With no list it returns nothing and no cases are
// made. default-map is added by hand because it does not come from the list of songs.
std::vector<std::string> stageIds() {
    std::vector<std::string> ids;
    std::ifstream list(std::filesystem::path(IVORAK_TEST_SOURCE_DIR) / "../content/songs/list.json");
    if (!list) return ids;
    const auto songs = nlohmann::json::parse(list);
    for (const auto& id : songs.at("songs")) ids.push_back(id.get<std::string>());
    ids.push_back("default-map");
    return ids;
}

struct ScreenRect {
    // Both corners are inclusive, so a rectangle is x1 - x0 + 1 pixels wide and never has a width
    // of zero.
    int x0, y0, x1, y1;  // pixels, y from the bottom
};

class StageReadability : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // Checked before the display is installed, so a build without generated content skips the
        // case instead of failing on a missing prefab.
        if (!std::filesystem::exists(std::filesystem::path(IVORAK_GENERATED_DIR) / "maps/default-map.prefab"))
            GTEST_SKIP() << "this build made no content";
        RenderOptions display;
        display.backend = RenderBackendKind::Offscreen;
        display.width = 540;
        display.height = 960;
        std::string error;
        ASSERT_TRUE(installDisplay(test.engine(), display, error)) << error;
        game::RegisterGameComponents();
        sdk::RegisterSdkTypes();
        GameObject* eye = GameObject::Create("Main Camera");
        eye->transform().setPosition({0, 0, -10});
        camera = eye->AddComponent<Camera2D>();
        // The view the song's camera settles on for a phone held upright.
        camera->orthographicSize = 3.2f / (540.0f / 960.0f);
    }
    // Runs before the fixture's members are destroyed, so loaded resources are released while the
    // engine and its display still exist.
    void TearDown() override { Resources::UnloadAll(); }

    // Steps one frame first, because a change made with SetActive shows in the picture only once a
    // new frame is drawn.
    PixelProbe shot(const std::string& name) {
        test.frames(1);
        auto file = test.dataDir() / (name + ".png");
        EXPECT_TRUE(test.engine().module<RenderModule>()->backend().saveScreenshot(file));
        // Optional copies for looking at by eye. The stage id goes in front of the name, since all
        // stages use the same shot names and would overwrite each other in one folder.
        if (const char* keep = std::getenv("IVORAK_SHOTS_DIR"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / (GetParam() + "-" + name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        return PixelProbe(file);
    }
    // Projects two opposite corners of the renderer's bounds and clamps them to the 540 x 960
    // picture, so the loops in difference never read outside it.
    ScreenRect onScreen(const SpriteRenderer& renderer) const {
        const Bounds b = renderer.bounds();
        const Vector3 lo = camera->WorldToScreenPoint(b.center - b.size() * 0.5f);
        const Vector3 hi = camera->WorldToScreenPoint(b.center + b.size() * 0.5f);
        auto clampX = [](float v) { return std::clamp(int(v), 0, 539); };
        auto clampY = [](float v) { return std::clamp(int(v), 0, 959); };
        return {clampX(lo.x), clampY(lo.y), clampX(hi.x), clampY(hi.y)};
    }
    // Mean difference per channel, 0..255, between two frames over the renderer's rectangle,
    // counting the pixels its picture covers there (the see-through corners of a frame show
    // the scenery either way).
    double difference(const PixelProbe& a, const PixelProbe& b, const SpriteRenderer& renderer) const {
        const ScreenRect r = onScreen(renderer);
        const Sprite& sprite = *renderer.sprite;
        const auto& px = sprite.texture->pixels();
        const int width = sprite.texture->width();
        double sum = 0;
        long n = 0;
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) {
                // Samples at the pixel's centre, which keeps u strictly between 0 and 1 and the
                // texel inside the sprite. For x from 100 to 199, u runs from 0.005 to 0.995; on a
                // sprite 256 wide that gives columns 1 to 254.
                float u = (float(x) + 0.5f - float(r.x0)) / float(r.x1 - r.x0 + 1);
                const float v = (float(y) + 0.5f - float(r.y0)) / float(r.y1 - r.y0 + 1);
                // A flip and a negative scale each mirror the picture and together cancel out, so
                // u is reversed only when exactly one applies. lossyScale takes in mirrored
                // parents too.
                if (renderer.flipX != (renderer.gameObject()->transform().lossyScale().x < 0)) u = 1 - u;
                // Screen y counts from the bottom while texture rows count from the top, hence 1 -
                // v. Adding the rect's origin picks the right picture when several share one
                // texture.
                const int tx = int(sprite.rect.x + u * sprite.rect.width), ty = int(sprite.rect.y + (1 - v) * sprite.rect.height);
                // Four bytes per pixel with alpha last; anything less than about half opaque is
                // left out of the mean.
                if (px[(size_t(ty) * size_t(width) + size_t(tx)) * 4 + 3] < 128) continue;
                const Color ca = a.at(x, y), cb = b.at(x, y);
                sum += std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b);
                ++n;
            }
        // Channels run from 0 to 1, so the sum is scaled to 255 and divided by three channels per
        // counted pixel. A difference of 0.25 in every channel gives 63.75, just over the 60 the
        // test asks for. With no pixel counted the result is 0, which fails that limit instead of
        // dividing by zero.
        return n ? sum * 255 / (3.0 * double(n)) : 0;
    }

    testing_support::TestEngine test;
    Camera2D* camera = nullptr;
};

TEST_P(StageReadability, CharactersAndTileHeadsStandOutFromTheScenery) {
    auto prefab = Resources::Load<Prefab>("maps/" + GetParam());
    ASSERT_NE(prefab, nullptr);
    GameObject* root = GameObject::Instantiate(*prefab->root());
    auto* map = root->GetComponent<game::MapData>();
    ASSERT_NE(map, nullptr);
    // The heads of both sides on the four lanes, high on the screen over the scenery.
    std::vector<SpriteRenderer*> heads;
    for (const char* skin : {"notes/default-note/ShortBox"}) {
        auto tile = Resources::Load<Prefab>(skin);
        ASSERT_NE(tile, nullptr);
        // Boxes 0 to 3 form the upper row with headSprites, 4 to 7 the lower row with
        // opHeadSprites. Box 5 lands on lane 1, at x = -2.4 + 1.6 = -0.8 and y = 0.4. The lane
        // spacing equals the scale of 1.6.
        for (int k = 0; k < 8; ++k) {
            GameObject* box = GameObject::Instantiate(*tile->root());
            box->transform().setPosition({-2.4f + 1.6f * float(k % 4), k < 4 ? 2.8f : 0.4f, 0});
            box->transform().setLocalScale({1.6f, 1.6f, 1});
            auto* b = box->GetComponent<game::BoxBase>();
            auto* head = b->headRenderer.get();
            head->sprite = k < 4 ? b->headSprites[size_t(k)] : b->opHeadSprites[size_t(k % 4)];
            heads.push_back(head);
        }
    }
    test.frames(2);
    std::vector<game::Character*> cast = {map->player.get(), map->opponent.get()};
    // The girlfriend may be absent, or may be the same character as the opponent; the check keeps
    // null and duplicates out of the cast.
    if (map->girlfriend.get() && map->girlfriend.get() != map->opponent.get()) cast.push_back(map->girlfriend.get());
    const PixelProbe all = shot("all");
    // Things are hidden step by step and stay hidden, so all against noTiles differs by the heads,
    // and noTiles against bare by the characters.
    for (auto* head : heads) head->gameObject()->SetActive(false);
    const PixelProbe noTiles = shot("no-tiles");
    for (auto* character : cast) character->gameObject()->SetActive(false);
    const PixelProbe bare = shot("bare");
    ASSERT_TRUE(all.ok() && noTiles.ok() && bare.ok());
    for (auto* head : heads) {
        // The pictures are already taken, so switching a head back on cannot alter them. It is
        // active just while its bounds and scale are read.
        head->gameObject()->SetActive(true);
        EXPECT_GE(difference(all, noTiles, *head), 60) << GetParam() << ": a tile head at "
                                                                  << head->gameObject()->transform().position().x;
        head->gameObject()->SetActive(false);
    }
    for (auto* character : cast) {
        character->gameObject()->SetActive(true);
        // The first renderer found stands for the character; true lets the search include inactive
        // children.
        auto* renderer = character->gameObject()->GetComponentInChildren<SpriteRenderer>(true);
        ASSERT_NE(renderer, nullptr);
        EXPECT_GE(difference(noTiles, bare, *renderer), 60) << GetParam() << ": " << character->gameObject()->name();
    }
}

std::string caseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    // GoogleTest accepts letters, digits and underscores in these names, so default-map becomes
    // default_map. The cast is needed because isalnum is undefined for negative char values.
    for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Generated, StageReadability, ::testing::ValuesIn(stageIds()), caseName);

}  // namespace

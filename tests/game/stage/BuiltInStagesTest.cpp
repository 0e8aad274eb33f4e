// The stages the generator writes: one for every built-in song and the fallback stage.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/GameComponents.h"
#include "game/stage/Character.h"
#include "game/stage/MapData.h"
#include "game/stage/NoteThemeData.h"

using namespace engine;

namespace {

struct StageCase {
    std::string id;
    std::string opponent;  // the song's opponent character ("" for the fallback stage)
};

std::vector<StageCase> stageCases() {
    std::vector<StageCase> cases;
    const std::filesystem::path songs = std::filesystem::path(IVORAK_TEST_SOURCE_DIR) / "../content/songs";
    std::ifstream listFile(songs / "list.json");
    if (!listFile) return cases;
    const auto list = nlohmann::json::parse(listFile);
    for (const auto& id : list.at("songs")) {
        std::ifstream song(songs / (id.get<std::string>() + ".json"));
        cases.push_back({id.get<std::string>(), nlohmann::json::parse(song).at("opCharacter").get<std::string>()});
    }
    cases.push_back({"default-map", ""});
    return cases;
}

bool contentBuilt() {
    return std::filesystem::exists(std::filesystem::path(IVORAK_GENERATED_DIR) / "maps/default-map.prefab");
}

std::string logText(const testing_support::LogCapture& log) {
    std::string text;
    for (const auto& line : log.lines()) text += line + "\n";
    return text;
}

class BuiltInStage : public ::testing::TestWithParam<StageCase> {
protected:
    void SetUp() override {
        if (!contentBuilt()) GTEST_SKIP() << "this build made no content";
        game::RegisterGameComponents();
    }
    testing_support::TestEngine test;
    testing_support::LogCapture log;
};

// The three characters where the song wants them, the scenery drawn, the music named, quietly
// and quickly: a song's stage with its characters loads while the song is being prepared.
TEST_P(BuiltInStage, LoadsItsCastAndSceneryQuickly) {
    const auto& stage = GetParam();
    const auto started = std::chrono::steady_clock::now();
    auto prefab = Resources::Load<Prefab>("maps/" + stage.id);
    ASSERT_NE(prefab, nullptr);
    GameObject* root = GameObject::Instantiate(*prefab->root());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    ASSERT_NE(root, nullptr);
    RecordProperty("load_ms", std::to_string(ms));
    // The aim is 300 ms on a quiet machine (the benchmark's figure); a test on a busy one only
    // guards against a stage that loads many times slower than the rest.
    EXPECT_LT(ms, 1500) << stage.id;
    test.frames(2);

    auto* map = root->GetComponent<game::MapData>();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->player.get(), nullptr);
    ASSERT_NE(map->opponent.get(), nullptr);
    EXPECT_NE(map->player.get(), map->opponent.get());
    ASSERT_NE(map->player->icon, nullptr);
    EXPECT_EQ(map->player->icon->texture, Sprite::Find("icons/default-bf")->texture);
    if (!stage.opponent.empty()) {
        const auto icon = Sprite::Find("icons/" + stage.opponent);
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(map->opponent->icon, nullptr);
        EXPECT_EQ(map->opponent->icon->texture, icon->texture) << stage.id;
    }
    // The companion: the opponent's own object on the first lesson, none on one stage, the
    // drum spirit everywhere else.
    if (stage.id == "tutorial") {
        EXPECT_EQ(map->girlfriend.get(), map->opponent.get());
    } else if (stage.id == "robot-ti-hon_mach-dien-mua-xuan") {
        EXPECT_EQ(map->girlfriend.get(), nullptr);
    } else {
        ASSERT_NE(map->girlfriend.get(), nullptr);
        EXPECT_NE(map->girlfriend.get(), map->opponent.get());
        EXPECT_EQ(map->girlfriend->icon->texture, Sprite::Find("icons/default-gf")->texture);
    }
    EXPECT_NE(map->openingMusic, nullptr);
    EXPECT_NE(map->endingMusic, nullptr);
    for (const char* layer : {"Scenery/Back", "Scenery/Floor"}) {
        GameObject* picture = root->Find(layer);
        ASSERT_NE(picture, nullptr) << layer;
        auto* renderer = picture->GetComponent<SpriteRenderer>();
        ASSERT_NE(renderer, nullptr) << layer;
        EXPECT_NE(renderer->sprite, nullptr) << layer;
        // Behind the characters (drawn at order 0) and everything in play.
        EXPECT_LT(renderer->sortingOrder, 0) << layer;
    }
    // A stage that brings its own note skin points at a hit line with four keys.
    if (map->hitLine.get()) {
        EXPECT_EQ(map->hitLine->childCount(), 4u);
        EXPECT_NE(map->shortBox.get(), nullptr);
        EXPECT_NE(map->longBox.get(), nullptr);
    }
    EXPECT_FALSE(log.contains("", LogLevel::Warning)) << logText(log);
}

std::string caseName(const ::testing::TestParamInfo<StageCase>& info) {
    std::string name;
    for (char c : info.param.id) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Generated, BuiltInStage, ::testing::ValuesIn(stageCases()), caseName);

TEST(BuiltInStages, ExactlyOneBringsItsOwnNoteSkin) {
    if (!contentBuilt()) GTEST_SKIP() << "this build made no content";
    testing_support::TestEngine test;
    game::RegisterGameComponents();
    std::vector<std::string> withSkin;
    for (const auto& stage : stageCases()) {
        auto prefab = Resources::Load<Prefab>("maps/" + stage.id);
        ASSERT_NE(prefab, nullptr) << stage.id;
        GameObject* root = GameObject::Instantiate(*prefab->root());
        if (root->GetComponent<game::MapData>()->hitLine.get()) withSkin.push_back(stage.id);
        GameObject::DestroyImmediate(root);
    }
    EXPECT_EQ(withSkin, (std::vector<std::string>{"dj-sam-set_bao-neon"}));
}

}  // namespace

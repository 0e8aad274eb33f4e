// The stages the generator writes: one for every built-in song and the fallback stage.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "game/ingame/TextScoreBonusEffect.h"
#include "game/stage/Character.h"
#include "game/stage/MapData.h"
#include "engine/anim/Animator.h"
#include "engine/assets/TextAsset.h"
#include "game/stage/NoteThemeData.h"
#include "game/ui/Dialog.h"
#include "game/ui/ImageAnimate.h"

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
    // guards against a stage that loads many times slower than the rest. Sanitizer builds decode
    // several times slower, so there the time is only recorded.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    EXPECT_LT(ms, 1500) << stage.id;
#endif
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
    // The rating pop-up with its four words and the combo.
    auto* popup = map->scoreBonusEffect.get();
    ASSERT_NE(popup, nullptr) << stage.id;
    for (GameObject* word : {popup->gPerfect.get(), popup->gGood.get(), popup->gCool.get(), popup->gBad.get()})
        EXPECT_NE(word, nullptr) << stage.id;
    EXPECT_NE(popup->textCombo.get(), nullptr) << stage.id;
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

// Each piece of a sequence is something the stage can play: an animation or a conversation.
// A conversation's lines each name a speaker who is on that stage ("bf" is the player), and
// its portraits rest on their last frame.
TEST_P(BuiltInStage, SequencesArePlayableAndConversationsNameTheCast) {
    const auto& stage = GetParam();
    auto prefab = Resources::Load<Prefab>("maps/" + stage.id);
    ASSERT_NE(prefab, nullptr);
    GameObject* root = GameObject::Instantiate(*prefab->root());
    test.frames(2);
    auto* map = root->GetComponent<game::MapData>();
    ASSERT_NE(map, nullptr);
    std::vector<std::string> speakers{"bf"};
    if (!stage.opponent.empty()) speakers.push_back(stage.opponent);
    if (map->girlfriend.get() && map->girlfriend.get() != map->opponent.get()) speakers.push_back("default-gf");
    int conversations = 0;
    for (const auto* list : {&map->openingAnimations, &map->endingAnimations, &map->loseAnimations}) {
        for (const auto& ref : *list) {
            GameObject* piece = ref.get();
            ASSERT_NE(piece, nullptr) << stage.id;
            auto* dialog = piece->GetComponent<game::Dialog>();
            EXPECT_TRUE(dialog || piece->GetComponent<Animator>()) << stage.id << ": " << piece->name();
            if (!dialog) continue;
            ++conversations;
            EXPECT_NE(dialog->dialogText.get(), nullptr);
            EXPECT_NE(dialog->opponentVoice, nullptr);
            EXPECT_NE(dialog->playerVoice, nullptr);
            auto text = dialog->fileName.empty() ? dialog->defaultText
                                                 : Resources::Load<TextAsset>("maps/" + dialog->fileName);
            ASSERT_NE(text, nullptr) << stage.id;
            int lines = 0;
            size_t start = 0;
            while (start < text->text.size()) {
                size_t end = text->text.find('\n', start);
                if (end == std::string::npos) end = text->text.size();
                const std::string line = text->text.substr(start, end - start);
                start = end + 1;
                if (line.empty()) continue;
                ++lines;
                EXPECT_EQ(line[0], '~') << line;
                const size_t colon = line.find(':');
                ASSERT_NE(colon, std::string::npos) << line;
                const std::string speaker = line.substr(1, colon - 1);
                EXPECT_NE(std::find(speakers.begin(), speakers.end(), speaker), speakers.end()) << stage.id << ": " << line;
                EXPECT_GT(line.size() - colon - 1, 2u) << line;
            }
            EXPECT_GE(lines, 2) << stage.id;
            std::vector<GameObject*> portraits;
            if (dialog->multiCharacter) {
                for (const auto& c : dialog->characters) portraits.push_back(c.get());
                EXPECT_EQ(portraits.size(), speakers.size()) << stage.id;
            } else {
                portraits = {dialog->opponent.get(), dialog->player.get()};
            }
            for (GameObject* portrait : portraits) {
                ASSERT_NE(portrait, nullptr) << stage.id;
                auto* animate = portrait->GetComponent<game::ImageAnimate>();
                ASSERT_NE(animate, nullptr) << portrait->name();
                EXPECT_FALSE(animate->playOnStart);
                ASSERT_FALSE(animate->frames.empty());
                ASSERT_NE(animate->frames.back(), nullptr);
                EXPECT_EQ(animate->frames.back()->name, "rest");
            }
        }
    }
    // Every week's first song opens with a conversation; the others and the fallback do not.
    const bool weekOpener = stage.id == "tutorial" || stage.id == "be-may_keo-bong-gon-biet-bay" ||
                            stage.id == "anh-ba-den-long_pho-den-long-ba-mau" || stage.id == "meo-mun-kieu_vu-dieu-rau-meo" ||
                            stage.id == "dj-sam-set_bass-rung-ca-pho" || stage.id == "ba-ngoai-rock_trau-cau-va-guitar" ||
                            stage.id == "robot-ti-hon_banh-rang-biet-hat" || stage.id == "co-tien-suong-mu_suong-som-dao-xa" ||
                            stage.id == "ong-vua-tra-sua_tran-chau-den-toi";
    EXPECT_EQ(conversations, weekOpener ? 1 : 0) << stage.id;
    EXPECT_FALSE(log.contains("", LogLevel::Warning)) << logText(log);
}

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

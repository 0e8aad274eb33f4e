// The controller on a stage: who sings a tile, what moves with the beat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "game/stage/Character.h"
#include "game/stage/MapData.h"
#include "game/ui/ImageAnimate.h"

using game::BoxBase;
using game::GameState;
using game_test::chartOf;
using game_test::GameFixture;
using game_test::TileSpec;

namespace {

// A singer that writes down what it was asked to sing.
struct RecordingSinger : game::Character {
    // Set by the fixture to one list shared by the singers of a stage, so their entries keep the
    // order in which the calls came, whichever singer made them.
    std::vector<std::string>* heard = nullptr;
    std::string name;
    void Sing(int index) override { note("Sing", index); }
    void SingLongStart(int index) override { note("SingLongStart", index); }
    void SingLongEnd(int index) override { note("SingLongEnd", index); }
    void MissNote(int index) override { note("MissNote", index); }
    // Puts no space before the number: "player", "Sing" and 1 give "player Sing1". With no list
    // set the call is dropped.
    void note(const char* what, int index) {
        if (heard) heard->push_back(name + " " + what + std::to_string(index));
    }
};

// Holds plain pointers into the scene that the last load built. A second load in the same test
// refills stage and lights, while heard keeps its earlier entries.
class GameControllerStageTest : public GameFixture {
protected:
    // A stage placed in the scene before the controller starts; the companion may be the
    // opponent's own object.
    void loadOnStage(const std::string& chart, bool companionIsOpponent = false) {
        // The setup runs inside load, when game is already set but the stage is not yet wired, so
        // singers, beat object and map are in place when the controller reads them.
        load(chart, 10, "fx", [&] {
            engine::GameObject* root = engine::GameObject::Create("TestStage");
            stage = root->AddComponent<game::MapData>();
            auto singer = [&](const char* name) {
                auto* s = engine::GameObject::Create(name, root)->AddComponent<RecordingSinger>();
                s->heard = &heard;
                s->name = name;
                return s;
            };
            stage->player = singer("player");
            stage->opponent = singer("opponent");
            // The opponent has to be assigned before this line, because a shared companion is that
            // very object and not a second singer of the same name.
            stage->girlfriend = companionIsOpponent ? stage->opponent.get() : singer("companion");
            lights = engine::GameObject::Create("Lights", root);
            stage->beatObjects.emplace_back(lights);
            game->mapData = stage;
        });
    }
    std::vector<std::string> heard;
    game::MapData* stage = nullptr;
    engine::GameObject* lights = nullptr;
};

// A 0.5 s tile at speed 8 is 4 units long, past the 2.8 where long tiles begin, so it sings a
// start and an end; tiles without a duration sing once.
TEST_F(GameControllerStageTest, EachSideSingsItsOwnTilesAndTheOpponentHoldsToTheTop) {
    game::GameConstants::IsTestMode = true;  // the player's tiles play themselves
    loadOnStage(chartOf({{{1.0f, 6, false}}, {{1.4f, 1, true}}, {{1.8f, 2, false, 0.5f}}, {{2.6f, 3, true, 0.5f}}}));
    ASSERT_TRUE(stepUntil([&] { return game->boxesPassed == 4; }, 10));
    // The index is the chart's id, not the lane: id 6 is sung as 6 although such a tile falls in
    // lane 2.
    const std::vector<std::string> expected = {"opponent Sing6",         "player Sing1",
                                               "opponent SingLongStart2", "opponent SingLongEnd2",
                                               "player SingLongStart3",   "player SingLongEnd3"};
    EXPECT_EQ(heard, expected);
}

TEST_F(GameControllerStageTest, AnInvisibleOpponentTileStillSings) {
    // The player's tile ends at 1.3 and the opponent's starts at 1.5. That gap of 0.2 s is within
    // the 0.5 s that keeps an opponent tile hidden.
    loadOnStage(chartOf({{{1.0f, 0, true, 0.3f}}, {{1.5f, 1, false}}}));
    ASSERT_TRUE(stepUntil([&] { return game->spawnedCount == 2; }, 5));
    ASSERT_FALSE(game->lastSpawnedBox->isVisible);
    ASSERT_TRUE(stepUntil([&] { return game->lastSpawnedBox->isTouched; }, 5));
    EXPECT_EQ(heard.back(), "opponent Sing1");
}

// Counts the listeners on the beat: three different singers give 3, a companion shared with the
// opponent gives 2. A double listener would make one character idle twice a beat.
TEST_F(GameControllerStageTest, TheStageMovesWithTheBeatAndACompanionThatIsTheOpponentIdlesOnce) {
    struct Case {
        bool companionIsOpponent;
        size_t idlers;
    };
    for (const Case& c : std::vector<Case>{{false, 3}, {true, 2}}) {
        SCOPED_TRACE(c.companionIsOpponent);
        loadOnStage(chartOf({{{1.0f, 0}}}), c.companionIsOpponent);
        EXPECT_EQ(game->musicController->onBPMTick.size(), c.idlers);
        const auto& beat = game->musicController->beatObjects;
        // Guards the indexing from the end below, which needs three entries.
        ASSERT_GE(beat.size(), 3u);
        // The hit line, the stage, then the stage's own beat objects, after the scene's own.
        EXPECT_EQ(beat[beat.size() - 3].get(), game->hitLine.get());
        EXPECT_EQ(beat[beat.size() - 2].get(), stage->gameObject());
        EXPECT_EQ(beat.back().get(), lights);
    }
}

// Fills in a hit line and a short template but no long one, so both the replacement and the
// fallback to the scene's template show.
TEST_F(GameControllerStageTest, TheStageTemplatesAndHitLineReplaceTheScenesOwn) {
    engine::GameObject* shortTemplate = nullptr;
    load(chartOf({{{1.0f, 0}}}), 10, "fx", [&] {
        engine::GameObject* root = engine::GameObject::Create("TestStage");
        stage = root->AddComponent<game::MapData>();
        engine::GameObject* line = engine::GameObject::Create("SkinLine", root);
        for (int i = 0; i < 4; ++i)
            engine::GameObject::Create("Key" + std::to_string(i), line)->AddComponent<game::ImageAnimate>()->playOnStart = false;
        // The line is switched off here like a template; the controller's line is then looked for
        // under its own object and not under the stage.
        line->SetActive(false);
        stage->hitLine = line;
        shortTemplate = engine::GameObject::Instantiate(*game->shortBoxTemplate, root);
        shortTemplate->SetActive(false);
        stage->shortBox = shortTemplate;
        game->mapData = stage;
    });
    EXPECT_EQ(game->shortBoxTemplate.get(), shortTemplate);
    EXPECT_NE(game->longBoxTemplate.get(), nullptr) << "the scene's own long template stays";
    ASSERT_TRUE(game->hitLine);
    EXPECT_EQ(game->hitLine->name(), "SkinLine");
    EXPECT_EQ(game->hitLine->parent(), game->gameObject());
    ASSERT_EQ(game->laneKeys.size(), 4u);
    // Lane keys are looked up by index when a lane is pressed, so their order must follow the
    // order of the line's children.
    EXPECT_EQ(game->laneKeys[3]->gameObject()->name(), "Key3");
}

}  // namespace

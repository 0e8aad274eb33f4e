// The stage a song is played on: the song's own, or the one put together from the menus'
// choices of stage, characters and note skin, and what happens when one of them is missing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "LogCapture.h"
#include "StageFixture.h"
#include "game/stage/NoteThemeData.h"
#include "game/ui/ImageAnimate.h"

using game::GameController;
using game_test::StageFixture;

namespace {

// The player, companion and opponent choices share this message. The test looks for the wording in
// the log, so a change to the loader's text has to be made here too.
constexpr const char* kMissingCharacter =
    "Character selection khong ton tai trong Resources/chars. Kiem tra lai id cua nhan vat trong CharacterSelectCell->characterModel";
// Same wording as above but for the folder, notes instead of chars, which is what tells a missing
// skin from a missing character.
constexpr const char* kMissingSkin =
    "Character selection khong ton tai trong Resources/notes. Kiem tra lai id cua nhan vat trong CharacterSelectCell->characterModel";

class StageLoaderTest : public StageFixture {
protected:
    // The hit line stands at HitLineY in the scene's camera size of 5, scaled with the camera.
    float expectedHitLineY() const { return game::GameConstants::HitLineY * game->gameCamera->orthographicSize / 5; }
    // Counts inactive lane keys as well, so a second hit line that was only hidden and not removed
    // would raise the number above 4.
    size_t laneKeysUnderController() const { return game->gameObject()->GetComponentsInChildren<game::ImageAnimate>(true).size(); }
};

// Runs a stage with a hit line and tile templates of its own, then one without, where the scene's
// default ones have to stay in use. The stored default ids must neither replace anything nor be
// used up.
TEST_F(StageLoaderTest, WithoutChoicesTheSongsOwnStageIsBuilt) {
    struct Case {
        const char* song;
        const char* root;
        const char* hitLine;        // the stage's own template, or the scene's default
        bool ownTemplates;
    };
    for (const Case& c : {Case{"fx", "FxStage", "OwnLine", true}, Case{"fx-plain", "PlainStage", "HitLine", false}}) {
        SCOPED_TRACE(c.song);
        // Stored defaults stand for the song's own and are left alone.
        build(c.song, {{GameController::kMapChoiceKey, "default-map"}, {GameController::kOpponentChoiceKey, "default-op"}});
        // Checked before the first call of stage(), which dereferences mapData without a test.
        ASSERT_TRUE(game->mapData);
        EXPECT_EQ(stage().gameObject()->name(), c.root);
        EXPECT_EQ(stage().gameObject()->parent(), game->stageRoot.get());
        EXPECT_TRUE(stage().gameObject()->activeSelf());
        for (game::Character* singer : {stage().player.get(), stage().opponent.get(), stage().girlfriend.get()}) {
            ASSERT_NE(singer, nullptr);
            EXPECT_TRUE(singer->gameObject()->activeInHierarchy()) << nameOf(singer);
            EXPECT_EQ(singer->gameObject()->parent(), stage().gameObject());
        }
        // The text is compared, not the pointer: "fx" expects Player, the other song PlainPlayer.
        EXPECT_EQ(nameOf(stage().player.get()), std::string(c.song) == "fx" ? "Player" : "PlainPlayer");
        ASSERT_TRUE(game->hitLine);
        EXPECT_EQ(game->hitLine->name(), c.hitLine);
        EXPECT_EQ(game->hitLine->parent(), game->gameObject());
        // With a camera size of 5 the expected height is HitLineY itself, with 6 it is 1.2 times
        // that, so the check holds for whatever size the camera has now.
        EXPECT_NEAR(game->hitLine->transform().localPosition().y, expectedHitLineY(), 1e-4);
        EXPECT_EQ(game->laneKeys.size(), 4u);
        // Both sides are booleans, so this checks either way: the templates of fx must lie under
        // the stage, and those of fx-plain must not.
        EXPECT_EQ(game->shortBoxTemplate->parent() == stage().gameObject(), c.ownTemplates);
        EXPECT_EQ(game->longBoxTemplate->parent() == stage().gameObject(), c.ownTemplates);
        EXPECT_EQ(engine::StoredSettings::GetString(GameController::kMapChoiceKey), "default-map");
        EXPECT_EQ(engine::StoredSettings::GetString(GameController::kOpponentChoiceKey), "default-op");
    }
    // The stage keeps the place and size its template gives it under the stage root.
    build("fx");
    EXPECT_NEAR(stage().transform().localPosition().x, 0.5f, 1e-5);
    EXPECT_NEAR(stage().transform().localScale().y, 0.8f, 1e-5);
}

TEST_F(StageLoaderTest, AStageTheSceneHoldsIsUsedAsItStands) {
    // Filled in by the callback, which runs once the scene's controller exists but before it
    // starts, so the loader meets a mapData that is already set. It is captured by reference to be
    // compared afterwards.
    game::MapData* placed = nullptr;
    build("fx", {{GameController::kMapChoiceKey, "fx-plain"}}, [&] {
        placed = engine::GameObject::Create("PlacedStage")->AddComponent<game::MapData>();
        game->mapData = placed;
    });
    EXPECT_EQ(game->mapData.get(), placed);
    EXPECT_EQ(game->stageRoot->childCount(), 0u) << "nothing is built under the root";
    EXPECT_EQ(engine::StoredSettings::GetString(GameController::kMapChoiceKey), "fx-plain") << "the choice waits for a song it applies to";
    // The placed stage is a bare MapData without a hit line, so the four lanes cannot have come
    // from it.
    EXPECT_EQ(game->laneKeys.size(), 4u);
}

// The scenery comes from the chosen stage and the singers from the song's own. The choice is used
// up by the first build, and the second one, given no choice, shows that the song is back on its
// own stage.
TEST_F(StageLoaderTest, AChosenStageLendsItsSceneryForOneSong) {
    build("fx", {{GameController::kMapChoiceKey, "fx-plain"}});
    EXPECT_EQ(stage().gameObject()->name(), "PlainStage");
    // The song's own three stand in the chosen stage's places; the chosen stage's own are gone.
    EXPECT_EQ(nameOf(stage().player.get()), "Player");
    EXPECT_EQ(nameOf(stage().opponent.get()), "Opponent");
    EXPECT_EQ(nameOf(stage().girlfriend.get()), "Girlfriend");
    for (game::Character* singer : {stage().player.get(), stage().opponent.get(), stage().girlfriend.get()}) {
        EXPECT_EQ(singer->gameObject()->parent(), stage().gameObject());
        EXPECT_TRUE(singer->gameObject()->activeInHierarchy());
    }
    // Inactive characters count too, so the chosen stage's own singers must have left its tree and
    // not merely be hidden: three moved in, none left over.
    EXPECT_EQ(stage().gameObject()->GetComponentsInChildren<game::Character>(true).size(), 3u);
    // The lookup waits a frame, so that a destruction put off to the end of the frame has
    // happened.
    test.step(game_test::kFrame);
    EXPECT_EQ(engine::GameObject::FindByPath("FxStage"), nullptr) << "what is left of the song's own stage is destroyed";
    EXPECT_FALSE(stored(GameController::kMapChoiceKey));

    build("fx");
    EXPECT_EQ(stage().gameObject()->name(), "FxStage");
}

TEST_F(StageLoaderTest, AChosenOpponentLastsOneSongAndTheOtherChoicesStay) {
    struct Case {
        const char* opponent;
        const char* playing;
    };
    for (const Case& c : {Case{"test-faceless", "TestFaceless"}, Case{"nobody", "Opponent"}}) {
        SCOPED_TRACE(c.opponent);
        // Uses play and not build: build would wait until the stage is wired, and the state in
        // between is what the next two checks are about.
        play("fx", {{GameController::kOpponentChoiceKey, c.opponent}});
        // Gone while the opponent is still loading, also when it is then not found.
        EXPECT_FALSE(game->stageWired());
        EXPECT_FALSE(stored(GameController::kOpponentChoiceKey));
        ASSERT_TRUE(stepUntil([&] { return game->stageWired(); }, 2));
        EXPECT_EQ(nameOf(stage().opponent.get()), c.playing);
    }
    // With all four choices stored at once, only the opponent's key is taken away by the load; the
    // other three stay for the next song.
    build("fx", {{GameController::kOpponentChoiceKey, "test-faceless"}, {GameController::kPlayerChoiceKey, "test-singer"},
                 {GameController::kCompanionChoiceKey, "test-lanes"}, {GameController::kNoteChoiceKey, "fx-notes"}});
    EXPECT_FALSE(stored(GameController::kOpponentChoiceKey));
    EXPECT_EQ(engine::StoredSettings::GetString(GameController::kPlayerChoiceKey), "test-singer");
    EXPECT_EQ(engine::StoredSettings::GetString(GameController::kCompanionChoiceKey), "test-lanes");
    EXPECT_EQ(engine::StoredSettings::GetString(GameController::kNoteChoiceKey), "fx-notes");
}

// A companion choice needs a separate companion to replace. On fx-solo there is none, and on
// fx-duo the companion is the opponent itself, so in both the chosen character is not brought in.
TEST_F(StageLoaderTest, ACompanionIsReplacedOnlyWhereTheStageHasOneOfItsOwn) {
    struct Case {
        const char* song;
        const char* chosen;     // "" for none
        const char* companion;  // what stands there afterwards
        size_t idlers;          // characters that idle on the beat
    };
    for (const Case& c : {Case{"fx", "test-lanes", "TestLanes", 3}, Case{"fx-solo", "test-lanes", "(none)", 2},
                          Case{"fx-duo", "", "Opponent", 2}, Case{"fx-duo", "test-faceless", "Opponent", 2}}) {
        SCOPED_TRACE(std::string(c.song) + " " + c.chosen);
        std::map<std::string, std::string> choices;
        if (*c.chosen) choices[GameController::kCompanionChoiceKey] = c.chosen;
        build(c.song, choices);
        EXPECT_EQ(nameOf(stage().girlfriend.get()), c.companion);
        // One subscription to the beat for each idling character. On fx that is player, opponent
        // and companion, 3 in all; on fx-duo it is 2, since the opponent, who is also the
        // companion, must not be subscribed twice.
        EXPECT_EQ(game->musicController->onBPMTick.size(), c.idlers);
        // Nothing was loaded where the choice does not apply: only the stage's own stand there.
        EXPECT_EQ(engine::GameObject::FindObjectsOfType<game::Character>(true).size(), c.idlers);
    }
    // On the tutorial's kind of stage the opponent is still the one that sings.
    ASSERT_TRUE(stage().opponent);
    EXPECT_TRUE(stage().opponent->gameObject()->activeInHierarchy());
    // The stage of the last case, fx-duo, is still loaded here. Both of its fields point to one
    // object, so replacing or hiding one would affect the other.
    EXPECT_EQ(stage().girlfriend.get(), stage().opponent.get());
}

TEST_F(StageLoaderTest, PlayingAsTheOpponentNeedsTheSideUnlocked) {
    // The song id tutorial gets the text of the duo stage as its prefab. It is written to the
    // test's own folder, the first content root, and so is found ahead of any other tutorial
    // stage.
    std::ifstream duo(playFixtures() / "maps/fx-duo.prefab");
    std::stringstream text;
    text << duo.rdbuf();
    test.writeContent("maps/tutorial.prefab", text.str());
    struct Case {
        const char* song;
        bool swapped;
    };
    for (const Case& c : {Case{"fx", false}, Case{"tutorial", true}}) {
        SCOPED_TRACE(c.song);
        // The swap is asked for anew on both passes, so the false expected for fx has to come from
        // the controller, and tutorial does not inherit it.
        build(c.song, {}, [&] { playAsOpponent(); });
        ASSERT_TRUE(game::LevelController::Instance);
        EXPECT_EQ(game::LevelController::Instance->isSwapCharacter, c.swapped);
        // When swapped, the player field holds the character that the stage names Opponent.
        EXPECT_EQ(nameOf(stage().player.get()), c.swapped ? "Opponent" : "Player");
    }
}

TEST_F(StageLoaderTest, AMissingCharacterOrSkinKeepsTheStagesOwn) {
    struct Case {
        const char* key;
        const char* id;
        const char* error;
    };
    // An id with "../" in it ends like an unknown one: the same error is logged and the stage
    // keeps its own piece.
    for (const Case& c : {Case{GameController::kPlayerChoiceKey, "nobody", kMissingCharacter},
                          Case{GameController::kCompanionChoiceKey, "../x", kMissingCharacter},
                          Case{GameController::kOpponentChoiceKey, "nobody", kMissingCharacter},
                          Case{GameController::kNoteChoiceKey, "nobody", kMissingSkin},
                          Case{GameController::kNoteChoiceKey, "../x", kMissingSkin}}) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.id);
        // A new capture for each pass, opened before the build, holds the messages of this load
        // and none from the pass before.
        testing_support::LogCapture log;
        build("fx", {{c.key, c.id}});
        EXPECT_TRUE(log.contains(c.error, engine::LogLevel::Error));
        EXPECT_EQ(nameOf(stage().player.get()), "Player");
        EXPECT_EQ(nameOf(stage().girlfriend.get()), "Girlfriend");
        EXPECT_EQ(nameOf(stage().opponent.get()), "Opponent");
        ASSERT_TRUE(game->hitLine);
        // OwnLine and not the scene's HitLine: a skin that is not found must not cost the stage
        // its own line.
        EXPECT_EQ(game->hitLine->name(), "OwnLine");
        EXPECT_EQ(game->laneKeys.size(), 4u);
        EXPECT_EQ(game->shortBoxTemplate->parent(), stage().gameObject());
        // The player, companion and note choices outlast a song. Left stored, the player's
        // "nobody" would log the same error in the companion's pass, and the check there would
        // succeed for the wrong reason.
        engine::StoredSettings::DeleteKey(c.key);
    }
}

TEST_F(StageLoaderTest, AChosenSkinBringsItsHitLineAndTiles) {
    struct Case {
        const char* skin;
        const char* shortTile;  // the template the tiles are made from afterwards
        const char* longTile;
    };
    // A skin whose tile drawings are no tiles leaves the templates in use: nothing could hit them.
    for (const Case& c : {Case{"fx-notes", "SkinShort", "SkinLong"}, Case{"test-notes", "ShortBox", "LongBox"}}) {
        SCOPED_TRACE(c.skin);
        testing_support::LogCapture log;
        build("fx", {{GameController::kNoteChoiceKey, c.skin}});
        ASSERT_TRUE(game->hitLine);
        // The stage's own line is called OwnLine, so this name shows that it gave way.
        EXPECT_EQ(game->hitLine->name(), "HitLine");
        EXPECT_EQ(game->hitLine->parent(), game->gameObject()) << "moved out of the hidden skin";
        EXPECT_NEAR(game->hitLine->transform().localPosition().y, expectedHitLineY(), 1e-4);
        ASSERT_EQ(game->laneKeys.size(), 4u);
        EXPECT_EQ(game->laneKeys[0]->gameObject()->name(), "Lane0");
        EXPECT_EQ(laneKeysUnderController(), 4u) << "one hit line only";
        ASSERT_TRUE(game->shortBoxTemplate && game->longBoxTemplate);
        EXPECT_EQ(game->shortBoxTemplate->name(), c.shortTile);
        EXPECT_EQ(game->longBoxTemplate->name(), c.longTile);
        // Compared as two booleans, so fx-notes also has to load without the warning.
        EXPECT_EQ(log.contains("has no BoxBase", engine::LogLevel::Warning), std::string(c.skin) == "test-notes");
    }
    // The scene of the last case, test-notes, is still running. It is played on until a tile
    // spawns, to see that the templates left in use give real tiles.
    ASSERT_TRUE(stepUntil([&] { return playing(); }, 10));
    ASSERT_TRUE(stepUntil([&] { return game->spawnedCount > 0; }, 5));
    EXPECT_NE(game->lastSpawnedBox.get(), nullptr) << "the tiles are tiles";
}

TEST_F(StageLoaderTest, AMissingStageFallsBackToTheSongsOwnThenThePlainOne) {
    struct Case {
        const char* song;
        const char* chosen;
        const char* root;  // "" for the scene's own, without a stage
    };
    // The first two cases lack the chosen stage, the last two the song's own. In the last one the
    // chosen stage is found and used, yet an error is still logged.
    for (const Case& c : {Case{"fx", "nobody", "FxStage"}, Case{"fx", "../x", "FxStage"}, Case{"fx-none", "", "PlainDefault"},
                          Case{"fx-none", "fx-plain", "PlainStage"}}) {
        SCOPED_TRACE(std::string(c.song) + " " + c.chosen);
        testing_support::LogCapture log;
        std::map<std::string, std::string> choices;
        if (*c.chosen) choices[GameController::kMapChoiceKey] = c.chosen;
        build(c.song, choices);
        ASSERT_TRUE(game->mapData);
        EXPECT_EQ(stage().gameObject()->name(), c.root);
        // A choice that could not be loaded is used up as well, so it does not fail again on the
        // next song.
        EXPECT_FALSE(stored(GameController::kMapChoiceKey));
        EXPECT_FALSE(log.errors().empty());
        EXPECT_TRUE(stage().player && stage().player->gameObject()->activeInHierarchy());
    }
    // Without a usable plain stage as well the song plays on the scene's own hit line and tiles.
    test.writeContent("maps/default-map.prefab", R"({"name": "NotAStage", "children": [{"name": "Scenery"}]})");
    // The default stage is now a prefab without a MapData, which takes the last fallback away.
    // mapData stays empty, so stage() must not be called from here on.
    build("fx-none");
    EXPECT_FALSE(game->mapData);
    ASSERT_TRUE(game->hitLine);
    EXPECT_EQ(game->hitLine->name(), "HitLine");
    EXPECT_EQ(game->laneKeys.size(), 4u);
    EXPECT_EQ(game->shortBoxTemplate->name(), "ShortBox");
}

TEST_F(StageLoaderTest, ChosenPiecesLoadInOrderBeforeTheSongStarts) {
    // Uses play and not build, because the loop below has to watch the frames in which the pieces
    // arrive.
    play("fx", {{GameController::kPlayerChoiceKey, "test-faceless"}, {GameController::kCompanionChoiceKey, "test-singer"},
                {GameController::kOpponentChoiceKey, "test-lanes"}, {GameController::kNoteChoiceKey, "fx-notes"}},
         {}, 4);
    // The frame each piece arrived in.
    int player = -1, companion = -1, opponent = -1, skin = -1;
    // Each index is written once, in the first frame its piece is seen, and the loop ends with the
    // wiring, which comes after the skin.
    for (int frame = 0; frame < 120 && skin < 0; ++frame) {
        if (player < 0 && nameOf(stage().player.get()) == "TestFaceless") player = frame;
        if (companion < 0 && nameOf(stage().girlfriend.get()) == "TestSinger") companion = frame;
        if (opponent < 0 && nameOf(stage().opponent.get()) == "TestLanes") opponent = frame;
        if (skin < 0 && game->stageWired()) skin = frame;
        EXPECT_TRUE(game->stageWired() || !game->started) << "frame " << frame;
        test.step(game_test::kFrame);
    }
    // The player is not there yet in frame 0, and the strict order below lets no two pieces arrive
    // in one frame. A piece that never came keeps its -1 and fails the comparison with the one
    // before it.
    EXPECT_GT(player, 0);
    EXPECT_LT(player, companion);
    EXPECT_LT(companion, opponent);
    EXPECT_LT(opponent, skin);
    EXPECT_EQ(game->hitLine->name(), "HitLine");

    // The stage's beat objects were wired after the beat clock started; they beat all the same.
    engine::GameObject* lights = engine::GameObject::FindByPath("Stage/FxStage/Lights");
    ASSERT_NE(lights, nullptr);
    ASSERT_TRUE(stepUntil([&] { return playing(); }, 10));
    bool pulsed = false;
    // The scale is read after every frame and not once at the end, since the beat may fall on any
    // of them.
    for (int i = 0; i < 120 && !pulsed; ++i) {
        test.step(game_test::kFrame);
        pulsed = lights->transform().localScale().x > 1.05f;
    }
    EXPECT_TRUE(pulsed);
}

}  // namespace

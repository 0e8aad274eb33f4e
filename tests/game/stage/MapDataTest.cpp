/*
 * Builds stages, characters and note skins from test templates and checks how MapData exchanges
 * two characters and how instantiated copies keep their references apart. Swap tests record
 * parent, foot position, scale and sorting order first, call SwapCharacter, then compare both
 * characters with the other's old values. Template tests make two copies and check that the names
 * in each resolve inside that copy. Defaults and fixtures are set up again before every test.
 */
#include "game/stage/MapData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "StageFixtures.h"
#include "TestEngine.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameConstants.h"
#include "game/stage/NoteThemeData.h"
#include "game/stage/TextScoreBonusEffect.h"
#include "game/ui/ImageAnimate.h"

using namespace engine;
using game::Character;
using game::MapData;
using game::NoteThemeData;

namespace {

class MapDataTest : public ::testing::Test {
protected:
    // Runs once the members below exist, so the engine is already up when the fixtures are put in
    // use.
    void SetUp() override {
        game::GameConstants::ResetToDefaults();
        stage_fixtures::Use();
    }

    // Gives null when the template cannot be instantiated or its root has no MapData, so a test
    // can stop on an assertion before using it.
    MapData* stage() {
        GameObject* object = stage_fixtures::Instantiate("maps/test-stage");
        return object ? object->GetComponent<MapData>() : nullptr;
    }
    Character* singer(const std::string& id, GameObject* parent, Vector3 position, Vector3 scale) {
        auto* c = stage_fixtures::Instantiate("chars/" + id)->GetComponent<Character>();
        // The parent is set without keeping the world placement, and position and scale follow as
        // local values, so the numbers passed in are relative to the parent.
        c->gameObject()->SetParent(parent, false);
        c->transform().setLocalPosition(position);
        c->transform().setLocalScale(scale);
        return c;
    }

    testing_support::TestEngine test;
    testing_support::LogCapture log;
};

// A snapshot of what a swap exchanges. The scale is local, so it can be compared only under the
// same parent or after the character has come back.
struct Place {
    GameObject* parent;
    Vector3 foot;
    Vector3 scale;
    int order;
};

Place placeOf(const Character& c) {
    return {c.gameObject()->parent(), c.GetFootPosition(), c.transform().localScale(), c.GetSortingOrder()};
}

void expectNear(Vector3 actual, Vector3 expected, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << label;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << label;
}

TEST_F(MapDataTest, SwappingSidesTwiceRestoresPlacesScalesOrdersAndReferences) {
    MapData* map = stage();
    ASSERT_NE(map, nullptr);
    // The two sides stand under different parents, so the swap must keep world placement.
    GameObject* left = GameObject::Create("Left", map->gameObject());
    left->transform().setLocalPosition({-3, 0.5f, 0});
    left->transform().setLocalScale({0.5f, 0.5f, 1});
    // Keeps the world placement, so the opponent's local scale changes to make up for the parent's
    // 0.5 and its drawn size stays as it was.
    map->opponent->gameObject()->SetParent(left, true);
    Character* player = map->player.get();
    Character* opponent = map->opponent.get();
    Place p0 = placeOf(*player), o0 = placeOf(*opponent);
    // Drawn sizes are taken as well, because the local scales must change when the parents differ
    // in scale.
    Vector3 pDrawn = player->transform().lossyScale(), oDrawn = opponent->transform().lossyScale();
    // With equal orders, the checks on exchanged orders would pass even if nothing had been
    // exchanged.
    ASSERT_NE(p0.order, o0.order);

    map->SwapCharacter();
    EXPECT_EQ(map->player.get(), opponent);
    EXPECT_EQ(map->opponent.get(), player);
    Place p1 = placeOf(*player), o1 = placeOf(*opponent);
    EXPECT_EQ(p1.parent, o0.parent);
    EXPECT_EQ(o1.parent, p0.parent);
    expectNear(p1.foot, o0.foot, "player's foot");
    expectNear(o1.foot, p0.foot, "opponent's foot");
    EXPECT_EQ(p1.order, o0.order);
    EXPECT_EQ(o1.order, p0.order);
    // Each keeps its drawn size, mirrored, with a depth factor of 0.
    expectNear(player->transform().lossyScale(), {-pDrawn.x, pDrawn.y, 0}, "player's drawn size");
    expectNear(opponent->transform().lossyScale(), {-oDrawn.x, oDrawn.y, 0}, "opponent's drawn size");

    map->SwapCharacter();
    EXPECT_EQ(map->player.get(), player);
    EXPECT_EQ(map->opponent.get(), opponent);
    // Each swap mirrors x, so two bring its sign back. Depth does not come back: the first swap
    // sets it to 0 and it stays there, hence the 0 in the expected scale.
    for (auto [c, before] : {std::pair{player, p0}, std::pair{opponent, o0}}) {
        Place now = placeOf(*c);
        std::string name = c->gameObject()->name();
        EXPECT_EQ(now.parent, before.parent) << name;
        expectNear(now.foot, before.foot, name + "'s foot");
        expectNear(now.scale, {before.scale.x, before.scale.y, 0}, name + "'s scale");
        EXPECT_EQ(now.order, before.order) << name;
    }
}

// Each character takes the other's old scale times its own size factor over the other's. With a at
// 2 and b at 1, a gets 1.5 * 2 = 3 and b gets 0.8 / 2 = 0.4.
TEST_F(MapDataTest, AReplacementTakesTheOldCharactersPlaceAtItsOwnSize) {
    struct Case {
        const char* label;
        float aFactor, bFactor;
        bool aFacing, bFacing;
        Vector3 aScale, bScale;  // scale expected for a, then for b
        const char* warnedAbout;
    };
    // b stands at scale (-1.5, 1.5); a at (0.8, 0.8).
    const Case cases[] = {
        {"equal factors, same facing", 1, 1, false, false, {-1.5f, 1.5f, 0}, {-0.8f, 0.8f, 0}, nullptr},
        {"equal factors, other facing", 1, 1, true, false, {1.5f, 1.5f, 0}, {0.8f, 0.8f, 0}, nullptr},
        {"a twice as large", 2, 1, false, false, {-3, 3, 0}, {-0.4f, 0.4f, 0}, nullptr},
        {"b twice as large, other facing", 1, 2, false, true, {0.75f, 0.75f, 0}, {1.6f, 1.6f, 0}, nullptr},
        {"a without a size factor", 0, 1, false, false, {-1.5f, 1.5f, 0}, {-0.8f, 0.8f, 0}, "'Holder/New'"},
        {"b with a negative size factor", 1, -2, false, false, {-1.5f, 1.5f, 0}, {-0.8f, 0.8f, 0}, "'Stage/Side/Old'"},
    };
    for (const auto& c : cases) {
        // Warnings are counted for each case, so lines from the previous one must go.
        log.clear();
        MapData* map = GameObject::Create("Stage")->AddComponent<MapData>();
        GameObject* side = GameObject::Create("Side", map->gameObject());
        side->transform().setLocalPosition({2, -1, 0});
        GameObject* holder = GameObject::Create("Holder");
        // Far from the side's place, so a character left where it was cannot pass for one that
        // moved.
        holder->transform().setLocalPosition({10, 10, 0});
        Character* b = singer("test-singer", side, {0.5f, 0, 0}, {-1.5f, 1.5f, 1});
        b->gameObject()->setName("Old");
        Character* a = singer("test-lanes", holder, {}, {0.8f, 0.8f, 1});
        a->gameObject()->setName("New");
        a->characterScale = c.aFactor;
        b->characterScale = c.bFactor;
        a->facingFlag = c.aFacing;
        b->facingFlag = c.bFacing;
        // Read before the swap, since both feet move during it.
        Vector3 oldFoot = b->GetFootPosition(), newFoot = a->GetFootPosition();

        map->SwapCharacter(a, b, true);
        expectNear(a->transform().localScale(), c.aScale, std::string(c.label) + ": a");
        expectNear(b->transform().localScale(), c.bScale, std::string(c.label) + ": b");
        EXPECT_EQ(a->gameObject()->parent(), side) << c.label;
        EXPECT_EQ(b->gameObject()->parent(), holder) << c.label;
        expectNear(a->GetFootPosition(), oldFoot, std::string(c.label) + ": a's foot");
        // b's foot (0.5 below it) went on a's before b took its new size.
        expectNear(b->transform().position(), newFoot + Vector3{0, 0.75f, 0}, std::string(c.label) + ": b's place");
        EXPECT_EQ(a->GetSortingOrder(), 2) << c.label;
        EXPECT_EQ(b->GetSortingOrder(), 1) << c.label;
        auto lines = log.lines();
        auto warnings = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("size factor") != std::string::npos; });
        EXPECT_EQ(warnings, c.warnedAbout ? 1 : 0) << c.label;
        if (c.warnedAbout) {
            // The expected path is the one from before the move, as the character has a new parent
            // by the time the swap is done.
            EXPECT_TRUE(log.contains(std::string("Character ") + c.warnedAbout + ": size factor", LogLevel::Warning))
                << c.label;
        }
        // Each character now hangs under the other's old parent, so removing the stage takes a
        // with it and removing the holder takes b.
        GameObject::DestroyImmediate(map->gameObject());
        GameObject::DestroyImmediate(holder);
    }
}

// A missing partner and a character paired with itself are both refused. A scale still at (1, 1,
// 1) shows that no part of the swap ran, since a swap would have set the depth to 0.
TEST_F(MapDataTest, ASwapWithoutTwoCharactersChangesNothing) {
    MapData* map = stage();
    Character* player = map->player.get();
    Vector3 foot = player->GetFootPosition();
    map->SwapCharacter(player, nullptr, true);
    map->SwapCharacter(player, player, false);
    EXPECT_EQ(player->GetFootPosition(), foot);
    EXPECT_EQ(player->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(log.contains("SwapCharacter", LogLevel::Error));

    // Swapping sides on a stage without an opponent is refused and keeps the player named.
    map->opponent = nullptr;
    // The error expected below has to come from the side swap, not from the two refused calls
    // above.
    log.clear();
    map->SwapCharacter();
    EXPECT_EQ(map->player.get(), player);
    EXPECT_EQ(map->opponent.get(), nullptr);
    EXPECT_EQ(player->GetFootPosition(), foot);
    EXPECT_EQ(player->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(log.contains("SwapCharacter", LogLevel::Error));
}

TEST_F(MapDataTest, TheStageTemplateHoldsItsOwnCopiesOfEverythingItNames) {
    MapData* first = stage();
    MapData* second = stage();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    for (MapData* map : {first, second}) {
        GameObject* root = map->gameObject();
        // All three must be set before the lines below follow them, so a missing one ends the test
        // here.
        ASSERT_TRUE(map->player && map->opponent && map->girlfriend);
        EXPECT_EQ(map->player->gameObject(), root->Find("Player"));
        EXPECT_EQ(map->opponent->gameObject(), root->Find("Opponent"));
        EXPECT_EQ(map->girlfriend->gameObject(), root->Find("Girlfriend"));
        // A nested character's own references point into its own copy.
        EXPECT_EQ(map->player->footTranform.get(), root->Find("Player/Foot"));
        EXPECT_EQ(map->girlfriend->animator->gameObject(), root->Find("Girlfriend"));
        ASSERT_TRUE(map->scoreBonusEffect);
        EXPECT_EQ(map->scoreBonusEffect->gameObject(), root->Find("RatingPopup"));
        ASSERT_EQ(map->openingAnimations.size(), 1u);
        EXPECT_EQ(map->openingAnimations[0].get(), root->Find("Curtain"));
        EXPECT_EQ(map->endingAnimations.size(), 1u);
        EXPECT_TRUE(map->loseAnimations.empty());
        ASSERT_EQ(map->beatObjects.size(), 1u);
        EXPECT_EQ(map->beatObjects[0].get(), root->Find("Lights"));
        EXPECT_FALSE(map->hitLine);  // the gameplay's own hit line and tiles
        EXPECT_FALSE(map->shortBox);
        EXPECT_FALSE(map->longBox);
        ASSERT_NE(map->openingMusic, nullptr);
        EXPECT_NE(map->endingMusic, nullptr);
        EXPECT_NE(map->openingMusic, map->endingMusic);
    }
    // Different objects in the two stages, so a change to one stage's character cannot reach the
    // other.
    EXPECT_NE(first->player.get(), second->player.get());
    EXPECT_NE(first->scoreBonusEffect.get(), second->scoreBonusEffect.get());
    // The stage's player and companion are two copies of one template.
    first->player->MissNote(1);
    first->player->transform().setLocalPosition({9, 9, 0});
    EXPECT_TRUE(stage_fixtures::SetTriggers(*first->girlfriend->animator).empty());
    EXPECT_TRUE(stage_fixtures::SetTriggers(*second->player->animator).empty());
    EXPECT_EQ(second->player->transform().localPosition(), Vector3(1.5f, -1, 0));
    // The opponent is mirrored by the stage template itself, through a negative x scale.
    EXPECT_EQ(first->opponent->transform().localScale(), Vector3(-1, 1, 1));
}

TEST_F(MapDataTest, TheNoteSkinHasFourLaneKeysInOrderAndTwoTileTemplates) {
    GameObject* first = stage_fixtures::Instantiate("notes/test-notes");
    GameObject* second = stage_fixtures::Instantiate("notes/test-notes");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    for (GameObject* root : {first, second}) {
        auto* skin = root->GetComponent<NoteThemeData>();
        ASSERT_NE(skin, nullptr);
        ASSERT_EQ(skin->hitLine.get(), root->Find("HitLine"));
        // The lane keys as the stage loader collects them: in hierarchy order, also while hidden.
        skin->hitLine->SetActive(false);
        auto keys = skin->hitLine->GetComponentsInChildren<game::ImageAnimate>(true);
        // Stops the test on any other count, because the loop below indexes four keys.
        ASSERT_EQ(keys.size(), 4u);
        // Starts far to the left of any lane, so the first key passes and each later one must
        // stand strictly right of the one before.
        float x = -1e9f;
        for (size_t lane = 0; lane < 4; ++lane) {
            GameObject* key = keys[lane]->gameObject();
            EXPECT_EQ(key->name(), "Lane" + std::to_string(lane));
            EXPECT_GT(key->transform().localPosition().x, x) << "lanes stand left to right";
            x = key->transform().localPosition().x;
            EXPECT_FALSE(keys[lane]->playOnStart);
        }
        ASSERT_TRUE(skin->shortBox && skin->longBox);
        // Two separate templates, so short and long tiles are not the same object under two names.
        EXPECT_NE(skin->shortBox.get(), skin->longBox.get());
        EXPECT_FALSE(skin->shortBox->activeSelf());  // templates, never drawn themselves
        EXPECT_EQ(skin->shortBox->parent(), root);
    }
    // Each copy of the skin owns its hit line, so hiding one leaves the other as it was.
    EXPECT_NE(first->GetComponent<NoteThemeData>()->hitLine.get(), second->GetComponent<NoteThemeData>()->hitLine.get());
}

}  // namespace

/*
 * Checks how JSON object documents become GameObject trees: references land inside each
 * instantiated copy, problems are logged with their place while the rest loads, and cycles, depth
 * and resource paths have limits. The fixture registers the Singer component before each test, so
 * the reader can find the type by name and fill its fields. Some tests write files into the test
 * content and go through Resources::Load, others hand text straight to ObjectDocument::read. Where
 * messages matter, a LogCapture must be alive before the load starts.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/assets/ObjectDocument.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

struct Singer : Component {
    std::string voice;
    float pitch = 1;
    std::vector<int> lanes;
    Ref<GameObject> partner;
    Ref<Singer> duet;
    // The quoted names are the keys a document uses. A key that is not listed here, such as
    // "volume" in a case below, is reported as an unknown field.
    static void Fields(FieldList<Singer>& f) {
        f("voice", &Singer::voice)("pitch", &Singer::pitch)("lanes", &Singer::lanes)("partner", &Singer::partner)(
            "duet", &Singer::duet);
    }
};

class ObjectDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { ComponentRegistry::Register<Singer>("Singer"); }
    testing_support::TestEngine test;
};

// Player names Opponent, which comes later in the text, and Opponent names Player back, so neither
// reference can depend on reading order. Paths start at the root's own name, "Stage".
constexpr const char* kStage = R"({
  "name": "Stage",
  "children": [
    {"name": "Player", "position": [1, 2, 0],
     "components": [{"type": "Singer", "voice": "high", "pitch": 1.5, "lanes": [0, 3],
                     "partner": "Stage/Opponent", "duet": "Stage/Opponent"}]},
    {"name": "Opponent", "active": false,
     "components": [{"type": "Singer", "voice": "low", "partner": "Stage/Player"}]}
  ]
})";

TEST_F(ObjectDocumentTest, PrefabWithCrossReferencesInstantiatesIntoIndependentCopies) {
    test.writeContent("maps/stage.prefab", kStage);
    auto prefab = Resources::Load<Prefab>("maps/stage");
    ASSERT_TRUE(prefab);

    // Two copies are made so that a reference left pointing at the template, or at the other copy,
    // shows up in the checks below.
    GameObject* one = GameObject::Instantiate(*prefab->root());
    GameObject* two = GameObject::Instantiate(*prefab->root());
    for (GameObject* copy : {one, two}) {
        auto* player = copy->Find("Player")->GetComponent<Singer>();
        GameObject* opponent = copy->Find("Opponent");
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->voice, "high");
        EXPECT_FLOAT_EQ(player->pitch, 1.5f);
        EXPECT_EQ(player->lanes, (std::vector<int>{0, 3}));
        EXPECT_EQ(player->partner.get(), opponent);  // points into its own copy
        // The same text, "Stage/Opponent", gives the object for a Ref<GameObject> field and the
        // Singer on that object for a Ref<Singer> field.
        EXPECT_EQ(player->duet.get(), opponent->GetComponent<Singer>());
        EXPECT_EQ(opponent->GetComponent<Singer>()->partner.get(), copy->Find("Player"));
        // Opponent is inactive, yet Find returned it, so inactive children must stay reachable by
        // name.
        EXPECT_FALSE(opponent->activeSelf());
        EXPECT_EQ(copy->Find("Player")->transform().localPosition(), Vector3(1, 2, 0));
    }
    // Changing one copy must reach neither the other copy nor the template, or later instances
    // would start with altered values.
    one->Find("Player")->GetComponent<Singer>()->voice = "changed";
    EXPECT_EQ(two->Find("Player")->GetComponent<Singer>()->voice, "high");
    EXPECT_EQ(prefab->root()->Find("Player")->GetComponent<Singer>()->voice, "high");
}

TEST_F(ObjectDocumentTest, ProblemsAreReportedWithFileAndObjectPathAndTheRestLoads) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    // The number cases each leave the range of int in another way: 7.7e117 is a floating-point
    // value, 9999999999 fits 64 bits but is above 2147483647, and 18446744073709551615 is the
    // largest unsigned 64-bit value, too big even for a signed one.
    const Case cases[] = {
        {"bad json", R"({"name": "A", "children": [)", "invalid JSON"},
        {"unknown type", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
         "object 'A/B': unknown component type 'Nope'"},
        {"unknown field", R"({"name": "A", "components": [{"type": "Singer", "volume": 3}]})", "no field 'volume'"},
        {"wrong kind", R"({"name": "A", "components": [{"type": "Singer", "pitch": "loud"}]})", "Singer.pitch: expected a number"},
        {"fraction too large", R"({"name": "A", "components": [{"type": "Singer", "lanes": [7.7e117]}]})", "a number out of range"},
        {"integer too large", R"({"name": "A", "components": [{"type": "Singer", "lanes": [9999999999]}]})", "a number out of range"},
        {"unsigned too large", R"({"name": "A", "components": [{"type": "Singer", "lanes": [18446744073709551615]}]})", "a number out of range"},
        {"bad reference", R"({"name": "A", "components": [{"type": "Singer", "partner": "A/Ghost"}]})",
         "no object at 'A/Ghost'"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps a message logged by an earlier one from satisfying
        // these checks.
        testing_support::LogCapture log;
        auto objects = ObjectDocument::read(c.text, std::string(c.name) + ".prefab");
        EXPECT_TRUE(log.contains(std::string(c.name) + ".prefab", LogLevel::Error)) << c.name;
        EXPECT_TRUE(log.contains(c.expected, LogLevel::Error)) << c.name << ": " << ::testing::PrintToString(log.lines());
        // Malformed JSON is exempt from the count. In the other cases the fault is confined to a
        // component or field, so the root object must still be returned.
        if (std::string(c.name) != "bad json") {
            EXPECT_EQ(objects.size(), 1u) << c.name;
        }
    }
}

TEST_F(ObjectDocumentTest, PrefabsThatContainEachOtherAreReportedNotLoadedForEver) {
    test.writeContent("maps/a.prefab", R"({"name": "A", "children": [{"prefab": "maps/b"}]})");
    test.writeContent("maps/b.prefab", R"({"name": "B", "children": [{"prefab": "maps/a"}]})");
    testing_support::LogCapture log;
    // Loading A reads B, which names A again. The loop is cut at that point, so A loads and keeps
    // B as its child.
    auto a = Resources::Load<Prefab>("maps/a");
    ASSERT_TRUE(a);
    EXPECT_TRUE(log.contains("contains itself", LogLevel::Error));
    EXPECT_NE(a->root()->Find("B"), nullptr);
}

// Read whole, a damaged file this deep ran the reader out of stack.
TEST_F(ObjectDocumentTest, ObjectsNestedTooDeepAreLeftOutAndWhatIsAboveThemLoads) {
    constexpr int kNesting = 50000;
    std::string text;
    // Each round opens one object and its children array. The innermost object is an empty one,
    // and the second loop closes all the levels, so the text is valid JSON and only its depth is
    // at issue.
    for (int i = 0; i < kNesting; ++i) text += R"({"name": "L", "children": [)";
    text += "{}";
    for (int i = 0; i < kNesting; ++i) text += "]}";
    testing_support::LogCapture log;
    auto objects = ObjectDocument::read(text, "deep.prefab");
    ASSERT_EQ(objects.size(), 1u);
    // The path is matched only at its start, since the full one repeats "L" for every level down
    // to the limit.
    EXPECT_TRUE(log.contains("deep.prefab: object 'L/L", LogLevel::Error));
    EXPECT_TRUE(log.contains("nested deeper than", LogLevel::Error));
    int depth = 0;
    // Follows the first child down from the root, counting the root as level one, and stops at the
    // first object without children.
    for (GameObject* go = objects[0].get(); go; go = go->childCount() ? go->child(0) : nullptr) ++depth;
    // The bounds are loose on purpose: the exact limit may change without breaking the test, as
    // long as ordinary nesting fits and 50000 levels do not.
    EXPECT_GT(depth, 16);
    EXPECT_LT(depth, 1000);
}

TEST_F(ObjectDocumentTest, ResourcePathsCannotLeaveTheContentFolder) {
    testing_support::LogCapture log;
    // The paths cover a leading parent step, an absolute path, a parent step in the middle, a
    // backslash and an empty path. Each must give null, while the log check after the loop needs
    // just one refusal.
    for (const char* path : {"../secret", "/etc/passwd", "maps/../../x", "maps\\x", ""})
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
    EXPECT_TRUE(log.contains("refused", LogLevel::Error));
}

}  // namespace

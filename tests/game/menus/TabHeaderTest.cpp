/*
 * Checks how a tab header switches its lit and unlit objects and its label colour, alone and as a
 * member of a group. The scene text is put together in code: header() writes one header whose
 * paths start with the placeholder "PATH/", and the placeholder is replaced by the real parent
 * path before loading. Tests then call setActive directly and read the result through look() and
 * label(), which look the header up by path again. Most tests run a frame before the first switch;
 * one switches before anything has started.
 */
#include "game/menus/TabHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "MenuFixture.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameConstants.h"
#include "game/menus/TabController.h"

using engine::Color;
using engine::GameObject;
using game::GameConstants;
using game::TabHeader;

namespace {

// One header as scene data: its "On" and "Off" objects and, when labelled, a "Label".
std::string header(const std::string& name, bool on, bool labelled = true, bool withActiveObject = true) {
    // header("A", true) lists "PATH/A/On" as active object, "PATH/A/Off" as inactive object and
    // "PATH/A/Label" as text. The children's own active flags follow `on` too, so an unswitched
    // header already reads "on" or "off" in look() and not "mixed".
    std::string self = "PATH/" + name;
    std::string j = R"({"name": ")" + name + R"(", "components": [{"type": "TabHeader", "isActive": )" +
                    (on ? "true" : "false") + R"(, "activeObjects": [)" + (withActiveObject ? "\"" + self + "/On\"" : "") +
                    R"(], "inactiveObject": ")" + self + "/Off\"";
    if (labelled) j += R"(, "text": ")" + self + "/Label\"";
    j += R"(}], "children": [{"name": "On", "active": )" + std::string(on ? "true" : "false") +
         R"(}, {"name": "Off", "active": )" + (on ? "false" : "true") + "}";
    if (labelled) j += R"(, {"name": "Label", "components": [{"type": "Text", "text": ")" + name + "\"}]}";
    return j + "]}";
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, because an empty string matches at every position and
// the loop would not end.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

class TabHeaderTest : public ::testing::Test {
protected:
    // A group "Tabs" holding headers A, B, C with the given first states, and a lone "Heart".
    void build(std::vector<bool> on) {
        // Reads three entries without a range check, so `on` needs at least three.
        std::string tabs = R"({"objects": [{"name": "Tabs", "components": [{"type": "TabController"}], "children": [)" +
                           header("A", on[0]) + "," + header("B", on[1]) + "," + header("C", on[2]) + "]}," +
                           replaceAll(header("Heart", false), "PATH/", "") + "]}";
        // Heart's placeholder was already removed above, so this pass reaches just the grouped
        // headers: "PATH/A/On" becomes "Tabs/A/On", while Heart keeps "Heart/On".
        ui.load(replaceAll(tabs, "PATH/", "Tabs/"));
    }
    TabHeader* tab(const std::string& name) {
        GameObject* object = GameObject::FindByPath(name == "Heart" ? "Heart" : "Tabs/" + name);
        return object ? object->GetComponent<TabHeader>() : nullptr;
    }
    // "on", "off" or "mixed" from the header's objects; the flag must agree.
    std::string look(const std::string& name) {
        TabHeader* t = tab(name);
        // With no active objects listed, `on` is taken as true, so such a header can read "on" or
        // "mixed" here but not "off".
        const bool on = t->activeObjects.empty() || t->activeObjects[0]->activeSelf();
        const bool off = t->inactiveObject->activeSelf();
        // Equal values mean that both objects are shown or both hidden, which is neither look.
        if (on == off || on != t->isActive) return "mixed";
        return on ? "on" : "off";
    }
    Color label(const std::string& name) { return tab(name)->text->color; }

    menus_test::MenuFixture ui;
};

TEST_F(TabHeaderTest, SwitchingOneOnSwitchesTheRestOfItsGroupOffInTheMainColour) {
    build({false, true, false});
    ui.step();
    tab("C")->setActive(true);
    EXPECT_EQ(look("A"), "off");
    EXPECT_EQ(look("B"), "off");
    EXPECT_EQ(look("C"), "on");
    EXPECT_EQ(label("B"), Color::white());
    EXPECT_EQ(label("C"), GameConstants::MainColor);
    EXPECT_EQ(look("Heart"), "off") << "a header outside the group is no member";

    // Switching off never involves the group.
    tab("C")->setActive(false);
    EXPECT_EQ(look("C"), "off");
    EXPECT_EQ(label("C"), Color::white());
}

TEST_F(TabHeaderTest, AHeaderAlreadyOnSwitchedOnAgainLeavesAnotherHeaderThatTheSceneLitAlone) {
    build({true, true, false});
    ui.step();
    // B's flag is already true, so the group is left as it is and A stays lit. B's own look is
    // still applied, which is why its label takes the main colour below.
    tab("B")->setActive(true);
    EXPECT_TRUE(tab("A")->isActive);
    // The scene's look stays until the first switch: A was never switched, so it kept its look.
    EXPECT_EQ(label("A"), Color::white());
    EXPECT_EQ(look("B"), "on");
    EXPECT_EQ(label("B"), GameConstants::MainColor);
}

TEST_F(TabHeaderTest, AHeartWithoutAGroupSwitchesAlone) {
    build({true, false, false});
    ui.step();
    EXPECT_EQ(tab("Heart")->tabController.get(), nullptr);
    tab("Heart")->setActive(true);
    EXPECT_EQ(look("Heart"), "on");
    EXPECT_EQ(look("A"), "on");
}

TEST_F(TabHeaderTest, WithoutLabelOrActiveObjectsOnlyWhatIsThereChanges) {
    ui.load(R"({"objects": [)" + replaceAll(header("Plain", false, false), "PATH/", "") + "," +
            replaceAll(header("Bare", false, true, false), "PATH/", "") + "]}");
    ui.step();
    auto* plain = GameObject::FindByPath("Plain")->GetComponent<TabHeader>();
    // Capturing starts after the load and the first frame, so the check for no errors covers the
    // two switches alone.
    testing_support::LogCapture log;
    plain->setActive(true);
    EXPECT_TRUE(GameObject::FindByPath("Plain/On")->activeSelf());
    EXPECT_FALSE(GameObject::FindByPath("Plain/Off")->activeSelf());
    auto* bare = GameObject::FindByPath("Bare")->GetComponent<TabHeader>();
    bare->setActive(true);
    EXPECT_FALSE(GameObject::FindByPath("Bare/Off")->activeSelf());
    EXPECT_FALSE(GameObject::FindByPath("Bare/On")->activeSelf()) << "not listed, so not touched";
    EXPECT_EQ(bare->text->color, GameConstants::MainColor);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(TabHeaderTest, ANewMainColourShowsAtTheNextSwitchOnly) {
    build({false, false, false});
    ui.step();
    tab("A")->setActive(true);
    const Color old = GameConstants::MainColor;
    GameConstants::MainColor = Color::fromBytes(255, 80, 0);
    // Heart is outside the group, so lighting it leaves A on with the colour it was given earlier.
    // Switching B or C instead would have turned A off and its label white.
    tab("Heart")->setActive(true);
    EXPECT_EQ(label("Heart"), Color::fromBytes(255, 80, 0));
    EXPECT_EQ(label("A"), old);
}

TEST_F(TabHeaderTest, AHeaderSwitchedOnBeforeItsGroupStartedStillLeavesOnlyItselfOn) {
    build({true, true, false});
    // No frame yet: neither the group nor the headers have started, as in a screen's start step.
    tab("C")->setActive(true);
    EXPECT_EQ(look("A"), "off");
    EXPECT_EQ(look("B"), "off");
    EXPECT_EQ(look("C"), "on");
    ui.step();
    tab("A")->setActive(true);
    EXPECT_EQ(look("C"), "off");
    // Three entries show that neither the early switch nor the later start put a header into the
    // group twice.
    EXPECT_EQ(tab("C")->tabController->tabHeaders.size(), 3u);
}

TEST_F(TabHeaderTest, BadSceneDataIsOneErrorNamingTheObjectAndTheRestStillSwitches) {
    ui.load(R"({"objects": [{"name": "Broken", "components": [{"type": "TabHeader",
        "activeObjects": ["Broken/On", "Broken/Gone"]}], "children": [{"name": "On", "active": false}]}]})");
    ui.step();
    // The error counted below comes from the switch, not from loading. "Broken/Gone" names no
    // object, yet the valid entry beside it must still be switched on.
    testing_support::LogCapture log;
    GameObject::FindByPath("Broken")->GetComponent<TabHeader>()->setActive(true);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("'Broken'"), std::string::npos) << log.errors()[0];
    EXPECT_TRUE(GameObject::FindByPath("Broken/On")->activeSelf());
}

}  // namespace

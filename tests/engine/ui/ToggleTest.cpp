/*
 * Checks that a toggle group keeps its members in step and that each change is reported. The scene
 * holds a group and three toggles that name it by path, with the middle one on. After the first
 * step a recorder attaches listeners, then scripted presses are played and the resulting states,
 * event order and checkmark tints are compared.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// Three toggles side by side (x 70..170, 220..320, 370..470 on screen), the middle one on.
std::string scene(bool allowSwitchOff) {
    std::string toggles;
    const char* names[] = {"Easy", "Normal", "Hard"};
    for (int i = 0; i < 3; ++i) {
        // The objects are joined into a JSON array, hence the comma before all but the first.
        // Offsets of -150, 0 and 150 from the screen centre at 270 put the 100 wide boxes at
        // 70..170, 220..320 and 370..470.
        toggles += std::string(i ? "," : "") + R"({"name": ")" + names[i] + R"(", "components": [
          {"type": "RectTransform", "anchoredPosition": [)" + std::to_string(-150 + 150 * i) + R"(, 0], "sizeDelta": [100, 60]},
          {"type": "Image"},
          {"type": "Toggle", "isOn": )" + (i == 1 ? "true" : "false") + R"(, "group": "Canvas/Group", "graphic": "Canvas/)" + names[i] +
                   R"(/Check"}],
          "children": [{"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]}]})";
    }
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Group", "components": [{"type": "ToggleGroup", "allowSwitchOff": )" +
           std::string(allowSwitchOff ? "true" : "false") + "}]}," + toggles + "]}]}";
}

// Records the changes of the three toggles in the order they arrive. Build it after the scene is
// loaded, since it looks the toggles up at once, and keep it in place while input plays: the
// listeners hold its address.
struct Toggles {
    Toggles() {
        for (const char* n : {"Easy", "Normal", "Hard"}) {
            Toggle* t = GameObject::FindByName("Canvas")->Find(n)->GetComponent<Toggle>();
            t->onValueChanged.AddListener([this, n](bool on) { events.push_back(std::string(n) + (on ? " on" : " off")); });
            all.push_back(t);
        }
    }
    std::vector<bool> states() const {
        std::vector<bool> out;
        for (Toggle* t : all) out.push_back(t->isOn);
        return out;
    }
    std::vector<Toggle*> all;
    std::vector<std::string> events;
};

TEST(ToggleTest, GroupKeepsExactlyOneOnAndReportsBothChanges) {
    testing_support::DisplayFixture ui;
    ui.load(scene(false));
    ui.step();
    Toggles t;
    ui.input().press("Canvas/Easy");
    ui.play();
    EXPECT_EQ(t.states(), (std::vector<bool>{true, false, false}));
    // The toggle that loses its place reports first, so a listener hears "off" before the new
    // one's "on".
    EXPECT_EQ(t.events, (std::vector<std::string>{"Normal off", "Easy on"}));
    // The checkmarks show only on the one that is on.
    EXPECT_FLOAT_EQ(GameObject::FindByName("Canvas")->Find("Easy/Check")->GetComponent<Graphic>()->stateTint.a, 1);
    // An unchecked mark stays in the scene and is hidden by its tint alone, with alpha 0.
    EXPECT_FLOAT_EQ(GameObject::FindByName("Canvas")->Find("Normal/Check")->GetComponent<Graphic>()->stateTint.a, 0);
    t.events.clear();
    ui.input().press("Canvas/Easy");  // clicking the one that is on changes nothing
    ui.play();
    EXPECT_EQ(t.states(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(t.events.empty());
}

TEST(ToggleTest, GroupThatAllowsSwitchingOffLetsTheLastOneGo) {
    testing_support::DisplayFixture ui;
    ui.load(scene(true));
    ui.step();
    Toggles t;
    ui.input().press("Canvas/Normal");
    ui.play();
    EXPECT_EQ(t.states(), (std::vector<bool>{false, false, false}));
    // Normal starts on, so one press switches it off and no other toggle steps in.
    EXPECT_EQ(t.events, (std::vector<std::string>{"Normal off"}));
}

}  // namespace

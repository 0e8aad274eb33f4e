/*
 * Clicks a UI button through simulated input and counts which listeners run. scene() builds the
 * JSON with a button in the middle of the screen, two listeners written as data and, on request, a
 * panel over it; start() loads it, runs a frame and adds one listener at run time. The component
 * and its methods have to be registered before a scene that names them is loaded. The ButtonCases
 * tests do without the fixture class and build their own display and scene.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiActions.h"

using namespace engine;

namespace {

// Receives the calls of the listeners written in the scenes. Both methods raise the same count, so
// one click on the button from scene() adds 2, and lastValue shows that the argument from the data
// arrived.
struct ClickCounter : Component {
    int clicks = 0;
    int lastValue = 0;
    void Hit() { ++clicks; }
    void HitWith(int value) {
        ++clicks;
        lastValue = value;
    }
};

// A canvas of 540 x 960 canvas units on the default 540 x 960 screen: a button in the middle
// with a data listener and a label, and optionally a panel drawn over it.
std::string scene(bool panelOver, bool interactable = true) {
    // Begins with a comma because it is added behind the button in the list of children. Coming
    // later puts it on top, and its anchors stretch it over the whole canvas.
    std::string panel = panelOver ? R"(,{"name": "Panel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": "#000000C0"}]})"
                                  : "";
    // The two onClick entries differ on purpose: one names its component, while the other gives
    // only a target and a method and must still find the counter.
    return std::string(R"({"objects": [
      {"name": "Counter", "components": [{"type": "ClickCounter"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "OK", "components": [
          {"type": "RectTransform", "sizeDelta": [200, 80]},
          {"type": "Image"},
          {"type": "Button", "interactable": )") +
           (interactable ? "true" : "false") + R"(, "onClick": [
            {"target": "Counter", "component": "ClickCounter", "method": "Hit"},
            {"target": "Counter", "method": "HitWith", "argument": 7}]}],
         "children": [{"name": "Label", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           {"type": "Text", "text": "OK"}]}]})" +
           panel + "]}]}";
}

void registerCounter() {
    ComponentRegistry::Register<ClickCounter>("ClickCounter");
    UiActions::Register<ClickCounter>("Hit", &ClickCounter::Hit);
    UiActions::Register<ClickCounter>("HitWith", &ClickCounter::HitWith);
}

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override { registerCounter(); }
    void start(const std::string& json) {
        ui.load(json);
        ui.step();
        counter = GameObject::FindByName("Counter")->GetComponent<ClickCounter>();
        button = GameObject::FindByName("Canvas")->Find("OK")->GetComponent<Button>();
        // Counted apart from the data listeners, so a test can tell which of the two kinds was
        // called.
        button->onClick.AddListener([this] { ++runtimeClicks; });
    }
    testing_support::DisplayFixture ui;
    ClickCounter* counter = nullptr;
    Button* button = nullptr;
    int runtimeClicks = 0;
};

TEST_F(ButtonTest, ClickCallsEveryHandlerOnce) {
    start(scene(false));
    ui.input().press("Canvas/OK");
    ui.play();
    EXPECT_EQ(counter->clicks, 2);  // both data listeners, once each
    EXPECT_EQ(counter->lastValue, 7);
    EXPECT_EQ(runtimeClicks, 1);
    // A tap on the label inside the button is a tap on the button.
    ui.input().press("Canvas/OK/Label");
    ui.play();
    // The count carries over from the first press, so 2 means one more click.
    EXPECT_EQ(runtimeClicks, 2);
}

TEST_F(ButtonTest, PanelDrawnOverTheButtonTakesTheClick) {
    start(scene(true));
    ui.input().press("Canvas/OK");
    ui.play();
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_EQ(runtimeClicks, 0);
}

TEST_F(ButtonTest, MouseClickIsATouchToo) {
    start(scene(false));
    // The centre of the 540 x 960 screen, where the button sits.
    ui.input().click({270, 480});
    ui.play();
    EXPECT_EQ(runtimeClicks, 1);
}

TEST(ButtonCases, NoClickWithoutAPressAndReleaseInsideAnInteractableButton) {
    registerCounter();
    struct Case {
        const char* name;
        bool interactable;
        Vector2 from, to;
    };
    // The button spans 170..370 x 440..520 on screen.
    const Case cases[] = {
        {"released outside after sliding off", true, {270, 480}, {270, 700}},
        {"pressed outside, released on it", true, {270, 700}, {270, 480}},
        {"not interactable", false, {270, 480}, {270, 480}},
    };
    // Every case loads its own display and scene, so no press or count passes from one to the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::DisplayFixture ui;
        ui.load(scene(false, c.interactable));
        ui.step();
        int clicks = 0;
        GameObject::FindByName("Canvas")->Find("OK")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
        // The third case starts and ends on the same point, which makes it a plain tap inside the
        // button; there only the interactable flag can stop the click.
        ui.input().drag(c.from, c.to, 4);
        ui.play();
        EXPECT_EQ(clicks, 0);
        // The listeners from the data must stay silent as well, not just the one added above.
        EXPECT_EQ(GameObject::FindByName("Counter")->GetComponent<ClickCounter>()->clicks, 0);
    }
}

TEST(ButtonCases, CopiedDialogCallsItsOwnCopyOfTheListenerTarget) {
    registerCounter();
    testing_support::DisplayFixture ui;
    // The listener names its target by a path inside the dialog. After copying, that path has to
    // lead to the counter in the copy, even though the original still exists.
    ui.load(R"({"objects": [{"name": "Dialog", "children": [
        {"name": "Counter", "components": [{"type": "ClickCounter"}]},
        {"name": "OK", "components": [{"type": "RectTransform"}, {"type": "Button",
          "onClick": [{"target": "Dialog/Counter", "method": "Hit"}]}]}]}]})");
    ui.step();
    GameObject* original = GameObject::FindByName("Dialog");
    int originalRuntime = 0;
    original->Find("OK")->GetComponent<Button>()->onClick.AddListener([&] { ++originalRuntime; });
    GameObject* copy = GameObject::Instantiate(*original);
    // Invokes the event directly, so the test needs no canvas and no input, and looks only at
    // where the listener leads.
    copy->Find("OK")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(copy->Find("Counter")->GetComponent<ClickCounter>()->clicks, 1);
    EXPECT_EQ(original->Find("Counter")->GetComponent<ClickCounter>()->clicks, 0);
    EXPECT_EQ(originalRuntime, 0);  // run-time listeners stay with the button they were added to
}

}  // namespace

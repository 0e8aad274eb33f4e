/*
 * Checks that pointer input and code both move a slider's value and that its fill follows. A test
 * loads a small canvas from JSON, steps once so the layout is in place, then plays scripted
 * presses and drags or calls the setters, and reads back the value, the events raised and the
 * fill's screen rectangle.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

// A slider 200 wide in the middle of the screen (x 170..370, y 455..505) with a fill.
std::string scene(const char* extra) {
    // The extra fields are pasted right behind the fillRect value, so they must be empty or start
    // with a comma.
    return std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Volume", "components": [{"type": "RectTransform", "sizeDelta": [200, 50]}, {"type": "Image"},
        {"type": "Slider", "fillRect": "Canvas/Volume/Fill")") +
           extra + R"(}],
       "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]},
                                                    {"type": "Image"}]}]}]}]})";
}

TEST(SliderTest, PressAndDragSetTheValueAlongTheTrack) {
    struct Case {
        const char* name;
        const char* fields;
        Vector2 press, dragTo;
        float atPress, atEnd;
    };
    // The value is the pointer's share of the 200 wide track: x 220 gives 50 / 200 = 0.25, or 0.75
    // counted from the right. In whole numbers 236 gives 3.3, kept as 3, and 300 gives 6.5, kept
    // as 7. The ends at 470 and 100 lie beyond the track and stop at 1.
    const Case cases[] = {
        {"left to right", "", {220, 480}, {470, 480}, 0.25f, 1},
        {"right to left", R"(, "direction": "RightToLeft")", {220, 480}, {100, 480}, 0.75f, 1},
        {"whole numbers 0..10", R"(, "maxValue": 10, "wholeNumbers": true)", {236, 480}, {300, 480}, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::DisplayFixture ui;
        ui.load(scene(c.fields));
        ui.step();
        Slider* slider = GameObject::FindByName("Canvas")->Find("Volume")->GetComponent<Slider>();
        std::vector<float> values;
        slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
        ui.input().hold(c.press, 2);
        ui.play();
        EXPECT_NEAR(slider->value(), c.atPress, 1e-4);
        ASSERT_EQ(values.size(), 1u);
        ui.input().drag(c.press, c.dragTo, 5);
        ui.play();
        EXPECT_NEAR(slider->value(), c.atEnd, 1e-4);
        EXPECT_NEAR(values.back(), c.atEnd, 1e-4);
    }
}

TEST(SliderTest, FillFollowsAValueSetByCode) {
    testing_support::DisplayFixture ui;
    ui.load(scene(""));
    ui.step();
    Slider* slider = GameObject::FindByName("Canvas")->Find("Volume")->GetComponent<Slider>();
    int events = 0;
    slider->onValueChanged.AddListener([&](float) { ++events; });
    slider->setValue(1.7f);  // clamped into 0..1
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // This setter raises no event, so the count stays at the one from setValue, yet the fill still
    // follows: 0.4 of 200 is 80.
    slider->SetValueWithoutNotify(0.4f);
    ui.step();
    EXPECT_EQ(events, 1);
    Rect fill = GameObject::FindByName("Canvas")->Find("Volume/Fill")->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(fill.x, 170, 0.01);
    EXPECT_NEAR(fill.width, 80, 0.01);
}

}  // namespace

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// A 400 x 400 view in the middle of a 540 x 960 screen (canvas scale 1) over content 1000
// tall: 600 units of room. The view spans y 280..680 on screen.
std::string scene(const char* movement, bool inertia) {
    return std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Scroll", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Image"}, {"type": "RectMask"},
        {"type": "ScrollRect", "content": "Canvas/Scroll/Content", "vertical": true, "horizontal": false,
         "movementType": ")") +
           movement + R"(", "inertia": )" + (inertia ? "true" : "false") + R"(}],
       "children": [{"name": "Content", "components": [
         {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1000]}]}]}]}]})";
}

struct ScrollView {
    explicit ScrollView(testing_support::DisplayFixture& ui) {
        scroll = GameObject::FindByName("Canvas")->Find("Scroll")->GetComponent<ScrollRect>();
        content = scroll->content.get();
        scroll->onValueChanged.AddListener([this](Vector2) { ++changes; });
        ui.step();
    }
    float offset() const { return content->anchoredPosition.y; }  // how far the content moved up
    ScrollRect* scroll;
    RectTransform* content;
    int changes = 0;
};

TEST(ScrollRectTest, DragMovesTheContentWithTheFingerAndClampsAtBothEnds) {
    testing_support::DisplayFixture ui;
    ui.load(scene("Clamped", false));
    ScrollView view(ui);
    EXPECT_FLOAT_EQ(view.scroll->verticalNormalizedPosition(), 1);  // at the top

    ui.input().drag({270, 400}, {270, 600}, 5);  // a finger pushing the list up 200 pixels
    ui.play();
    EXPECT_NEAR(view.offset(), 200, 0.01);
    EXPECT_NEAR(view.scroll->verticalNormalizedPosition(), 1 - 200.0f / 600, 1e-4);
    EXPECT_GT(view.changes, 0);

    ui.input().drag({270, 300}, {270, 900}, 3);  // past the end: stops at the bottom
    ui.play();
    EXPECT_NEAR(view.offset(), 600, 0.01);
    EXPECT_NEAR(view.scroll->verticalNormalizedPosition(), 0, 1e-4);

    ui.input().drag({270, 670}, {270, 20}, 3);  // and past the start: stops at the top
    ui.play();
    EXPECT_NEAR(view.offset(), 0, 0.01);
    // Where the content now lies on screen: its top at the view's top.
    Vector3 corners[4];
    view.content->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].y, 680, 0.01);
}

TEST(ScrollRectTest, FlickGlidesOnAfterReleaseAndStopsInsideTheBounds) {
    testing_support::DisplayFixture ui;
    ui.load(scene("Clamped", true));
    ScrollView view(ui);
    ui.input().drag({270, 350}, {270, 500}, 3);  // fast: 50 pixels a frame
    ui.play();
    float atRelease = view.offset();
    ui.step(10);
    EXPECT_GT(view.offset(), atRelease + 20);  // still moving without a finger
    ui.step(600);
    EXPECT_LE(view.offset(), 600.001f);
    EXPECT_FLOAT_EQ(view.scroll->velocity().y, 0);  // and it came to rest
}

TEST(ScrollRectTest, ElasticViewSpringsBackAfterBeingPulledPastItsStart) {
    testing_support::DisplayFixture ui;
    ui.load(scene("Elastic", false));
    ScrollView view(ui);
    ui.input().drag({270, 600}, {270, 400}, 8);  // pulled down past the top
    ui.step(7);                                   // the finger is 150 pixels down and still on
    EXPECT_LT(view.offset(), -10);  // stretched, less than the finger moved
    EXPECT_GT(view.offset(), -200);
    ui.play();
    ui.step(120);
    EXPECT_NEAR(view.offset(), 0, 0.05);
}

}  // namespace

namespace {

TEST(ScrollRectTest, HorizontalViewScrollsSidewaysOnlyAndSetsItsPositionByCode) {
    testing_support::DisplayFixture ui;
    ui.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Strip", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 200]}, {"type": "Image"},
        {"type": "ScrollRect", "content": "Canvas/Strip/Content", "vertical": false, "horizontal": true,
         "movementType": "Clamped", "inertia": false}],
       "children": [{"name": "Content", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [1000, 0]}]}]}]}]})");
    ui.step();
    auto* scroll = GameObject::FindByName("Canvas")->Find("Strip")->GetComponent<ScrollRect>();
    std::vector<Vector2> seen;
    scroll->onValueChanged.AddListener([&](Vector2 p) { seen.push_back(p); });
    ui.input().drag({400, 480}, {200, 380}, 4);  // left 200, and down, which it ignores
    ui.play();
    EXPECT_NEAR(scroll->content->anchoredPosition.x, -200, 0.01);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 0);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 200.0f / 600, 1e-4);
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.back().x, 200.0f / 600, 1e-4);
    scroll->setHorizontalNormalizedPosition(1);  // a tween or a button can move it too
    EXPECT_NEAR(scroll->content->anchoredPosition.x, -600, 0.01);
}

}  // namespace

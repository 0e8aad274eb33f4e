/*
 * Tweens fields of UI and sprite components in small scenes loaded from JSON, and checks the
 * values part-way and at the end. Each test loads its scene, runs one frame, starts the tweens and
 * then steps by whole frames of 1/60 s, so 30 steps match a 0.5 s tween. Together the tests cover
 * fills, sliders, fades, colours, scrolling and anchored positions, along with kills, destroyed
 * targets and a stopped time scale.
 */
#include <gtest/gtest.h>

#include "../ui/UiFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class TweensDrawablesTest : public ::testing::Test {
protected:
    testing_support::DisplayFixture ui;
};

TEST_F(TweensDrawablesTest, HealthBarFillAndSliderMeetAtOneAndTheSliderHearsEveryStep) {
    ui.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "Filled", "fillAmount": 0}]},
        {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider", "value": 1}]}]}]})");
    GameObject* canvas = GameObject::FindByName("Canvas");
    auto* fill = canvas->Find("Fill")->GetComponent<Image>();
    auto* slider = canvas->Find("Bar")->GetComponent<Slider>();
    int heard = 0;
    slider->onValueChanged.AddListener([&](float) { ++heard; });
    ui.step();
    // Both tweens share the duration and the default ease, and each covers 0.3 from opposite ends.
    // Their sum therefore stays 1 on every frame: half-way the fill is at 0.225 and the slider at
    // 0.775.
    Tweens::fillAmount(*fill, 0.3f, 0.5f);
    Tweens::value(*slider, 0.7f, 0.5f);
    ui.step(15);
    EXPECT_GT(fill->fillAmount, 0);
    EXPECT_LT(fill->fillAmount, 0.3f);
    EXPECT_NEAR(fill->fillAmount + slider->value(), 1, 1e-4);
    ui.step(15);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.3f);
    EXPECT_FLOAT_EQ(slider->value(), 0.7f);
    // The slider's value changes on each of the 30 frames, the last one included, and each change
    // is heard once.
    EXPECT_EQ(heard, 30);
}

TEST_F(TweensDrawablesTest, FadesAndColoursTargetTheirComponentAndStopWithIt) {
    ui.load(R"({"objects": [
      {"name": "Sprite", "components": [{"type": "SpriteRenderer"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Overlay", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}, {"type": "Image"}]},
        {"name": "Combo", "components": [{"type": "RectTransform"}, {"type": "Text", "color": [1, 0.5, 0, 1]}]}]}]})");
    GameObject* canvas = GameObject::FindByName("Canvas");
    auto* sprite = GameObject::FindByName("Sprite")->GetComponent<SpriteRenderer>();
    auto* overlay = canvas->Find("Overlay");
    auto* combo = canvas->Find("Combo")->GetComponent<Text>();
    ui.step();
    Tweens::fade(*overlay->GetComponent<CanvasGroup>(), 0, 0.5f).setEase(Ease::Linear);
    Tweens::color(*overlay->GetComponent<Image>(), Color(0, 0, 0, 1), 0.5f).setEase(Ease::Linear);
    Tweens::color(*sprite, Color(1, 0, 0, 1), 0.5f).setEase(Ease::Linear);
    Tweens::fade(*combo, 0, 0.4f).setEase(Ease::Linear);
    // 12 frames are 0.2 s. That is 40% of the 0.5 s tweens, so values going from 1 to 0 stand at
    // 0.6, and half of the 0.4 s label fade, which stands at 0.5.
    ui.step(12);
    EXPECT_NEAR(overlay->GetComponent<CanvasGroup>()->alpha, 0.6f, 1e-4);
    EXPECT_NEAR(overlay->GetComponent<Image>()->color.r, 0.6f, 1e-4);
    EXPECT_NEAR(sprite->color.g, 0.6f, 1e-4);
    EXPECT_NEAR(combo->color.a, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(combo->color.g, 0.5f);  // a fade leaves the colour alone

    EXPECT_EQ(Tweens::kill(combo), 1);  // the next rating stops the label's fade where it is
    GameObject::Destroy(sprite->gameObject());
    // The overlay's tweens have 18 frames left. Neither the kill on the label nor the loss of the
    // sprite may hold them up.
    ui.step(30);
    EXPECT_NEAR(combo->color.a, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(overlay->GetComponent<CanvasGroup>()->alpha, 0);
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST_F(TweensDrawablesTest, OverlayFadeOnGameTimeWaitsAtTimeScaleZero) {
    ui.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bg", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [0, 0, 0, 0]}]}]}]})");
    auto* bg = GameObject::FindByName("Canvas")->Find("Bg")->GetComponent<Image>();
    ui.step();
    Time::setTimeScale(0);
    Tweens::fade(*bg, 1, 0.5f);
    // Twice the length of the fade, yet the alpha must not move because game time adds nothing at
    // scale 0.
    ui.step(60);
    EXPECT_FLOAT_EQ(bg->color.a, 0);
    // The waiting fade has to go first, or two tweens would own the same alpha. The new one starts
    // from the same 0 and runs on real time, so it finishes in 30 frames with the scale still at
    // 0.
    Tweens::kill(bg);
    Tweens::fade(*bg, 1, 0.5f).setRealTime();
    ui.step(30);
    EXPECT_FLOAT_EQ(bg->color.a, 1);
}

TEST_F(TweensDrawablesTest, ScrollViewAndAnchoredPositionsGlideToTheirTargets) {
    ui.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Scroll", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Image"}, {"type": "RectMask"},
        {"type": "ScrollRect", "content": "Canvas/Scroll/Content", "vertical": false, "horizontal": true,
         "movementType": "Clamped", "inertia": false}],
       "children": [{"name": "Content", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [1000, 0]}]}]},
      {"name": "Popup", "components": [{"type": "RectTransform", "anchoredPosition": [-3000, 10]}]}]}]})");
    GameObject* canvas = GameObject::FindByName("Canvas");
    auto* scroll = canvas->Find("Scroll")->GetComponent<ScrollRect>();
    auto* popup = canvas->Find("Popup")->GetComponent<RectTransform>();
    ui.step();
    // Content 1000 wide in a view of 400 leaves 600 to scroll. Starting from the far end gives the
    // glide to 0 its full distance.
    scroll->setHorizontalNormalizedPosition(1);
    ui.step();
    Tweens::horizontalNormalizedPosition(*scroll, 0, 1);
    Tweens::anchorPosX(*popup, 0, 0.5f);
    // 30 frames are all of the popup's 0.5 s but only half of the scroll's 1 s, hence exact values
    // for one and loose bounds for the other.
    ui.step(30);
    EXPECT_GT(scroll->horizontalNormalizedPosition(), 0);
    EXPECT_LT(scroll->horizontalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(popup->anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(popup->anchoredPosition.y, 10);  // only its one coordinate moves
    // Finishes the scroll's second; the result is compared with a tolerance because it is worked
    // out from the content's position.
    ui.step(30);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4);
}

}  // namespace

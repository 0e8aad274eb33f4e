/*
 * Checks layout helpers on real UI objects: fitting an icon's height to its sprite, putting copies
 * of a template under a parent, and making a rectangle cover its anchors. The last two rest on one
 * rule: when the anchors span the parent, sizeDelta is the difference from the parent's size, so
 * zero means an exact fill. With other anchors the size has to be kept.
 */
#include "game/core/UIUtils.h"

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CommonUtils.h"

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;
using game::UIUtils;

namespace {

class UIUtilsTest : public ::testing::Test {
protected:
    testing_support::TestEngine test{{.gameContent = false}};

    // An icon image 80 wide with a sprite of w x h world units.
    Image* icon(float w, float h) {
        GameObject* object = GameObject::Create("Icon");
        // The height of 55 matches none of the fitted results, so a rectangle left alone can be
        // told from a fitted one.
        object->AddComponent<RectTransform>()->sizeDelta = {80, 55};
        auto* image = object->AddComponent<Image>();
        // No texture is needed, since only the proportions of the rectangle count.
        image->sprite = engine::Sprite::Create(nullptr, {0, 0, w, h}, {0.5f, 0.5f}, 1);
        return image;
    }
};

// The width stays at 80 and the height becomes 80 * h / w: a 200 x 100 sprite gives 40, a 100 x
// 200 one gives 160. A zero width would mean dividing by zero.
TEST_F(UIUtilsTest, AnIconKeepsItsSpritesProportionsAtItsWidth) {
    struct Case {
        float w, h;
        Vector2 size;
    };
    const Case cases[] = {
        {200, 100, {80, 40}}, {100, 200, {80, 160}},
        // no width or no height: nothing to keep, the rectangle stays
        {0, 0, {80, 55}}, {0, 100, {80, 55}}, {100, 0, {80, 55}},
    };
    for (const Case& c : cases) {
        Image* image = icon(c.w, c.h);
        UIUtils::FitImageHeightToSprite(image);
        EXPECT_EQ(image->GetComponent<RectTransform>()->sizeDelta, c.size) << c.w << " x " << c.h;
    }
    Image* bare = icon(10, 10);
    bare->sprite = nullptr;
    UIUtils::FitImageHeightToSprite(bare);
    EXPECT_EQ(bare->GetComponent<RectTransform>()->sizeDelta, (Vector2{80, 55}));
    // Null is accepted too; the test only needs the call to return.
    UIUtils::FitImageHeightToSprite(nullptr);
}

TEST_F(UIUtilsTest, ACopyOfAStretchedTemplateFillsItsParent) {
    GameObject* parent = GameObject::Create("Panel");
    parent->AddComponent<RectTransform>();
    auto templateRoot = std::make_unique<GameObject>("Row");
    auto* stretched = templateRoot->AddComponent<RectTransform>();
    stretched->anchorMin = {0, 0};
    stretched->anchorMax = {1, 1};
    stretched->sizeDelta = {300, 200};
    templateRoot->transform().setLocalScale({2, 2, 2});

    // The anchors run from 0 to 1 on both axes, so the copy drops the template's 300 x 200 for a
    // zero difference, and its scale of 2 goes back to 1.
    GameObject* copy = UIUtils::CreateUnder(*templateRoot, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->GetComponent<RectTransform>()->sizeDelta, (Vector2{0, 0}));
    EXPECT_EQ(copy->transform().localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(stretched->sizeDelta, (Vector2{300, 200}));  // the template itself is untouched

    // Now the anchors span only half the width. That is no full stretch, so the copy keeps 300 x
    // 200 and the given position becomes its anchored position.
    stretched->anchorMax = {0.5f, 1};
    // The typed form answers with that component of the copy instead of the copy itself.
    auto* rect = UIUtils::CreateUnder<RectTransform>(*templateRoot, {5, 6, 0}, parent, false);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->sizeDelta, (Vector2{300, 200}));
    EXPECT_EQ(rect->anchoredPosition, (Vector2{5, 6}));

    auto plain = std::make_unique<GameObject>("Plain");
    GameObject* placed = UIUtils::CreateUnder(*plain, {1, 2, 3}, {0.5f, 0.5f, 1}, parent, false);
    EXPECT_EQ(placed->transform().localPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(placed->transform().localScale(), (engine::Vector3{0.5f, 0.5f, 1}));
    // The template has no Image, so the typed form has nothing to answer with.
    EXPECT_EQ(UIUtils::CreateUnder<Image>(*plain, parent, true), nullptr);
}

TEST_F(UIUtilsTest, ResetRectOffsetsMakesARectangleCoverItsAnchors) {
    GameObject* object = GameObject::Create("Panel");
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    // Size, position and scale all start away from their neutral values, so each has to be reset
    // for the checks to hold.
    rect->sizeDelta = {-20, 40};
    rect->anchoredPosition = {7, -3};
    object->transform().setLocalScale({3, 3, 1});
    game::CommonUtils::ResetRectOffsets(object);
    EXPECT_EQ(rect->offsetMin(), (Vector2{0, 0}));
    EXPECT_EQ(rect->offsetMax(), (Vector2{0, 0}));
    EXPECT_EQ(object->transform().localScale(), (engine::Vector3{1, 1, 1}));
}

}  // namespace

/*
 * Tests three independent helpers: looking up an animator parameter by name, turning seconds into
 * text, and searching a list of strings without regard to case.
 */
#include "game/core/MiscUtils.h"

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

#include <array>
#include <climits>
#include <string_view>
#include <vector>

using game::MiscUtils;

namespace {

TEST(MiscUtilsTest, AnimatorParametersMatchByExactName) {
    testing_support::TestEngine test{{.gameContent = false}};
    auto* animator = engine::GameObject::Create("Singer")->AddComponent<engine::Animator>();
    animator->setController(engine::AnimatorController::fromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "Sing0", "type": "trigger"}, {"name": "Idle", "type": "trigger"}],
        "states": [{"name": "Idle"}]})"), "singer", "test"));
    EXPECT_TRUE(MiscUtils::HasAnimatorParameter("Sing0", animator));
    EXPECT_TRUE(MiscUtils::HasAnimatorParameter("Idle", animator));
    EXPECT_FALSE(MiscUtils::HasAnimatorParameter("sing0", animator));
    EXPECT_FALSE(MiscUtils::HasAnimatorParameter("Sing4", animator));
    // A missing animator has no parameters, so the answer is false rather than a crash. The lines
    // below ask the same after the animator's object was destroyed.
    EXPECT_FALSE(MiscUtils::HasAnimatorParameter("Idle", nullptr));
    engine::Ref<engine::Animator> gone(animator);
    engine::GameObject::DestroyImmediate(animator->gameObject());
    EXPECT_FALSE(MiscUtils::HasAnimatorParameter("Idle", gone.get()));
}

TEST(MiscUtilsTest, DurationTexts) {
    // Days, hours and minutes are left out when they are zero, while seconds are always written:
    // 86460 is one day and one minute, so "1d 1m 0sec". For a negative input only the seconds
    // remainder appears: -3725 is -1 h, -2 min and -5 s, which leaves "-5sec".
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0sec"},
        {59, "59sec"},
        {60, "1m 0sec"},
        {3600, "1h 0sec"},
        {3725, "1h 2m 5sec"},
        {86399, "23h 59m 59sec"},
        {86400, "1d 0sec"},
        {86460, "1d 1m 0sec"},
        {90061, "1d 1h 1m 1sec"},
        {-5, "-5sec"},
        {-3725, "-5sec"},
        {INT_MAX, "24855d 3h 14m 7sec"},
    };
    for (auto [seconds, text] : cases) {
        EXPECT_EQ(MiscUtils::FormatDuration(seconds), text) << seconds;
        EXPECT_EQ(MiscUtils::FormatTimeAgo(seconds), std::string(text) + " ago") << seconds;
    }
}

TEST(MiscUtilsTest, MembershipIgnoresLetterCase) {
    const std::array<std::string_view, 2> ids{"abc", "Đường"};
    EXPECT_TRUE(MiscUtils::ContainsIgnoreCase(ids, "ABC"));
    EXPECT_TRUE(MiscUtils::ContainsIgnoreCase(ids, "abc"));
    // These letters lie outside ASCII, so folding only A to Z would not match them.
    EXPECT_TRUE(MiscUtils::ContainsIgnoreCase(ids, "đƯỜNG"));
    // The whole string has to match: neither a prefix nor a trailing blank is enough.
    EXPECT_FALSE(MiscUtils::ContainsIgnoreCase(ids, "ab"));
    EXPECT_FALSE(MiscUtils::ContainsIgnoreCase(ids, "abc "));
    EXPECT_FALSE(MiscUtils::ContainsIgnoreCase(std::vector<std::string>{}, "abc"));
}

}  // namespace

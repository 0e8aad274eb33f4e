/*
 * Runs the in-game HUD's health bar in a headless engine and checks its maximum, its clamped
 * steps, its death event, its tweens and its two icons. The tests set static GameConstants and the
 * level's boost flag first, then place a HUD, because the bar takes its maximum when it starts.
 * After that they drive the bar through its own methods, or write its health field directly, and
 * read back the number, fill, slider and sprites. The constants are shared by every test in the
 * process, and the fixture puts the defaults back when it is built and when it is destroyed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "InGameFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "game/ingame/HealthBar.h"
#include "game/stage/Character.h"
#include "game/stage/MapData.h"

using engine::GameObject;
using engine::LogLevel;
using game::GameConstants;
using game::HealthBar;
using ingame_test::InGameFixture;

namespace {

// The stage loader as the gameplay controller runs it inside its own Start, when the stage
// needs no loading: it resets the bar at once.
struct StageLoaderInStart : engine::Component {
    // Has to be filled before the first frame runs, since Start reads it once.
    engine::Ref<HealthBar> bar;
    // Stays -1 if Start never ran or found no bar, so neither case can pass for a real maximum.
    int maximumSeen = -1;
    void Start() override {
        if (HealthBar* b = bar.get()) {
            b->Reset(nullptr);
            maximumSeen = b->MaxHealth;
        }
    }
};

class HealthBarTest : public ::testing::Test, public InGameFixture {
protected:
    // A HUD whose bar has started (its maximum taken) and been reset for the stage.
    HealthBar* startBar() {
        hud = place("ingame/GameHud");
        if (!hud) return nullptr;
        // The bar's Start runs in this frame and takes the maximum, which Reset then halves for
        // the starting health.
        frames(1);
        bar = hud->Find("SafeArea/HealthBar")->GetComponent<HealthBar>();
        bar->Reset(nullptr);
        // Rounds to 38 frames of 1/64 s, long enough for the tweens begun by Reset to end, so
        // tests start from a bar at rest.
        seconds(0.6);
        return bar;
    }
    // The fallback text can't equal any number, so a bar without its text fails the comparison
    // instead of crashing.
    std::string number() const { return bar->textHealth ? bar->textHealth->text : "(none)"; }

    GameObject* hud = nullptr;
    HealthBar* bar = nullptr;
};

TEST_F(HealthBarTest, MaximumComesFromTheConstantsAndTheWholePartOfTheBoost) {
    struct Case {
        int maxHealth;
        bool boost;
        float boostRate;
        int expectedMax;
        int expectedStart;
        bool warns;
    };
    // The boost multiplies by the whole part of its rate: 1.5 counts as 1 and leaves 30, while 2.0
    // gives 60. A maximum of 0 or less falls back to 30 with a warning and is boosted after that,
    // so -4 gives 60. The start is half, rounded down: 31 gives 15 and 1 gives 0.
    const Case cases[] = {
        {30, false, 2.0f, 30, 15, false}, {31, false, 2.0f, 31, 15, false}, {30, true, 1.5f, 30, 15, false},
        {30, true, 2.0f, 60, 30, false},  {0, false, 2.0f, 30, 15, true},   {-4, true, 2.0f, 60, 30, true},
        {1, false, 2.0f, 1, 0, false},
    };
    for (const Case& c : cases) {
        GameConstants::MaxHealth = c.maxHealth;
        GameConstants::BoostHealthRate = c.boostRate;
        level->isBoostHealth = c.boost;
        // Drops the previous case's warnings, which would otherwise satisfy this case's check.
        log.clear();
        ASSERT_NE(startBar(), nullptr);
        EXPECT_EQ(bar->MaxHealth, c.expectedMax) << c.maxHealth << (c.boost ? " boosted" : "");
        EXPECT_EQ(bar->health, c.expectedStart) << c.maxHealth;
        EXPECT_EQ(number(), std::to_string(c.expectedStart));
        EXPECT_EQ(log.contains("HealthBar: MaxHealth", LogLevel::Warning), c.warns) << c.maxHealth;
        GameObject::Destroy(hud);
        frames(1);
    }
}

TEST_F(HealthBarTest, TheMaximumIsKnownBeforeAControllerStartedInTheSameFrameResetsTheBar) {
    level->isBoostHealth = true;
    // The loader exists first, so only the bar's earlier place in the frame puts it first.
    auto* loader = GameObject::Create("GameController")->AddComponent<StageLoaderInStart>();
    hud = place("ingame/GameHud");
    // The reference is set after both objects exist but before the first frame, so both Starts
    // fall in the same frame.
    loader->bar = hud->Find("SafeArea/HealthBar")->GetComponent<HealthBar>();
    frames(1);
    EXPECT_EQ(loader->maximumSeen, 60);
    EXPECT_EQ(loader->bar->health, 30);
}

TEST_F(HealthBarTest, ChangesClampToTheBarAndUseTheStepsOfTheirTime) {
    ASSERT_NE(startBar(), nullptr);
    struct Step {
        char op;  // '-' Decrease, '+' Increase, 'F' RefillFull
        int n;
        int loss, gain;
        int expected;
    };
    // Each row goes on from the health the row before left, so their order matters. A change is
    // the count times the step: from 15, one loss of 2 gives 13, three more give 7, and later two
    // gains of 3 take 8 to 14. Twenty losses of 2 from 14 stop at 0.
    const Step steps[] = {
        {'-', 1, 2, 1, 13}, {'-', 3, 2, 1, 7},  {'+', 1, 2, 1, 8},  {'+', 2, 2, 3, 14}, {'-', 20, 2, 1, 0},
        {'+', 3, 2, 1, 3},  {'F', 0, 2, 1, 30}, {'+', 3, 2, 1, 30}, {'-', 1, 5, 1, 25},
    };
    for (const Step& s : steps) {
        GameConstants::HealthLoss = s.loss;
        GameConstants::HealthGain = s.gain;
        if (s.op == '-') bar->Decrease(s.n);
        else if (s.op == '+') bar->Increase(s.n);
        else bar->RefillFull();
        EXPECT_EQ(bar->health, s.expected) << s.op << s.n;
        EXPECT_EQ(number(), std::to_string(s.expected));
    }
    // One below the maximum, with a gain of 1 still set by the last row: 29 + 3 is cut to 30.
    bar->health = 29;
    bar->Increase(3);
    EXPECT_EQ(bar->health, 30);
}

// Remote values at the ends of what an int holds, with the health boost on: the maximum, the
// steps and the bar's own arithmetic saturate, with a warning, and never wrap round.
TEST_F(HealthBarTest, ExtremeRemoteValuesSaturateWithAWarningAndNeverWrap) {
    constexpr int32_t kMax = INT32_MAX;
    struct Case {
        int32_t maxHealth;
        bool boost;
        float boostRate;
        int32_t loss, gain;
        int32_t expectedMax;
        int32_t afterLoss;  // Decrease(3) from the start (half the maximum)
        int32_t afterGain;  // then Increase(3)
        bool warns;
    };
    // A negative step changes nothing: with a loss of -kMax the health stays at kMax / 2. A
    // negative or NaN rate leaves the maximum unboosted at 30. In the last row 15 loses 3 x 2 to
    // reach 9, then gains 3 x 1 to reach 12.
    const Case cases[] = {
        {kMax, true, 2.0f, kMax, kMax, kMax, 0, kMax, true},
        {kMax, false, 2.0f, 2, 1, kMax, kMax / 2 - 6, kMax / 2 - 3, false},
        {30, true, float(kMax), -kMax, kMax, kMax, kMax / 2, kMax, true},
        {30, true, -float(kMax), kMax, -kMax, 30, 0, 0, true},
        {-kMax, true, 2.0f, 2, 1, 60, 24, 27, true},
        {30, true, NAN, 2, 1, 30, 9, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxHealth << " x " << c.boostRate << " loss " << c.loss << " gain " << c.gain);
        GameConstants::MaxHealth = c.maxHealth;
        GameConstants::BoostHealthRate = c.boostRate;
        level->isBoostHealth = c.boost;
        GameConstants::HealthLoss = c.loss;
        GameConstants::HealthGain = c.gain;
        log.clear();
        ASSERT_NE(startBar(), nullptr);
        EXPECT_EQ(bar->MaxHealth, c.expectedMax);
        EXPECT_EQ(bar->health, c.expectedMax / 2);
        bar->Decrease(3);
        EXPECT_EQ(bar->health, c.afterLoss);
        bar->Increase(3);
        EXPECT_EQ(bar->health, c.afterGain);
        // The number is right at once, but the fill and slider need this time to reach their final
        // values.
        seconds(0.6);
        EXPECT_EQ(number(), std::to_string(c.afterGain));
        // Divided as doubles, because a float can't hold every int near INT32_MAX exactly.
        const float left = float(double(c.afterGain) / double(c.expectedMax));
        EXPECT_NEAR(bar->slider->value(), left, 1e-5f);
        EXPECT_NEAR(bar->imageFill->fillAmount + bar->slider->value(), 1.0f, 1e-5f);
        EXPECT_EQ(log.contains("HealthBar", LogLevel::Warning), c.warns);
        GameObject::Destroy(hud);
        frames(1);
    }
    GameConstants::ResetToDefaults();
}

TEST_F(HealthBarTest, EveryDecreaseThatLeavesNothingRaisesOnDieBeforeTheRedraw) {
    ASSERT_NE(startBar(), nullptr);
    std::vector<std::string> seen;  // health and number as each listener call found them
    bar->onDie.add([&] { seen.push_back(std::to_string(bar->health) + "/" + number()); });
    // Written straight to the field, so the number isn't redrawn until the next Decrease.
    bar->health = 3;
    bar->Decrease(1);  // 3 -> 1
    EXPECT_TRUE(seen.empty());
    bar->Decrease(1);  // 1 -> 0: the bar still shows 1 while the song ends
    bar->Decrease(1);  // at 0 already: raised again
    // In "0/1" the health has already dropped while the text still shows the old value, which
    // fixes the order: change, event, redraw.
    EXPECT_EQ(seen, (std::vector<std::string>{"0/1", "0/0"}));
    EXPECT_EQ(bar->health, 0);
    EXPECT_EQ(number(), "0");
    // A gain from 0 must not raise the event, so the count stays at 2.
    bar->Increase(1);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(HealthBarTest, FillAndSliderShowTheMissingAndTheLeftFractionOnceTheirTweensEnd) {
    ASSERT_NE(startBar(), nullptr);
    engine::Image* fill = bar->imageFill.get();
    engine::Slider* slider = bar->slider.get();
    ASSERT_TRUE(fill && slider);
    EXPECT_NEAR(fill->fillAmount, 0.5f, 1e-6);
    EXPECT_NEAR(slider->value(), 0.5f, 1e-6);

    // Changes that come faster than the tweens: each starts its tweens anew from where they stand.
    bar->Decrease(2);
    seconds(0.1);
    bar->Increase(1);
    seconds(0.2);
    // Taken with the tween possibly still under way. The fill shows missing health, so the next
    // loss must push it up from here.
    const float midFill = fill->fillAmount;
    bar->Decrease(1);
    frames(1);
    EXPECT_GT(fill->fillAmount, midFill);  // moving on from where it stood, not jumping back
    seconds(0.5);
    // Worked out from the bar's own fields, so the check holds whatever the default maximum and
    // steps are.
    const float missing = float(bar->MaxHealth - bar->health) / float(bar->MaxHealth);
    EXPECT_NEAR(fill->fillAmount, missing, 1e-6);
    EXPECT_NEAR(slider->value(), 1 - missing, 1e-6);
    EXPECT_NEAR(fill->fillAmount + slider->value(), 1.0f, 1e-6);
    // Health is strictly between 0 and the maximum here, so a slider limited to whole values would
    // show 0 or 1 and fail.
    EXPECT_NE(slider->value(), std::round(slider->value()));  // no snapping to whole values
}

TEST_F(HealthBarTest, IconsTurnToTheLosingFaceNearEitherEndAndKeepTheirProportions) {
    // Each icon its own shape, so the refitted height tells which one is shown.
    auto icon = [](float w, float h) { return engine::Sprite::Create(nullptr, {0, 0, w, h}, {0.5f, 0.5f}, 1); };
    GameObject* stageObject = GameObject::Create("Stage");
    auto* stage = stageObject->AddComponent<game::MapData>();
    auto* player = GameObject::Create("Player", stageObject)->AddComponent<game::Character>();
    auto* opponent = GameObject::Create("Opponent", stageObject)->AddComponent<game::Character>();
    player->icon = icon(100, 100);        // height = width
    player->iconLosing = icon(100, 50);   // half
    opponent->icon = icon(100, 200);      // double
    opponent->iconLosing = icon(100, 300);  // triple
    stage->player = player;
    stage->opponent = opponent;

    struct Case {
        int maxHealth;
        int health;
        bool playerLosing;
        bool opponentLosing;
    };
    // The rows sit on both sides of each limit. The player loses at or below a quarter of the
    // maximum, rounded down, and the opponent at or above three quarters, rounded down: 7 and 22
    // for 30, 7 and 23 for 31, 15 and 45 for 60.
    const Case cases[] = {
        {30, 15, false, false}, {30, 8, false, false}, {30, 7, true, false},  {30, 0, true, false},
        {30, 21, false, false}, {30, 22, false, true}, {30, 30, false, true}, {31, 7, true, false},
        {31, 8, false, false},  {31, 22, false, false}, {31, 23, false, true}, {60, 15, true, false},
        {60, 16, false, false}, {60, 44, false, false}, {60, 45, false, true},
    };
    for (const Case& c : cases) {
        GameConstants::MaxHealth = c.maxHealth;
        // A started bar keeps its maximum, so a new one needs a new HUD. Rows with the same
        // maximum share a bar, which also tests the icons turning back.
        if (!bar || bar->MaxHealth != c.maxHealth) {
            if (hud) GameObject::Destroy(hud);
            ASSERT_NE(startBar(), nullptr);
        }
        // Hands the bar the stage whose characters carry the icons, and sets health to half, so
        // the row's health has to be written afterwards.
        bar->Reset(stage);
        EXPECT_EQ(bar->health, c.maxHealth / 2);
        bar->health = c.health;
        // Assigning the field alone redraws nothing; this call picks the sprites and refits their
        // heights.
        bar->UpdateBar();
        engine::Image* playerImage = bar->imagePlayer.get();
        engine::Image* opponentImage = bar->imageOpponent.get();
        ASSERT_TRUE(playerImage && opponentImage);
        EXPECT_EQ(playerImage->sprite, c.playerLosing ? player->iconLosing : player->icon) << c.maxHealth << "/" << c.health;
        EXPECT_EQ(opponentImage->sprite, c.opponentLosing ? opponent->iconLosing : opponent->icon) << c.maxHealth << "/" << c.health;
        auto* playerRect = playerImage->GetComponent<engine::RectTransform>();
        auto* opponentRect = opponentImage->GetComponent<engine::RectTransform>();
        // Width is the fixed side: a 100 x 50 losing icon must end up half as high as it is wide.
        EXPECT_FLOAT_EQ(playerRect->sizeDelta.y, playerRect->sizeDelta.x * (c.playerLosing ? 0.5f : 1.0f));
        EXPECT_FLOAT_EQ(opponentRect->sizeDelta.y, opponentRect->sizeDelta.x * (c.opponentLosing ? 3.0f : 2.0f));
    }
}

}  // namespace

/*
 * Checks the rating pop-up by starting its effect and stepping time to chosen points of a sequence
 * that lasts about one second: the label pops from half to full size, holds, then fades, and the
 * rating word is switched off at the end. The fixture places the pop-up from its prefab and keeps
 * raw pointers to it and its label, which are valid only while that stage lives. Two further tests
 * cover the colour a touch burst takes from its lane.
 */
#include <gtest/gtest.h>

#include "../ingame/InGameFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/ingame/TouchEffect.h"
#include "game/stage/MapData.h"
#include "game/stage/TextScoreBonusEffect.h"

using engine::Color;
using engine::GameObject;
using game::TextScoreBonusEffect;
using ingame_test::InGameFixture;

namespace {

// InGameFixture is a plain helper class, not a GoogleTest one, so it is mixed in here and can also
// be created as a local object in a test.
class TextScoreBonusEffectTest : public ::testing::Test, public InGameFixture {
protected:
    void SetUp() override {
        stage = place("ingame/RatingPopup");
        ASSERT_NE(stage, nullptr);
        popup = stage->GetComponent<TextScoreBonusEffect>();
        ASSERT_NE(popup, nullptr);
        label = popup->textCombo.get();
        ASSERT_NE(label, nullptr);
        frames(1);
        EXPECT_FALSE(log.contains("", engine::LogLevel::Warning)) << "the pop-up prefab reads cleanly";
    }
    // The rating words PERFECT, GOOD, COOL, BAD as 1 (on) or 0 (off).
    std::string words() const {
        // One digit per word in a fixed order, so "0100" means that GOOD alone is showing. A
        // missing word reads as off.
        std::string out;
        for (auto* w : {popup->gPerfect.get(), popup->gGood.get(), popup->gCool.get(), popup->gBad.get()})
            out += w && w->activeSelf() ? "1" : "0";
        return out;
    }
    float scale() const { return label->transform().localScale().x; }

    GameObject* stage = nullptr;
    TextScoreBonusEffect* popup = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(TextScoreBonusEffectTest, TheTemplateSetsTheColoursAndACodeMadeOneIsWhite) {
    GameObject* bare = GameObject::Create("Bare");
    auto* fresh = bare->AddComponent<TextScoreBonusEffect>();
    for (Color c : {fresh->badColor, fresh->coolColor, fresh->goodColor, fresh->perfectColor}) EXPECT_EQ(c, Color::white());
    // The prefab must bring its own colour; if its data were ignored, the white default checked
    // above would remain.
    EXPECT_NE(popup->perfectColor, Color::white());
}

TEST_F(TextScoreBonusEffectTest, ASecondPerfectStopsTheFirstBeforeItsFadeAndItsWordStaysUntilItsOwnEnd) {
    popup->PlayEffectByState(TextScoreBonusEffect::PERFECT, " x4");
    EXPECT_EQ(words(), "1000");
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    seconds(0.3);
    EXPECT_FLOAT_EQ(scale(), 1.0f);                            // popped up
    EXPECT_FLOAT_EQ(label->color.a, popup->perfectColor.a);  // not fading yet

    // Starts again 0.3 seconds in, when the pop is over but the fade has not begun. Text, colour
    // and scale must all be back at their starting values in the same call, before any frame
    // passes.
    popup->PlayEffectByState(TextScoreBonusEffect::PERFECT, " x5");
    EXPECT_EQ(label->text, " x5");
    EXPECT_EQ(label->color, popup->perfectColor);
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    EXPECT_EQ(words(), "1000");

    seconds(0.75);  // past the end of the first sequence: its completion never runs
    EXPECT_EQ(words(), "1000");
    EXPECT_GT(label->color.a, 0.0f);
    // The second run has now lasted 0.75 + 0.25 = 1.0 seconds, its full length; the two extra
    // frames absorb rounding in the stepping.
    seconds(0.25 + 2 * kFrame);
    EXPECT_EQ(words(), "0000");
    EXPECT_FLOAT_EQ(label->color.a, 0.0f);
    EXPECT_FALSE(engine::Tweens::isTweening(label));
}

TEST_F(TextScoreBonusEffectTest, ANewRatingHidesTheEarlierWordAtOnce) {
    struct Case {
        int first, second;
        const char* firstWords;
        const char* secondWords;
    };
    const Case cases[] = {
        {TextScoreBonusEffect::GOOD, TextScoreBonusEffect::PERFECT, "0100", "1000"},
        {TextScoreBonusEffect::PERFECT, TextScoreBonusEffect::BAD, "1000", "0001"},
        {TextScoreBonusEffect::BAD, TextScoreBonusEffect::COOL, "0001", "0010"},
    };
    for (const Case& c : cases) {
        popup->PlayEffectByState(c.first, "");
        EXPECT_EQ(words(), c.firstWords);
        // Halfway through the first sequence, so its word is still on and the second call has to
        // switch it off itself.
        seconds(0.5);
        popup->PlayEffectByState(c.second, "");
        EXPECT_EQ(words(), c.secondWords);
        EXPECT_EQ(label->text, "");
        // Waits for the second sequence to finish, because the next case reuses the same pop-up
        // and should start with no word showing.
        seconds(1.0 + 2 * kFrame);
        EXPECT_EQ(words(), "0000");
    }
}

TEST_F(TextScoreBonusEffectTest, TheLabelFadesFromTheRatingColoursOwnAlpha) {
    // The half-transparent pass catches a fade that begins at full opacity instead of at the
    // colour's own alpha.
    for (float alpha : {1.0f, 0.5f}) {
        popup->goodColor = Color(0.2f, 0.9f, 0.4f, alpha);
        popup->PlayEffectByState(TextScoreBonusEffect::GOOD, "");
        EXPECT_FLOAT_EQ(label->color.a, alpha);
        seconds(0.6);
        EXPECT_NEAR(label->color.a, alpha, 1e-6) << "the fade starts after the pop and the hold";
        // At 0.8 seconds the fade is under way, so alpha lies strictly between its start and zero
        // while red stays at 0.2: the fade changes alpha and leaves the colour be.
        seconds(0.2);
        EXPECT_GT(label->color.a, 0.0f);
        EXPECT_LT(label->color.a, alpha);
        EXPECT_FLOAT_EQ(label->color.r, 0.2f);
        seconds(0.2 + 2 * kFrame);
        EXPECT_FLOAT_EQ(label->color.a, 0.0f);
    }
}

TEST_F(TextScoreBonusEffectTest, ARatingOutsideTheFourChangesNothing) {
    popup->PlayEffectByState(TextScoreBonusEffect::COOL, " x9");
    seconds(0.3);
    const Color before = label->color;
    // 4 is the first value past the four ratings and -1 the last one before them, so both edges of
    // the range are tried.
    for (int bad : {4, -1, 100}) {
        popup->PlayEffectByState(bad, "wrong");
        EXPECT_EQ(words(), "0010");
        EXPECT_EQ(label->text, " x9");
        EXPECT_EQ(label->color, before);
        EXPECT_FLOAT_EQ(scale(), 1.0f);
    }
    // 0.3 + 0.7 makes up the full second of the COOL sequence; had a bad rating restarted it, the
    // word would still be on here.
    seconds(0.7 + 2 * kFrame);  // the running sequence was not stopped: it ends on time
    EXPECT_EQ(words(), "0000");
}

TEST_F(TextScoreBonusEffectTest, AStageDestroyedMidSequenceEndsItWithoutTouchingTheStage) {
    // Compared as a difference, so tweens that were already running do not matter.
    const size_t before = engine::Tweens::activeCount();
    popup->PlayEffectByState(TextScoreBonusEffect::PERFECT, " x2");
    seconds(0.2);
    // Destroy takes effect with the frame that follows, unlike DestroyImmediate. From then on
    // popup and label dangle, so the test looks only at the tween count, well past the sequence's
    // normal end.
    GameObject::Destroy(stage);
    frames(1);
    seconds(1.5);
    EXPECT_EQ(engine::Tweens::activeCount(), before);
}

TEST_F(TextScoreBonusEffectTest, EachStageCopyPlaysItsOwnNestedPopUp) {
    // The stage nests the pop-up prefab and refers to it by path. Two copies share that path, so
    // each reference must resolve inside its own copy and not to the first one made.
    test.writeContent("maps/popup-stage.prefab", R"({"name": "Stage",
      "components": [{"type": "MapData", "scoreBonusEffect": "Stage/Popup"}],
      "children": [{"name": "Popup", "prefab": "ingame/RatingPopup"}]})");
    GameObject* one = place("maps/popup-stage");
    GameObject* two = place("maps/popup-stage");
    ASSERT_TRUE(one && two);
    auto* first = one->GetComponent<game::MapData>()->scoreBonusEffect.get();
    auto* second = two->GetComponent<game::MapData>()->scoreBonusEffect.get();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->gameObject(), one->Find("Popup"));
    EXPECT_EQ(second->gameObject(), two->Find("Popup"));
    first->PlayEffectByState(TextScoreBonusEffect::BAD, "");
    EXPECT_TRUE(first->gBad->activeSelf());
    EXPECT_FALSE(second->gBad->activeSelf());
}

TEST(TouchEffectTest, SetColorIdColoursTheBurstOnlyForALaneWithAColour) {
    testing_support::TestEngine test{{.gameContent = false}};
    GameObject* object = GameObject::Create("TouchEffect");
    auto* particle = object->AddComponent<engine::ParticleSystem>();
    auto* effect = object->AddComponent<game::TouchEffect>();
    effect->particle = particle;
    const Color red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1), grey(0.5f, 0.5f, 0.5f);
    effect->colorLane = {red, green, blue};
    struct Case {
        int lane;
        Color expected;
    };
    // The order matters, since a lane outside the three colours keeps whatever was set before.
    // Lanes 3 and -1 still show the red of lane 0, and 1000 and the smallest int still show the
    // blue of lane 2. That smallest value is written as a subtraction because 2147483648 does not
    // fit in an int.
    const Case cases[] = {{1, green}, {0, red}, {3, red}, {-1, red}, {2, blue}, {1000, blue}, {-2147483647 - 1, blue}};
    particle->Stop(true);
    // Grey is none of the lane colours, so the first case passes only if SetColorId really writes
    // the colour.
    particle->startColor = grey;
    for (const Case& c : cases) {
        effect->SetColorId(c.lane);
        EXPECT_EQ(particle->startColor, c.expected) << "lane " << c.lane;
        EXPECT_FALSE(particle->isPlaying());  // the caller starts the burst
    }
}

TEST(TouchEffectTest, ThePrefabHasFourLaneColoursAndAStillBurst) {
    InGameFixture fixture;
    GameObject* effect = fixture.place("ingame/TouchEffect");
    ASSERT_NE(effect, nullptr);
    auto* touch = effect->GetComponent<game::TouchEffect>();
    ASSERT_NE(touch, nullptr);
    ASSERT_NE(touch->particle.get(), nullptr);
    EXPECT_EQ(touch->colorLane.size(), 4u);
    // Frames are run before the check so that a burst set to play by itself would have started by
    // now.
    fixture.frames(2);
    EXPECT_FALSE(touch->particle->isPlaying());
    // Lane 3 is the last of the four colours, so this reaches the end of the list in the prefab.
    touch->SetColorId(3);
    EXPECT_EQ(touch->particle->startColor, touch->colorLane[3]);
}

}  // namespace

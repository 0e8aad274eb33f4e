/*
 * Types speeches into a UI label and checks what the label shows after each frame: the pace,
 * rich-text tags, kills, unusual durations and the loss of the label. label() builds the canvas on
 * first use, and typeFrames() runs one linear tween to its end and returns one string a frame. The
 * pace test compares those strings with unitsAt(), a separate calculation of how many UTF-16 units
 * are due by then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/UiFixture.h"
#include "engine/core/Text.h"
#include "engine/tween/TextTween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class TextTweenTest : public ::testing::Test {
protected:
    // Loads the scene once and then hands out the cached pointer, so later calls in a test see
    // whatever text the last tween left. The pointer is good only while the canvas lives; do not
    // call this after destroying it.
    Text& label() {
        if (!label_) {
            ui.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Speech", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "old"}]}]}]})");
            label_ = GameObject::FindByPath("Canvas/Speech")->GetComponent<Text>();
        }
        return *label_;
    }
    // What the label shows after each 1/60-s frame until the tween is done.
    std::vector<std::string> typeFrames(const std::string& speech, float seconds, bool rich = true) {
        std::vector<std::string> shown;
        auto handle = Tweens::text(label(), speech, seconds, rich);
        handle.setEase(Ease::Linear);
        // The guard stops a tween that never ends after 2000 frames, about 33 s of play.
        for (int guard = 0; guard < 2000 && handle.isActive(); ++guard) {
            ui.step();
            shown.push_back(label().text);
        }
        return shown;
    }

    testing_support::DisplayFixture ui;
    Text* label_ = nullptr;
};

// Units typed after `elapsed` of `seconds` for a text of `units` units, linear.
size_t unitsAt(double elapsed, double seconds, size_t units) {
    // The small addition keeps a product just under a whole number from being cut down. Six units
    // at 0.05 s give a float duration slightly above 0.3, so after 0.2 s the product is about
    // 3.9999998 and would truncate to 3 instead of 4.
    return size_t(std::min(1.0, elapsed / seconds) * double(units) + 1e-4);
}

TEST_F(TextTweenTest, TypesWholeLettersAtAnEvenPaceCountedInUtf16Units) {
    struct Case {
        const char* name;
        std::string speech;
        size_t units;  // UTF-16 units that take time
    };
    const std::vector<Case> cases = {
        {"plain", "Beep bop skee! Ready to rap, little one?", 40},
        {"vietnamese", "Đêm nay ta hát cho vui, được không?", 35},
        {"decomposed marks", "Vie\xCC\xA3\xCC\x82t", 6},  // e + dot below + circumflex: 3 units
        {"surrogate pairs", "ha \xF0\x9F\x8E\xA4 yo \xF0\x9F\x8E\xB5!", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(text::utf16Length(c.speech), c.units);
        // At 0.05 s a unit, one unit takes three frames: 40 units last 2 s, or 120 frames.
        const float seconds = float(c.units) * 0.05f;
        auto shown = typeFrames(c.speech, seconds);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.speech);
        // One frame of slack, because the float duration can fall on either side of a whole number
        // of frames.
        EXPECT_NEAR(double(shown.size()) / 60.0, seconds, 1.0 / 60.0 + 1e-6);
        size_t before = 0;
        for (size_t frame = 0; frame < shown.size(); ++frame) {
            const std::string& s = shown[frame];
            // Always a prefix that ends on a letter boundary: the same as cutting by units.
            ASSERT_EQ(s, c.speech.substr(0, s.size())) << "frame " << frame;
            ASSERT_EQ(text::utf16Prefix(c.speech, text::utf16Length(s)), s) << "frame " << frame;
            size_t units = text::utf16Length(s);
            EXPECT_GE(units, before);
            // A surrogate pair waits until both of its units are due, never longer.
            size_t due = unitsAt((frame + 1) / 60.0, seconds, c.units);
            EXPECT_LE(units, due) << "frame " << frame;
            // One unit behind is allowed for half a surrogate pair: with 4 units due, "ha " still
            // shows 3. The decomposed case must bring in its marks one by one, since holding back
            // all three units of that letter would leave it two behind.
            EXPECT_GE(units + 1, due) << "frame " << frame;
            before = units;
        }
    }
}

TEST_F(TextTweenTest, ColourTagsComeInWholeAndTakeNoTime) {
    const std::string speech = "<color=#FF0000>ab</color>cd";
    auto shown = typeFrames(speech, 0.4f);  // four letters, 0.1 s each
    ASSERT_EQ(shown.size(), 24u);
    std::vector<std::string> seen;
    // Folds runs of equal frames into one entry, so 24 frames become the five distinct texts
    // below. The opening tag shows before any letter, and the closing tag arrives together with
    // the letter before it.
    for (auto& s : shown)
        if (seen.empty() || seen.back() != s) seen.push_back(s);
    EXPECT_EQ(seen, (std::vector<std::string>{"<color=#FF0000>", "<color=#FF0000>a", "<color=#FF0000>ab</color>",
                                              "<color=#FF0000>ab</color>c", speech}));

    // With rich text off the tags are letters like any other.
    auto plain = typeFrames(speech, 0.4f, false);
    EXPECT_EQ(plain.back(), speech);
    // Index 11 is the twelfth of 24 frames: 0.2 / 0.4 * 27 = 13.5, cut to 13. The opening tag
    // alone is 15 units long.
    EXPECT_EQ(plain[11], speech.substr(0, 13));  // half-way: 13 of 27 units, inside the tag
}

TEST_F(TextTweenTest, CompletingKillShowsTheWholeTextOnceAndAPlainKillLeavesItWhereItIs) {
    struct Case {
        bool complete;
        const char* after;
        int completions;
    };
    for (const Case c : {Case{true, "Hello there", 1}, Case{false, "Hello", 0}}) {
        SCOPED_TRACE(c.complete);
        int completions = 0;
        Tweens::text(label(), "Hello there", 1.1f).setEase(Ease::Linear).setId("line").onComplete([&] { ++completions; });
        EXPECT_TRUE(Tweens::isTweening(&label()));
        EXPECT_TRUE(Tweens::isTweening(TweenId("line")));
        ui.step(30);  // 0.5 s of 1.1 s: 5 of 11 letters
        EXPECT_EQ(label().text, "Hello");
        EXPECT_EQ(Tweens::kill(&label(), c.complete), 1);
        EXPECT_EQ(label().text, c.after);
        EXPECT_FALSE(Tweens::isTweening(&label()));
        // The tween had 0.6 s left, so 60 more frames would show any further typing or a second
        // completion.
        ui.step(60);
        EXPECT_EQ(label().text, c.after);
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(TextTweenTest, StartsFromEmptyAndKeepsItsDurationWhateverTheText) {
    Tweens::text(label(), "abc", 1.0f);
    EXPECT_EQ(label().text, "old");  // nothing changes before the tween moves
    // One frame into the second less than one of the three letters is due, so the old text gives
    // way to an empty one.
    ui.step();
    EXPECT_EQ(label().text, "");
    // Frees the label, so that this tween does not type into it during the cases below.
    Tweens::killAll();

    struct Case {
        const char* speech;
        float seconds;
        int framesToComplete;
    };
    // A zero duration still needs one frame to complete, while an empty text or one made only of
    // tags takes its full 30 frames although there is no letter to type.
    for (const Case c : {Case{"Skip me", 0.0f, 1}, Case{"", 0.5f, 30}, Case{"<color=red></color>", 0.5f, 30}}) {
        SCOPED_TRACE(c.speech);
        int completions = 0;
        auto handle = Tweens::text(label(), c.speech, c.seconds).onComplete([&] { ++completions; });
        // Stops one frame short, so the next step must be exactly the one that completes.
        ui.step(c.framesToComplete - 1);
        EXPECT_EQ(completions, 0);
        ui.step();
        EXPECT_EQ(label().text, c.speech);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(handle.isActive());
    }
}

TEST_F(TextTweenTest, DiesQuietlyWithItsLabel) {
    int completions = 0;
    Tweens::text(label(), "gone soon", 0.5f).onComplete([&] { ++completions; });
    ui.step(5);
    // Five of 30 frames have run. Destroying the canvas takes the label with it, so the tween
    // loses its target midway.
    GameObject::Destroy(GameObject::FindByPath("Canvas"));
    ui.step(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

}  // namespace

/*
 * Checks how a text label is laid out and drawn: wrapping, colour tags, alignment, lines cut to
 * the box, best fit, and how often the text is rendered. A test loads one label in a 400 x 300 box
 * from JSON, steps frames, and then compares the label's own layout figures with pixels read from
 * a screenshot. The layout figures show what was decided, and the pixel counts show that it
 * reached the screen.
 */
#include <gtest/gtest.h>

#include "../render/PixelProbe.h"
#include "UiFixture.h"
#include "engine/core/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using testing_support::PixelProbe;

namespace {

constexpr const char* kVietnamese = "Tiếng Việt có dấu: Hà Nội, Đà Nẵng";

class TextTest : public ::testing::Test {
protected:
    // The screenshots need real pixels, so this fixture asks for the offscreen back end in place
    // of the default null one.
    TextTest() : ui(RenderBackendKind::Offscreen) {}
    // Takes the whole Text component as JSON and returns it before any frame has run, so a test
    // can still change the box before the first layout. A load adds another Canvas to the scene;
    // tests that loop must destroy the old one, or the lookup by name could find the wrong label.
    Text* label(const std::string& json) {
        ui.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]}, )" +
                json + "]}]}]}");
        return GameObject::FindByName("Canvas")->Find("Label")->GetComponent<Text>();
    }
    // Steps one frame before saving, so that what the test has just set is in the picture.
    PixelProbe frame() {
        ui.step();
        auto file = ui.test.dataDir() / "frame.png";
        ui.render->backend().saveScreenshot(file);
        return PixelProbe(file);
    }
    // How many pixels of the label's 400 x 300 box (70..470 x 330..630) are near a colour.
    int count(const PixelProbe& p, Color c, float tolerance = 0.25f) {
        int n = 0;
        // Every second pixel is taken in both directions, 200 x 150 = 30000 samples, so the
        // thresholds in the tests count samples and cover about a quarter of the inked pixels.
        for (int y = 330; y < 630; y += 2)
            for (int x = 70; x < 470; x += 2) n += PixelProbe::near(p.at(x, y), c, tolerance);
        return n;
    }
    testing_support::DisplayFixture ui;
};

TEST_F(TextTest, DrawnOncePerChangeAndNeverPerFrame) {
    Text* text = label(R"({"type": "Text", "text": "Hà Nội", "fontSize": 40})");
    ui.step(10);
    EXPECT_EQ(text->renderCount(), 1);
    text->color.a = 0.3f;  // a fade costs nothing
    ui.step(5);
    EXPECT_EQ(text->renderCount(), 1);
    text->text = "Đà Nẵng";
    ui.step(5);
    EXPECT_EQ(text->renderCount(), 2);
    // Unlike the fade above, a new hue needs a new render. The step before the size change keeps
    // the two apart, so the count goes from 2 to 3 to 4.
    text->color = Color(1, 0, 0, 0.3f);
    ui.step();
    text->fontSize = 50;
    ui.step();
    EXPECT_EQ(text->renderCount(), 4);
}

TEST_F(TextTest, VietnameseWrapsInsideItsWidthWithEveryLetterKept) {
    Text* text = label(std::string(R"({"type": "Text", "fontSize": 40, "text": ")") + kVietnamese + "\"}");
    PixelProbe p = frame();
    const TextLayout& layout = text->layout();
    ASSERT_GE(layout.lineCount(), 2);
    EXPECT_LE(layout.width(), 400);
    std::string joined;
    for (int i = 0; i < layout.lineCount(); ++i) {
        // The space at which a line was broken belongs to neither line's text, so it is put back
        // here; the joined text then equals the source only if no letter was lost.
        if (i) joined += ' ';
        joined += layout.lineText(i);
    }
    EXPECT_EQ(joined, kVietnamese);
    EXPECT_GT(count(p, Color(1, 1, 1)), 100);  // it is drawn, white on the black screen
    // Its preferred height is whole lines of the font.
    EXPECT_NEAR(text->preferredHeight(), float(layout.height()), 0.5f);
}

TEST_F(TextTest, ColourTagsColourTheirWordsAndAreNotShown) {
    Text* text = label(R"({"type": "Text", "fontSize": 44, "text": "ab <color=#FF0000>cd</color> <color=#00FF0080>ef</color> <b>"})");
    PixelProbe p = frame();
    EXPECT_EQ(text->layout().lineText(0), "ab cd ef <b>");  // unknown tags stay as text
    EXPECT_GT(count(p, Color(1, 0, 0)), 20);
    // Alpha 80 hex is about one half, which over black leaves a green of 0.5. The tighter
    // tolerance keeps full green and black from being counted.
    EXPECT_GT(count(p, Color(0, 0.5f, 0), 0.2f), 5);  // half-transparent green over black
    EXPECT_GT(count(p, Color(1, 1, 1)), 20);
}

TEST_F(TextTest, ExplicitLineBreaksAndAlignment) {
    Text* text = label(R"({"type": "Text", "fontSize": 40, "alignment": "LowerRight", "text": "one\nthree three"})");
    PixelProbe p = frame();
    EXPECT_EQ(text->layout().lineCount(), 2);
    // Lower right: ink near the box's bottom right corner, none at its top left.
    int topLeft = 0, bottomRight = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) {
            // Screen y counts upwards, so 629 - y walks down from the top edge and 331 + y walks
            // up from the bottom one. Both corners are 100 x 40 pixels.
            topLeft += PixelProbe::near(p.at(70 + x, 629 - y), Color(1, 1, 1), 0.5f);
            bottomRight += PixelProbe::near(p.at(469 - x, 331 + y), Color(1, 1, 1), 0.5f);
        }
    EXPECT_EQ(topLeft, 0);
    EXPECT_GT(bottomRight, 20);
}

}  // namespace

TEST_F(TextTest, ABoxKeepsTheWholeLinesItHoldsAndOneTooLowForALineDrawsNothing) {
    struct Case {
        const char* text;
        int fontSize;
        float boxHeight;
        int shown;
    } cases[] = {
        {"3", 72, 80, 0},        // a line of size 72 is taller than 80
        {"3", 72, 100, 1},
        {"1\n2\n3", 40, 100, 2},  // the third line is cut whole
        {"1\n2\n3", 40, 200, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.fontSize) + " in " + std::to_string(int(c.boxHeight)));
        // A raw line break is not allowed inside a JSON string, so the cases of more than one
        // character send the escaped form instead. For "3" the second char is the closing zero,
        // and the text goes in as it is.
        Text* text = label(R"({"type": "Text", "color": "#FFFFFF", "alignment": "MiddleCenter", "fontSize": )" +
                           std::to_string(c.fontSize) + R"(, "text": ")" + (c.text[1] ? "1\\n2\\n3" : c.text) + "\"}");
        // Set before the first frame, so the only layout drawn is the one for this height. The box
        // stays centred and lower than 300, so count() still covers it.
        text->GetComponent<RectTransform>()->sizeDelta = {400, c.boxHeight};
        const PixelProbe shot = frame();
        EXPECT_EQ(text->shownLineCount(), c.shown);
        const int lit = count(shot, Color::white());
        if (c.shown == 0) EXPECT_EQ(lit, 0) << "nothing is drawn";
        else EXPECT_GT(lit, 10 * c.shown) << "what it holds is drawn";
        // Takes the whole Canvas away, so the next case finds its own label.
        GameObject::DestroyImmediate(text->gameObject()->parent());
    }
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFitsItsBox) {
    struct Case {
        const char* name;
        std::string text;
        int fontSize, minSize;
        const char* wrap;
        // A fixed expectation covers the two limits: a text that fits keeps its set size, and 400
        // letters stop at 30 although they still do not fit.
        int expected;  // 0: some size below fontSize, the largest that fits
    } cases[] = {
        {"fits at the set size", "Hi", 40, 10, "Wrap", 40},
        {"a long text shrinks", std::string(kVietnamese) + " " + kVietnamese + " " + kVietnamese, 120, 10, "Wrap", 0},
        {"one long line shrinks", "Please download new version!!!", 200, 10, "Overflow", 0},
        {"never below the minimum", std::string(400, 'W'), 40, 30, "Overflow", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text* text = label(R"({"type": "Text", "resizeTextForBestFit": true, "fontSize": )" + std::to_string(c.fontSize) +
                           R"(, "resizeTextMinSize": )" + std::to_string(c.minSize) + R"(, "horizontalOverflow": ")" +
                           c.wrap + R"(", "text": ")" + c.text + "\"}");
        ui.step(3);
        const int size = text->laidOutPixelSize();
        if (c.expected) {
            EXPECT_EQ(size, c.expected);
        } else {
            EXPECT_LT(size, c.fontSize);
            EXPECT_LE(text->layout().height(), 300);
            EXPECT_LE(text->layout().width(), 400);
            // One size larger no longer fits.
            text->resizeTextForBestFit = false;
            // The layout is asked for again without a step, so this probe of size + 1 is measured
            // but not drawn.
            text->fontSize = size + 1;
            EXPECT_TRUE(text->layout().height() > 300 || text->layout().width() > 400);
        }
        // Trying sizes must cost no renders: after three frames only the chosen size has been
        // drawn.
        EXPECT_EQ(text->renderCount(), 1);
        GameObject::DestroyImmediate(GameObject::FindByName("Canvas"));
    }
}

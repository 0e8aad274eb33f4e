/*
 * Loads small JSON scenes with a text field, scripts touches, typing and IME composition against
 * them, and checks the field's text, label, focus and caret. Input queued on ui.input() takes
 * effect as ui.step() or ui.play() runs frames, so the expectations follow one of those. The
 * shared fixture wires the end of an edit to a recording component and collects the change
 * notices; its open() has to run first, since it fills the pointers the tests use. The caret test
 * builds its own scene for each alignment.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiActions.h"

using namespace engine;

namespace {

// Called through the target and method names in the scene's onEndEdit. Because it keeps every call
// in order, comparing with a one-entry list also fails when a single edit is submitted twice.
struct SearchBox : Component {
    std::vector<std::string> submitted;
    void Submit(const std::string& text) { submitted.push_back(text); }
};

// A limit of 0 cuts nothing: the first test types 12 characters under it. Elsewhere is offset 300
// units down, well clear of the 60-unit-high Field, so a press on it is a tap outside the edit.
std::string scene(int limit) {
    return R"({"objects": [
      {"name": "Search", "components": [{"type": "SearchBox"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Field", "components": [{"type": "RectTransform", "sizeDelta": [400, 60]}, {"type": "Image"},
          {"type": "InputField", "textComponent": "Canvas/Field/Text", "placeholder": "Canvas/Field/Hint", "characterLimit": )" +
           std::to_string(limit) + R"(,
           "onEndEdit": [{"target": "Search", "method": "Submit"}]}],
         "children": [{"name": "Hint", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Tìm bài hát…"}]},
                      {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
        {"name": "Elsewhere", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300]}, {"type": "Image"}]}]}]})";
}

class InputFieldTest : public ::testing::Test {
protected:
    // Both registrations come before the load because the scene refers to SearchBox and Submit by
    // name. The pointers taken afterwards belong to the loaded scene and are not owned here.
    void open(int limit = 0) {
        ComponentRegistry::Register<SearchBox>("SearchBox");
        UiActions::Register<SearchBox>("Submit", &SearchBox::Submit);
        ui.load(scene(limit));
        ui.step();
        field = GameObject::FindByName("Canvas")->Find("Field")->GetComponent<InputField>();
        shown = GameObject::FindByName("Canvas")->Find("Field/Text")->GetComponent<Text>();
        box = GameObject::FindByName("Search")->GetComponent<SearchBox>();
        field->onValueChanged.AddListener([this](std::string t) { changes.push_back(t); });
    }
    testing_support::DisplayFixture ui;
    InputField* field = nullptr;
    Text* shown = nullptr;
    SearchBox* box = nullptr;
    std::vector<std::string> changes;
};

TEST_F(InputFieldTest, TapTypeComposeDeleteAndSubmit) {
    open();
    ui.input().press("Canvas/Field");
    ui.play();
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(InputState::get().textInputWanted());
    ui.input().typeText("Hà Nội");
    ui.input().compose("Đà", 1);  // the IME is still composing: shown, not yet part of the text
    ui.step(2);
    EXPECT_EQ(field->text(), "Hà Nội");
    EXPECT_EQ(shown->text, "Hà NộiĐà");
    // An empty composition withdraws the pending letters; the final ones then arrive as ordinary
    // typed text, as when an IME commits.
    ui.input().compose("", 0);
    ui.input().typeText(" Đà Nẵ");
    ui.input().key("backspace", 1, 1);  // takes the whole last letter, all three bytes of it
    ui.step(3);
    EXPECT_EQ(field->text(), "Hà Nội Đà N");
    ui.input().key("return");
    ui.play();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(InputState::get().textInputWanted());
    EXPECT_EQ(box->submitted, (std::vector<std::string>{"Hà Nội Đà N"}));
    // One notice for each typed run, however long, and one for the backspace. Composing and the
    // return key add none, since neither changes the text.
    EXPECT_EQ(changes, (std::vector<std::string>{"Hà Nội", "Hà Nội Đà Nẵ", "Hà Nội Đà N"}));
    EXPECT_EQ(shown->text, "Hà Nội Đà N");
}

// "Tiếng" is 5 UTF-16 units but 7 bytes in UTF-8, where ế alone takes three. A limit counted in
// bytes would have stopped at "Tiế".
TEST_F(InputFieldTest, LimitCountsUtf16UnitsAndATapElsewhereEndsTheEdit) {
    open(5);
    ui.input().press("Canvas/Field");
    ui.play();
    ui.input().typeText("Tiếng Việt");
    ui.step();
    EXPECT_EQ(field->text(), "Tiếng");
    ui.input().press("Canvas/Elsewhere");
    ui.play();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(box->submitted, (std::vector<std::string>{"Tiếng"}));
    // Typing now goes nowhere.
    ui.input().typeText("x");
    ui.step();
    EXPECT_EQ(field->text(), "Tiếng");
}

// The caret blinks at the end of the line as the label aligns it, and the IME is told where
// the field is.
TEST(InputFieldCaretTest, BlinksAfterTheLastLetterAndPlacesTheImeAtTheField) {
    struct Case {
        const char* alignment;
        // Caret position from the label's left edge, in canvas units. A centred line starts at
        // (width - line) / 2 and ends one line length later: a 100-unit line in a 400-unit label
        // puts the caret at 250.
        float (*expectedX)(float width, float line);
    };
    const Case cases[] = {
        {"MiddleLeft", [](float, float line) { return line; }},
        {"MiddleCenter", [](float width, float line) { return (width + line) / 2; }},
        {"MiddleRight", [](float width, float) { return width; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        testing_support::DisplayFixture ui;
        ui.load(std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Field", "components": [{"type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [400, 60]},
            {"type": "Image"}, {"type": "InputField", "textComponent": "Canvas/Field/Text", "text": "Huế"}],
           "children": [{"name": "Text", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
             "sizeDelta": [0, 0]}, {"type": "Text", "fontSize": 30, "color": "#102030", "alignment": ")") +
                c.alignment + R"("}]}]}]}]})");
        ui.step();
        auto* field = GameObject::FindByPath("Canvas/Field")->GetComponent<InputField>();
        auto* label = GameObject::FindByPath("Canvas/Field/Text")->GetComponent<Text>();
        EXPECT_EQ(field->caret(), nullptr);  // nothing drawn before the first edit

        ui.input().press("Canvas/Field");
        ui.play();
        ASSERT_TRUE(field->isFocused());
        Image* caret = field->caret();
        ASSERT_NE(caret, nullptr);
        auto lit = [&] { return caret->gameObject()->activeSelf(); };
        auto caretX = [&] { return caret->rectTransform()->screenRect().x - label->rectTransform()->screenRect().x; };
        // Screen rectangles are in pixels while rect() and preferredWidth() are in canvas units,
        // so the expected position needs this factor before the two can be compared.
        const float scale = label->rectTransform()->screenRect().width / label->rectTransform()->rect().width;
        // Worked out anew on each call, because preferredWidth() grows as letters are typed or
        // composed below.
        auto expectedX = [&] { return c.expectedX(label->rectTransform()->rect().width, label->preferredWidth()) * scale; };
        EXPECT_TRUE(lit());
        EXPECT_NEAR(caretX(), expectedX(), 1.0f);
        EXPECT_EQ(caret->color, label->color);

        // Half a period later it is off, a period later on again.
        ui.step(36);
        EXPECT_FALSE(lit());
        // Steps of 30 frames move on by half a period, so the 6 extra frames of the first step
        // keep these checks away from the moment of switching.
        ui.step(30);
        EXPECT_TRUE(lit());
        ui.step(30);
        EXPECT_FALSE(lit());

        // A letter typed while it is off brings it back at once, after the new letter; text
        // being composed pushes it further.
        const float before = caretX();
        ui.input().typeText(" xưa");
        ui.step();
        EXPECT_TRUE(lit());
        EXPECT_NEAR(caretX(), expectedX(), 1.0f);
        // A right-aligned line grows to the left, so its caret stays at the label's right edge and
        // cannot move further.
        if (std::string(c.alignment) != "MiddleRight") {
            EXPECT_GT(caretX(), before);
        }
        ui.input().compose("đẹp");
        ui.step();
        EXPECT_EQ(label->text, "Huế xưađẹp");
        EXPECT_NEAR(caretX(), expectedX(), 1.0f);

        // The IME opens at the field.
        const Rect fieldArea = GameObject::FindByPath("Canvas/Field")->GetComponent<RectTransform>()->screenRect();
        EXPECT_EQ(InputState::get().textInputAreaMin(), fieldArea.min());
        EXPECT_EQ(InputState::get().textInputAreaSize(), fieldArea.size());

        ui.input().key("return");
        ui.play();
        EXPECT_FALSE(lit());
        // Longer than half a period, which gives a blink that was still running time to light the
        // caret again.
        ui.step(40);
        EXPECT_FALSE(lit());
    }
}

}  // namespace

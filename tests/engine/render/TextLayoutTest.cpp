#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

using namespace engine;

namespace {

TextSettings settings(float wrap = 0) {
    TextSettings s;
    s.font = Font::Default().get();
    s.pixelSize = 20;
    s.wrapWidth = wrap;
    return s;
}

TEST(TextLayoutTest, TagsAndBreaksBecomeLinesOfPlainText) {
    ASSERT_TRUE(Font::Default());
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"<color=#FF0000>đỏ</color> và <color=yellow>vàng</color>", {"đỏ và vàng"}},
        {"<color=#00FF00>a <color=#0000FF>b</color> c</color>", {"a b c"}},
        {"1 < 2 > 0 <color=nope>x</color>", {"1 < 2 > 0 <color=nope>x</color>"}},  // not colour tags: kept
        {"<color=#FF0000>unclosed", {"unclosed"}},
        {"one\r\ntwo\n\nfour", {"one", "two", "", "four"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayout layout;
        layout.build(c.text, settings());
        ASSERT_EQ(layout.lineCount(), int(c.lines.size()));
        for (int i = 0; i < layout.lineCount(); ++i) EXPECT_EQ(layout.lineText(i), c.lines[size_t(i)]);
    }
}

TEST(TextLayoutTest, WrapsAtSpacesWithoutSplittingWords) {
    TextLayout layout;
    int wordWidth = Font::Default()->measure("Nẵng", 20);
    layout.build("Nẵng Nẵng Nẵng Supercalifragilistic", settings(float(wordWidth) * 2.5f));
    ASSERT_EQ(layout.lineCount(), 3);
    EXPECT_EQ(layout.lineText(0), "Nẵng Nẵng");
    EXPECT_EQ(layout.lineText(1), "Nẵng");
    EXPECT_EQ(layout.lineText(2), "Supercalifragilistic");  // longer than the line, kept whole
}

TEST(TextLayoutTest, RunawayTextIsCutToABoundedImage) {
    std::string book;
    for (int i = 0; i < 20000; ++i) book += "line\n";
    TextLayout layout;
    layout.build(book, settings());
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    layout.raster(pixels, w, h);
    EXPECT_LE(h, 4096);
    EXPECT_EQ(pixels.size(), size_t(w) * size_t(h) * 4);
}

}  // namespace

/*
 * Lays out marked-up text and checks the resulting lines, then rasterises it and checks the
 * pixels. The line tests need only build(); the image tests call raster() afterwards and read the
 * alpha of its RGBA rows, which run from the top down. All of them use the default font, through
 * settings().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

using namespace engine;

namespace {

TextSettings settings(float wrap = 0) {
    TextSettings s;
    // The settings hold a plain pointer and do not own the font, so it must outlive them.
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
    // A closing tag ends only the innermost colour, "\r\n" counts as one break, and two breaks in
    // a row leave an empty line between them.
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
        // Fatal, because the loop below indexes the expected lines by the layout's own count.
        ASSERT_EQ(layout.lineCount(), int(c.lines.size()));
        for (int i = 0; i < layout.lineCount(); ++i) EXPECT_EQ(layout.lineText(i), c.lines[size_t(i)]);
    }
}

TEST(TextLayoutTest, WrapsAtSpacesWithoutSplittingWords) {
    TextLayout layout;
    // Measured at 20 pixels to match settings(). A width of 2.5 words holds two words and a space
    // but not three, so the third word moves down.
    int wordWidth = Font::Default()->measure("Nẵng", 20);
    layout.build("Nẵng Nẵng Nẵng Supercalifragilistic", settings(float(wordWidth) * 2.5f));
    ASSERT_EQ(layout.lineCount(), 3);
    EXPECT_EQ(layout.lineText(0), "Nẵng Nẵng");
    EXPECT_EQ(layout.lineText(1), "Nẵng");
    EXPECT_EQ(layout.lineText(2), "Supercalifragilistic");  // longer than the line, kept whole
}

// The lowest inked row under a column span of the image, or -1.
int lowestInk(const std::vector<uint8_t>& rgba, int width, int height, int x0, int x1) {
    // Scans from the bottom up, so the first hit is the lowest row. The alpha threshold skips
    // faint antialiased edges, and the columns are clamped to the image.
    for (int y = height - 1; y >= 0; --y)
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
            if (rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3] > 128) return y;
    return -1;
}

TEST(TextLayoutTest, EveryWordOfALineSitsOnOneBaselineWhateverItsMarks) {
    // Each word starts with an H, whose flat foot marks the baseline; the marks above the
    // first line must show whole above it, not push its word down.
    struct Case {
        const char* text;
        bool stacked;  // has a letter with two marks above
    };
    const Case cases[] = {{"HA HA", false},    {"HỐT HA", true},  {"HA HẪ", true},
                          {"HỖ HỆN HỞ", true}, {"HẨY HẶT", true}, {"HÀ HỆ HỮ", false}};
    for (int px : {20, 31, 48}) {
        TextSettings s = settings();
        s.pixelSize = px;
        const Font& font = *s.font;
        // Reset for each size, since the baseline moves with it; the first word measured then sets
        // the row for all the cases at that size.
        int foot = -1;
        for (const auto& [text, stacked] : cases) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(px) + " px");
            TextLayout layout;
            layout.build(text, s);
            std::vector<uint8_t> pixels;
            int w = 0, h = 0;
            layout.raster(pixels, w, h);
            ASSERT_EQ(h, layout.rise() + layout.height());
            std::string_view line(text);
            for (size_t start = 0; start < line.size();) {
                // After the last space find() returns npos, which min() turns into the end of the
                // line.
                size_t end = std::min(line.find(' ', start), line.size());
                int x = font.measure(line.substr(0, start), px);
                // Looks only at columns inside the H, so a neighbouring letter or a mark below
                // cannot count as its foot. Subtracting rise() makes rows comparable between
                // images with and without rows added on top.
                int row = lowestInk(pixels, w, h, x + 1, x + font.measure("H", px) - 1) - layout.rise();
                if (foot < 0) foot = row;
                EXPECT_EQ(row, foot) << "word at " << start;
                start = end + 1;
            }
            if (stacked) {
                // A stacked mark reaches above the line and is kept: ink in the rows added on top.
                EXPECT_GT(layout.rise(), 0);
                // h stands for no ink found yet; the outer loop stops after the first row that has
                // some.
                int top = h;
                for (int y = 0; y < h && top == h; ++y)
                    for (int x = 0; x < w; ++x)
                        if (pixels[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] > 0) top = y;
                EXPECT_LT(top, layout.rise());
            }
        }
    }
}

TEST(TextLayoutTest, RunawayTextIsCutToABoundedImage) {
    std::string book;
    // Even at one row per line, 20000 lines would exceed the limit of 4096.
    for (int i = 0; i < 20000; ++i) book += "line\n";
    TextLayout layout;
    layout.build(book, settings());
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    layout.raster(pixels, w, h);
    EXPECT_LE(h, 4096);
    // The buffer must match the reduced size that raster() reports, at four bytes a pixel.
    EXPECT_EQ(pixels.size(), size_t(w) * size_t(h) * 4);
}

}  // namespace

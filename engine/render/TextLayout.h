#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextSettings {
    const Font* font = nullptr;
    int pixelSize = 14;
    float wrapWidth = 0;  // pixels; 0 or less: lines break only at line breaks
    float lineSpacing = 1;
    bool richText = true;
    Color color = Color::white();  // the colour of text outside colour tags
    TextAnchor alignment = TextAnchor::UpperLeft;
};

// A text broken into lines of coloured runs, ready to be drawn into one image. Rich text
// understands <color=#RRGGBB>, <color=#RRGGBBAA> and <color=name> ... </color>, nested; any
// other '<' is plain text. Words wrap at spaces; a word longer than the line stays whole.
class TextLayout {
public:
    void build(std::string_view text, const TextSettings& settings);

    int width() const { return width_; }
    int height() const { return height_; }
    // Rows above the first line that its tallest marks (Ố, Ẫ) reach; raster() puts them on top
    // of the block rather than cut them.
    int rise() const { return rise_; }
    int lineCount() const { return int(lines_.size()); }
    // The width of one line, in pixels (0 for a line that is not there).
    int lineWidth(int line) const { return line >= 0 && size_t(line) < lines_.size() ? lines_[size_t(line)].width : 0; }
    // The text of a line without tags (for tests and the caret).
    std::string lineText(int line) const;

    // Draws the block into an image width() x rise() + height(), each line aligned as the
    // settings ask and all runs of a line on one baseline. An empty text gives a 1 x 1
    // transparent image.
    void raster(std::vector<uint8_t>& rgba, int& width, int& height) const;

private:
    struct Run {
        std::string text;
        uint8_t rgba[4];
        int x = 0;
        int width = 0;
    };
    struct Line {
        size_t firstRun = 0, runCount = 0;
        int width = 0;
    };
    // A stretch of the text in one colour.
    struct Piece {
        std::string_view text;
        Color color;
    };

    TextSettings settings_;
    std::vector<Run> runs_;
    std::vector<Line> lines_;
    // Kept between builds so that laying out a label again (a score each hit) allocates nothing
    // once they have grown.
    std::vector<Piece> pieces_;
    std::vector<Color> colors_;
    int lineHeight_ = 0;
    int width_ = 0, height_ = 0, rise_ = 0;
};

}  // namespace engine

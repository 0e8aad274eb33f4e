/*
 * Lays out text in wrapped, coloured lines and rasters them into an RGBA buffer. Building splits
 * the text into pieces of one colour, cuts those into words and stretches of spaces, and places
 * each as a run within its line. A line names its runs by first index and count, so they must stay
 * consecutive. Rastering reads those results and the stored settings, so build comes first.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"

namespace engine {
namespace {

void toBytes(const Color& c, uint8_t out[4]) {
    // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128, and 1 gives 255.
    auto byte = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    out[0] = byte(c.r);
    out[1] = byte(c.g);
    out[2] = byte(c.b);
    out[3] = byte(c.a);
}

// Splits rich text into pieces of one colour; tags that are not colour tags stay as text.
template <class Piece>
void parseRich(std::string_view text, bool rich, Color base, std::vector<Piece>& out, std::vector<Color>& stack) {
    out.clear();
    stack.assign(1, base);
    size_t start = 0;
    size_t i = 0;
    auto flush = [&](size_t end) {
        if (end > start) out.push_back({text.substr(start, end - start), stack.back()});
    };
    while (rich && i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i);
        if (close == std::string_view::npos) break;
        std::string_view tag = text.substr(i + 1, close - i - 1);
        if (tag.starts_with("color=")) {
            std::string_view value = tag.substr(6);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            // Only a value that parses counts as a tag; otherwise start stays put and the tag is
            // shown as written.
            if (auto c = Color::parseHtml(value)) {
                flush(i);
                stack.push_back(*c);
                i = start = close + 1;
                continue;
            }
        } else if (tag == "/color" && stack.size() > 1) {
            flush(i);
            stack.pop_back();
            i = start = close + 1;
            continue;
        }
        ++i;
    }
    flush(text.size());
}

}  // namespace

void TextLayout::build(std::string_view text, const TextSettings& settings) {
    settings_ = settings;
    runs_.clear();
    lines_.clear();
    width_ = height_ = rise_ = 0;
    // Without a font there are no lines, and raster then gives a cleared buffer of one pixel.
    if (!settings.font) return;
    const Font& font = *settings.font;
    int px = std::max(1, settings.pixelSize);
    lineHeight_ = std::max(1, int(std::lround(float(font.lineHeight(px)) * std::max(0.0f, settings.lineSpacing))));

    // Drops the settings' alpha from the base colour; a tag's colour keeps its own.
    Color base = settings.color.withAlpha(1);
    parseRich(text, settings.richText, base, pieces_, colors_);

    // One line exists even for empty text, which append and the first-line pass at the end rely
    // on.
    lines_.push_back({});
    auto newLine = [&] { lines_.push_back({runs_.size(), 0, 0}); };
    auto append = [&](std::string_view word, const Color& color) {
        Line& line = lines_.back();
        int w = font.measure(word, px);
        bool space = word.find_first_not_of(' ') == std::string_view::npos;
        // A word breaks the line only when something precedes it, so a word wider than the limit
        // stands alone, uncut. With limit 100, "foo" 60, a space 10 and "bar" 50 make 120: the
        // space run goes, the line ends at 60 and "bar" starts the next at 0.
        if (settings.wrapWidth > 0 && line.width > 0 && float(line.width + w) > settings.wrapWidth && !space) {
            // Trailing spaces of the broken line take no room.
            while (line.runCount > 0) {
                Run& last = runs_[line.firstRun + line.runCount - 1];
                if (last.text.find_first_not_of(' ') != std::string::npos) break;
                line.width -= last.width;
                runs_.pop_back();
                --line.runCount;
            }
            // Comes after the removal, because the new line records runs_.size() as its first run.
            newLine();
        }
        // Fetched again because newLine may have reallocated lines_, which would leave the earlier
        // reference dangling.
        Line& target = lines_.back();
        if (space && target.width == 0 && lines_.size() > 1 && settings.wrapWidth > 0) return;  // no leading spaces after a wrap
        Run run;
        run.text.assign(word);
        toBytes(color, run.rgba);
        run.x = target.width;
        run.width = w;
        runs_.push_back(std::move(run));
        ++target.runCount;
        target.width += w;
    };
    for (const Piece& p : pieces_) {
        size_t i = 0;
        while (i < p.text.size()) {
            char c = p.text[i];
            if (c == '\n') {
                newLine();
                ++i;
                continue;
            }
            if (c == '\r') {
                ++i;
                continue;
            }
            size_t j = i;
            if (c == ' ') {
                while (j < p.text.size() && p.text[j] == ' ') ++j;
            } else {
                while (j < p.text.size() && p.text[j] != ' ' && p.text[j] != '\n' && p.text[j] != '\r') ++j;
            }
            append(p.text.substr(i, j - i), p.color);
            i = j;
        }
    }
    pieces_.clear();  // they point into the text, which the caller keeps only for this call
    for (const Line& l : lines_) width_ = std::max(width_, l.width);
    height_ = int(lines_.size()) * lineHeight_;
    const Line& first = lines_.front();
    // Taken from the first line alone; raster shifts all lines down by it.
    for (size_t r = 0; r < first.runCount; ++r) rise_ = std::max(rise_, font.rise(runs_[first.firstRun + r].text, px));
}

std::string TextLayout::lineText(int line) const {
    std::string out;
    if (line < 0 || size_t(line) >= lines_.size()) return out;
    const Line& l = lines_[size_t(line)];
    for (size_t i = 0; i < l.runCount; ++i) out += runs_[l.firstRun + i].text;
    return out;
}

void TextLayout::raster(std::vector<uint8_t>& rgba, int& width, int& height) const {
    // A runaway text (a pasted book, a corrupt string) is cut rather than allowed to ask for
    // gigabytes: 4096 pixels a side is 64 MB at most.
    constexpr int kMaxSide = 4096;
    width = std::clamp(width_, 1, kMaxSide);
    height = std::clamp(rise_ + height_, 1, kMaxSide);
    rgba.assign(size_t(width) * size_t(height) * 4, 0);
    if (!settings_.font) return;
    // Relies on alignments being numbered in threes by column: 5 % 3 is 2, which is right.
    int column = int(settings_.alignment) % 3;  // 0 left, 1 centre, 2 right
    for (size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        int offset = column == 0 ? 0 : column == 1 ? (width - line.width) / 2 : width - line.width;
        int y = rise_ + int(li) * lineHeight_;
        if (y >= height) break;
        for (size_t r = 0; r < line.runCount; ++r) {
            const Run& run = runs_[line.firstRun + r];
            // Nothing to draw; later runs already have this width in their x.
            if (run.text.find_first_not_of(' ') == std::string::npos) continue;
            settings_.font->draw(run.text, std::max(1, settings_.pixelSize), run.rgba, rgba, width, height, offset + run.x, y);
        }
    }
}

}  // namespace engine

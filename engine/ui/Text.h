#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetField.h"
#include "engine/render/EnumField.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

IVORAK_ENUM_FIELD(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                  "LowerLeft", "LowerCenter", "LowerRight")
enum class HorizontalWrapMode { Wrap, Overflow };
IVORAK_ENUM_FIELD(HorizontalWrapMode, "Wrap", "Overflow")
enum class VerticalWrapMode { Truncate, Overflow };
IVORAK_ENUM_FIELD(VerticalWrapMode, "Truncate", "Overflow")

// A label: UTF-8 text in a font (DejaVu Sans unless set), wrapped to its rectangle, aligned,
// with rich-text colour tags. The text is drawn into a texture once per change of its text,
// size, font, wrapping or colour (alpha alone changes nothing: fades cost no re-render), and
// that texture is what each frame draws.
class Text : public Graphic {
public:
    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 28;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool richText = true;
    // Best fit: the largest size from resizeTextMinSize up to fontSize at which the text fits
    // its rectangle (the smallest when none does).
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;

    static void Fields(FieldList<Text>& f) {
        graphicFields(f);
        f("text", &Text::text)("font", &Text::font)("fontSize", &Text::fontSize)("alignment", &Text::alignment)(
            "horizontalOverflow", &Text::horizontalOverflow)("verticalOverflow", &Text::verticalOverflow)(
            "lineSpacing", &Text::lineSpacing)("richText", &Text::richText)(
            "resizeTextForBestFit", &Text::resizeTextForBestFit)("resizeTextMinSize", &Text::resizeTextMinSize);
    }

    // The size the text wants, in canvas units (wrapped to the rectangle's width when it wraps).
    float preferredWidth();
    float preferredHeight();
    // The laid-out text as of now (tests read its lines).
    const TextLayout& layout();
    // The size the text is laid out at, in screen pixels (below fontSize x scale under best fit).
    int laidOutPixelSize();
    // How many of the laid-out lines are drawn: every one, unless the text is cut at the foot of
    // its rectangle, which keeps only the whole lines that fit; 0 when not one line does.
    int shownLineCount();
    // How many times the text was drawn into its texture.
    int renderCount() const { return renders_; }

    void draw(DrawList& list, const UiDrawContext& context) override;

private:
    float canvasScale() const;
    const Font* activeFont() const;
    // Brings the layout up to date for a canvas scale; true when it changed.
    bool refreshLayout(float scale);
    // The height of a block of lines (canvas units) that a rectangle this high shows.
    float shownHeight(float blockHeight, float boxHeight) const;

    TextLayout layout_;
    std::shared_ptr<Texture> texture_;
    std::vector<uint8_t> pixels_;
    bool rastered_ = false;
    int renders_ = 0;
    // What the layout was made from.
    bool laidOut_ = false;
    std::string laidText_;
    const Font* laidFont_ = nullptr;
    int laidPixels_ = 0;
    int laidPixelSize_ = 0;
    float laidWrap_ = 0;
    bool laidBestFit_ = false;
    int laidMinSize_ = 0;
    Vector2 laidBox_;
    TextAnchor laidAlignment_ = TextAnchor::UpperLeft;
    float laidSpacing_ = 1;
    bool laidRich_ = true;
    Color laidColor_;
};

}  // namespace engine

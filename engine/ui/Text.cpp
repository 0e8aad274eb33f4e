/*
 * Lays out a string at screen resolution, rasters it into a texture and draws that texture as one
 * quad. Everything that needs the layout goes through refreshLayout, which compares the current
 * inputs with the laid* copies and rebuilds only on a difference. A rebuild clears rastered_, and
 * the next draw then renders the texture again. The layout and texture are in screen pixels while
 * rectangles are in canvas units, so sizes are divided by the scale on the way out.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const Font* Text::activeFont() const {
    if (font) return font.get();
    // Created on first use and shared by all labels without a font of their own.
    static std::shared_ptr<Font> fallback = Font::Default();
    return fallback.get();
}

float Text::canvasScale() const {
    Canvas* canvas = gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
    return canvas ? canvas->scaleFactor() : 1;
}

bool Text::refreshLayout(float scale) {
    RectTransform* rt = rectTransform();
    // Rounded to whole pixels and kept at 1 or more, so a tiny scale still gives a valid size: 28
    // at scale 1.5 is 42.
    int pixels = std::max(1, int(std::lround(float(fontSize) * scale)));
    // A width of 0 stands for no wrapping, used for overflow and when there is no rectangle.
    float wrap = horizontalOverflow == HorizontalWrapMode::Wrap && rt ? rt->rect().width * scale : 0;
    // Best fit also depends on the box it has to fit in.
    Vector2 box = resizeTextForBestFit && rt ? rt->rect().size() * scale : Vector2{};
    // Alpha is left out of the comparison and of the texture, so that a fade does not cause a
    // rebuild; draw applies it to the quad.
    Color rgb = color.withAlpha(1);
    const Font* f = activeFont();
    // Any new property that affects the layout must be compared here and stored below, or changing
    // it would leave the old text on screen. laidPixels_ holds the size asked for, not the one
    // best fit chose; comparing the chosen size would rebuild a shrunken text on every call.
    if (laidOut_ && laidText_ == text && laidFont_ == f && laidPixels_ == pixels && laidWrap_ == wrap &&
        laidAlignment_ == alignment && laidSpacing_ == lineSpacing && laidRich_ == richText && laidColor_ == rgb &&
        laidBestFit_ == resizeTextForBestFit && laidMinSize_ == resizeTextMinSize && laidBox_ == box)
        return false;
    TextSettings settings;
    settings.font = f;
    settings.pixelSize = pixels;
    settings.wrapWidth = wrap;
    settings.lineSpacing = lineSpacing;
    settings.richText = richText;
    settings.color = rgb;
    settings.alignment = alignment;
    layout_.build(text, settings);
    if (resizeTextForBestFit && rt) {
        // Half a pixel of slack keeps rounding in the box size from rejecting a text that just
        // fits.
        auto fits = [&] { return float(layout_.width()) <= box.x + 0.5f && float(layout_.height()) <= box.y + 0.5f; };
        if (!fits()) {
            // Sizes that fit form a run from the smallest up, so halve the range between them.
            int low = std::clamp(int(std::lround(float(resizeTextMinSize) * scale)), 1, pixels);
            int high = pixels - 1;
            int best = low;
            while (low <= high) {
                // For sizes 10 to 27 the first try is 18: if it fits the search goes on in 19 to
                // 27, otherwise in 10 to 17. When nothing fits, best stays at the smallest size.
                int mid = (low + high) / 2;
                settings.pixelSize = mid;
                layout_.build(text, settings);
                if (fits()) {
                    best = mid;
                    low = mid + 1;
                } else {
                    high = mid - 1;
                }
            }
            // The last size tried is not always the best one, so the layout is built once more.
            settings.pixelSize = best;
            layout_.build(text, settings);
        }
    }
    laidOut_ = true;
    laidText_ = text;
    laidFont_ = f;
    laidPixels_ = pixels;
    laidPixelSize_ = settings.pixelSize;
    laidWrap_ = wrap;
    laidAlignment_ = alignment;
    laidSpacing_ = lineSpacing;
    laidRich_ = richText;
    laidColor_ = rgb;
    laidBestFit_ = resizeTextForBestFit;
    laidMinSize_ = resizeTextMinSize;
    laidBox_ = box;
    rastered_ = false;
    return true;
}

const TextLayout& Text::layout() {
    refreshLayout(canvasScale());
    return layout_;
}

int Text::laidOutPixelSize() {
    refreshLayout(canvasScale());
    return laidPixelSize_;
}

float Text::shownHeight(float blockHeight, float boxHeight) const {
    if (verticalOverflow != VerticalWrapMode::Truncate || blockHeight <= boxHeight + 0.5f) return blockHeight;
    float lineUnits = layout_.lineCount() > 0 ? blockHeight / float(layout_.lineCount()) : blockHeight;
    return std::floor((boxHeight + 0.5f) / lineUnits) * lineUnits;
}

int Text::shownLineCount() {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return 0;
    float scale = canvasScale();
    refreshLayout(scale);
    int lines = layout_.lineCount();
    if (lines <= 0) return 0;
    float block = float(layout_.height()) / scale;
    float shown = shownHeight(block, rt->rect().height);
    // Both heights come from the same line height, so the quotient is nearly whole and rounding
    // removes the float error: 60 / 30 gives 2.
    return std::clamp(int(std::lround(shown / (block / float(lines)))), 0, lines);
}

float Text::preferredWidth() {
    float scale = canvasScale();
    refreshLayout(scale);
    return float(layout_.width()) / scale;
}

float Text::preferredHeight() {
    float scale = canvasScale();
    refreshLayout(scale);
    return float(layout_.height()) / scale;
}

void Text::draw(DrawList& list, const UiDrawContext& context) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    Color tint = drawColor(context);
    if (tint.a <= 0) return;
    float scale = context.scale > 0 ? context.scale : 1;
    refreshLayout(scale);
    // Rendering waits until the text is really drawn, so measuring it or keeping it fully
    // transparent costs no raster.
    if (!rastered_) {
        int w = 0, h = 0;
        layout_.raster(pixels_, w, h);
        if (!texture_) texture_ = std::make_shared<Texture>(w, h, pixels_);
        else texture_->replace(w, h, std::move(pixels_));
        rastered_ = true;
        ++renders_;
    }
    // The block in canvas units, placed in the rectangle by the alignment.
    Rect r = rt->rect();
    // The marks above the first line stick out of the block instead of moving it.
    float th = float(texture_->height());
    // Capped so that at least one pixel row is left for the block itself, which keeps bh above
    // zero.
    float rise = std::min(float(layout_.rise()), th - 1);
    float bw = float(texture_->width()) / scale, bh = (th - rise) / scale;
    // The anchors run row by row, three to a row: MiddleRight is 5, so column 2 and row 1.
    int column = int(alignment) % 3, row = int(alignment) / 3;
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - bw) / 2 : r.xMax() - bw;
    float visible = shownHeight(bh, r.height);
    if (visible <= 0) return;
    // Text that is too tall for its rectangle keeps its top lines when truncated.
    if (visible < bh) row = 0;
    // Local y grows upwards, so the upper row hangs from yMax and the lower row stands on r.y.
    float y = row == 0 ? r.yMax() - visible : row == 1 ? r.y + (r.height - visible) / 2 : r.y;
    Rect local(x, y, bw, visible + rise / scale);
    // Texture rows run from the top, so cutting at the foot lowers v1 only. With a texture 104
    // high, a rise of 4 and scale 2, showing 25 of the 50 units gives v1 = 54 / 104.
    float v1 = (rise + visible * scale) / th;
    Vector2 uv[4] = {{0, v1}, {1, v1}, {1, 0}, {0, 0}};
    Affine2D m = rt->localToScreen();
    Vector2 corners[4] = {m.apply({local.x, local.y}), m.apply({local.xMax(), local.y}), m.apply({local.xMax(), local.yMax()}),
                          m.apply({local.x, local.yMax()})};
    if (std::abs(m.b) < 1e-5f && std::abs(m.c) < 1e-5f) {
        // Upright text lands on whole pixels, so its glyphs stay as sharp as they were drawn.
        Vector2 shift{std::round(corners[3].x) - corners[3].x, std::round(corners[3].y) - corners[3].y};
        for (auto& c : corners) c += shift;
    }
    // The colour is in the texture; only the alpha and a control's state tint apply.
    Color white(stateTint.r, stateTint.g, stateTint.b, tint.a);
    list.quad(texture_.get(), corners, uv, white);
}

}  // namespace engine

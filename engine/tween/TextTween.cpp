#include "engine/tween/TextTween.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;  // a stray continuation byte still advances
}

// The length of a colour tag starting at `at` (the tags a label draws as colour), else 0.
size_t tagLength(std::string_view s, size_t at) {
    if (s[at] != '<') return 0;
    size_t close = s.find('>', at);
    if (close == std::string_view::npos) return 0;
    std::string_view tag = s.substr(at + 1, close - at - 1);
    if (tag == "/color" || (tag.starts_with("color=") && tag.find('<') == std::string_view::npos))
        return close - at + 1;
    return 0;
}

}  // namespace

TextTween::TextTween(Ref<Text> label, std::string endText, float duration, bool richText)
    : label_(std::move(label)), end_(std::move(endText)), duration_(duration < 0 ? 0 : duration), richText_(richText) {
    index();
}

void TextTween::index() {
    stops_.clear();
    std::string_view s = end_;
    uint32_t units = 0;
    size_t i = 0;
    auto skipTags = [&] {
        if (!richText_) return;
        while (i < s.size())
            if (size_t n = tagLength(s, i)) i += n;
            else break;
    };
    skipTags();
    stops_.push_back({0, uint32_t(i)});
    while (i < s.size()) {
        size_t len = std::min(sequenceLength(static_cast<unsigned char>(s[i])), s.size() - i);
        units += len == 4 ? 2 : 1;
        i += len;
        skipTags();
        stops_.push_back({units, uint32_t(i)});
    }
    totalUnits_ = units;
}

void TextTween::startup() {
    shownStop_ = SIZE_MAX;
    if (Text* label = label_.get()) label->text.reserve(end_.size());
}

void TextTween::show(uint32_t bytes) {
    if (Text* label = label_.get()) label->text.assign(end_, 0, bytes);
}

void TextTween::render(int, float t) {
    float eased = t >= 1 ? 1.0f : Easing::evaluate(ease, t);
    // A hair of slack so that a progress of exactly k units shows k units despite float steps.
    double reached = std::floor(double(eased) * double(totalUnits_) + 1e-4);
    uint32_t units = uint32_t(std::clamp(reached, 0.0, double(totalUnits_)));
    // The last stop at or below the units reached; a surrogate pair waits until both fit.
    auto it = std::upper_bound(stops_.begin(), stops_.end(), units,
                               [](uint32_t u, const Stop& stop) { return u < stop.units; });
    size_t stop = size_t(std::distance(stops_.begin(), it)) - 1;
    // Someone else may have written the label since; the size tells.
    Text* label = label_.get();
    if (!label || (stop == shownStop_ && label->text.size() == stops_[stop].bytes)) return;
    shownStop_ = stop;
    show(stops_[stop].bytes);
}

TweenHandle Tweens::text(Text& label, std::string endText, float duration, bool richText) {
    return start(std::make_shared<TextTween>(Ref<Text>(&label), std::move(endText), duration, richText), &label);
}

}  // namespace engine

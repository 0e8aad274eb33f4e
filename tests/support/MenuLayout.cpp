/*
 * Measures the menu that is currently laid out and reports where its buttons and labels break the
 * layout rules. usePhone sets the screen shape and the banner ratio, the scene is then loaded and
 * stepped by the caller, and problems() reads the resulting rectangles back. Buttons are clipped,
 * filtered and compared first, then labels are measured. longestTexts() supplies demanding strings
 * taken from the game's own data. The banner ratio is global state in BannerArea, written by
 * showBanner and read again by problems().
 */
#include "MenuLayout.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/Font.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/StringUtils.h"
#include "game/online/BannerArea.h"

namespace testing_support::menu_layout {
namespace fs = std::filesystem;
namespace {

// Half a pixel either way is rounding, not a fault.
constexpr float kSlack = 0.5f;

std::string describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return out.str();
}

// The button's rectangle on screen as far as the masks above it let it show.
engine::Rect shownRect(engine::GameObject& object) {
    // An object without a RectTransform gets an empty rectangle, which problems() then skips as
    // not shown. The walk starts at the parent, so a mask on the object itself does not clip it,
    // and nested masks narrow the result one after another.
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) return {};
    engine::Rect shown = rect->screenRect();
    for (engine::GameObject* up = object.parent(); up; up = up->parent())
        if (up->GetComponent<engine::RectMask>())
            if (auto* mask = up->GetComponent<engine::RectTransform>()) shown = shown.intersect(mask->screenRect());
    return shown;
}

// A subtree faded out to nothing shows nothing, whatever its rectangles.
bool fadedOut(const engine::GameObject& object) {
    // The walk starts at the object itself, so its own group counts too. A disabled group is
    // ignored, and a single group at zero alpha is enough.
    for (const engine::GameObject* up = &object; up; up = up->parent())
        if (auto* group = up->GetComponent<engine::CanvasGroup>(); group && group->enabled() && group->alpha <= 0) return true;
    return false;
}

// The slack applies to each edge separately: with a safe area starting at y = 100, a button at
// 99.6 passes and one at 99.4 does not.
bool within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMax() <= outer.yMax() + kSlack;
}

// An object counts as inside itself, so a hit on the button's own graphic is treated like a hit on
// its caption.
bool isInside(const engine::GameObject* object, const engine::GameObject* ancestor) {
    for (; object; object = object->parent())
        if (object == ancestor) return true;
    return false;
}

bool insideAButton(const engine::GameObject* object) {
    for (; object; object = object->parent())
        if (object->GetComponent<engine::Button>()) return true;
    return false;
}

// Whether the button lies under a panel: a touch at its middle or near one of its corners
// lands on something drawn over it that is not a button (a panel's background, a dimmer).
// Other buttons over it do not hide it: that is an overlap of the same panel.
bool beneathAPanel(engine::GameObject& button, const engine::Rect& shown) {
    engine::EventSystem* events = engine::EventSystem::current();
    // Without an event system nothing can be hit, so the button counts as uncovered and stays in
    // the overlap check.
    if (!events) return false;
    // The corner points sit 40% of the size away from the centre, a tenth in from each edge. For a
    // 100 x 50 button that is 40 across and 20 up or down, which keeps the touches off the very
    // border.
    const float dx = shown.width * 0.4f, dy = shown.height * 0.4f;
    const engine::Vector2 c = shown.center();
    for (engine::Vector2 point : {c, c + engine::Vector2{-dx, -dy}, c + engine::Vector2{dx, -dy}, c + engine::Vector2{dx, dy},
                                  c + engine::Vector2{-dx, dy}}) {
        engine::Graphic* hit = events->raycast(point);
        // One covered point is enough. Hits on the button's own subtree or within another button
        // are passed over, so two overlapping buttons both remain candidates for the overlap
        // check.
        if (hit && !isInside(hit->gameObject(), &button) && !insideAButton(hit->gameObject())) return true;
    }
    return false;
}

// A file that cannot be opened reads as an empty string, which the callers' non-throwing JSON
// parse turns into a discarded value.
std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Walks the whole tree depth first, because the names may sit at any depth of a prefab or scene. A
// displayName that is not a string is searched like any other value.
void collectDisplayNames(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "displayName" && it->is_string()) out.push_back(it->get<std::string>());
            else collectDisplayNames(*it, out);
        }
    } else if (j.is_array()) {
        for (const auto& item : j) collectDisplayNames(item, out);
    }
}

std::string widest(const std::vector<std::string>& texts) {
    auto font = engine::Font::Default();
    std::string best;
    // Starting at -1 lets even a text of zero width be chosen. On a tie the earlier text stays,
    // and an empty list gives an empty string.
    int bestWidth = -1;
    for (const auto& text : texts) {
        // Without a default font the byte count stands in for the width, so the choice is then
        // just an estimate.
        int width = font ? font->measure(text, 48) : int(text.size());
        if (width > bestWidth) {
            bestWidth = width;
            best = text;
        }
    }
    return best;
}

}  // namespace

const std::vector<Phone>& phones() {
    static const std::vector<Phone> list = {
        {"540x960", 540, 960, engine::Rect(0, 0, 540, 960)},
        {"1080x2340 notched", 1080, 2340, engine::Rect(0, 100, 1080, 2140)},
    };
    return list;
}

void usePhone(engine::RenderModule& render, const Phone& phone) {
    render.resize(phone.width, phone.height);
    engine::Screen::setSafeArea(phone.safeArea);
    showBanner();
}

void showBanner() { game::BannerArea::bannerRatio = kBannerRatio; }

const LongestTexts& longestTexts() {
    // Built on the first call and kept for the process, since it parses the song data and walks
    // the content folder. Later changes to those files are not seen.
    static const LongestTexts texts = [] {
        LongestTexts t;
        std::vector<std::string> names, singers, weeks, catalogue;
        // The last argument turns parse exceptions off: bad JSON becomes a discarded value, fails
        // is_object() below and leaves the song lists empty.
        const auto songs = nlohmann::json::parse(readFile(fs::path(IVORAK_GENERATED_DIR) / "Data/SongData.json"), nullptr, false);
        std::vector<int> weeksSeen;
        if (songs.is_object() && songs.contains("listSong"))
            for (const auto& song : songs["listSong"]) {
                names.push_back(song.value("songName", ""));
                singers.push_back(song.value("singer", ""));
                const int week = song.value("week", -1);
                // Just the first song met of each week gives a title, and a song without a week
                // (-1) gives none. Songs of weeks 0, 0, 1 by "dad", "pico", "spooky" yield "DAD"
                // and "SPOOKY".
                if (week >= 0 && std::find(weeksSeen.begin(), weeksSeen.end(), week) == weeksSeen.end()) {
                    weeksSeen.push_back(week);
                    weeks.push_back(game::StringUtils::ToUpperUnicode(song.value("singer", "")));
                }
            }
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(IVORAK_CONTENT_SOURCE_DIR))) {
            const auto extension = entry.path().extension();
            if (extension != ".prefab" && extension != ".scene") continue;
            const auto j = nlohmann::json::parse(readFile(entry.path()), nullptr, false);
            if (!j.is_discarded()) collectDisplayNames(j, catalogue);
        }
        t.songName = widest(names);
        t.singer = widest(singers);
        t.weekTitle = widest(weeks);
        t.catalogueName = widest(catalogue);
        return t;
    }();
    return texts;
}

// The order of the tests matters: an explicit line break rules a label out before overflow mode or
// a button parent can make it single-line. The height test comes last, as a guess from the box.
bool isSingleLine(engine::Text& label) {
    auto* rect = label.GetComponent<engine::RectTransform>();
    if (!rect || label.text.find('\n') != std::string::npos) return false;
    if (label.horizontalOverflow == engine::HorizontalWrapMode::Overflow) return true;
    // A button's caption is one line whatever room its box leaves.
    if (engine::GameObject* up = label.gameObject()->parent())
        if (up->GetComponent<engine::Button>()) return true;
    // With font size 40 and line spacing 1, a box 79 high counts as one line and one 80 high as
    // two.
    return rect->size().y < 2.0f * float(label.fontSize) * label.lineSpacing;
}

bool overflows(engine::Text& label) {
    auto* rect = label.GetComponent<engine::RectTransform>();
    if (!rect || label.text.empty()) return false;
    const engine::TextLayout& layout = label.layout();
    // A text that wrapped may have lines that each fit the width, so the line count has to be
    // checked before the width.
    if (layout.lineCount() > 1) return true;
    // The text is laid out in screen pixels: compare it with the rectangle's width on screen.
    const float width = rect->screenRect().width;
    // One pixel is allowed for rounding: in a box 200 wide, a text of 201 passes and one of 202
    // does not.
    return float(layout.width()) > width + 1.0f;
}

std::vector<std::string> problems() {
    std::vector<std::string> out;
    const engine::Rect screen(0, 0, float(engine::Screen::width()), float(engine::Screen::height()));
    const engine::Rect safe = engine::Screen::safeArea();
    // The banner's height follows from the screen's width: 540 x 50 / 320 is 84.375 pixels. The
    // origin is at the bottom, so this is also the y a button has to stay above.
    const float bannerTop = float(engine::Screen::width()) * game::BannerArea::bannerRatio;

    std::vector<std::pair<engine::GameObject*, engine::Rect>> onTop;
    for (engine::Button* button : engine::GameObject::FindObjectsOfType<engine::Button>()) {
        engine::GameObject& object = *button->gameObject();
        const engine::Rect shown = shownRect(object);
        // Clipping happens before this test, so a button scrolled entirely out of its mask has no
        // area left and is skipped.
        if (shown.width <= 0 || shown.height <= 0 || !shown.overlaps(screen) || fadedOut(object)) continue;
        if (!within(shown, safe)) out.push_back(object.path() + ": " + describe(shown) + " leaves the safe area " + describe(safe));
        if (shown.y < bannerTop - kSlack)
            out.push_back(object.path() + ": " + describe(shown) + " reaches under the banner (top at " +
                          std::to_string(bannerTop) + ")");
        // A covered button is still held to the safe area and the banner above, but takes no part
        // in the overlap check, where it would clash with the panel over it.
        if (!beneathAPanel(object, shown)) onTop.emplace_back(&object, shown);
    }
    // Starting j after i reports each pair once. The shared area must exceed the slack in both
    // directions, so buttons that merely touch along an edge do not count.
    for (size_t i = 0; i < onTop.size(); ++i)
        for (size_t j = i + 1; j < onTop.size(); ++j) {
            const engine::Rect both = onTop[i].second.intersect(onTop[j].second);
            if (both.width > kSlack && both.height > kSlack)
                out.push_back(onTop[i].first->path() + " and " + onTop[j].first->path() + " overlap");
        }

    for (engine::Text* label : engine::GameObject::FindObjectsOfType<engine::Text>()) {
        auto* rect = label->GetComponent<engine::RectTransform>();
        if (!rect || label->text.empty() || !rect->screenRect().overlaps(screen) || fadedOut(*label->gameObject())) continue;
        if (isSingleLine(*label) && overflows(*label))
            out.push_back(label->gameObject()->path() + ": \"" + label->text + "\" does not fit on one line (" +
                          std::to_string(label->layout().width()) + " px in " +
                          std::to_string(int(rect->screenRect().width)) + ")");
    }
    return out;
}

}  // namespace testing_support::menu_layout

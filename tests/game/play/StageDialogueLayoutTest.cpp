// A built-in stage's opening conversation on a small phone and on a tall notched one, read line
// by line while the view zooms and follows the singers: the box lies on the screen above the
// banner, each line wraps inside it and the speaker's portrait stands over it.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "MenuLayout.h"
#include "StageFixture.h"
#include "engine/assets/Resources.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Dialog.h"

namespace {

namespace layout = testing_support::menu_layout;
using engine::Rect;

constexpr const char* kSong = "be-may_keo-bong-gon-biet-bay";
constexpr float kSlack = 0.5f;

bool within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMax() <= outer.yMax() + kSlack;
}

std::string describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

class StageDialogueLayoutTest : public game_test::StageFixture, public ::testing::WithParamInterface<layout::Phone> {
protected:
    Rect screenOf(engine::GameObject& object) const { return object.GetComponent<engine::RectTransform>()->screenRect(); }

    // The box, the line on it and the portrait of its speaker, as laid out now.
    void expectFits(game::Dialog& dialog, const std::string& what) {
        SCOPED_TRACE(what);
        const Rect safe = engine::Screen::safeArea();
        engine::GameObject* box = dialog.gameObject()->Find("SafeArea/Box");
        ASSERT_NE(box, nullptr);
        const Rect boxRect = screenOf(*box);
        EXPECT_TRUE(within(boxRect, safe)) << "box " << describe(boxRect) << " off the safe area " << describe(safe);
        engine::Text& label = *dialog.dialogText.get();
        const Rect textRect = screenOf(*label.gameObject());
        EXPECT_TRUE(within(textRect, boxRect)) << "text " << describe(textRect) << " off the box " << describe(boxRect);
        const engine::TextLayout& lines = label.layout();
        EXPECT_LE(float(lines.width()), textRect.width + kSlack) << "'" << label.text << "' runs past its box";
        EXPECT_LE(float(lines.height()), textRect.height + kSlack) << "'" << label.text << "' is cut at the box's foot";
        int shown = 0;
        for (const char* name : {"PortraitOpponent", "PortraitPlayer"}) {
            engine::GameObject* portrait = dialog.gameObject()->Find(std::string("SafeArea/") + name);
            ASSERT_NE(portrait, nullptr) << name;
            if (!portrait->activeSelf()) continue;
            ++shown;
            const Rect p = screenOf(*portrait);
            EXPECT_TRUE(within(p, safe)) << name << " " << describe(p) << " off the safe area";
            EXPECT_GE(p.y, boxRect.yMax() - kSlack) << name << " sinks into the box";
        }
        EXPECT_EQ(shown, 1) << "one speaker at a time";
        const float bannerTop = float(engine::Screen::width()) * layout::kBannerRatio;
        EXPECT_GE(boxRect.y, bannerTop - kSlack) << "the banner covers the box's foot";
    }
};

TEST_P(StageDialogueLayoutTest, TheOpeningConversationFitsTheScreenWhileTheViewMoves) {
    if (!engine::Resources::locate(std::string("maps/") + kSong, {"prefab"})) GTEST_SKIP() << "no built-in content";
    layout::usePhone(*engine::RenderModule::current(), GetParam());
    play(kSong);
    game::Dialog* dialog = nullptr;
    ASSERT_TRUE(stepUntil(
        [&] {
            auto boxes = engine::GameObject::FindObjectsOfType<game::Dialog>();
            dialog = boxes.empty() ? nullptr : boxes.front();
            return dialog != nullptr;
        },
        5))
        << "the opening conversation never showed";
    ASSERT_NE(dialog->dialogText.get(), nullptr);
    engine::Transform& view = game->stageRoot->transform();
    for (int line = 0; dialog->gameObject()->activeSelf(); ++line) {
        ASSERT_LT(line, 40) << "the conversation never ends";
        dialog->Skip();  // the whole line at once
        test.step(game_test::kFrame);
        // The view as far off as it goes in play: zoomed in and following a singer at the side.
        view.setLocalPosition(line % 2 ? engine::Vector3(-1.7f, 0.5f, 0) : engine::Vector3(1.7f, 0, 0));
        view.setLocalScale(engine::Vector3(1, 1, 1) * (line % 2 ? 1.25f : 1.0f));
        test.step(game_test::kFrame);
        expectFits(*dialog, "line " + std::to_string(line) + ": " + dialog->dialogText->text);
        dialog->Skip();  // on to the next
        test.step(game_test::kFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, StageDialogueLayoutTest, ::testing::ValuesIn(layout::phones()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace

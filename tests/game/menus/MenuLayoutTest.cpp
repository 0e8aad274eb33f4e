// The boot and home screens on a small phone and on a tall notched one with the banner up:
// every button a finger can reach sits inside the safe area, above the banner and clear of its
// neighbours, and every one-line label holds its longest text.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "MenuAdsFixture.h"
#include "MenuLayout.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/StringUtils.h"
#include "game/menus/SettingController.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/RatePopup.h"
#include "game/ui/Toast.h"
#include "game/ui/ToastManager.h"
#include "engine/render/Screen.h"

using engine::GameObject;
namespace layout = testing_support::menu_layout;

namespace {

// Reads a whole file from the content source directory named at compile time. A file that cannot
// be opened gives an empty string and no error, so a wrong path shows up only later, when the
// scene's objects are not found.
std::string readContent(const std::string& relative) {
    std::ifstream in(std::string(IVORAK_CONTENT_SOURCE_DIR) + "/" + relative);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The fixture base is built before SetUp runs, so the engine and its scripted networks already
// stand when the phone is chosen. Each phone gets its own test object and with it a fresh engine.
class MenuLayoutTest : public ::testing::TestWithParam<layout::Phone>, public menu_ads_test::MenuAdsFixture {
protected:
    void SetUp() override {
        recordScenes({"Game", "ModeSelect"});
        // Set before any test body loads a scene, so the first layout is already made for this
        // phone.
        layout::usePhone(*render, GetParam());
    }
    // Steps one frame first, so a change made just before the call is laid out when it is
    // measured. Each problem is a failure that does not stop the test, so one run lists them all.
    void expectFits(const std::string& what) {
        step();
        for (const auto& problem : layout::problems()) ADD_FAILURE() << what << ": " << problem;
    }
};

TEST_P(MenuLayoutTest, TheBootScreenFromEmptyToFullAndItsNetworkMessage) {
    // The boot screen by itself, following a load moved by hand.
    load(readContent("scenes/Boot.scene"));
    auto* boot = GameObject::FindByName("LoadingScreen")->GetComponent<game::LoadingScreen>();
    // The boot screen follows this operation in place of a real load, which lets the test hold
    // progress at exactly 0 and 1.
    auto progress = engine::AsyncOperation::Manual();
    boot->loadOperation = progress;
    step(2);
    auto* frame = GameObject::FindByPath("BootCanvas/SafeArea/ProgressFrame")->GetComponent<engine::RectTransform>();
    auto* bar = boot->progressBar->GetComponent<engine::RectTransform>();
    // The border is 20 layout units, turned into screen pixels by the frame's own scale: a frame
    // 800 units wide drawn 400 px wide gives 20 * 400 / 800 = 10 px.
    const float border = 20 * frame->screenRect().width / frame->size().x;
    // The left edge must hold at both ends of the progress. The right edge is compared only at 1,
    // where the bar has to reach the far border.
    for (float p : {0.0f, 1.0f}) {
        progress->setManualProgress(p);
        step(2);
        SCOPED_TRACE(p);
        EXPECT_NEAR(bar->screenRect().x, frame->screenRect().x + border, 0.5f) << "the bar grows from the frame's left edge";
        if (p == 1.0f) {
            EXPECT_NEAR(bar->screenRect().xMax(), frame->screenRect().xMax() - border, 0.5f) << "and fills it";
        }
        expectFits("boot");
    }
    // Measured as soon as the text is set, with no frame in between, so the label is judged with
    // exactly this countdown text.
    boot->progressText->text = std::string(game::LoadingScreen::kNetworkMessage) + "15s";
    EXPECT_FALSE(layout::overflows(*boot->progressText)) << "the network message stays on one line";
    expectFits("boot, network message");
}

TEST_P(MenuLayoutTest, TheHomeScreenAndItsSettingsExitAndRatePopups) {
    engine::StoredSettings::SetInt(game::RatePopup::kRatedKey, 1);  // the popup comes only when asked for here
    loadScene("Home");
    seconds(1.5);
    expectFits("home");

    // A toast starts in the lower part of its holder, clear of the banner, and takes its text's
    // width within the screen.
    game::ToastManager::Instance()->showToast(layout::longestTexts().songName, false, nullptr);
    step(3);
    auto* toast = GameObject::FindObjectOfType<game::Toast>()->gameObject();
    const engine::Rect shown = toast->GetComponent<engine::RectTransform>()->screenRect();
    const engine::Rect holder = GameObject::FindByPath("HomeCanvas/ToastHolder")->GetComponent<engine::RectTransform>()->screenRect();
    // Screen y grows upwards, so the lower half of the holder has the smaller y. The banner's
    // height follows the screen's width: with a ratio of 0.2, a screen 1080 px wide would give up
    // its lowest 216 px.
    EXPECT_LT(shown.center().y, holder.center().y);
    EXPECT_GT(shown.y, float(engine::Screen::width()) * layout::kBannerRatio);
    EXPECT_GE(shown.x, 0);
    EXPECT_LE(shown.xMax(), float(engine::Screen::width()));

    input().press("HomeCanvas/SettingsButton");
    play();
    seconds(0.5);
    ASSERT_TRUE(GameObject::FindByPath("HomeCanvas/SettingsPanel")->activeSelf());
    auto* settings = GameObject::FindByPath("HomeCanvas/SettingsPanel")->GetComponent<game::SettingController>();
    settings->OnDisPlayOpNoteClick();  // every switch at its longer word
    settings->OnVibrationClick();
    settings->OnSfxClick();
    settings->OnBgMusicClick();
    // The delay is stepped down forty times before one fit check, so its label is judged at the
    // value these steps end on and not at the starting one.
    for (int i = 0; i < 40; ++i) settings->OnMinusDelayTime();
    expectFits("settings");
    input().press("HomeCanvas/SettingsPanel/Box/CloseButton");
    play();

    GameObject* quit = GameObject::FindByPath("HomeCanvas/ExitPopup/Panel");
    ASSERT_FALSE(quit->activeSelf()) << "hidden until the back key";
    input().key("escape");
    play();
    seconds(0.5);
    ASSERT_TRUE(quit->activeSelf());
    expectFits("exit popup");
    input().press("HomeCanvas/ExitPopup/Panel/Box/NoButton");
    play();
    EXPECT_FALSE(quit->activeSelf());

    auto* rate = GameObject::FindByPath("HomeCanvas/RatePopup")->GetComponent<game::RatePopup>();
    // The question is chosen before the popup is shown. Both are called directly because the
    // stored rated key keeps the popup from coming by itself.
    rate->ShowLikeQuestion();
    rate->showPopup();
    ASSERT_TRUE(rate->isShow());
    expectFits("rate popup, first question");
    input().press("HomeCanvas/RatePopup/Box/YesButton");
    play();
    seconds(0.4);
    ASSERT_TRUE(rate->isShow());
    expectFits("rate popup, review request");
}

// The names read like 1080x1920. Test names must be unique within a suite, so two phones of equal
// size could not both be listed.
INSTANTIATE_TEST_SUITE_P(Phones, MenuLayoutTest, ::testing::ValuesIn(layout::phones()),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

// The check itself, on a screen built to break each rule once.
class MenuLayoutCheckTest : public ::testing::Test, public menu_ads_test::MenuAdsFixture {};

TEST_F(MenuLayoutCheckTest, FindsEachKindOfFaultAndPassesWhatIsFine) {
    layout::usePhone(*render, layout::phones()[1]);
    // Makes the JSON of one button with its position and size. The extra text goes in straight
    // after the components array, so it has to begin with a comma, as the caption's children do.
    auto box = [](const char* name, int x, int y, int w, int h, const char* extra = "") {
        return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "RectTransform", "anchoredPosition": [)" +
               std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) + ", " +
               std::to_string(h) + R"(]}, {"type": "Image"}, {"type": "Button"}])" + extra + "}";
    };
    // OverlapA spans x -400 to -200 and OverlapB -300 to -100, so they share 100 units. The
    // caption gives 29 characters at size 44 only 300 units. Beneath (x 200 to 400) would meet
    // OnCover (x 275 to 525) if Cover, a later sibling, did not lie over it. Gone sits lower than
    // UnderBanner, so only its group's zero alpha keeps it out of the list.
    load(std::string(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}, {"type": "CanvasScaler",
        "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}], "children": [)") +
         box("Fine", 0, 300, 300, 100) + "," + box("UnderBanner", 0, -1000, 300, 100) + "," + box("IntoNotch", 0, 1140, 300, 100) +
         "," + box("OverlapA", -300, 0, 200, 100) + "," + box("OverlapB", -200, 0, 200, 100) + "," +
         box("Caption", 300, -300, 300, 100,
             R"(, "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "sizeDelta": [0, 0]}, {"type": "Text", "text": "A CAPTION FAR TOO LONG FOR IT", "fontSize": 44}]}])") +
         "," + box("Parked", 0, -5000, 300, 100) + "," + box("Beneath", 300, 500, 200, 100) + "," +
         R"({"name": "Cover", "components": [{"type": "RectTransform", "anchoredPosition": [300, 500], "sizeDelta": [600, 400]},
             {"type": "Image"}], "children": [)" + box("OnCover", 100, 0, 250, 100) + "]}," +
         R"({"name": "Faded", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0}], "children": [)" +
         box("Gone", 0, -1100, 300, 100) + "]}]}]}");
    step(2);
    const auto found = layout::problems();
    auto mentions = [&](const std::string& what) {
        int n = 0;
        // A line counts once however often it holds the text, so a pair of overlapping buttons
        // reported in one line counts as one.
        for (const auto& line : found) n += line.find(what) != std::string::npos;
        return n;
    };
    EXPECT_EQ(mentions("C/UnderBanner"), 1);
    EXPECT_EQ(mentions("C/IntoNotch"), 1);
    EXPECT_EQ(mentions("C/OverlapA and C/OverlapB overlap"), 1);
    EXPECT_EQ(mentions("C/Caption/Label"), 1);
    EXPECT_EQ(mentions("C/Fine"), 0);
    EXPECT_EQ(mentions("C/Parked"), 0) << "off the screen is not shown";
    EXPECT_EQ(mentions("C/Beneath"), 0) << "under a panel, so it meets nothing a finger reaches";
    EXPECT_EQ(mentions("C/Faded/Gone"), 0) << "faded out, so not shown";
    // The total catches a fault reported under a name none of the lines above ask about: four are
    // expected and no fifth may appear.
    EXPECT_EQ(found.size(), 4u) << ::testing::PrintToString(found);
}

// The texts the other screens' labels are filled with come from the built-in songs and cells:
// an empty one would let every label pass.
TEST_F(MenuLayoutCheckTest, TheLongestBuiltInTextsAreFound) {
    const auto& longest = layout::longestTexts();
    for (const std::string* text : {&longest.songName, &longest.singer, &longest.weekTitle, &longest.catalogueName})
        EXPECT_GT(text->size(), 3u);
    // Upper-casing it again must change nothing: the week panel shows its title in capitals, so
    // that is the form to measure.
    EXPECT_EQ(longest.weekTitle, game::StringUtils::ToUpperUnicode(longest.weekTitle));
}

}  // namespace

/*
 * Fills a promo panel with a banner chosen from a list fetched from the backend. Start asks for
 * the list, OnBannerList stores it where all widgets can read it, and Update waits for it, then
 * picks this widget's entry once. SetData shows the text at once, while the pictures follow when
 * their downloads finish. A click opens the address of the chosen banner.
 */
#include "game/online/BannerAds.h"

#include <algorithm>
#include <cctype>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelModel.h"
#include "game/online/GSHelper.h"
#include "game/online/ImageDownloader.h"
#include "sdk/Services.h"
#include "sdk/analytics/Analytics.h"

namespace game {
namespace {

std::string lowerCase(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // plain char can give for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool nonEmpty(const std::optional<std::string>& value) { return value && !value->empty(); }

}  // namespace

void BannerAds::ResetForTests() {
    banners.reset();
    requested = false;
    weekBanners.clear();
}

void BannerAds::Fields(engine::FieldList<BannerAds>& f) {
    f("panel", &BannerAds::panel)("id", &BannerAds::id)("image", &BannerAds::image)("background", &BannerAds::background)(
        "label", &BannerAds::label)("requestBanners", &BannerAds::requestBanners);
}

void BannerAds::Start() {
    if (!requestBanners || GameConstants::ShowPromoBanners <= 0) return;
    gameId = std::string(GameConstants::PackageId) + ".Android";
    if (!requested) {
        if (GSHelper* helper = GSHelper::Instance()) helper->RQGetAdsData(gameId, id, &BannerAds::OnBannerList);
    }
    requested = true;
}

void BannerAds::OnBannerList(std::optional<BannerDataList> list) {
    // A missing answer leaves an earlier list in place.
    if (list && list->list) banners = std::move(list->list);
    if (!banners) return;
    RecomputeWeekBanners();
}

// Collects banners for weeks the game does not have locally, one for each week. Needs banners to
// be set, which OnBannerList checks first. An Android banner for "week7" is left out if the level
// model already lists "week7".
void BannerAds::RecomputeWeekBanners() {
    std::vector<std::string> localWeeks;
    if (LevelModel* levels = LevelModel::Current()) localWeeks = levels->GetListWeekName();
    std::vector<BannerData> weeks;
    for (const BannerData& banner : *banners) {
        if (!nonEmpty(banner.week) || !banner.gameId) continue;
        if (lowerCase(*banner.gameId).find("android") == std::string::npos) continue;
        if (std::find(localWeeks.begin(), localWeeks.end(), *banner.week) != localWeeks.end()) continue;
        // The first banner of a week wins. Dereferencing b.week is valid because only banners with
        // a week get this far.
        bool seen = std::any_of(weeks.begin(), weeks.end(), [&](const BannerData& b) { return *b.week == *banner.week; });
        if (!seen) weeks.push_back(banner);
    }
    weekBanners = std::move(weeks);
}

// Goes from the most specific match to the least: this game's own entry, then a week's result
// banner, then the general Android entry. The week match ignores case, so id "result-week7" finds
// week "Week7". The pointer refers into the shared list and is valid only while that list stays
// unchanged.
const BannerData* BannerAds::Pick() const {
    auto find = [&](auto matches) -> const BannerData* {
        for (const BannerData& banner : *banners)
            if (matches(banner)) return &banner;
        return nullptr;
    };
    const std::string lowerId = lowerCase(id);
    if (auto* own = find([&](const BannerData& b) { return b.gameId == gameId && b.adsId == id; })) return own;
    if (auto* week = find([&](const BannerData& b) { return b.week && lowerCase("result-" + *b.week) == lowerId; }))
        return week;
    return find([&](const BannerData& b) { return b.gameId == "Android" && b.adsId == id; });
}

void BannerAds::Update() {
    // The list may arrive many frames after Start, so this polls until it is there and then acts
    // only once.
    if (isDone || !banners) return;
    isDone = true;
    // An empty list leaves the panel as it is, whereas a list without a match hides it.
    if (banners->empty()) return;
    const BannerData* picked = Pick();
    engine::GameObject* panelObject = panel.get();
    if (!panelObject) engine::Log::Warning("BannerAds '" + id + "': no panel to show or hide");
    if (!picked) {
        if (panelObject) panelObject->SetActive(false);
        return;
    }
    if (panelObject) panelObject->SetActive(true);
    BannerData data = *picked;  // SetData may outlive the list entry
    SetData(data);
}

void BannerAds::SetData(const BannerData& data) {
    // Numbers this call so that late downloads can be told apart. If call 1's picture arrives
    // after call 2 has begun, 1 no longer equals setDataCalls_ and the picture is ignored.
    int call = ++setDataCalls_;
    url = data.url.value_or("");
    // The downloads may finish after the widget is gone, so their callbacks go through this
    // reference and check it instead of using a raw this.
    engine::Ref<BannerAds> self(this);
    if (nonEmpty(data.imageUrl) && !image) engine::Log::Warning("BannerAds '" + id + "': no image for the banner's picture");
    if (nonEmpty(data.bgUrl) && !background)
        engine::Log::Warning("BannerAds '" + id + "': no image for the banner's background");
    if (nonEmpty(data.imageUrl))
        ImageDownloader::download(*data.imageUrl, id, "image", [self, call](bool ok) {
            if (BannerAds* widget = self.get(); widget && !widget->isDestroyed()) widget->OnPicture(ok, call);
        });
    if (nonEmpty(data.bgUrl))
        ImageDownloader::download(*data.bgUrl, id + "bg", "image", [self, call](bool ok) {
            if (BannerAds* widget = self.get(); widget && !widget->isDestroyed()) widget->OnBackground(ok, call);
        });
    if (engine::Text* text = label.get())
        text->text = data.text.value_or("");
    else
        engine::Log::Warning("BannerAds '" + id + "': no label for the banner's text");
    isDone = true;
}

void BannerAds::OnPicture(bool ok, int setDataCall) {
    if (!ok || setDataCall != setDataCalls_) return;
    engine::Image* picture = image.get();
    if (!picture) return;
    // Loads under the same name the download was given. If no sprite comes back, the current
    // picture stays.
    if (auto sprite = ImageDownloader::loadSprite(id)) picture->sprite = std::move(sprite);
}

void BannerAds::OnBackground(bool ok, int setDataCall) {
    if (!ok || setDataCall != setDataCalls_) return;
    engine::Image* picture = background.get();
    if (!picture) return;
    if (auto sprite = ImageDownloader::loadSprite(id + "bg")) {
        picture->sprite = std::move(sprite);
        // The background's object is activated only once its sprite is set, so one that starts
        // inactive does not appear without a picture.
        picture->gameObject()->SetActive(true);
    }
}

void BannerAds::OnClick() {
    // Before any banner there is nothing to open.
    if (url.empty()) return;
    engine::Platform::openUrl(url);
    sdk::Services::analytics().designEvent("BannerAds:Click-" + id);
}

}  // namespace game

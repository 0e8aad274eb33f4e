/*
 * Sends the banner request as soon as the component wakes, turns to the backup source at most
 * once, and builds a full-screen notice when the list holds the banner matching this gameId and
 * adsId. Control runs from Awake through Load and the request routine to the answer or the failure
 * handler; both can end in Retry, which runs Load again with useBackup set. The received list is
 * shared by all instances, while the flag that stops a second overlay belongs to each one.
 */
#include "game/online/FrcUpdt.h"

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/online/BackendRequest.h"
#include "game/online/GSHelper.h"
#include "sdk/Services.h"
#include "sdk/analytics/Analytics.h"

namespace game {
namespace {

constexpr const char* kBackupObject = "ads_master.json";

// A centred rectangle of a fixed size under the parent.
engine::GameObject* centredBox(const char* name, engine::GameObject* parent, engine::Vector2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    rect->anchoredPosition = {0, 0};
    return object;
}

}  // namespace

void FrcUpdt::ResetForTests() {
    Instance = {};
    banners.reset();
}

void FrcUpdt::Fields(engine::FieldList<FrcUpdt>& f) { f("stage", &FrcUpdt::stage); }

nlohmann::ordered_json FrcUpdt::GetRequestBaseData() { return nlohmann::ordered_json::object(); }

void FrcUpdt::Awake() {
    if (GameConstants::CallBackend <= 0) return;
    // A destroyed holder counts as none, so a notice in a later scene can take over. A component
    // that returns here sends no request.
    if (FrcUpdt* live = Instance.get(); live && !live->isDestroyed()) return;
    Instance = engine::Ref<FrcUpdt>(this);
    // With a PackageId of "com.example.game", a banner has to carry the gameId
    // "com.example.game.Android" to match.
    gameId = std::string(GameConstants::PackageId) + ".Android";
    Load();
}

void FrcUpdt::Load() {
    StartRoutine(UpdateRequestRoutine(GSHelper::BannerRequestBody(GetRequestBaseData(), gameId, adsId)));
}

engine::Routine FrcUpdt::UpdateRequestRoutine(std::string json) {
    // The callbacks hold a Ref and check it before use, because the notice may be gone by the time
    // the answer arrives.
    engine::Ref<FrcUpdt> self(this);
    return BackendRequest::SendRequestRoutine(
        endpoint(stage == UpdateCheckStage::PREVIEW ? "PREVIEW" : "LIVE"), useBackup, std::move(json),
        [self](const std::string& answer) {
            if (FrcUpdt* notice = self.get(); notice && !notice->isDestroyed()) notice->OnUpdateInfoResponse(answer);
        },
        [self] {
            if (FrcUpdt* notice = self.get(); notice && !notice->isDestroyed()) notice->OnUpdateInfoFailed();
        },
        kBackupObject, this);
}

void FrcUpdt::Retry() {
    if (useBackup) return;
    // Set before the second Load, so that a failure of the backup request stops at the check above
    // instead of looping.
    useBackup = true;
    engine::Log::Info("Try to use backup server");
    Load();
}

void FrcUpdt::OnUpdateInfoResponse(const std::string& answer) {
    if (GSHelper::MeansNothing(answer)) {
        Retry();
        return;
    }
    // An answer that does not read as a list is logged there and counts as one without a list.
    std::optional<BannerDataList> list = GSHelper::ReadBannerAnswer(answer);
    // An empty list still counts as received: it replaces banners and no backup is asked. Only an
    // answer without a list moves on to Retry.
    if (list && list->list) {
        banners = std::move(list->list);
        ShowIfUpdateListed();
        return;
    }
    Retry();
    // A list kept from an earlier answer can still bring up the notice, without waiting for the
    // backup.
    ShowIfUpdateListed();
}

void FrcUpdt::OnUpdateInfoFailed() { Retry(); }

void FrcUpdt::ShowIfUpdateListed() {
    if (isDestroyed() || !isActiveAndEnabled() || !banners) return;
    for (const BannerData& banner : *banners) {
        if (!IsUpdateBanner(banner)) continue;
        BannerData data = banner;  // a later answer may replace the list
        SetData(data);
        return;
    }
}

// An optional without a value never equals a string, so a banner lacking gameId or adsId cannot
// match.
bool FrcUpdt::IsUpdateBanner(const BannerData& banner) const { return banner.gameId == gameId && banner.adsId == adsId; }

void FrcUpdt::SetData(const BannerData& data) {
    // A second matching answer would stack a second notice over the first.
    if (overlayShown_) return;
    overlayShown_ = true;
    engine::Log::Info("Force update " + BackendRequest::ForLog(data.ToJson()));

    engine::GameObject* root = gameObject();
    root->AddComponent<engine::Canvas>()->sortingOrder = 100;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 600};
    // Matching 0 scales by width alone: on a screen 1600 pixels wide one unit is two pixels, so
    // the 500 by 100 text box covers 1000 by 200 pixels whatever the screen's height.
    scaler->matchWidthOrHeight = 0;

    // The panel reaches well past any screen and takes every touch, so nothing beneath it works.
    engine::GameObject* panel = centredBox("Panel", root, {2000, 2000});
    panel->AddComponent<engine::Image>()->color = engine::Color::black();
    // The closure owns a copy of the banner, so a tap does not depend on the shared list, which
    // may have been replaced by then.
    panel->AddComponent<engine::Button>()->onClick.AddListener(UpdateOverlayClickClosure{data});

    engine::GameObject* message = centredBox("Text", panel, {500, 100});
    auto* text = message->AddComponent<engine::Text>();
    text->text = "Please download new version!!!";
    text->font = engine::Font::GetBuiltinResource("Arial.ttf");
    text->resizeTextForBestFit = true;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
}

void FrcUpdt::UpdateOverlayClickClosure::operator()() const {
    engine::Platform::openUrl(data.url.value_or(""));
    // For the default adsId the event reads "BannerAds:Click-FrcUpdt".
    sdk::Services::analytics().designEvent("BannerAds:Click-" + data.adsId.value_or(""));
}

}  // namespace game

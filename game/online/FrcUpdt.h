#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/EnumField.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/online/BackendRequest.h"
#include "game/online/BannerData.h"

namespace game {

// The forced-update check: asks the backend for this game's banner list and, when it names
// the "FrcUpdt" banner of this game, covers the screen with a notice whose tap opens the
// banner's link. Nothing closes the notice; it ends with its scene. Screens add one on a new
// object of their own (GameObject::Create(...)->AddComponent<FrcUpdt>()); the check starts
// there and then, and a second notice beside a live one stays inert.
class FrcUpdt : public engine::Component, public BackendCredentials {
public:
    enum class UpdateCheckStage { LIVE = 0, PREVIEW = 1 };

    // The notice that is checking; none once its object is gone.
    static inline engine::Ref<FrcUpdt> Instance;
    // The last list a notice received in this run.
    static inline std::optional<std::vector<BannerData>> banners;
    // A fresh run, for tests.
    static void ResetForTests();

    std::string gameId;
    std::string adsId = "FrcUpdt";
    UpdateCheckStage stage = UpdateCheckStage::LIVE;
    bool useBackup = false;

    static void Fields(engine::FieldList<FrcUpdt>& f);
    static nlohmann::ordered_json GetRequestBaseData();

    // Builds the notice for the banner (once per notice object).
    void SetData(const BannerData& data);
    bool overlayShown() const { return overlayShown_; }
    // The handler of an answer (the request calls it; so does the fuzz target).
    void OnUpdateInfoResponse(const std::string& answer);

protected:
    void Awake() override;

private:
    // What a tap on the notice does: the banner's link, then the click event.
    struct UpdateOverlayClickClosure {
        BannerData data;
        void operator()() const;
    };

    void Load();
    engine::Routine UpdateRequestRoutine(std::string json);
    void Retry();
    void OnUpdateInfoFailed();
    void ShowIfUpdateListed();
    bool IsUpdateBanner(const BannerData& banner) const;

    bool overlayShown_ = false;
};

}  // namespace game

namespace engine {
IVORAK_ENUM_FIELD(game::FrcUpdt::UpdateCheckStage, "LIVE", "PREVIEW")
}

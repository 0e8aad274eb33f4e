// The forced-update notice's answer handler: whatever the backend sends, the notice builds
// its overlay at most once, only for this game's exact notice banner, and a bad answer leaves
// the run's list as it was.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/app/Engine.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameConstants.h"
#include "game/online/FrcUpdt.h"
#include "game/online/GSHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine& engine = fuzz::headlessEngine();
    // The notice's own requests go to a port that refuses at once.
    engine::WebRequest::SetTestHostMapping({"::127.0.0.1:1"});
    game::GameConstants::CallBackend = 1;
    if (size == 0) return 0;
    const std::string gameId = std::string(game::GameConstants::PackageId) + ".Android";
    // The first byte says whether an earlier notice of the run kept a list naming the notice.
    game::FrcUpdt::ResetForTests();
    if (data[0] & 1) {
        game::BannerData kept;
        kept.gameId = gameId;
        kept.adsId = "FrcUpdt";
        kept.url = "https://store.test";
        game::FrcUpdt::banners = std::vector<game::BannerData>{kept};
    }
    const auto before = game::FrcUpdt::banners;
    const std::string answer(fuzz::view(data + 1, size - 1));

    auto* notice = engine::GameObject::Create("FrcUpdt")->AddComponent<game::FrcUpdt>();
    notice->OnUpdateInfoResponse(answer);
    auto list = game::GSHelper::ReadBannerAnswer(answer);
    if (!(list && list->list) && game::FrcUpdt::banners != before) std::abort();
    bool named = false;
    for (const game::BannerData& b : game::FrcUpdt::banners.value_or(std::vector<game::BannerData>{}))
        named = named || (b.gameId == gameId && b.adsId == "FrcUpdt");
    // An answer that means nothing only leads to the retry.
    if (notice->overlayShown() != (named && !game::GSHelper::MeansNothing(answer))) std::abort();
    // The same answer again never stacks a second overlay.
    notice->OnUpdateInfoResponse(answer);
    engine.step(1.0 / 60.0);
    if (notice->gameObject()->GetComponents<engine::Canvas>().size() > 1) std::abort();
    engine::GameObject::DestroyImmediate(notice->gameObject());
    game::FrcUpdt::ResetForTests();
    game::GameConstants::CallBackend = 0;
    return 0;
}

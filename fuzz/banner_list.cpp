// The cross-promotion widgets' list: a backend answer read as the run's banner list, the week
// promotions derived from it, and a widget's pick. A bad answer leaves the list as it was;
// the promotions are always other games' new weeks, one each; a widget picks once and never
// crashes on what the list holds.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "WeeksBySinger.h"
#include "engine/app/Engine.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/Song.h"
#include "game/online/BannerAds.h"
#include "game/online/GSHelper.h"
#include "game/play/LevelController.h"

namespace {

void setUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    // The pictures a list names are asked of a port that refuses at once: no input reaches out.
    engine::WebRequest::SetTestHostMapping({"::127.0.0.1:1"});
    auto* holder = engine::GameObject::Create("levels");
    engine::GameObject::DontDestroyOnLoad(holder);
    testing_support::weeksBySinger(holder);
}

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine& engine = fuzz::headlessEngine();
    setUpOnce();
    if (size == 0) return 0;
    const char* ids[] = {"home", "result-dad", "result-tankman", "promo"};
    const std::string id = ids[data[0] % 4];
    std::string_view answer = fuzz::view(data + 1, size - 1);

    game::BannerAds::ResetForTests();
    auto list = game::GSHelper::ReadBannerAnswer(answer);
    game::BannerAds::OnBannerList(list);
    const bool hasList = list && list->list;
    if (hasList != game::BannerAds::banners.has_value()) std::abort();

    const std::vector<std::string> local = game::LevelController::Instance->GetListWeekName();
    std::set<std::string> weeks;
    for (const game::BannerData& b : game::BannerAds::weekBanners) {
        if (!b.week || b.week->empty() || !b.gameId || lower(*b.gameId).find("android") == std::string::npos) std::abort();
        if (std::find(local.begin(), local.end(), *b.week) != local.end() || !weeks.insert(*b.week).second) std::abort();
    }

    auto* root = engine::GameObject::Create("banner");
    auto* widget = root->AddComponent<game::BannerAds>();
    auto* panel = engine::GameObject::Create("panel", root);
    widget->panel = panel;
    widget->image = engine::GameObject::Create("image", panel)->AddComponent<engine::Image>();
    widget->background = engine::GameObject::Create("background", panel)->AddComponent<engine::Image>();
    widget->label = engine::GameObject::Create("label", panel)->AddComponent<engine::Text>();
    widget->label->text = "placeholder";
    widget->id = id;
    engine.step(1.0 / 60.0);
    engine.step(1.0 / 60.0);
    if (widget->isDone != hasList) std::abort();
    // An empty list, or no banner for this widget, leaves its text as the scene gave it.
    if (hasList && (game::BannerAds::banners->empty() || !panel->activeSelf()) && widget->label->text != "placeholder")
        std::abort();
    engine::GameObject::DestroyImmediate(root);
    game::BannerAds::ResetForTests();
    return 0;
}

#include "game/menus/TabHeader.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/UiActions.h"
#include "game/core/GameConstants.h"
#include "game/menus/TabController.h"

namespace game {

void TabHeader::RegisterActions() {
    // Once per run: the registry keeps every entry it is given.
    static const bool registered = [] {
        engine::UiActions::Register<TabHeader>("setActive", &TabHeader::setActive);
        return true;
    }();
    (void)registered;
}

void TabHeader::Start() { findGroup(); }

void TabHeader::findGroup() {
    if (groupLooked_) return;
    groupLooked_ = true;
    tabController = gameObject()->GetComponentInParent<TabController>();
}

void TabHeader::setActive(bool on) {
    // A screen may switch its first tab before this header has started.
    findGroup();
    if (tabController && on && !isActive) tabController->DisableAllTab();
    isActive = on;
    std::string problems;
    for (const auto& object : activeObjects) {
        if (object) object->SetActive(isActive);
        else problems = "an entry of activeObjects is none";
    }
    if (inactiveObject) inactiveObject->SetActive(!isActive);
    else problems += std::string(problems.empty() ? "" : "; ") + "inactiveObject is none";
    if (!problems.empty()) engine::Log::Error("TabHeader on '" + gameObject()->path() + "': " + problems);
    // Read at each switch, so a colour the remote configuration delivered shows at the next one.
    if (text) text->color = isActive ? GameConstants::MainColor : engine::Color::white();
}

}  // namespace game

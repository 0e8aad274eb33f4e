/*
 * Gathers the tab headers below its object once, on Start or the first DisableAllTab, whichever
 * comes first, and switches them all off on request. Headers added later are not gathered.
 */
#include "game/menus/TabController.h"

#include "engine/scene/GameObject.h"
#include "game/menus/TabHeader.h"

namespace game {

void TabController::Start() { gatherMembers(); }

void TabController::gatherMembers() {
    if (gathered_) return;
    gathered_ = true;
    tabHeaders.clear();
    for (TabHeader* header : gameObject()->GetComponentsInChildren<TabHeader>()) tabHeaders.emplace_back(header);
}

void TabController::DisableAllTab() {
    gatherMembers();
    for (const auto& header : tabHeaders)
        if (header) header->setActive(false);
}

}  // namespace game

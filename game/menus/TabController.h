#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"

namespace game {

class TabHeader;

// A radio group over the tab headers on its object and below: switching one member on switches
// the others off. The headers drive it; the group only knows its members.
class TabController : public engine::Component {
public:
    // The members: the headers active on this object and below when the group starts.
    std::vector<engine::Ref<TabHeader>> tabHeaders;

    static void Fields(engine::FieldList<TabController>&) {}

    void Start() override;
    void DisableAllTab();

private:
    // Screens switch their headers in their own start steps, which may run before this one:
    // the members are gathered at the first need, so the first switch already works as a group.
    void gatherMembers();
    bool gathered_ = false;
};

}  // namespace game

#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class TabController;

// A two-state switch: on shows `activeObjects` and tints the label in the main colour, off shows
// `inactiveObject` and paints the label white. Under a TabController, switching it on switches
// the group's other members off first. It keeps the scene's look until the first setActive.
class TabHeader : public engine::Component {
public:
    bool isActive = false;
    std::vector<engine::Ref<engine::GameObject>> activeObjects;
    engine::Ref<engine::GameObject> inactiveObject;
    engine::Ref<engine::Text> text;  // optional
    engine::Ref<TabController> tabController;  // found at start: the nearest group on this object or above

    static void Fields(engine::FieldList<TabHeader>& f) {
        f("isActive", &TabHeader::isActive)("activeObjects", &TabHeader::activeObjects)(
            "inactiveObject", &TabHeader::inactiveObject)("text", &TabHeader::text);
    }
    static void RegisterActions();

    void Start() override;
    void setActive(bool on);

private:
    void findGroup();
    bool groupLooked_ = false;
};

}  // namespace game

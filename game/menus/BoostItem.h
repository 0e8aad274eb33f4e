#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// One boost button: it shows its kind's rate, sells the boost for one rewarded ad and on payout
// switches the kind's flag on in the level model, where it serves the next song. The button
// stays pressable; buying again only sends the event again. The mark always shows the flag.
class BoostItem : public engine::Component {
public:
    enum class BoostType { Health = 0, SpeedDown = 1, SpeedUp = 2 };

    BoostType boostType = BoostType::Health;
    engine::Ref<engine::Text> textRate;
    engine::Ref<engine::GameObject> activeMark;

    static void Fields(engine::FieldList<BoostItem>& f) {
        f("boostType", &BoostItem::boostType)("textRate", &BoostItem::textRate)("activeMark", &BoostItem::activeMark);
    }
    static void RegisterActions();
    static const char* TypeName(BoostType type);

    void Start() override;
    void OnBtnClick();

private:
    void OnBoostAdRewarded();
    void HideActiveMark();
    bool* flag() const;  // the kind's flag in the level model; none without one
    void showMark(bool shown);
};

}  // namespace game

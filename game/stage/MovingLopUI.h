#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The sway of MovingLoop for an interface element: its anchored x swings about 0. An object
// without an interface rectangle stays as it is.
class MovingLopUI : public engine::Component {
public:
    float amplitude = 3;
    float speed = 2;
    float phase = 0;
    float offsetX = 0;
    engine::Ref<engine::RectTransform> ownRect;  // fetched at enable

    static void Fields(engine::FieldList<MovingLopUI>& f) {
        f("amplitude", &MovingLopUI::amplitude)("speed", &MovingLopUI::speed)("phase", &MovingLopUI::phase)(
            "offsetX", &MovingLopUI::offsetX);
    }

    void OnEnable() override;
    void Update() override;
};

}  // namespace game

#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class MapData;

// The player's health during a song: a filled image and a slider that tween to it, the number,
// and the two singers' icons, which turn to a losing face near either end. Misses take health,
// hits give it back; a decrease that leaves nothing raises onDie (the song ends there).
class HealthBar : public engine::Component {
public:
    int32_t health = 30;
    engine::Ref<engine::Image> imageFill;  // fill = the missing fraction
    engine::Ref<engine::Slider> slider;    // value = the fraction left
    engine::Ref<engine::Image> imagePlayer;
    engine::Ref<engine::Image> imageOpponent;
    engine::Ref<engine::Text> textHealth;
    engine::Ref<MapData> mapData;  // the stage in play: its singers lend the icons
    engine::Event<> onDie;
    // Taken in Start from the constants and the health boost; the default until then keeps a
    // Reset that comes first from dividing by zero.
    int32_t MaxHealth = 30;

    static void Fields(engine::FieldList<HealthBar>& f) {
        f("health", &HealthBar::health)("imageFill", &HealthBar::imageFill)("slider", &HealthBar::slider)(
            "imagePlayer", &HealthBar::imagePlayer)("imageOpponent", &HealthBar::imageOpponent)(
            "textHealth", &HealthBar::textHealth);
    }
    // The maximum must be known before the stage loader's Reset, which can run in the gameplay
    // controller's own Start: this Start runs before it.
    static constexpr int kExecutionOrder = -100;
    static constexpr float kTweenSeconds = 0.5f;
    static constexpr int32_t kFallbackMaxHealth = 30;

    void Start() override;

    void Reset(MapData* map);
    void Decrease(int n);
    void Increase(int n);
    void RefillFull();
    void UpdateBar();

private:
    // A step of health from the remote values, kept within 0..MaxHealth; a value outside is
    // warned about once (the last one warned about is kept, as the values are read each call).
    int32_t healthStep(int32_t value, const char* key, int64_t& warnedFor) const;

    int64_t lossWarnedFor_ = INT64_MIN;
    int64_t gainWarnedFor_ = INT64_MIN;
};

}  // namespace game

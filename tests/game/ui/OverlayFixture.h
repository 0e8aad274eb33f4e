#pragma once
#include <string>

#include "../../engine/ui/UiFixture.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "game/GameComponents.h"

namespace testing_support {

// The display fixture with the game's components registered and the shared generator seeded,
// so the overlay's figure and the dialogue's random line repeat every run.
class OverlayFixture : public DisplayFixture {
public:
    explicit OverlayFixture(engine::RenderBackendKind backend = engine::RenderBackendKind::Null)
        : DisplayFixture(backend) {
        game::RegisterGameComponents();
        engine::Random::seed(20261230);
    }
    // Frames of 1/60 s until `seconds` have passed.
    void seconds(double s) { step(int(s * 60.0 + 0.5)); }
};

}  // namespace testing_support

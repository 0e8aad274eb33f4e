#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace game {

// The object on whose behalf an ad is asked for, held weakly: an ad outcome that arrives after
// that object is gone must not call into it. No caller given means nothing can go away, so
// the outcome always runs.
class AdsCaller {
public:
    AdsCaller() = default;
    AdsCaller(engine::Object* object) : ref_(object), given_(object != nullptr) {}

    bool alive() const { return !given_ || ref_; }

private:
    engine::Ref<engine::Object> ref_;
    bool given_ = false;
};

}  // namespace game

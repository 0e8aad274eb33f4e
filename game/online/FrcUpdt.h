#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The forced-update check. Screens add it to a new empty object; only the first such object
// while backend requests are switched on becomes the check, the others stay idle.
class FrcUpdt : public engine::Component {
public:
    static inline engine::Ref<FrcUpdt> Instance;

    void Start() override;
};

}  // namespace game

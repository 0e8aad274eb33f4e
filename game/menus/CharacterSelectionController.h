#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

// A scene holder for the selection screen's texts; nothing reads them and it does nothing.
class CharacterSelectionController : public engine::Component {
public:
    std::vector<std::string> texts;

    static void Fields(engine::FieldList<CharacterSelectionController>& f) { f("texts", &CharacterSelectionController::texts); }
};

}  // namespace game

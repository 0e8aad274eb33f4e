#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"

namespace game {

// A note skin ("notes/<id>"): the hit line with its four lane keys (a child of the skin) and
// the two tile templates the stage loader puts in place of the stage's own.
class NoteThemeData : public engine::Component {
public:
    engine::Ref<engine::GameObject> hitLine;
    engine::Ref<engine::GameObject> shortBox;
    engine::Ref<engine::GameObject> longBox;

    static void Fields(engine::FieldList<NoteThemeData>& f) {
        f("hitLine", &NoteThemeData::hitLine)("shortBox", &NoteThemeData::shortBox)("longBox", &NoteThemeData::longBox);
    }
};

}  // namespace game

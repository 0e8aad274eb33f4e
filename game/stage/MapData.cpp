#include "game/stage/MapData.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/GameObject.h"
#include "game/stage/TextScoreBonusEffect.h"

namespace game {
namespace {

// A size factor divides the other character's: one of 0 or less (or not a number) would
// give an infinite or mirrored scale, so it counts as 1.
float sizeFactor(const Character& c) {
    if (c.characterScale > 0) return c.characterScale;
    engine::Log::Warning("Character '" + c.gameObject()->path() + "': size factor " +
                         engine::text::formatFloat(c.characterScale, 3) + " is not above 0; 1 is used");
    return 1;
}

engine::Vector3 mirrored(engine::Vector3 scale) { return {-scale.x, scale.y, 0}; }

}  // namespace

// Every reference is a listed field: a stage copy must point at its own pop-up and singers,
// and only listed fields are remapped to the copy.
void MapData::Fields(engine::FieldList<MapData>& f) {
    f("player", &MapData::player)("opponent", &MapData::opponent)("girlfriend", &MapData::girlfriend)(
        "scoreBonusEffect", &MapData::scoreBonusEffect)("openingAnimations", &MapData::openingAnimations)("endingAnimations", &MapData::endingAnimations)(
        "loseAnimations", &MapData::loseAnimations)("beatObjects", &MapData::beatObjects)("hitLine", &MapData::hitLine)(
        "shortBox", &MapData::shortBox)("longBox", &MapData::longBox)("openingMusic", &MapData::openingMusic)(
        "endingMusic", &MapData::endingMusic)("displayName", &MapData::displayName)("description", &MapData::description);
}

bool MapData::SwapCharacter(Character* a, Character* b, bool keepScale) {
    if (!a || !b || a == b) {
        engine::Log::Error("SwapCharacter on '" + gameObject()->path() + "' needs two different characters");
        return false;
    }
    engine::Transform& at = a->transform();
    engine::Transform& bt = b->transform();
    engine::Vector3 aFoot = a->GetFootPosition();
    int aOrder = a->GetSortingOrder();
    engine::GameObject* aParent = a->gameObject()->parent();
    engine::Vector3 aScale = at.localScale();
    float aFactor = keepScale ? sizeFactor(*a) : 1, bFactor = keepScale ? sizeFactor(*b) : 1;

    a->gameObject()->SetParent(b->gameObject()->parent(), true);
    engine::Vector3 bFoot = b->GetFootPosition();
    a->SetPosition(bFoot.x, bFoot.y, bFoot.z);
    if (keepScale) {
        float r = aFactor / bFactor;
        float s = a->facingFlag != b->facingFlag ? -1.0f : 1.0f;
        engine::Vector3 bScale = bt.localScale();
        at.setLocalScale({r * bScale.x * s, r * bScale.y, 0});
    } else {
        at.setLocalScale(mirrored(at.localScale()));
    }
    a->SetSortingOrder(b->GetSortingOrder());

    b->gameObject()->SetParent(aParent, true);
    b->SetPosition(aFoot.x, aFoot.y, aFoot.z);
    if (keepScale) {
        float r = bFactor / aFactor;
        // The opposite sign of a's: b turns to face where a faced.
        float s = a->facingFlag != b->facingFlag ? 1.0f : -1.0f;
        bt.setLocalScale({r * aScale.x * s, r * aScale.y, 0});
    } else {
        bt.setLocalScale(mirrored(bt.localScale()));
    }
    b->SetSortingOrder(aOrder);
    return true;
}

void MapData::SwapCharacter() {
    // A refused swap leaves the references too: the player's side is never left empty.
    if (SwapCharacter(player.get(), opponent.get(), false)) std::swap(player, opponent);
}

}  // namespace game

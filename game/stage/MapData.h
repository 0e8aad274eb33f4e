#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetField.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "game/stage/Character.h"

namespace game {

class TextScoreBonusEffect;

// A stage ("maps/<id>"): its three singers, its opening, ending and losing sequences, the
// objects that move with the beat, optional hit line and tile templates, and its music. The
// stage loader reads every field; the one behaviour is putting two characters in each other's
// places.
class MapData : public engine::Component {
public:
    engine::Ref<Character> player;
    engine::Ref<Character> opponent;
    engine::Ref<Character> girlfriend;  // may be none, or the opponent's own object
    engine::Ref<TextScoreBonusEffect> scoreBonusEffect;
    std::vector<engine::Ref<engine::GameObject>> openingAnimations;
    std::vector<engine::Ref<engine::GameObject>> endingAnimations;
    std::vector<engine::Ref<engine::GameObject>> loseAnimations;
    std::vector<engine::Ref<engine::GameObject>> beatObjects;
    engine::Ref<engine::GameObject> hitLine;   // none: the gameplay's own
    engine::Ref<engine::GameObject> shortBox;  // none: the gameplay's own
    engine::Ref<engine::GameObject> longBox;   // none: the gameplay's own
    std::shared_ptr<engine::AudioClip> openingMusic;
    std::shared_ptr<engine::AudioClip> endingMusic;  // also of the losing sequence
    // What the stage catalogue shows for it: a name and a line; empty when the stage has none.
    std::string displayName;
    std::string description;

    static void Fields(engine::FieldList<MapData>& f);

    // a takes b's parent, foot point and sorting order, b takes a's. With keepScale a is drawn
    // at b's size corrected by their size factors and faces where b faced (the stage loader's
    // replacement, which destroys b right after); without it each keeps its own scale mirrored.
    // Both scales end with a depth factor of 0.
    // False, with nothing changed, unless a and b are two different characters.
    bool SwapCharacter(Character* a, Character* b, bool keepScale);
    // Player and opponent change sides, places and references.
    void SwapCharacter();
};

}  // namespace game

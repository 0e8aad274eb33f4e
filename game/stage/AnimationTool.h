#pragma once
#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace game {

// What a stage's opening, ending and losing clips call at set moments: a character changes its
// look, the camera turns to a singer, a sound or the background music plays. It has no state of
// its own and acts on the running song's stage, reached through the scene's hub; with no song
// running the character and camera operations do nothing. Each operation is an animation-event
// handler of its own name; a controller or clip argument arrives as a resource path.
class AnimationTool : public engine::Component {
public:
    void ChangeMyPlayer(std::shared_ptr<engine::AnimatorController> controller);
    void ChangeOpponentPlayer(std::shared_ptr<engine::AnimatorController> controller);
    void ChangeGirlfriendPlayer(std::shared_ptr<engine::AnimatorController> controller);
    // 0 the companion, 1 the player, any other value the opponent.
    void FocusCharacter(int which);
    void PlaySound(std::shared_ptr<engine::AudioClip> clip);
    // No clip: the background music stops.
    void PlayBGMusic(std::shared_ptr<engine::AudioClip> clip);

    // Registers the six operations as animation-event handlers; once, at start-up.
    static void RegisterEvents();
};

}  // namespace game

/*
 * Lets animation clips act on the running song by name. RegisterEvents ties each event name to a
 * method; for the five that take an asset, a wrapper first loads the path carried by the event and
 * then calls the method on the tool. The character and camera methods find their stage through the
 * hub at the moment of the call, while the two sound methods go to the audio manager and need no
 * stage.
 */
#include "game/stage/AnimationTool.h"

#include <string>

#include "engine/anim/AnimationEvents.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/core/AudioManager2.h"
#include "game/stage/MapData.h"
#include "game/stage/StageHost.h"

namespace game {
namespace {

// The running song's controller: none outside "Game" or before its hub knows it.
StageHost* runningGame() { return StageHost::OfHub(); }

MapData* runningStage() {
    StageHost* game = runningGame();
    return game ? game->runningStage() : nullptr;
}

// An event's asset argument; a path that names nothing loadable is reported and acts on nothing.
template <class A>
bool loadArgument(const engine::AnimationEvent& event, std::shared_ptr<A>& out) {
    // An empty path counts as success with a null asset, and a path that fails to load returns
    // false. The difference matters for PlayBGMusic: the first stops the music, the second leaves
    // it playing.
    out = nullptr;
    if (event.objectReference.empty()) return true;
    out = engine::Resources::TryLoad<A>(event.objectReference);
    if (out) return true;
    engine::Log::Error("AnimationTool :: " + event.function + " was given '" + event.objectReference +
                       "', which does not load; nothing changes");
    return false;
}

// The method pointer is captured by value, since the handler runs long after this function has
// returned.
template <class A>
void registerWithAsset(const char* name, void (AnimationTool::*method)(std::shared_ptr<A>)) {
    engine::AnimationEvents::Register<AnimationTool>(name, [method](AnimationTool& tool, const engine::AnimationEvent& e) {
        std::shared_ptr<A> asset;
        if (loadArgument(e, asset)) (tool.*method)(std::move(asset));
    });
}

// Both sides may be null: the stage may lack the character, or the event may carry no controller.
// The current look then stays.
void changeLook(Character* character, const std::shared_ptr<engine::AnimatorController>& controller) {
    if (character && controller) character->ChangeAnimator(controller);
}

}  // namespace

void AnimationTool::ChangeMyPlayer(std::shared_ptr<engine::AnimatorController> controller) {
    engine::Log::Info("Change my player");
    if (MapData* stage = runningStage()) changeLook(stage->player.get(), controller);
}

void AnimationTool::ChangeOpponentPlayer(std::shared_ptr<engine::AnimatorController> controller) {
    engine::Log::Info("ChangeOpponentPlayer");
    if (MapData* stage = runningStage()) changeLook(stage->opponent.get(), controller);
}

void AnimationTool::ChangeGirlfriendPlayer(std::shared_ptr<engine::AnimatorController> controller) {
    engine::Log::Info("ChangeGirlfriendPlayer");
    if (MapData* stage = runningStage()) changeLook(stage->girlfriend.get(), controller);
}

// With a song but no stage, or an empty slot on the stage, the host is still called, with a null
// target. Only a missing host ends the call early.
void AnimationTool::FocusCharacter(int which) {
    StageHost* game = runningGame();
    if (!game) return;
    MapData* stage = game->runningStage();
    Character* target = nullptr;
    if (stage) target = (which == 0 ? stage->girlfriend : which == 1 ? stage->player : stage->opponent).get();
    game->FocusCharacter(target);
}

// An event without a clip plays nothing; unlike in PlayBGMusic, null has no meaning of its own
// here.
void AnimationTool::PlaySound(std::shared_ptr<engine::AudioClip> clip) {
    if (!clip) return;
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(clip, "");
}

void AnimationTool::PlayBGMusic(std::shared_ptr<engine::AudioClip> clip) {
    AudioManager2* audio = AudioManager2::Instance();
    if (!audio) return;
    if (!clip) audio->StopBGM();
    else audio->PlayBGMusic(clip, true);
}

// The strings are the names the clips call, so renaming a method must leave them alone or change
// the clips too. FocusCharacter takes a plain number and skips the asset wrapper.
void AnimationTool::RegisterEvents() {
    registerWithAsset("ChangeMyPlayer", &AnimationTool::ChangeMyPlayer);
    registerWithAsset("ChangeOpponentPlayer", &AnimationTool::ChangeOpponentPlayer);
    registerWithAsset("ChangeGirlfriendPlayer", &AnimationTool::ChangeGirlfriendPlayer);
    engine::AnimationEvents::Register("FocusCharacter", &AnimationTool::FocusCharacter);
    registerWithAsset("PlaySound", &AnimationTool::PlaySound);
    registerWithAsset("PlayBGMusic", &AnimationTool::PlayBGMusic);
}

}  // namespace game

// The stage's opening, ending and losing sequences, one entry after another, and their skip.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/render/Camera2D.h"
#include "engine/scene/GameObject.h"
#include "game/core/AudioManager2.h"
#include "game/ingame/GameUI.h"
#include "game/play/GameController.h"
#include "game/stage/MapData.h"
#include "game/ui/Dialog.h"
#include "sdk/video/VideoPlayer.h"

namespace game {
namespace {

void playMusic(const std::shared_ptr<engine::AudioClip>& clip) {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlayBGMusic(clip, true);
}

// How long an animator entry stays shown: one play of its controller's first clip at the
// speed of the state it stands in.
float animatorSeconds(const engine::Animator& animator, const std::string& path) {
    const auto& controller = animator.runtimeAnimatorController();
    if (!controller || controller->animationClips().empty() || !controller->animationClips().front()) return 0;
    const float length = controller->animationClips().front()->length();
    const engine::AnimatorStateInfo state = animator.GetCurrentAnimatorStateInfo();
    float speed = state.speed * state.speedMultiplier;
    // At speed 0 the entry would never end and hold the song back for good.
    if (!(speed > 0)) {
        engine::Log::Warning("GameController :: the animation '" + path + "' plays at speed " +
                             engine::text::formatFloat(speed, 3) + "; it is timed at speed 1");
        speed = 1;
    }
    return length / speed;
}

}  // namespace

bool GameController::hasLoseAnimations() const {
    if (!mapData) return false;
    for (const auto& object : mapData->loseAnimations)
        if (object) return true;
    return false;
}

engine::Routine GameController::PlayStartAnimations() {
    if (GameUI* ui = gameUI.get()) ui->StartAnimation();
    animationIsOpening = true;
    animationDoneAction = [this] { OnStartAnimationsDone(); };
    MapData* stage = mapData.get();
    if (!stage) {
        handOverAnimation();
        co_return;
    }
    playMusic(stage->openingMusic);
    co_await playSequence(stage->openingAnimations);
    handOverAnimation();
}

engine::Routine GameController::PlayEndAnimations() { return closingSequence(false); }

engine::Routine GameController::PlayLoseAnimations() { return closingSequence(true); }

engine::Routine GameController::closingSequence(bool lose) {
    showBanner();
    if (GameUI* ui = gameUI.get()) ui->StartAnimation();
    animationIsOpening = false;
    if (lose) animationDoneAction = [this] { OnLoseAnimationsDone(); };
    else animationDoneAction = [this] { OnEndAnimationsDone(); };
    FocusCharacter(nullptr);
    MapData* stage = mapData.get();
    // The losing sequence has no music of its own.
    if (stage) playMusic(stage->endingMusic);
    co_await engine::WaitForSeconds{1};
    if ((stage = mapData.get())) co_await playSequence(lose ? stage->loseAnimations : stage->endingAnimations);
    handOverAnimation();
}

// The list is a copy: the stage may change its own while an entry plays.
engine::Routine GameController::playSequence(std::vector<engine::Ref<engine::GameObject>> objects) {
    for (const auto& object : objects) co_await RunAnimation(object);
}

void GameController::handOverAnimation() {
    // Once only: a skip after the hand-over must not run it again.
    std::function<void()> done = std::move(animationDoneAction);
    animationDoneAction = nullptr;
    if (done) done();
}

engine::Routine GameController::RunAnimation(engine::Ref<engine::GameObject> anim) {
    engine::GameObject* object = anim.get();
    if (!object) {
        engine::Log::Error("Co animation null hoac khong hop le");
        co_return;
    }
    if (engine::Animator* animator = object->GetComponent<engine::Animator>()) {
        object->SetActive(true);
        const float seconds = animatorSeconds(*animator, object->path());
        co_await engine::WaitForSeconds{seconds};
        if (engine::GameObject* shown = anim.get()) shown->SetActive(false);
    } else if (Dialog* dialog = object->GetComponent<Dialog>()) {
        dialog->Load("maps/" + songId + "Dialogue", nullptr);
        co_await engine::WaitUntil{[anim] { return !anim || !anim->activeSelf(); }};
    } else if (auto* video = object->GetComponent<sdk::video::VideoPlayer>()) {
        object->SetActive(true);
        video->targetCamera = engine::Camera2D::main();
        video->Play();
        co_await engine::WaitForSeconds{float(video->clipLength())};
        if (engine::GameObject* shown = anim.get()) shown->SetActive(false);
    } else {
        engine::Log::Error("Co animation null hoac khong hop le");
    }
}

void GameController::SkipAnimation() {
    // Nothing plays: nothing to hand over.
    if (!animationRoutine.isRunning()) return;
    const bool opening = animationIsOpening;
    StopRoutine(animationRoutine);
    hideAnimationObjects();
    // The hand-over may start the next sequence, which keeps its own handle and action.
    handOverAnimation();
    // After a skip the screen is what the sequence leaves when it runs out: the song's display
    // after the opening; the result or the revival panel, as their hand-overs lay them out,
    // after the ending or the losing sequence (the display behind them stays hidden).
    if (opening) uiEndAnimation();
}

}  // namespace game

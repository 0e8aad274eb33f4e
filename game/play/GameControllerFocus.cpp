// The view follows the singer whose notes are coming. The stage root moves under a camera that
// stays still, so the tiles and the heads-up display are never shifted by a focus change.
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameConstants.h"
#include "game/play/BoxBase.h"
#include "game/play/GameController.h"
#include "game/play/MusicPlayer.h"
#include "game/stage/Character.h"
#include "game/stage/MapData.h"

namespace game {

namespace {

constexpr float kFocusSeconds = 0.5f;

Character* sideCharacter(const MapData* stage, bool opponent) {
    if (!stage) return nullptr;
    return (opponent ? stage->opponent : stage->player).get();
}

}  // namespace

void GameController::FocusCharacter(Character* character) {
    focusedCharacter = character;
    idleFocusTimer = 0;
    engine::GameObject* root = stageRoot.get();
    if (!root) return;
    engine::Transform& t = root->transform();
    // One move at a time: a focus move still running would fight the new one over the root.
    engine::Tweens::kill(t);
    if (!character) {
        engine::Tweens::moveX(t, 0, kFocusSeconds);
        return;
    }
    const bool isPlayer = mapData && mapData->player.get() == character;
    const engine::Vector3 edge = isPlayer ? character->GetLeftPosition() : character->GetRightPosition();
    float targetX = edge.x;
    float targetY = 0;
    if (const engine::GameObject* focus = character->GetFocusTransform()) {
        const engine::Vector3 p = focus->transform().position();
        targetX = p.x;
        targetY = p.y;
    }
    const engine::Vector3 r = t.position();
    engine::Tweens::move(t, {r.x - targetX, targetY == 0 ? 0 : r.y - targetY, 0}, kFocusSeconds);
}

void GameController::UpdateCameraFocus(BoxBase& box) {
    if (box.focusHandled) return;
    // Without a stage there is no singer to follow; the vocals still fall silent.
    MapData* stage = mapData.get();
    const BoxBase* prev = box.prevBox.get();
    const BoxBase* next = box.nextBox.get();
    if (!box.isTouched && prev && !prev->isTouched)
        if (MusicController* feed = musicController.get())
            if (MusicPlayer* player = feed->musicPlayer.get()) player->SetVolume(true, 0);
    const float now = float(engine::Time::timeSinceLevelLoad());
    const bool intervalPassed = now - lastFocusTime > GameConstants::MinFocusInterval;
    const bool turnEarly = next && next->isOpponent != box.isOpponent && intervalPassed &&
                           next->transform().localPosition().y - box.transform().localPosition().y >
                               GameConstants::MinFocusGap;
    if (!prev || turnEarly) {
        const BoxBase& target = next ? *next : box;
        focusOnOpponent = target.isOpponent;
        if (stage) FocusCharacter(sideCharacter(stage, focusOnOpponent));
        lastFocusTime = now;
    } else if (focusOnOpponent != box.isOpponent && intervalPassed) {
        if (stage) FocusCharacter(sideCharacter(stage, box.isOpponent));
        lastFocusTime = now;
        focusOnOpponent = box.isOpponent;
    }
    box.focusHandled = true;
}

void GameController::stepIdleFocus() {
    if (!(idleFocusTimer > idleFocusPeriod)) return;
    const MapData* stage = mapData.get();
    if (!stage) return;
    Character* player = sideCharacter(stage, false);
    Character* opponent = sideCharacter(stage, true);
    FocusCharacter(focusedCharacter.get() == player ? opponent : player);
}

}  // namespace game

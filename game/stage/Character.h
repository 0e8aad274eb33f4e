#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "game/stage/ISinger.h"
#include "game/stage/ITick.h"

namespace game {

// A singer on the stage (the player's character, the opponent, the companion, a preview in
// the catalogue). Notes and beats become triggers and speeds of its animation state machine;
// every parameter is looked up first, so a template may leave any of them out. The direction
// is mirrored while the player plays the opponent's side. The anchor queries aim the camera
// and let the stage swap characters.
class Character : public engine::Component, public ISinger, public ITick {
public:
    // Template settings.
    engine::Ref<engine::Animator> animator;
    std::shared_ptr<engine::AnimationClip> idleClip;
    std::vector<std::shared_ptr<engine::AnimationClip>> singLongClips;  // by direction 0..7
    float idleSpeedFactor = 1;  // idle loops per beat
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::Sprite> iconLosing;
    float sideOffset = 1;  // world units from the sprite centre to the camera's side targets
    engine::Ref<engine::GameObject> footTranform;
    engine::Ref<engine::GameObject> focusCameraTranform;
    bool facingFlag = false;  // which way the art faces
    float characterScale = 1;
    float focusScale = 1;
    engine::Color colorChangeWhenMiss{0.33333334f, 0.15686275f, 0.75686276f, 1};

    // State.
    float idleSpeed = 1;  // the "IdleSpeed" last written
    float bpm = 0;        // the tempo the speeds were last set for
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Color normalColor = engine::Color::white();

    static void Fields(engine::FieldList<Character>& f);

    void Awake() override;

    void Sing(int index) override;
    void SingLongStart(int index) override;
    void SingLongEnd(int index) override;
    void MissNote(int index) override;
    void Tick(int bpm) override;

    // The beat: the idle bob, speeds for the tempo, the normal colour back.
    void Idle(int bpm);
    // Left and right swap (0 with 3, 4 with 7) while the player plays the opponent's side.
    int MapSingIndex(int index) const;
    void ResetSingLongTriggers();
    void UpdateAnimationSpeed(float bpm);
    // Speeds stay those of the current tempo: they are written again only when it changes.
    void ChangeAnimator(std::shared_ptr<engine::AnimatorController> controller);

    // Moves the character so that its foot point lands on the given world point.
    void SetPosition(float x, float y, float z);
    engine::Vector3 GetFootPosition() const;
    void SetSortingOrder(int order);
    int GetSortingOrder() const;
    // Points of the sprite's world bounds; without a renderer, the object's position.
    engine::Vector3 GetCenterPosition() const;
    engine::Vector3 GetLeftPosition() const;
    engine::Vector3 GetRightPosition() const;
    engine::Vector3 GetBottomPosition() const;
    engine::GameObject* GetFocusTransform() const { return focusCameraTranform.get(); }
    engine::Vector3 GetFocusScale() const;

private:
    // The Sing family: trigger prefix + mapped index, else (for an index above 3) the same
    // operation again on the index's lane.
    bool setNumberedTrigger(std::string_view prefix, int index);
    bool has(std::string_view parameter) const;
    void setColor(const engine::Color& color);
    engine::Bounds spriteBounds() const;
};

}  // namespace game

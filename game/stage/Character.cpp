/*
 * Turns notes and beats into animator triggers, tints and clip speeds for one singer. A note's
 * lane is mirrored if needed, joined to a prefix such as "Sing" and set as a trigger if the
 * animator has that parameter. Each beat arrives through Tick, which asks for the idle animation
 * and refits the speeds when the tempo has changed. Awake has to run before colour, visibility or
 * sorting can work, as it finds the sprite renderer they share.
 */
#include "game/stage/Character.h"

#include <charconv>
#include <cstring>

#include "engine/scene/GameObject.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelModel.h"
#include "game/core/MiscUtils.h"

namespace game {
namespace {

constexpr int kDirections = 8;

// "Sing" + 3 -> "Sing3", in a buffer of its own so that a beat or a note allocates nothing.
class NumberedName {
public:
    // The prefix is copied without a length check. The longest used here has 13 characters and an
    // int needs at most 11, so 24 of the 32 bytes are filled; a much longer prefix needs a larger
    // buffer.
    NumberedName(std::string_view prefix, int index) {
        std::memcpy(text_, prefix.data(), prefix.size());
        auto end = std::to_chars(text_ + prefix.size(), text_ + sizeof text_, index).ptr;
        size_ = size_t(end - text_);
    }
    // Points into this object, so the NumberedName must outlive the view.
    std::string_view view() const { return {text_, size_}; }

private:
    char text_[32] = {};  // the longest prefix and any int fit
    size_t size_ = 0;
};

}  // namespace

void Character::Fields(engine::FieldList<Character>& f) {
    f("animator", &Character::animator)("idleClip", &Character::idleClip)("singLongClips", &Character::singLongClips)(
        "idleSpeedFactor", &Character::idleSpeedFactor)("icon", &Character::icon)("iconLosing", &Character::iconLosing)(
        "sideOffset", &Character::sideOffset)("footTranform", &Character::footTranform)(
        "focusCameraTranform", &Character::focusCameraTranform)("facingFlag", &Character::facingFlag)(
        "characterScale", &Character::characterScale)("focusScale", &Character::focusScale)(
        "colorChangeWhenMiss", &Character::colorChangeWhenMiss);
}

// Prefers a renderer on the object itself over one on a child. The colour found here is what later
// calls return to after a miss.
void Character::Awake() {
    auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!renderer) renderer = gameObject()->GetComponentInChildren<engine::SpriteRenderer>();
    spriteRenderer = renderer;
    if (!renderer) return;  // triggers still run; colour and visibility have nothing to act on
    normalColor = renderer->color;
    renderer->setEnabled(GameConstants::ShowCharacters > 0);
}

// Stands before each use of the animator for triggers and speeds; keep that order when adding one,
// because those calls do not test the reference themselves.
bool Character::has(std::string_view parameter) const {
    return MiscUtils::HasAnimatorParameter(parameter, animator.get());
}

void Character::setColor(const engine::Color& color) {
    if (auto* renderer = spriteRenderer.get()) renderer->color = color;
}

// When the level is played as the opponent, the outer lanes swap within each group of four: 0 with
// 3 and 4 with 7, while 1, 2, 5 and 6 stay. Mapping twice gives the first index back.
int Character::MapSingIndex(int index) const {
    const LevelModel* level = LevelModel::Current();
    if (!level || !level->playsAsOpponent()) return index;
    switch (index) {
        case 0: return 3;
        case 3: return 0;
        case 4: return 7;
        case 7: return 4;
        default: return index;
    }
}

// False means that the animator lacks the parameter and nothing was set, which lets the callers
// try a lower lane.
bool Character::setNumberedTrigger(std::string_view prefix, int index) {
    NumberedName name(prefix, MapSingIndex(index));
    if (!has(name.view())) return false;
    animator->SetTrigger(name.view());
    return true;
}

// Without mirroring, lane 7 tries "Sing7" and then "Sing3". With it, lane 7 tries "Sing4", then
// starts over with 7 & 3 = 3 and tries "Sing0". The second call has an index of at most 3, so it
// cannot repeat again.
void Character::Sing(int index) {
    // The fallback looks at the index as given, not as mirrored, and runs the whole
    // operation again (which mirrors the lane once more).
    if (!setNumberedTrigger("Sing", index) && index > 3) Sing(index & 3);
    setColor(normalColor);
}

// Clears start and end triggers of all directions first, so that only the newest request is left
// pending.
void Character::SingLongStart(int index) {
    ResetSingLongTriggers();
    if (!setNumberedTrigger("SingLongStart", index) && index > 3) SingLongStart(index & 3);
    setColor(normalColor);
}

void Character::SingLongEnd(int index) {
    ResetSingLongTriggers();
    if (!setNumberedTrigger("SingLongEnd", index) && index > 3) SingLongEnd(index & 3);
}

// Has no fallback to the lower lanes. The tint is applied even without a trigger and lasts until
// Sing, SingLongStart or Idle restores the colour.
void Character::MissNote(int index) {
    setNumberedTrigger("MissNote", index);
    setColor(colorChangeWhenMiss);
}

// Uses the raw numbers without mirroring, since it covers all eight directions anyway.
void Character::ResetSingLongTriggers() {
    for (int i = 0; i < kDirections; ++i) {
        NumberedName start("SingLongStart", i), end("SingLongEnd", i);
        if (has(start.view())) animator->ResetTrigger(start.view());
        if (has(end.view())) animator->ResetTrigger(end.view());
    }
}

void Character::Tick(int tempo) { Idle(tempo); }

void Character::Idle(int tempo) {
    if (has("Idle")) animator->SetTrigger("Idle");
    UpdateAnimationSpeed(float(tempo));
    setColor(normalColor);
}

// Fits clip lengths to one beat and remembers the tempo, so repeated beats return at once. At 120
// a beat is 0.5 s, so a 1 s idle clip with a factor of 1 gets speed 2.
void Character::UpdateAnimationSpeed(float tempo) {
    if (tempo == bpm) return;
    // A beat without a tempo has no length to fit the clips to.
    if (!(tempo > 0)) return;
    float beat = 60.0f / tempo;
    if (idleClip) {
        idleSpeed = idleClip->length() * idleSpeedFactor / beat;
        if (has("IdleSpeed")) animator->SetFloat("IdleSpeed", idleSpeed);
    }
    for (int i = 0; i < kDirections; ++i) {
        NumberedName name("SingLongSpeed", i);
        // singLongClips may be shorter than eight or have gaps; such directions keep their speed.
        if (!has(name.view()) || size_t(i) >= singLongClips.size() || !singLongClips[size_t(i)]) continue;
        animator->SetFloat(name.view(), singLongClips[size_t(i)]->length() / beat);
    }
    bpm = tempo;
}

void Character::ChangeAnimator(std::shared_ptr<engine::AnimatorController> controller) {
    if (auto* a = animator.get()) a->setController(std::move(controller));
}

engine::Vector3 Character::GetFootPosition() const {
    if (auto* foot = footTranform.get()) return foot->transform().position();
    return transform().position();
}

// Puts the foot, not the pivot, on the given point. With the pivot at y 2, the foot at 0.5 and a
// target of 0, the pivot moves to 0 - (0.5 - 2) = 1.5.
void Character::SetPosition(float x, float y, float z) {
    engine::Vector3 current = transform().position();
    transform().setPosition(engine::Vector3{x, y, z} - (GetFootPosition() - current));
}

void Character::SetSortingOrder(int order) {
    if (auto* renderer = spriteRenderer.get()) renderer->sortingOrder = order;
}

int Character::GetSortingOrder() const {
    auto* renderer = spriteRenderer.get();
    return renderer ? renderer->sortingOrder : 0;
}

// Without a renderer the object's own position serves as the centre, so the position getters below
// still have a point to start from.
engine::Bounds Character::spriteBounds() const {
    if (auto* renderer = spriteRenderer.get()) return renderer->bounds();
    return {transform().position(), {}};
}

engine::Vector3 Character::GetCenterPosition() const { return spriteBounds().center; }

engine::Vector3 Character::GetLeftPosition() const { return spriteBounds().center - engine::Vector3{sideOffset, 0, 0}; }

engine::Vector3 Character::GetRightPosition() const { return spriteBounds().center + engine::Vector3{sideOffset, 0, 0}; }

engine::Vector3 Character::GetBottomPosition() const {
    engine::Bounds b = spriteBounds();
    return b.center - engine::Vector3{0, b.extents.y, 0};
}

// focusScale counts only when a focus transform is set; otherwise the scale is one.
engine::Vector3 Character::GetFocusScale() const {
    return focusCameraTranform ? engine::Vector3::one() * focusScale : engine::Vector3::one();
}

}  // namespace game

/*
 * Runs one falling tile of the play field, from its setup to its return to the object pool.
 * setInfo, initBox and setScaleBox prepare it; then Update asks the controller each frame where
 * the tile stands and counts it, hits it, misses it or retires it. A hit goes through touchedBox,
 * which rates it and either ends a short tile at once or opens a hold that longTouchedBox shortens
 * and touchEnd closes with score and health. The flags isTouched and isEnded keep a repeated call
 * from hitting or scoring the tile twice. Three further methods hand out the chart notes that have
 * come due.
 */
#include "game/play/BoxBase.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameConstants.h"
#include "game/core/ObjectPool.h"
#include "game/play/GameController.h"
#include "game/play/LevelController.h"

namespace game {
namespace {

// A template without a sprite for a lane is reported once, not once a tile.
bool loggedMissingSprite = false;

// Gives a pointer into the list, or null when the lane lies outside it, so that callers can leave
// the renderer's present sprite alone. The pointer holds only while the list is unchanged.
const std::shared_ptr<engine::Sprite>* spriteFor(const std::vector<std::shared_ptr<engine::Sprite>>& list, int32_t lane) {
    if (lane < 0 || size_t(lane) >= list.size()) return nullptr;
    return &list[size_t(lane)];
}

void setShown(engine::SpriteRenderer* renderer, bool shown) {
    if (renderer) renderer->setEnabled(shown);
}

void setShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void BoxBase::Fields(engine::FieldList<BoxBase>& f) {
    f("headSprites", &BoxBase::headSprites)("opHeadSprites", &BoxBase::opHeadSprites)("bodySprites", &BoxBase::bodySprites)(
        "opBodySprites", &BoxBase::opBodySprites)("tailSprites", &BoxBase::tailSprites)(
        "opTailSprites", &BoxBase::opTailSprites)("longBody", &BoxBase::longBody)("holdBody", &BoxBase::holdBody)(
        "headRenderer", &BoxBase::headRenderer)("bodyRenderer", &BoxBase::bodyRenderer)(
        "tailRenderer", &BoxBase::tailRenderer)("holdBodyRenderer", &BoxBase::holdBodyRenderer)(
        "holdTailRenderer", &BoxBase::holdTailRenderer);
}

// Needed before play: without a controller Update, touchedBox and CheckMiss do nothing, and
// without a pool endMoving only switches the object off.
void BoxBase::setInfo(GameController* controller, ObjectPool* pool_) {
    gameController = controller;
    pool = pool_;
}

// Tiles are reused, so the marks of the previous run are cleared first; a leftover isTouched would
// make touchedBox refuse the new tile. The note lists are kept as pointers, not copied, and must
// outlive the tile's use of them. The height is not set here but in setScaleBox.
void BoxBase::initBox(int32_t index, int32_t num_, std::vector<ChartNote>* notes_, std::vector<ChartNote>* extraNotes_,
                      int32_t lane_, int32_t singIndex_, bool isOpponent_, float speed_, double /*length*/, float x,
                      float y, float z, bool visible) {
    isTouched = isHolding = isRated = isEnded = isLastBox = false;
    enteredTop = enteredBottom = exitedBottom = focusHandled = false;
    passCounted_ = false;
    touchOffset = 0;
    heldDistance = 0;
    boxIndex = index;
    num = num_;
    speed = speed_;
    notes = notes_;
    extraNotes = extraNotes_;
    lane = lane_;
    isOpponent = isOpponent_;
    singIndex = singIndex_;
    isVisible = visible;
    transform().setLocalPosition({x, y, z});
    StartResetFlags();

    const auto* head = spriteFor(isOpponent ? opHeadSprites : headSprites, lane);
    if (engine::SpriteRenderer* renderer = headRenderer.get()) {
        if (head) renderer->sprite = *head;
        renderer->setEnabled(visible);
    }
    if (!head && !loggedMissingSprite) {
        engine::Log::Error("BoxBase :: the tile template '" + gameObject()->name() + "' has no head sprite for lane " +
                           std::to_string(lane));
        loggedMissingSprite = true;
    }
    const auto& bodies = isOpponent ? opBodySprites : bodySprites;
    const auto& tails = isOpponent ? opTailSprites : tailSprites;
    if (engine::SpriteRenderer* renderer = bodyRenderer.get())
        if (const auto* body = spriteFor(bodies, lane)) renderer->sprite = *body;
    if (engine::SpriteRenderer* renderer = tailRenderer.get())
        if (const auto* tail = spriteFor(tails, lane)) renderer->sprite = *tail;
    setShown(bodyRenderer.get(), visible);
    setShown(tailRenderer.get(), visible);
    // The hold pair takes the same sprites as the body and tail, so the swap in touchedBox does
    // not change the look. It is not switched on here: that waits for the hit.
    if (engine::SpriteRenderer* renderer = holdBodyRenderer.get())
        if (const auto* body = spriteFor(bodies, lane)) renderer->sprite = *body;
    if (engine::SpriteRenderer* renderer = holdTailRenderer.get())
        if (const auto* tail = spriteFor(tails, lane)) renderer->sprite = *tail;
}

// Only marks the reset; the next FixedUpdate carries it out once, however often it was asked for
// before then.
void BoxBase::StartResetFlags() { resetFlagsPending_ = true; }

void BoxBase::FixedUpdate() {
    if (!resetFlagsPending_) return;
    resetFlagsPending_ = false;
    ResetFlagsRoutine();
}

void BoxBase::ResetFlagsRoutine() {
    // A tile hit since it was taken (one spawned at or below the line plays at once) keeps its
    // hit: clearing it would let it be hit, sung and scored a second time.
    if (isTouched) return;
    isTouched = false;
    isEnded = false;
    isHolding = false;
    showHead(isVisible);
}

void BoxBase::showHead(bool shown) { setShown(headRenderer.get(), shown); }

// Sets the height that the anchors, the hold and the miss weight work with, so it must run before
// the tile is played. A long tile stretches its body, a short one scales the whole object evenly
// by the tile unit.
void BoxBase::setScaleBox(float size, int32_t /*num*/) {
    sizeY = size;
    if (size >= LongNoteSize) {
        if (engine::GameObject* body = longBody.get()) {
            body->SetActive(true);
            body->transform().setLocalScale({1, size, 0});
        }
        // The inverse cancels a parent's stretch by size, and the minus turns the tail over: at
        // size 4 the tail gets -0.25, and 4 * -0.25 = -1, its own height upside down.
        if (engine::SpriteRenderer* tail = tailRenderer.get()) tail->transform().setLocalScale({1, -1 / size, 0});
    } else {
        const float unit = GameConstants::TileUnit();
        transform().setLocalScale({unit, unit, 0});
    }
}

float BoxBase::worldY() const { return transform().position().y; }

// The height is added to the tile's own position, so that position is the lower end: a tile at 3
// with a height of 4 has its top at 7.
float BoxBase::getTopAnchor() const { return worldY() + sizeY; }

float BoxBase::getTopAnchorLocal() const { return transform().localPosition().y + sizeY + 0.1f; }

// Tiles move downwards, so the top has passed once it lies, with the offset added, at or below the
// line. Without a controller or a hit line the answer is false.
bool BoxBase::IsTopPassedLine() const {
    GameController* c = gameController.get();
    return c && c->hitLine && getTopAnchor() + TopLineOffset <= c->hitLineY();
}

// Takes the first hit and returns true; a tile already hit, or one without a controller, returns
// false and changes nothing. That lets Update call it every frame for an opponent's tile. Only the
// player's tiles bring health and a rating.
bool BoxBase::touchedBox(float offset, float /*containerY*/) {
    if (isTouched) return false;
    GameController* c = gameController.get();
    if (!c) return false;
    c->TruePressButton(isOpponent);
    if (!isOpponent) c->increaseHealth(1);
    showHead(false);
    isTouched = true;
    // getListNotes later subtracts this offset from the distance, while touchY is the height from
    // which Update measures how far an opponent's tile has been held.
    touchOffset = offset;
    touchY = worldY();
    // The rating has to come before any touchEnd, since calculateScore reads the touchState set
    // here, and a short tile is scored further down in this same call.
    if (!isOpponent && !isRated) {
        ShowTouchResult();
        isRated = true;
    }
    if (IsLongNote()) {
        isHolding = true;
        // The hold body replaces the long body at the same place and scale, so that longTouchedBox
        // can shorten it while the tile itself moves on.
        setShown(longBody.get(), false);
        if (engine::GameObject* hold = holdBody.get()) {
            hold->SetActive(isVisible);
            if (engine::GameObject* body = longBody.get()) {
                hold->transform().setPosition(body->transform().position());
                hold->transform().setLocalScale(body->transform().localScale());
            }
        }
        if (engine::SpriteRenderer* holdTail = holdTailRenderer.get())
            if (engine::SpriteRenderer* tail = tailRenderer.get())
                holdTail->transform().setLocalScale(tail->transform().localScale());
        if (IsTopPassedLine()) touchEnd();
        if (!isOpponent) {
            c->StartLoopTouchAnim(lane);
            c->singLongStart(false, singIndex);
        } else {
            c->singLongStart(true, singIndex);
        }
    } else {
        if (!isOpponent) {
            c->PlayTouchAnim(lane);
            c->singNote(false, singIndex);
        } else {
            c->singNote(true, singIndex);
        }
        // A short tile has nothing to hold: it is scored and closed in the same call as its hit.
        touchEnd();
    }
    return true;
}

// Keeps the rating the controller chose in touchState, from which calculateScore later takes the
// bonus; only a PERFECT adds the touch effect at the tile's place.
void BoxBase::ShowTouchResult() {
    GameController* c = gameController.get();
    if (!c) return;
    touchState = c->PlayBoxTouchedEffectText(*this);
    if (touchState == BonusState::PERFECT) {
        const engine::Vector3 p = transform().position();
        c->addTouchEffect(p.x, p.y, p.z, lane);
    }
}

// The distance is how far the tile has moved since the hit. The hold body's origin is kept on the
// hit line and its height shrinks by that distance: height 6 and distance 2 leave 4, and the tail
// gets -1 / 4 = -0.25.
void BoxBase::longTouchedBox(float distance) {
    if (isEnded || !IsLongNote()) return;
    // Only the largest distance counts, so a later, smaller one takes nothing away from the score.
    heldDistance = std::max(heldDistance, distance);
    GameController* c = gameController.get();
    if (engine::GameObject* hold = holdBody.get()) {
        const engine::Vector3 p = hold->transform().position();
        const float lineY = c ? c->hitLineY() : p.y;
        hold->transform().setPosition({p.x, lineY, p.z});
        const float scaleY = std::max(0.0f, sizeY - distance);
        hold->transform().setLocalScale({hold->transform().localScale().x, scaleY, 1});
        // At a height of zero the inverse would divide by zero, so the tail keeps its last scale.
        if (scaleY != 0)
            if (engine::SpriteRenderer* tail = holdTailRenderer.get()) tail->transform().setLocalScale({1, -1 / scaleY, 0});
    }
    if (IsTopPassedLine()) touchEnd();
}

// Closes a hit once, though touchedBox, longTouchedBox and Update can all ask for it: a tile not
// hit or already ended is left alone. heldDistance must be final before the call, because both
// score and health come from it.
void BoxBase::touchEnd() {
    if (!isTouched || isEnded) return;
    GameController* c = gameController.get();
    if (c) {
        if (!isOpponent) {
            // Added in 64 bits, since a score and a tile's points may each be as large as
            // INT32_MAX; the sum is then held within 0 to INT32_MAX.
            const int64_t sum = int64_t(c->score) + calculateScore();
            if (sum > INT32_MAX) c->warnScoreCut("the score passes " + std::to_string(INT32_MAX) + "; it stays there");
            c->updateScore(int32_t(std::clamp<int64_t>(sum, 0, INT32_MAX)));
        }
        if (IsLongNote()) {
            c->StopLoopTouchAnime(lane);
            c->singLongEnd(isOpponent, singIndex);
            if (!isOpponent) {
                // One unit is taken off, and touchedBox has already given one for the hit. With a
                // tile unit of 1, a hold of 5 gives ceil(2.5) = 3 units, so 2 are added here.
                const int units = std::max(0, calculateLength(heldDistance) - 1);
                if (units > 0) c->increaseHealth(units);
            }
        }
    }
    isEnded = true;
    setShown(holdBody.get(), false);
}

// A long tile earns its held length in tile units, rounded up, plus bonus and difficulty: 5.2 held
// at a unit of 2 gives ceil(2.6) = 3 before the two are added. A short tile earns the boosted sum
// with the fraction cut off: boost 1.5, bonus 2 and difficulty 1 give 1.5 * 4 = 6. Without a level
// controller difficulty and boost are both 1.
int32_t BoxBase::calculateScore() {
    GameController* c = gameController.get();
    const int bonus = c ? c->GetScoreTouchedBonus(touchState) : 0;
    const int difficulty = LevelController::Instance ? int(LevelController::Instance->difficulty) : 1;
    // Worked out in double: the boost rates and the tile unit come from outside, and a huge,
    // tiny or negative one must not wrap the sum or overflow the cut to a whole number.
    double points;
    if (IsLongNote()) {
        points = double(std::ceil(heldDistance / GameConstants::TileUnit())) + bonus + difficulty;
    } else {
        const float boost = LevelController::Instance ? LevelController::Instance->GetBoostSpeedRate() : 1.0f;
        points = std::trunc(double(boost * float(bonus + difficulty + 1)));
    }
    // A value that is not a number fails both comparisons, so it too goes to the cut below and
    // counts as 0.
    if (points >= 0 && points <= double(INT32_MAX)) return int32_t(points);
    const int32_t cut = points > 0 ? INT32_MAX : 0;
    if (c)
        c->warnScoreCut("a tile's points " + engine::text::formatFloat(points, 0) + " are outside 0.." +
                        std::to_string(INT32_MAX) + " (boost rate or tile unit out of range); counted as " +
                        std::to_string(cut));
    return cut;
}

// Turns a length into whole units of two tile units each, rounded up, between 1 and MaxHoldUnits:
// at a tile unit of 1, a length of 5 gives 3.
int32_t BoxBase::calculateLength(float value) {
    // Clamped before the cut to a whole number: a tiny remote tile unit makes it huge.
    const float units = std::ceil(value / GameConstants::TileUnit() * 0.5f);
    const int32_t most = std::max(1, GameConstants::MaxHoldUnits);
    // Written as a negation so that a result that is not a number also gives 1, along with zero
    // and negative ones.
    if (!(units >= 1)) return 1;
    // Compared as floats before the conversion, because converting a float beyond the int32_t
    // range is undefined.
    return units >= float(most) ? most : int32_t(units);
}

void BoxBase::endMoving() {
    gameObject()->SetActive(false);
    GameController* c = gameController.get();
    // The pool lives in the controller: with the controller gone there is no pool to go back to.
    if (c && pool) pool->Release(gameObject());
    // The argument is true only for a player's tile that CheckMiss has not counted yet, so a
    // missed tile is not counted as passed a second time when it leaves.
    if (c) c->countBoxPass(!isOpponent && !passCounted_);
    setShown(holdBody.get(), false);
}

void BoxBase::CheckMiss() {
    GameController* c = gameController.get();
    if (isTouched || !c || !c->isPlaying()) return;
    // Counted as passed before the miss is shown: the accuracy's base always holds every miss,
    // so the figure on the heads-up line stays between 0 and 100.
    if (!passCounted_ && !isOpponent) {
        passCounted_ = true;
        c->countMissAsPassed();
    }
    // A missed long tile weighs by its whole height in the units of calculateLength, a short one
    // counts as 1: height 6 at a tile unit of 1 gives 3.
    c->MissNote(IsLongNote() ? calculateLength(sizeY) : 1);
}

// Hands out the notes reached by the distance, less the offset of the hit, and marks them so that
// a later call passes them over. A distance of -3 with an offset of 0.5 reaches every note up to
// 2.5. The returned list is one buffer shared by the three getListNotes methods, so the next call
// of any of them overwrites it; its pointers lead into the chart's own vector.
const std::vector<ChartNote*>& BoxBase::getListNotes(float distance) {
    passedNotes_.clear();
    if (!notes) return passedNotes_;
    for (ChartNote& note : *notes) {
        if (!note.generatedForTest && std::fabs(distance) - touchOffset >= note.subSizeY) {
            note.generatedForTest = true;
            passedNotes_.push_back(&note);
        }
    }
    return passedNotes_;
}

// Hands out the notes at the very start without looking at the offset. getListNotes at distance 0
// with an offset of 0.5 would compare -0.5 with 0 and leave them out.
const std::vector<ChartNote*>& BoxBase::getListNotesFirst() {
    passedNotes_.clear();
    if (!notes) return passedNotes_;
    for (ChartNote& note : *notes) {
        if (!note.generatedForTest && note.subSizeY == 0) {
            note.generatedForTest = true;
            passedNotes_.push_back(&note);
        }
    }
    return passedNotes_;
}

// The same for the extra notes, but measured by the bare distance: the offset of the hit is not
// taken off.
const std::vector<ChartNote*>& BoxBase::getListNotesTrack2(float distance) {
    passedNotes_.clear();
    if (!extraNotes) return passedNotes_;
    for (ChartNote& note : *extraNotes) {
        if (!note.generatedForTest && std::fabs(distance) >= note.subSizeY) {
            note.generatedForTest = true;
            passedNotes_.push_back(&note);
        }
    }
    return passedNotes_;
}

std::string BoxBase::getLog() const {
    auto f = [](double v) { return engine::text::formatFloat(v, 3); };
    const std::string rule = "=============================================";
    std::string text = rule + " \nNum :: " + std::to_string(num) + " - Speed :: " + f(speed) +
                       " - islongnote : " + (sizeY >= LongNoteSize ? "True" : "False") + " - sizeY : " + f(sizeY) +
                       " - isop " + (isOpponent ? "True" : "False");
    auto lines = [&](const std::vector<ChartNote>* list) {
        if (!list) return;
        for (const ChartNote& note : *list)
            text += "\n NoteId :: " + std::to_string(note.noteId) + " - length :: " + f(note.length);
    };
    lines(notes);
    text += rule;
    lines(extraNotes);
    return text;
}

// Clears the marks and measures of the last play only. The lane, the note lists and the mark of a
// counted pass stay until initBox sets them anew.
void BoxBase::reset() {
    isTouched = isHolding = isRated = isEnded = isLastBox = false;
    enteredTop = enteredBottom = exitedBottom = focusHandled = false;
    touchOffset = 0;
    heldDistance = 0;
    num = 0;
    speed = 0;
}

// Works only while the game is playing and a hit line exists. The entered and exited marks let
// each crossing act once, although the controller's tests are asked every frame.
void BoxBase::Update() {
    GameController* c = gameController.get();
    if (!c || c->state != GameState::PLAYING || !c->hitLine) return;
    if (!enteredTop && c->isTriggerEnterTop(*this)) {
        enteredTop = true;
        c->countBoxInScreen();
    }
    if (!enteredBottom && c->isTriggerEnterBottom1(*this)) {
        enteredBottom = true;
        // In test mode the tile hits itself on entering the bottom zone, where otherwise an
        // untouched tile becomes a miss.
        if (GameConstants::IsTestMode) touchedBox(0, 0);
        else CheckMiss();
    }
    if (!exitedBottom && c->isTriggerExitBottom1(*this)) {
        exitedBottom = true;
        if (GameConstants::IsTestMode) {
            // The full height is set before touchEnd, which reads it for score and health;
            // endMoving follows last, since it gives the object back to the pool.
            heldDistance = sizeY;
            touchEnd();
        }
        endMoving();
    }
    if (c->isTriggerPerfect(*this) && isOpponent) touchedBox(0, 0);
    if (isOpponent) {
        // An opponent's hold is driven by the fall itself: hit at height 2 and now at -1, it has
        // been held for 3.
        if (IsLongNote() && isTouched) longTouchedBox(touchY - worldY());
        return;
    }
    if (IsLongNote() && isTouched && IsTopPassedLine()) {
        // Self-play holds a long tile to its end: it counts as held over its whole length.
        if (GameConstants::IsTestMode) heldDistance = sizeY;
        touchEnd();
    }
}

}  // namespace game

// The touches of a frame turned into hits, holds, releases and wrong taps on the tiles at the
// hit line. A tile is found only by the touch's lane (its x): the finger's height decides
// nothing but whether a tap that found no tile counts as a wrong tap.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/core/AudioManager2.h"
#include "game/core/GameConstants.h"
#include "game/play/BoxBase.h"
#include "game/play/GameController.h"
#include "game/play/MusicPlayer.h"
#include "game/stage/Character.h"
#include "game/stage/MapData.h"
#include "sdk/Services.h"
#include "sdk/haptics/Haptics.h"

namespace game {

namespace {

// The sounds of a wrong tap are "missnote1" to "missnote3", picked at random.
constexpr int kMissSoundCount = 3;
constexpr float kMissSoundVolume = 0.1f;

// Matches tiles by boxIndex and not by object. Entries whose object is gone, or that carry no
// BoxBase, never match.
bool hasTileIndex(const std::vector<engine::Ref<engine::GameObject>>& objects, int32_t index) {
    for (const auto& object : objects)
        if (engine::GameObject* o = object.get())
            if (const BoxBase* box = o->GetComponent<BoxBase>(); box && box->boxIndex == index) return true;
    return false;
}

}  // namespace

// Runs each touch through the tile lookup and collects in currentBoxes_ the tiles that fingers are
// on this frame, while heldBoxes still has those of the frame before. Comparing the two lists at
// the end shows which holds lost their finger.
void GameController::HandleTouch() {
    const int count = engine::Input::touchCount();
    if (count == 0) {
        heldBoxes.clear();
        // With no touch left, no remembered finger is down. An id kept here would make a later
        // touch with the same id lose its tap.
        hintFingers_.clear();
        return;
    }
    engine::Camera2D* camera = gameCamera.get();
    if (!camera) {
        // The flag keeps the warning to one line; without it the log would get one for each frame
        // with a touch.
        if (!loggedMissingCamera_) {
            engine::Log::Warning("GameController :: no game camera; touches are not read");
            loggedMissingCamera_ = true;
        }
        return;
    }
    const float containerY = boxContainer ? boxContainer->transform().localPosition().y : 0.0f;
    currentBoxes_.clear();
    for (int i = 0; i < count; ++i) {
        const engine::Touch& touch = engine::Input::GetTouch(i);
        const engine::Vector3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
        const float y = std::fabs(containerY - world.y);
        const auto hint = std::find(hintFingers_.begin(), hintFingers_.end(), touch.fingerId);
        // A finger that belongs to the hint has three outcomes: while it stays down it may pick up
        // a long tile, its Began is swallowed, and its lift falls through to the normal release
        // below.
        if (hint != hintFingers_.end()) {
            if (touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary) {
                // The finger that closed the hint is still down: the long tile it lies on is
                // its to hold from here.
                const auto& tiles = getBoxTouched(world.x, y, 0, true, false);
                // With no long tile in reach the finger stays in hintFingers_ and tries again next
                // frame. Once it has one, its id is erased, so from the next frame it goes through
                // the ordinary hold branch.
                if (!tiles.empty()) {
                    BoxBase* first = tiles.front();
                    OnBoxTouchDown(first);
                    currentBoxes_.emplace_back(first->gameObject());
                    hintFingers_.erase(hint);
                }
                continue;
            }
            if (touch.phase == engine::TouchPhase::Began) continue;
            // Only Ended and Canceled get this far. The iterator is dead after the erase and must
            // not be used below.
            hintFingers_.erase(hint);
        }
        switch (touch.phase) {
            case engine::TouchPhase::Began: {
                // A tap takes one tile only, the lowest in reach, so two tiles close together in a
                // lane need two taps.
                const auto& tiles = getBoxTouched(world.x, y, 0, false, false);
                if (!tiles.empty()) {
                    BoxBase* first = tiles.front();
                    OnBoxTouchDown(first);
                    currentBoxes_.emplace_back(first->gameObject());
                }
                CheckWrongTap(world.x, world.y, currentBoxes_);
                break;
            }
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                // A holding lookup returns long tiles even when already touched. All of them go
                // into currentBoxes_, but OnBoxTouchHold acts only on those with isHolding set, so
                // sliding a finger onto a tile does not start a hold.
                for (BoxBase* tile : getBoxTouched(world.x, y, 0, true, true)) {
                    OnBoxTouchHold(tile);
                    currentBoxes_.emplace_back(tile->gameObject());
                }
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                for (BoxBase* tile : getBoxTouched(world.x, y, 0, false, true)) OnBoxTouchUp(tile);
                break;
        }
    }
    // A hold whose finger slid out of the lane, or vanished without lifting, ends here.
    for (const auto& object : heldBoxes) {
        // Tiles released above were already erased from heldBoxes by OnBoxTouchUp, so they do not
        // get a second touchEnd from this loop. A tile destroyed since the last frame gives null
        // and is passed over.
        engine::GameObject* o = object.get();
        BoxBase* box = o ? o->GetComponent<BoxBase>() : nullptr;
        if (box && !hasTileIndex(currentBoxes_, box->boxIndex)) box->touchEnd();
    }
    // This frame's tiles become the held ones. The old list lands in currentBoxes_ and is cleared
    // before its next use.
    heldBoxes.swap(currentBoxes_);
}

// Remembers the fingers that went down this frame, so that HandleTouch does not count them as
// taps; it must therefore run before HandleTouch reads the same frame. Each id is stored once,
// because HandleTouch erases a single entry and a duplicate would keep the finger blocked.
void GameController::LeaveNewTouchesToHint() {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch& touch = engine::Input::GetTouch(i);
        if (touch.phase == engine::TouchPhase::Began &&
            std::find(hintFingers_.begin(), hintFingers_.end(), touch.fingerId) == hintFingers_.end())
            hintFingers_.push_back(touch.fingerId);
    }
}

// Fills and returns the shared touchedTiles_, so the result holds only until the next call; copy
// out what has to outlive it. The height tested is that of the hit line. longOnly leaves out the
// short pool, and holding admits long tiles that are already touched.
const std::vector<BoxBase*>& GameController::getBoxTouched(float x, float /*y*/, float z, bool longOnly,
                                                           bool holding) {
    touchedTiles_.clear();
    const float h = hitLineY();
    auto pass = [&](ObjectPool& pool, bool isLong, bool wide) {
        for (const auto& object : pool.active()) {
            engine::GameObject* o = object.get();
            if (!o || !o->activeInHierarchy()) continue;
            BoxBase* box = o->GetComponent<BoxBase>();
            if (!box) continue;
            const bool inArea = wide ? IsBoxInWideHitArea(x, h, z, *box, isLong, holding)
                                     : IsBoxInHitArea(x, h, z, *box, isLong, holding);
            if (inArea) touchedTiles_.push_back(box);
        }
    };
    if (!longOnly) pass(shortBoxPool, false, false);
    pass(longBoxPool, true, false);
    // The wide area is a fallback for taps that hit nothing exactly, so an exact match beats a
    // near one. Running it only on an empty list also prevents listing a tile twice. Holds get no
    // such margin: leaving the lane's normal width loses the tile.
    if (!holding && touchedTiles_.empty()) {
        if (!longOnly) pass(shortBoxPool, false, true);
        pass(longBoxPool, true, true);
    }
    // Lowest first; the spawn index breaks a tie so that the order never depends on the pools.
    std::sort(touchedTiles_.begin(), touchedTiles_.end(), [](const BoxBase* a, const BoxBase* b) {
        const float ay = a->transform().localPosition().y;
        const float by = b->transform().localPosition().y;
        if (ay != by) return ay < by;
        return a->boxIndex < b->boxIndex;
    });
    return touchedTiles_;
}

namespace {

// The hit line must lie between the band below the tile's y and the larger of band and sizeY above
// it, limits included. With y 2 and band 0.5, a tile of sizeY 3 accepts a line from 1.5 to 5, and
// one of sizeY 0.2 from 1.5 to 2.5.
bool inHitArea(float x, float h, const BoxBase& box, bool isLong, bool holding, float halfWidth, float band) {
    const float boxX = box.transform().localPosition().x;
    if (x < boxX - halfWidth || x > boxX + halfWidth) return false;
    const float y = box.worldY();
    if (h < y - band || h > y + std::max(band, box.sizeY)) return false;
    if (box.isOpponent) return false;
    // A touched long tile must stay eligible while held, or its own hold would lose it. In every
    // other lookup a touched tile is out, so it cannot be hit twice.
    return (isLong && holding) || !box.isTouched;
}

}  // namespace

bool GameController::IsBoxInHitArea(float x, float h, float /*z*/, const BoxBase& box, bool isLong,
                                    bool holding) const {
    return inHitArea(x, h, box, isLong, holding, BoxBase::LaneHalfWidth, 0.5f * GameConstants::TileUnit());
}

bool GameController::IsBoxInWideHitArea(float x, float h, float /*z*/, const BoxBase& box, bool isLong,
                                        bool holding) const {
    // The same rate as GetSpeedRate: a remote base speed of 0 must not make the band endless.
    const float rate = noteSpeed / std::max(GameConstants::BaseSpeed, kMinNoteSpeed);
    // The band grows with the note speed: at twice the base speed it is twice as high, so faster
    // tiles do not shorten the time left for a press.
    const float band = GameConstants::PressBandHalfHeight * rate;
    return inHitArea(x, h, box, isLong, holding, BoxBase::LaneHalfWidth + BoxBase::WideLaneMargin, band);
}

// The distance is signed: positive when the hit line is above the tile's y, negative when below.
// onTouchBox fires for an opponent tile too, although touchedBox is skipped for it.
void GameController::OnBoxTouchDown(BoxBase* box) {
    if (!box) return;
    const float d = hitLineY() - box->worldY();
    if (!box->isOpponent) box->touchedBox(d, boxContainer ? boxContainer->transform().localPosition().y : 0.0f);
    onTouchBox.invoke(box);
}

void GameController::OnBoxTouchHold(BoxBase* box) {
    if (!box || !box->isHolding) return;
    const float d = hitLineY() - box->worldY();
    box->longTouchedBox(d);
    box->getListNotes(d);
}

void GameController::OnBoxTouchUp(BoxBase* box) {
    if (!box) return;
    box->touchEnd();
    engine::GameObject* object = box->gameObject();
    auto it = std::find_if(heldBoxes.begin(), heldBoxes.end(),
                           [object](const engine::Ref<engine::GameObject>& held) { return held.get() == object; });
    if (it != heldBoxes.end()) heldBoxes.erase(it);
}

// Only a tap within the press band can be wrong, so touches elsewhere on the screen cost nothing.
// GetLanePress gives -1 when there is no lane point, and then no miss is counted.
void GameController::CheckWrongTap(float x, float y, const std::vector<engine::Ref<engine::GameObject>>& found) {
    if (!IsPressLine(y) || !found.empty()) return;
    const int lane = GetLanePress(x);
    if (lane >= 0 && lane < int(lanePoints.size())) MissPressButton(lane);
}

// This band is fixed and does not scale with note speed as the wide hit area does.
bool GameController::IsPressLine(float y) const {
    const float h = hitLineY();
    return y >= h - GameConstants::PressBandHalfHeight && y <= h + GameConstants::PressBandHalfHeight;
}

// Picks the lane point nearest in x, with no limit on the distance, so a tap far to the side
// counts for the outer lane. A tie keeps the lower index: with points at -3, -1, 1 and 3, x = 0
// gives lane 1.
int GameController::GetLanePress(float x) const {
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < lanePoints.size(); ++i) {
        const engine::GameObject* point = lanePoints[i].get();
        if (!point) continue;
        const float distance = std::fabs(point->transform().position().x - x);
        if (best < 0 || distance < bestDistance) {
            best = int(i);
            bestDistance = distance;
        }
    }
    return best;
}

void GameController::MissPressButton(int lane) {
    PlayTouchAnim(lane);
    if (MapData* stage = mapData.get())
        if (Character* player = stage->player.get()) player->MissNote(lane);
    sdk::Services::haptics().impact(sdk::haptics::ImpactStyle::Medium);
    if (MusicController* feed = musicController.get())
        if (MusicPlayer* player = feed->musicPlayer.get()) player->SetVolume(true, 0);
    // notDie spares the health only; the combo is still lost and the miss still reported.
    if (!notDie) decreaseHealth(1);
    AudioManager2::Instance()->PlaySFX("missnote" + std::to_string(engine::Random::Range(1, kMissSoundCount + 1)), "",
                                       kMissSoundVolume);
    combo = 0;
    // No tile is involved in a wrong tap, so listeners receive null and must check for it.
    onMissOrWrongTapBox.invoke(nullptr);
}

}  // namespace game

/*
 * Turns chart rows into tiles and answers where a tile stands relative to the lines.
 * GenerateNextNotes takes a row from the feed, decides side and visibility for each tile and hands
 * it to SpawnBox, which gets an object from a pool or a template, places it and links it to the
 * tile before. The running spawnedCount ties these together: it numbers the tiles, ends the
 * spawning and marks the last tile. The position tests further down are separate questions about
 * one tile and, apart from isTriggerPerfect, change nothing.
 */
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameConstants.h"
#include "game/core/GameSettings.h"
#include "game/play/BoxBase.h"
#include "game/play/GameController.h"
#include "game/play/LevelController.h"

namespace game {

// Spawns at most one row per call, so it has to be called repeatedly during the song. The feed
// decides when the next row is due.
void GameController::GenerateNextNotes() {
    MusicController* feed = musicController.get();
    if (!feed || !feed->chartData) return;
    const ChartData& data = *feed->chartData;
    if (spawnedCount >= data.numNote || !feed->CanGenerateNextNote()) return;
    ChartData::Row* row = feed->getNextNotes(false, lookAhead);
    if (!row) return;
    const bool playAsOpponent = LevelController::Instance && LevelController::Instance->isSwapCharacter;
    for (size_t i = 0; i < row->size(); ++i) {
        ChartData::Tile& tile = (*row)[i];
        // A tile of zero or very short length still gets one tile unit of height.
        const float size = std::max(tile.length * noteSpeed, GameConstants::TileUnit());
        int32_t noteId = tile.note_id;
        // Reported but still spawned: a negative id becomes 0 below, and one above 3 is folded
        // into the four lanes by GetLanePosition.
        if ((tile.mustHitSection && noteId > 3) || noteId < 0)
            engine::Log::Error("Anim index error " + std::to_string(noteId));
        if (noteId < 0) noteId = 0;
        // A tile without notes has nothing to write its start into; it is placed by its own start.
        if (!tile.notes.empty()) tile.notes.front().startTime = tile.start_time;
        // Each of the three flags flips the side, so the tile is the player's when an odd number
        // of them is true. A mustHitSection tile is the player's normally, the opponent's after a
        // character swap, and the player's again if isDataSwap is set too.
        const bool isPlayer = (tile.mustHitSection != playAsOpponent) != isDataSwap;
        bool visible = true;
        if (isPlayer) {
            lastPlayerNoteEnd = tile.start_time + tile.length;
        } else {
            // An opponent tile that follows too closely on the player's last note is hidden, not
            // skipped. It is still spawned and counted, so the links between tiles and the count
            // of the last one stay right.
            visible = tile.start_time - lastPlayerNoteEnd > GameConstants::MinOpponentNoteGap &&
                      GameSettings::isDisplayOpNote() &&
                      (songId != "tutorial" || GameConstants::TutorialOpponentNotes == 1);
        }
        SpawnBox(&tile.notes, &tile.extra_notes, tile.num, tile.length, tile.speed, size, isPlayer, noteId, int32_t(i),
                 visible, tile.start_time);
    }
}

// May return null when the template is missing; SpawnBox then counts the tile without placing it.
engine::GameObject* GameController::GetBoxObject(int32_t num, float size) {
    const bool isLong = BoxBase::IsLongNote(num, size);
    ObjectPool& pool = isLong ? longBoxPool : shortBoxPool;
    if (engine::GameObject* object = pool.Take()) return object;
    engine::GameObject* original = (isLong ? longBoxTemplate : shortBoxTemplate).get();
    if (!original) {
        if (!loggedMissingTemplate_)
            engine::Log::Error(std::string("GameController :: no ") + (isLong ? "long" : "short") +
                               " tile template; such tiles are not spawned");
        loggedMissingTemplate_ = true;
        return nullptr;
    }
    engine::GameObject* object = engine::GameObject::Instantiate(*original, boxContainer.get());
    pool.AddActive(object);
    // Needed only for a new object; one taken from the pool was given its controller and pool when
    // it was made.
    if (BoxBase* box = object->GetComponent<BoxBase>()) box->setInfo(this, &pool);
    return object;
}

engine::Vector3 GameController::GetLanePosition(int32_t noteId, int32_t& lane) {
    // Ids repeat every four lanes, so 6 lands in lane 2. The clamp catches the negative remainder
    // of a negative id.
    lane = std::clamp(noteId % 4, 0, 3);
    if (lanePoints.empty()) {
        if (!loggedMissingLanes_) engine::Log::Error("GameController :: no lane points; tiles stand at the container's origin");
        loggedMissingLanes_ = true;
        lane = 0;
        return {};
    }
    if (size_t(lane) >= lanePoints.size()) {
        const int32_t last = int32_t(lanePoints.size()) - 1;
        if (!loggedMissingLanes_)
            engine::Log::Error("GameController :: lane " + std::to_string(lane) + " has no lane point; using lane " +
                               std::to_string(last));
        loggedMissingLanes_ = true;
        // The caller's lane is changed as well, so the tile's lane matches the place it gets: with
        // two lane points, lane 3 becomes lane 1.
        lane = last;
    }
    engine::GameObject* point = lanePoints[size_t(lane)].get();
    return point ? point->transform().localPosition() : engine::Vector3{};
}

void GameController::SpawnBox(std::vector<ChartNote>* notes, std::vector<ChartNote>* extraNotes, int32_t num,
                              float length, float segmentSpeed, float size, bool isPlayer, int32_t noteId,
                              int32_t indexInRow, bool visible, float startTime) {
    engine::GameObject* object = GetBoxObject(num, size);
    BoxBase* box = object ? object->GetComponent<BoxBase>() : nullptr;
    if (!box) {
        // Counted all the same, so the chart's last tile is still known as the last.
        ++spawnedCount;
        return;
    }
    const std::shared_ptr<ChartData> data = chart();
    // A tile without length is given the chart's shortest length; without chart data it stays 0.
    const double passedLength = length == 0 && data ? double(data->minLength) : double(length);
    const float noteStart = notes && !notes->empty() ? notes->front().startTime : startTime;
    const float firstLaneY = lanePoints.empty() || !lanePoints.front() ? 0.0f : lanePoints.front()->transform().localPosition().y;
    // Height is speed times time, counted from the first lane point: at speed 10, a sum of 2.5 s
    // puts the tile 25 units above it. The player's own delay is in milliseconds, so 120 adds 0.12
    // s, or 1.2 units.
    float y = noteSpeed * (noteStart + noteClock - lookAhead + GameConstants::MusicDelay + GameConstants::NoteDelay +
                           GameSettings::timeNoteDelay() / 1000.0f) +
              firstLaneY;
    int32_t lane = 0;
    const engine::Vector3 lanePosition = GetLanePosition(noteId, lane);
    float z = lanePosition.z;
    if (spawnedCount > 0) {
        z = 1;
        // Tiles of one row take the height of its first tile, so that they line up exactly.
        if (indexInRow > 0)
            if (engine::GameObject* first = rowFirstBox.get()) y = first->transform().localPosition().y;
    }
    // Raised before initBox, so tiles are numbered from 1 and the last one's number equals
    // numNote.
    ++spawnedCount;
    box->initBox(spawnedCount, num, notes, extraNotes, lane, noteId, !isPlayer, segmentSpeed, passedLength, lanePosition.x,
                 y, z, visible);
    box->setScaleBox(size, num);
    box->isLastBox = data && spawnedCount == data->numNote;
    // A tile from the pool still names the tile that followed it in its last use; that one has
    // long gone, and the camera would turn to its singer. The next spawn links the new one.
    box->nextBox = nullptr;
    if (indexInRow == 0) rowFirstBox = object;
    // The chain runs across rows and sides. UpdateCameraFocus uses it to see whether the previous
    // tile was touched and whether the next one belongs to the other singer.
    if (BoxBase* last = lastSpawnedBox.get()) {
        box->prevBox = last;
        last->nextBox = box;
    }
    lastSpawnedBox = box;
}

// The player's own count is what GetAccuracy and GetPerfectPercent divide by, so opponent tiles
// must not enter it.
void GameController::countBoxPass(bool isPlayer) {
    ++boxesPassed;
    if (isPlayer) ++playerBoxesPassed;
}

// Falls back to a constant height, so taps can be rated without a hit line in the scene.
float GameController::hitLineY() const {
    engine::GameObject* line = hitLine.get();
    return line ? line->transform().position().y : GameConstants::HitLineY;
}

// Tiles come down from above, so this turns true when the tile reaches the line and stays true
// below it. Without a line it is false.
bool GameController::isTriggerEnterTop(const BoxBase& box) const {
    engine::GameObject* line = topLine.get();
    return line && line->transform().localPosition().y >= box.worldY();
}

bool GameController::isTriggerEnterBottom1(const BoxBase& box) const {
    engine::GameObject* line = bottomLine.get();
    return line && line->transform().localPosition().y >= box.worldY();
}

// True once the tile's position is its full height below the line: with the line at -8 and a
// height of 3, from -11 down.
bool GameController::isTriggerExitBottom1(const BoxBase& box) const {
    engine::GameObject* line = bottomLine.get();
    return line && line->transform().localPosition().y - box.worldY() >= box.sizeY;
}

// More than a test: reaching the line also lets the view and the vocals follow this tile. Repeated
// calls are harmless, because focusHandled lets UpdateCameraFocus act once per tile. The line
// itself must exist; the fallback height is not enough here.
bool GameController::isTriggerPerfect(BoxBase& box) {
    if (!hitLine || hitLineY() < box.worldY()) return false;
    UpdateCameraFocus(box);
    return true;
}

bool GameController::IsBoxTouchLine(const BoxBase& box) const {
    const float h = hitLineY();
    const float y = box.worldY();
    return y >= h - GameConstants::PressBandHalfHeight && y <= h + GameConstants::PressBandHalfHeight;
}

// A positive distance asks for a tile already that far below the line; 0 asks whether it has
// reached it.
bool GameController::IsBoxOverLine(const BoxBase& box, float distance) const { return box.worldY() <= hitLineY() - distance; }

}  // namespace game

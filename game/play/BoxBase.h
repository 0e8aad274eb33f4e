#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetField.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "game/play/BonusState.h"
#include "game/play/ChartNote.h"

namespace game {

class GameController;
class ObjectPool;

// A note tile: one falling note of one lane, taken from the controller's pools and given a new
// identity by initBox each time. Its anchor is its bottom end; it reaches up to anchor + sizeY.
// It never moves on its own: it scrolls with the controller's tile container, and in its own
// step it notices the top line, the hit line, the bottom line and leaving the screen. The
// opponent's tiles play themselves at the hit line; the player's are hit by the touches.
class BoxBase : public engine::Component {
public:
    static constexpr float LaneHalfWidth = 0.79f;   // half width of a lane in the hit test
    static constexpr float WideLaneMargin = 0.3f;   // extra half width of the wide hit test
    static constexpr float TopLineOffset = 0.0f;    // added to the top when it meets the hit line
    static constexpr float LongNoteSize = 2.8f;     // a tile this long or longer is held

    // After the controller, which scrolls the container and spawns tiles first.
    static constexpr int kExecutionOrder = -40;

    std::vector<std::shared_ptr<engine::Sprite>> headSprites;
    std::vector<std::shared_ptr<engine::Sprite>> opHeadSprites;
    std::vector<std::shared_ptr<engine::Sprite>> bodySprites;
    std::vector<std::shared_ptr<engine::Sprite>> opBodySprites;
    std::vector<std::shared_ptr<engine::Sprite>> tailSprites;
    std::vector<std::shared_ptr<engine::Sprite>> opTailSprites;
    int32_t boxIndex = 0;
    int32_t num = 0;
    std::vector<ChartNote>* notes = nullptr;       // the chart's own notes
    std::vector<ChartNote>* extraNotes = nullptr;
    bool isTouched = false;
    float speed = 0;
    bool isHolding = false;
    float sizeY = 0;
    float touchY = 0;
    engine::Ref<engine::GameObject> longBody;
    engine::Ref<engine::GameObject> holdBody;
    engine::Ref<engine::SpriteRenderer> headRenderer;
    engine::Ref<engine::SpriteRenderer> bodyRenderer;
    engine::Ref<engine::SpriteRenderer> tailRenderer;
    engine::Ref<engine::SpriteRenderer> holdBodyRenderer;
    engine::Ref<engine::SpriteRenderer> holdTailRenderer;
    bool isLastBox = false;
    engine::Ref<GameController> gameController;
    ObjectPool* pool = nullptr;  // the controller's pool, which outlives every tile of it
    float touchOffset = 0;
    float heldDistance = 0;
    bool isEnded = false;
    bool enteredTop = false;
    bool enteredBottom = false;
    bool exitedBottom = false;
    bool focusHandled = false;
    bool isRated = false;
    BonusState touchState = BonusState::BAD;
    int32_t lane = 0;
    bool isOpponent = false;
    engine::Ref<BoxBase> nextBox;
    engine::Ref<BoxBase> prevBox;
    bool isVisible = true;
    int32_t singIndex = 0;

    static void Fields(engine::FieldList<BoxBase>& f);

    void setInfo(GameController* controller, ObjectPool* pool);
    void initBox(int32_t index, int32_t num, std::vector<ChartNote>* notes, std::vector<ChartNote>* extraNotes,
                 int32_t lane, int32_t singIndex, bool isOpponent, float speed, double length, float x, float y,
                 float z, bool visible);
    void setScaleBox(float size, int32_t num);
    static bool IsLongNote(int32_t /*num*/, float size) { return size >= LongNoteSize; }
    bool IsLongNote() const { return sizeY >= LongNoteSize; }
    float getTopAnchor() const;
    // Returns false when the tile was already hit.
    bool touchedBox(float offset, float containerY);
    void longTouchedBox(float distance);
    void touchEnd();
    int32_t calculateScore();
    static int32_t calculateLength(float value);
    void endMoving();
    // Marks and returns, into a list kept by the tile, the chart notes a hold has passed.
    const std::vector<ChartNote*>& getListNotes(float distance);
    float getTopAnchorLocal() const;
    bool isBonus() const { return false; }
    const std::vector<ChartNote*>& getListNotesFirst();
    const std::vector<ChartNote*>& getListNotesTrack2(float distance);
    std::string getLog() const;
    void reset();
    // The delayed flag reset, one physics step after initBox.
    void ResetFlagsRoutine();

    float worldY() const;

    void FixedUpdate() override;
    void Update() override;

private:
    void CheckMiss();
    bool IsTopPassedLine() const;
    void ShowTouchResult();
    void StartResetFlags();
    void showHead(bool shown);

    bool resetFlagsPending_ = false;
    bool passCounted_ = false;  // a miss counts the tile as passed at once, not again as it leaves
    int64_t resetFlagsAfterStep_ = 0;  // the physics step count when the reset was asked for
    std::vector<ChartNote*> passedNotes_;  // reused: a hold asks every frame
};

}  // namespace game

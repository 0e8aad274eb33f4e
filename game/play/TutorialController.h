#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

class BoxBase;
class Dialog;
class GameController;

// The lesson of the first song of the song list. It pauses the song (the tutorial pause, in
// which touches are still read) at what a beginner has to learn: every player's tile that
// sinks untapped below the line gets a hand under it; the first opponent's tile after the
// first resuming tap, the first long tile and the first miss or wrong tap each get a dialogue
// and a marker. A tap on one of the player's tiles resumes, and so does closing a dialogue.
// Added by the gameplay controller to its own object; it lives and dies with it.
class TutorialController : public engine::Component {
public:
    static constexpr const char* kHandTemplate = "tutorial-hand";
    static constexpr const char* kWarningTemplate = "tutorial-warning";
    static constexpr const char* kDialogTemplate = "tutorial-opponent-note";
    static constexpr const char* kLongNoteText = "tutorial-long-note";
    static constexpr const char* kWrongTapText = "tutorial-wrong-tap";
    // Drawn over every other tile and the stage while its dialogue is open.
    static constexpr int kOpponentHeadOrder = 200;

    engine::Ref<engine::GameObject> marker;
    bool opponentNoteShown = false;
    bool longNoteShown = false;
    bool wrongTapShown = false;
    // The opponent-note hint's tile and the sorting order its head had before the hint.
    engine::Ref<BoxBase> opponentNoteBox;
    int opponentNoteHeadOrder = 0;

    static void Fields(engine::FieldList<TutorialController>&) {}

    void OnTouchBox(BoxBase* box);
    void OnMissOrWrongTap(BoxBase* box);
    void OnOpponentNoteClosed();
    void OnDialogClosed();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static GameController* controller();
    // A copy of a template at the scene root, at the template's own position; none when it does
    // not load, reported once a template.
    engine::GameObject* instantiate(const char* path);
    // Pauses play and shows a dialogue and a marker at (x, line y); any piece that cannot be
    // made is one error line, and a hint without its dialogue does not keep play paused.
    void showDialogHint(GameController& game, float x, const char* markerTemplate, const std::string& textName,
                        void (TutorialController::*onClose)(), BoxBase* headOnTop);
    void placeMarker(GameController& game, float x, const char* markerTemplate);
    void destroyMarker();

    bool started_ = false;
    // The switch as this tutorial found it; put back when the tutorial goes before any
    // resuming tap, so a later song does not inherit the lesson's hidden opponent tiles.
    int opponentNotesAtStart_ = 1;
    bool switchTurnedOn_ = false;
    std::vector<const char*> missingTemplates_;
};

}  // namespace game

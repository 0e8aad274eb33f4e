/*
 * Stops the song at the moments a beginner has to learn and lets it go on again. Start hooks two
 * game events and sets the shared TutorialOpponentNotes switch to 0, and Update then scans the
 * tile pools while the game is in PLAYING. A sinking tile gets a bare hand, which OnTouchBox
 * removes as it resumes play; the other hints go through showDialogHint, whose closing callback
 * resumes play instead. The first tap that ends a tutorial pause sets the switch to 1, which opens
 * the opponent-tile hint in Update.
 */
#include "game/play/TutorialController.h"

#include <algorithm>
#include <memory>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHub.h"
#include "game/play/BoxBase.h"
#include "game/play/GameController.h"
#include "game/ui/Dialog.h"

namespace game {
namespace {

BoxBase* tileOf(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.get();
    return o ? o->GetComponent<BoxBase>() : nullptr;
}

}  // namespace

// Looks the template up on each call, so a missing one keeps returning null while its error is
// logged once.
engine::GameObject* TutorialController::instantiate(const char* path) {
    auto prefab = engine::Resources::TryLoad<engine::Prefab>(path);
    if (!prefab || !prefab->root()) {
        // The hand is asked for by every sinking tile: one line is enough.
        if (std::find(missingTemplates_.begin(), missingTemplates_.end(), path) == missingTemplates_.end()) {
            // The list keeps and compares pointers, not text. That works because callers pass the
            // class's own template constants, which have the same address each time.
            missingTemplates_.push_back(path);
            engine::Log::Error(std::string("TutorialController :: the template \"") + path +
                               "\" is missing; its hints are left out");
        }
        return nullptr;
    }
    return engine::GameObject::Instantiate(*prefab->root());
}

// Looked up afresh on each use rather than stored, so callers must handle null: there may be no
// hub, no running game, or a game of another kind.
GameController* TutorialController::controller() {
    GameHub* hub = GameHub::Current();
    return hub ? dynamic_cast<GameController*>(hub->runningGame()) : nullptr;
}

void TutorialController::Start() {
    GameController* game = controller();
    if (!game) {
        engine::Log::Warning("TutorialController :: no gameplay controller; the tutorial shows nothing");
        return;
    }
    // Bound to this component, so the handlers go with it.
    game->onTouchBox.add([this](BoxBase* box) { OnTouchBox(box); }, this);
    game->onMissOrWrongTapBox.add([this](BoxBase* box) { OnMissOrWrongTap(box); }, this);
    // Read before the switch is cleared; in the other order OnDestroy would put back 0.
    opponentNotesAtStart_ = GameConstants::TutorialOpponentNotes;
    GameConstants::TutorialOpponentNotes = 0;
    started_ = true;
}

void TutorialController::OnDestroy() {
    // Acts only if Start got as far as changing the switch, no tap has turned it on and it still
    // reads 0. With a starting value of 1, leaving before the first tap turns 0 back into 1; after
    // a tap it is already 1 and stays.
    if (started_ && !switchTurnedOn_ && GameConstants::TutorialOpponentNotes == 0)
        GameConstants::TutorialOpponentNotes = opponentNotesAtStart_;
}

void TutorialController::Update() {
    if (!started_) return;
    GameController* game = controller();
    if (!game || !game->hitLine) return;
    const float handDistance = GameConstants::PressBandHalfHeight * 0.5f;
    // The first hint that pauses play ends the scan: at most one marker at a time.
    for (const auto& object : game->shortBoxPool.active()) {
        if (game->state != GameState::PLAYING) return;
        BoxBase* box = tileOf(object);
        if (!box) continue;
        // No shown flag limits this hint, unlike the others: it can come back for each player's
        // tile that gets this far untouched.
        if (!box->isTouched && !box->isOpponent && game->IsBoxOverLine(*box, handDistance)) {
            engine::GameObject* hand = instantiate(kHandTemplate);
            // Without its hand the player would not know what to tap: no pause then.
            if (!hand) continue;
            game->PauseTutorial();
            marker = hand;
            hand->transform().setPosition({box->transform().position().x, game->hitLineY(), 0});
        } else if (!opponentNoteShown && GameConstants::TutorialOpponentNotes >= 1 && box->isOpponent &&
                   game->IsBoxTouchLine(*box)) {
            // Set before the hint is built, so a missing template costs one attempt, not one every
            // frame.
            opponentNoteShown = true;
            showDialogHint(*game, box->transform().position().x, kWarningTemplate, "",
                           &TutorialController::OnOpponentNoteClosed, box);
        }
    }
    for (const auto& object : game->longBoxPool.active()) {
        // When the scan above has paused play, this ends the loop before longNoteShown is set, so
        // the long-tile hint is kept for a later frame.
        if (game->state != GameState::PLAYING) return;
        BoxBase* box = tileOf(object);
        if (!box) continue;
        if (!box->isTouched && !longNoteShown && !box->isOpponent && game->IsBoxTouchLine(*box)) {
            longNoteShown = true;
            showDialogHint(*game, box->transform().position().x, kHandTemplate, kLongNoteText,
                           &TutorialController::OnDialogClosed, nullptr);
        }
    }
}

// Builds the dialogue first, then pauses, places the marker, raises the head and loads the text.
// onClose is the only thing here that undoes the pause, so nothing may pause before the dialogue
// is known to exist.
void TutorialController::showDialogHint(GameController& game, float x, const char* markerTemplate,
                                        const std::string& textName, void (TutorialController::*onClose)(),
                                        BoxBase* headOnTop) {
    engine::GameObject* box = instantiate(kDialogTemplate);
    Dialog* dialog = box ? box->GetComponent<Dialog>() : nullptr;
    if (box && !dialog) {
        engine::Log::Error(std::string("TutorialController :: the template \"") + kDialogTemplate +
                           "\" has no dialogue; its hint is left out");
        engine::GameObject::Destroy(box);
    }
    // No dialogue would ever close this pause.
    if (!dialog) return;
    game.PauseTutorial();
    placeMarker(game, x, markerTemplate);
    if (headOnTop) {
        if (engine::SpriteRenderer* head = headOnTop->headRenderer.get()) {
            opponentNoteBox = headOnTop;
            // The old order has to be saved before the head is raised, as OnOpponentNoteClosed
            // puts this value back.
            opponentNoteHeadOrder = head->sortingOrder;
            head->sortingOrder = kOpponentHeadOrder;
        }
    }
    // An empty name keeps the file name set in the template; the opponent hint relies on this,
    // while the long-tile and wrong-tap hints bring their own.
    if (!textName.empty()) dialog->fileName = textName;
    // The box's own failure line names only the empty path it is given.
    if (!dialog->defaultText) {
        // These checks only report. Load still runs below, because its callback is what resumes
        // the song.
        if (dialog->fileName.empty())
            engine::Log::Error(std::string("TutorialController :: the template \"") + kDialogTemplate +
                               "\" names no text; play goes on");
        else if (!engine::Resources::TryLoad<engine::TextAsset>("maps/" + dialog->fileName))
            engine::Log::Error("TutorialController :: the text \"maps/" + dialog->fileName + "\" is missing; play goes on");
    }
    engine::Ref<TutorialController> self(this);
    // The box may close after this component is gone (it outlives it at the scene root).
    dialog->Load("", [self, onClose] {
        if (TutorialController* tutorial = self.get()) (tutorial->*onClose)();
    });
}

// Overwrites marker without destroying the previous object, so call it only when the last marker
// is gone. With a missing template marker becomes null, which destroyMarker accepts.
void TutorialController::placeMarker(GameController& game, float x, const char* markerTemplate) {
    engine::GameObject* object = instantiate(markerTemplate);
    marker = object;
    if (object) object->transform().setPosition({x, game.hitLineY(), 0});
}

void TutorialController::destroyMarker() {
    if (engine::GameObject* object = marker.get()) engine::GameObject::Destroy(object);
    marker = nullptr;
}

// Taps during normal play change nothing here; only one made in the tutorial pause resumes the
// song.
void TutorialController::OnTouchBox(BoxBase* /*box*/) {
    GameController* game = controller();
    if (!game || game->state != GameState::PAUSE_TUTORIAL) return;
    game->ResumeTutorial();
    destroyMarker();
    // From now on Update may show the opponent hint, and switchTurnedOn_ keeps OnDestroy from
    // restoring the old value.
    GameConstants::TutorialOpponentNotes = 1;
    switchTurnedOn_ = true;
}

// A miss outside PLAYING returns before the flag is set, so it does not use up the one hint. The
// hint belongs to no tile, hence the marker at x 0.
void TutorialController::OnMissOrWrongTap(BoxBase* /*box*/) {
    GameController* game = controller();
    if (!game || game->state != GameState::PLAYING || wrongTapShown) return;
    wrongTapShown = true;
    showDialogHint(*game, 0, kWarningTemplate, kWrongTapText, &TutorialController::OnDialogClosed, nullptr);
}

// The head order and the marker are put back even when the controller is already gone.
void TutorialController::OnOpponentNoteClosed() {
    if (GameController* game = controller()) {
        game->ResumeTutorial();
        game->LeaveNewTouchesToHint();
    }
    // The tile may have gone back to its pool and come out as another note since: only a head
    // still drawn on top is this hint's own.
    if (BoxBase* box = opponentNoteBox.get())
        if (engine::SpriteRenderer* head = box->headRenderer.get(); head && head->sortingOrder == kOpponentHeadOrder)
            head->sortingOrder = opponentNoteHeadOrder;
    opponentNoteBox = nullptr;
    destroyMarker();
}

// Closes the long-tile and wrong-tap hints, which raise no head and so have no sorting order to
// restore.
void TutorialController::OnDialogClosed() {
    if (GameController* game = controller()) {
        game->ResumeTutorial();
        game->LeaveNewTouchesToHint();
    }
    destroyMarker();
}

}  // namespace game

#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class GameUIController;

// The heads-up display and the panels over the stage of "Game": the info line, the count-in,
// the skip button, pause, revival, result and game-over panels. It keeps no game state: the
// gameplay controller says what to show, the panels' buttons call the handlers below, and the
// handlers call the controller back (GameUIController::Current()).
class GameUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> gStartGameCountDown;
    std::vector<engine::Ref<engine::GameObject>> listCountDown;  // step n shows element n - 1
    engine::Ref<engine::GameObject> gReplayScreen;
    engine::Ref<engine::Text> textInfo;
    engine::Ref<engine::GameObject> gButtonSkip;
    std::vector<engine::Ref<engine::GameObject>> listStartGame;  // on only during play
    engine::Ref<engine::GameObject> gResultScreen;
    engine::Ref<engine::GameObject> gGameOverScreen;  // with the animator that takes "Confirm"
    // The P key presses these as a finger would: the pause button, or the pause panel's Play
    // while the panel is up, so the key makes the same one kind of pause.
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Button> pausePlayButton;

    static void Fields(engine::FieldList<GameUI>& f) {
        f("gStartGameCountDown", &GameUI::gStartGameCountDown)("listCountDown", &GameUI::listCountDown)(
            "gReplayScreen", &GameUI::gReplayScreen)("textInfo", &GameUI::textInfo)("gButtonSkip", &GameUI::gButtonSkip)(
            "listStartGame", &GameUI::listStartGame)("gResultScreen", &GameUI::gResultScreen)(
            "gGameOverScreen", &GameUI::gGameOverScreen)("pauseButton", &GameUI::pauseButton)(
            "pausePlayButton", &GameUI::pausePlayButton);
    }
    // The handlers the scene's buttons call by name; registered once.
    static void RegisterActions();

    static constexpr float kCountDownStepSeconds = 0.5f;
    static constexpr float kGameOverConfirmSeconds = 1.0f;

    // Called by the gameplay controller.
    void StartGameCount();
    void ShowCountDownStep(int n);
    void UpdateScoreInfo();
    void StartAnimation();
    void EndAnimation();
    void ShowResultScreen();
    void ShowReplayScreen();

    // The P key: what a tap on the pause panel's Play does while the panel is up, else what a
    // tap on the pause button does; nothing while neither could be tapped. False when the scene
    // names neither button.
    bool OnPauseKey();

    // Called by the scene's buttons.
    void OnPauseButtonClick(engine::GameObject* pauseScreen);
    void OnPauseScreenPlayButtonClick(engine::GameObject* pauseScreen);
    void OnPauseScreenExitButtonClick();
    void OnBtnReplayClick();
    void OnBtnHomeClick();
    void ShowAdsRewardToRevival();
    // The skip button's binding: a nested HUD cannot be rebound by the scene, so the button
    // reaches the controller's SkipAnimation through here.
    void OnSkipButtonClick();
    // The result panel's buttons, for the same reason: Next, Previous, Replay and Home.
    void OnResultNextClick();
    void OnResultPreviousClick();
    void OnResultReplayClick();
    void OnResultHomeClick();

    engine::Routine StartGameCountRoutine();
    engine::Routine ReplayAfterGameOverRoutine();
    engine::Routine HomeAfterGameOverRoutine();

private:
    // The running controller, or none with a warning naming the operation that needed it.
    static GameUIController* controller(const char* operation);
    void setActive(const engine::Ref<engine::GameObject>& object, bool active, const char* field) const;
    void setPiecesActive(bool active) const;
    void setHitLineActive(bool active) const;
    void confirmGameOver() const;

    engine::RoutineHandle countRoutine_;
    bool leaving_ = false;  // Replay or Home was pressed: the scene is on its way out
    std::string info_;      // reused for the info line
};

}  // namespace game

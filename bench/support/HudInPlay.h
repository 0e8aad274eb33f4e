#pragma once
// The heads-up display of a song in play, built into the running engine from the in-game
// prefabs (the engine's content must reach content/ingame): the HUD with its health bar, the
// rating pop-up and a touch burst, read by a controller that reports a song being played. The
// HUD benchmark times it; the steady-frame test counts what it allocates.
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/GameComponents.h"
#include "game/ingame/GameUI.h"
#include "game/ingame/GameUIController.h"
#include "game/ingame/HealthBar.h"
#include "game/ingame/TouchEffect.h"
#include "game/stage/TextScoreBonusEffect.h"

namespace bench {

// The numbers the info line reads, as a song in play would give them.
class SongInPlay : public engine::Component, public game::GameUIController {
public:
    int score = 0;
    int misses = 3;
    game::GameState gameState() const override { return game::GameState::PLAYING; }
    int currentScore() const override { return score; }
    int currentMisses() const override { return misses; }
    engine::Transform* hitLineTransform() const override { return nullptr; }
    float GetAccuracy() override { return 97.5f; }
    float GetPerfectPercent() override { return 80; }
    float GetSpeedRate() override { return 1.6f; }
    void PauseGame() override {}
    void ResumeGame() override {}
    void PauseTutorial() override {}
    void ResumeTutorial() override {}
    void gameOver() override {}
    void Revival() override {}
    void ReloadScene() override {}
    void StartLoadNextLevel() override {}
    void NextLevel() override {}
    void PreviousLevel() override {}
    void ReplayLevel() override {}
    void GoToHome() override {}
    void SkipAnimation() override {}
};

struct HudInPlay {
    SongInPlay* controller = nullptr;
    game::GameUI* ui = nullptr;
    game::HealthBar* bar = nullptr;
    game::TextScoreBonusEffect* popup = nullptr;
    game::TouchEffect* touch = nullptr;

    // Placed and running after `step` has run one frame (the HUD's Start).
    template <class Step>
    static HudInPlay build(Step step) {
        game::RegisterGameComponents();
        HudInPlay hud;
        hud.controller = engine::GameObject::Create("GameController")->AddComponent<SongInPlay>();
        game::GameUIController::current = hud.controller;
        engine::GameObject* root = place("ingame/GameHud");
        hud.ui = root->GetComponent<game::GameUI>();
        hud.bar = root->Find("SafeArea/HealthBar")->GetComponent<game::HealthBar>();
        hud.popup = place("ingame/RatingPopup")->GetComponent<game::TextScoreBonusEffect>();
        hud.touch = place("ingame/TouchEffect")->GetComponent<game::TouchEffect>();
        step();
        hud.bar->Reset(nullptr);
        hud.ui->EndAnimation();
        hud.ui->UpdateScoreInfo();
        return hud;
    }
    static engine::GameObject* place(const char* path) {
        return engine::GameObject::Instantiate(*engine::Resources::Load<engine::Prefab>(path)->root());
    }

    // What the gameplay controller and the tile ask of the HUD when a PERFECT lands.
    void perfect(int combo) {
        controller->score += 350;
        ui->UpdateScoreInfo();
        popup->PlayEffectByState(game::TextScoreBonusEffect::PERFECT, combo < 2 ? "" : " x" + std::to_string(combo));
        touch->SetColorId(combo & 3);
        touch->particle->Play();
        bar->Increase(1);
    }
};

}  // namespace bench

#pragma once
// A stage busy with every decoration, built into the running engine: a plain beat clock at
// 200 bpm pulsing and triggering its beat objects, parallax layers following a stage root that
// the camera focus keeps swinging, shakes, sways, rotations and a music-time trigger that comes
// due after a second. Its controller sleeps, so it loads nothing; the song's audio time follows
// the frames. The stage benchmark times it; the steady-frame test counts what it allocates.
#include <cmath>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "game/GameStatic.h"
#include "game/play/GameController.h"
#include "game/play/MusicController.h"
#include "game/stage/AnimationTick.h"
#include "game/stage/BPMTick.h"
#include "game/stage/ImageScaleTick.h"
#include "game/stage/MovingLoop.h"
#include "game/stage/ParallaxBackground.h"
#include "game/stage/RotationLoop.h"
#include "game/stage/ShakeRandom.h"
#include "game/stage/TimeMusicTrigger.h"

namespace bench {

// The song as the decorations see it: an audio time the frames move on.
struct SongAtFrameTime : game::MusicController {
    float now = 0;
    float GetCurrentTimePlay() override { return now; }
};

// On the stage root: the song's time follows game time and the root swings as the camera
// focus does between the singers.
struct SwingingStageRoot : engine::Component {
    SongAtFrameTime* song = nullptr;
    double t = 0;
    void Update() override {
        t += engine::Time::deltaTime();
        song->now = float(t);
        transform().setPosition({float(std::sin(t)), 0, 0});
    }
};

// `each` decorations of every kind.
inline void buildBusyStage(int each = 20) {
    game::RegisterGameComponents();
    engine::GameObject* holder = engine::GameObject::Create("Song");
    holder->SetActive(false);
    auto* controller = holder->AddComponent<game::GameController>();
    auto* song = holder->AddComponent<SongAtFrameTime>();
    controller->musicController = song;
    engine::GameObject* root = engine::GameObject::Create("Stage");
    root->AddComponent<SwingingStageRoot>()->song = song;
    controller->stageRoot = root;
    game::GameController::Instance = controller;
    auto* hub = holder->AddComponent<game::GameStatic>();
    game::GameStatic::Instance = hub;
    hub->gameController = controller;

    auto* clock = engine::GameObject::Create("Beat", root)->AddComponent<game::BPMTick>();
    clock->bpm = 200;
    auto* timed = engine::GameObject::Create("AtTime", root)->AddComponent<game::TimeMusicTrigger>();
    timed->timeTrigger = 1;
    for (int i = 0; i < each; ++i) {
        const std::string n = std::to_string(i);
        engine::GameObject* light = engine::GameObject::Create("Light" + n, root);
        light->AddComponent<game::ImageScaleTick>()->scale = {1.2f, 1.2f};
        clock->beatObjects.emplace_back(light);
        engine::GameObject* flash = engine::GameObject::Create("Flash" + n, root);
        flash->AddComponent<game::AnimationTick>()->triggerName = "Beat";
        clock->beatObjects.emplace_back(flash);
        timed->listTrigger.emplace_back(flash->GetComponent<game::AnimationTick>());
        engine::GameObject::Create("Layer" + n)->AddComponent<game::ParallaxBackground>()->parallaxEffectMultiplier = 0.05f * float(i);
        engine::GameObject::Create("Sign" + n, root)->AddComponent<game::ShakeRandom>();
        engine::GameObject::Create("Lantern" + n, root)->AddComponent<game::MovingLoop>();
        engine::GameObject::Create("Wheel" + n, root)->AddComponent<game::RotationLoop>();
    }
}

}  // namespace bench

#pragma once
// What the stage-effect tests share: state machines with named triggers, and a running song
// whose audio time the test sets by hand (clips and the effects started: SoundLog.h).
#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/GameStatic.h"
#include "game/play/GameController.h"
#include "game/play/MusicController.h"

namespace effects_fixtures {

// A state machine whose controller has these trigger parameters (and no states to use them up,
// so a trigger stays set until the test resets it).
inline engine::Animator* AnimatorWith(testing_support::TestEngine& test, const std::string& name,
                                      const std::vector<std::string>& triggers) {
    std::string params;
    for (const auto& t : triggers) params += std::string(params.empty() ? "" : ",") + "{\"name\":\"" + t + "\",\"type\":\"trigger\"}";
    test.writeContent("anim/" + name + ".controller",
                      "{\"parameters\":[" + params + "],\"defaultState\":\"Rest\",\"states\":[{\"name\":\"Rest\",\"clip\":{\"length\":1,\"curves\":[]}}],\"transitions\":[]}");
    auto* animator = engine::GameObject::Create(name)->AddComponent<engine::Animator>();
    animator->setController(engine::Resources::Load<engine::AnimatorController>("anim/" + name));
    return animator;
}

// A note feed whose audio time the test sets.
struct ManualFeed : game::MusicController {
    float now = 0;
    float GetCurrentTimePlay() override { return now; }
};

// A running song as the stage's effects see it: the controller (never woken, so it loads
// nothing), its note feed, its stage root and the scene's hub (asleep too) pointing at it.
struct RunningSong {
    engine::GameObject* holder = nullptr;
    game::GameController* controller = nullptr;
    ManualFeed* feed = nullptr;
    engine::GameObject* stageRoot = nullptr;

    static RunningSong Make(bool withFeed = true) {
        RunningSong song;
        song.holder = engine::GameObject::Create("SongHolder");
        song.holder->SetActive(false);
        song.controller = song.holder->AddComponent<game::GameController>();
        if (withFeed) {
            song.feed = song.holder->AddComponent<ManualFeed>();
            song.controller->musicController = song.feed;
        }
        song.stageRoot = engine::GameObject::Create("Stage");
        song.controller->stageRoot = song.stageRoot;
        game::GameController::Instance = song.controller;
        auto* hub = song.holder->AddComponent<game::GameStatic>();
        game::GameStatic::Instance = hub;
        hub->gameController = song.controller;
        return song;
    }
};

}  // namespace effects_fixtures

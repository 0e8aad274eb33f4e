#pragma once
// What the stage-effect tests share: clips the sound manager can play, state machines with
// named triggers, and a running song whose audio time the test sets by hand.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "game/core/AudioManager2.h"
#include "game/core/GameStatic.h"
#include "game/play/GameController.h"
#include "game/play/MusicController.h"

namespace effects_fixtures {

// A mono 16-bit WAV of a quiet tone.
inline std::string ToneWav(double seconds, int rate = 8000) {
    const auto frames = uint32_t(seconds * rate);
    std::string out;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(char(v & 0xff));
        out.push_back(char(v >> 8));
    };
    out += "RIFF";
    put32(36 + frames * 2);
    out += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(uint32_t(rate));
    put32(uint32_t(rate) * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) put16(uint16_t(int16_t(3000 * std::sin(i * 0.05))));
    return out;
}

// Clips "Audio/<name>" written into the test's content folder.
inline std::shared_ptr<engine::AudioClip> Clip(testing_support::TestEngine& test, const std::string& name,
                                               double seconds = 0.05) {
    test.writeContent("Audio/" + name + ".wav", ToneWav(seconds));
    return engine::Resources::Load<engine::AudioClip>("Audio/" + name);
}

// Every effect the sound manager has started so far, and the clips of them in order of the pool.
inline int EffectsStarted() {
    int n = 0;
    for (auto& source : game::AudioManager2::Instance()->sfxPool())
        if (source) n += source->oneShotsStarted();
    return n;
}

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

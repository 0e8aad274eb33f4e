#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "SoundLog.h"
#include "TestEngine.h"
#include "engine/app/EngineComponents.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameComponents.h"
#include "game/core/GameConstants.h"
#include "game/core/SongData.h"
#include "game/ingame/GameUIController.h"
#include "game/ingame/InGameAds.h"
#include "game/play/LevelController.h"

namespace ingame_test {

// The gameplay controller as the in-game screens see it: numbers the test sets, and every call
// written down in order.
class RecordingController : public engine::Component, public game::GameUIController {
public:
    game::GameState state = game::GameState::PLAYING;
    int score = 0;
    int misses = 0;
    float accuracy = 100;
    float speedRate = 1;
    engine::Ref<engine::GameObject> hitLine;
    std::vector<std::string> calls;

    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

    game::GameState gameState() const override { return state; }
    int currentScore() const override { return score; }
    int currentMisses() const override { return misses; }
    engine::Transform* hitLineTransform() const override { return hitLine ? &hitLine->transform() : nullptr; }
    float GetAccuracy() override { return accuracy; }
    float GetPerfectPercent() override { return 0; }
    float GetSpeedRate() override { return speedRate; }
    void PauseGame() override {
        record("PauseGame");
        state = game::GameState::PAUSE;
    }
    void ResumeGame() override {
        record("ResumeGame");
        state = game::GameState::PREPARING;
    }
    void PauseTutorial() override { record("PauseTutorial"); }
    void ResumeTutorial() override { record("ResumeTutorial"); }
    void gameOver() override {
        record("gameOver");
        state = game::GameState::GAME_OVER;
    }
    void Revival() override { record("Revival"); }
    void ReloadScene() override { record("ReloadScene"); }
    void StartLoadNextLevel() override { record("StartLoadNextLevel"); }
    void NextLevel() override { record("NextLevel"); }
    void PreviousLevel() override { record("PreviousLevel"); }
    void ReplayLevel() override { record("ReplayLevel"); }
    void GoToHome() override { record("GoToHome"); }
    void SkipAnimation() override { record("SkipAnimation"); }

    std::function<void(const std::string&)> onCall;

private:
    void record(const std::string& call) {
        calls.push_back(call);
        if (onCall) onCall(call);
    }
};

// The ads manager as the in-game screens see it, with outcomes chosen by the test. An
// interstitial or rewarded ad that "shows" waits until the test closes it; a rewarded
// interstitial answers at once unless holdRewardedInterstitial keeps it open for resolve().
class ScriptedAds : public engine::Component, public game::InGameAds {
public:
    enum class Rewarded { Success, Failure, Skip };
    bool interstitialLoaded = false;
    Rewarded rewarded = Rewarded::Success;
    bool rewardedInterstitialReady = true;
    bool holdRewardedInterstitial = false;
    std::vector<std::string> calls;
    std::function<void()> onRewardedAsked;  // runs inside ShowRewardedAd, before the outcome

    void ShowAdsAndLoading(bool isMain, std::function<void(bool)> result, std::function<void()> closed,
                           game::AdsCaller caller = {}) override {
        calls.push_back(isMain ? "ShowAdsAndLoading(main)" : "ShowAdsAndLoading");
        if (!interstitialLoaded) {
            if (result) result(false);
            return;
        }
        pendingClose = [closed = std::move(closed), caller] {
            if (closed && caller.alive()) closed();
        };
        if (result) result(true);
    }
    void ShowRewardedAd(std::function<void()> success, std::function<void()> failure, std::function<void()> skip,
                        bool isHideLoading, game::AdsCaller = {}) override {
        calls.push_back(isHideLoading ? "ShowRewardedAd(hideLoading)" : "ShowRewardedAd");
        if (onRewardedAsked) onRewardedAsked();
        auto& outcome = rewarded == Rewarded::Success ? success : rewarded == Rewarded::Failure ? failure : skip;
        if (outcome) outcome();
    }
    void ShowRewardedInterstitialAd(std::function<void()> success, std::function<void()> failure,
                                    std::function<void()> skip, game::AdsCaller caller = {}) override {
        calls.push_back("ShowRewardedInterstitialAd");
        if (!rewardedInterstitialReady) {
            if (failure) failure();
            return;
        }
        auto& outcome = rewarded == Rewarded::Success ? success : rewarded == Rewarded::Failure ? failure : skip;
        pendingOutcome = [outcome = std::move(outcome), caller] {
            if (outcome && caller.alive()) outcome();
        };
        if (!holdRewardedInterstitial) resolve();
    }
    bool IsRewardedInterstitialAdReady() override { return rewardedInterstitialReady; }
    void showBannerView() override { calls.push_back("showBannerView"); }
    void hideBannerView() override { calls.push_back("hideBannerView"); }

    void closeInterstitial() {
        auto closed = std::move(pendingClose);
        pendingClose = nullptr;
        if (closed) closed();
    }
    // The held rewarded interstitial's outcome.
    void resolve() {
        auto outcome = std::move(pendingOutcome);
        pendingOutcome = nullptr;
        if (outcome) outcome();
    }
    bool interstitialOpen() const { return bool(pendingClose); }
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

private:
    std::function<void()> pendingClose;
    std::function<void()> pendingOutcome;
};

// A headless engine with the interface running (no drawing unless asked), the game's
// components, a level model playing one song, a recording controller and scripted ads. Its
// content is the game's hand-written in-game prefabs and, as sounds, count-in words whose
// lengths tell them apart: "intro" + k lasts k tenths of a second (drawn content comes from
// the whole game content when a test looks at pixels).
class InGameFixture {
public:
    explicit InGameFixture(engine::RenderBackendKind backend = engine::RenderBackendKind::Null)
        : test({.gameContent = backend != engine::RenderBackendKind::Null}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(IVORAK_CONTENT_SOURCE_DIR) / "ingame")) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            test.writeContent("ingame/" + entry.path().filename().string(), text.str());
        }
        // The result screen's promotion widget is the menus' banner widget.
        {
            std::ifstream in(std::filesystem::path(IVORAK_CONTENT_SOURCE_DIR) / "menus" / "BannerWidget.prefab", std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            test.writeContent("menus/BannerWidget.prefab", text.str());
        }
        // The HUD's drawn sheet and the widget's, as this build drew them.
        for (const char* drawn : {"ui/hud.png", "ui/hud.json", "ui/menu.png", "ui/menu.json", "ui/icons.png", "ui/icons.json"}) {
            std::ifstream in(std::filesystem::path(IVORAK_GENERATED_DIR) / drawn, std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            if (in) test.writeContent(drawn, bytes.str());
        }
        for (int k = 1; k <= 5; ++k) test.writeContent("Audio/intro" + std::to_string(k) + ".wav", testing_support::toneWav(0.1 * k));
        test.writeContent("Audio/gameOverEnd.wav", testing_support::toneWav(0.3));
        game::GameConstants::ResetToDefaults();
        engine::registerEngineComponents();
        game::RegisterGameComponents();
        engine::RenderOptions options;
        options.backend = backend;
        std::string error;
        engine::installDisplay(test.engine(), options, error);

        auto songs = std::make_shared<game::SongData>();
        songs->AddSong("B", "b", "A", "b");
        engine::GameObject* levelObject = engine::GameObject::Create("LevelController");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<game::LevelController>();
        level->songData = songs;
        levelObject->SetActive(true);
        level->StartGame(game::PlayMode::FreePlay, "b", false);

        controller = engine::GameObject::Create("GameController")->AddComponent<RecordingController>();
        game::GameUIController::current = controller;
        ads = engine::GameObject::Create("AdsManager")->AddComponent<ScriptedAds>();
        game::InGameAds::current = ads;
    }
    ~InGameFixture() {
        game::GameUIController::current.reset();
        game::InGameAds::current.reset();
        game::GameConstants::ResetToDefaults();
    }

    // A copy of a built-in prefab placed in the scene.
    engine::GameObject* place(const std::string& path) {
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        if (!prefab || !prefab->root()) return nullptr;
        return engine::GameObject::Instantiate(*prefab->root());
    }

    engine::ScriptedInput& input() { return engine::InputState::get().script(); }
    // Steps until the scripted input has played out, and one frame more.
    void play() {
        for (int guard = 0; guard < 10000 && input().pending(); ++guard) test.step(kFrame);
        test.step(kFrame);
    }
    void frames(int n) { test.frames(n, kFrame); }
    void seconds(double s) { frames(int(s / kFrame + 0.5)); }

    // A frame of a power of two, so that half-second steps fall on frame boundaries exactly.
    static constexpr double kFrame = 1.0 / 64.0;

    testing_support::LogCapture log;
    testing_support::TestEngine test;
    game::LevelController* level = nullptr;
    RecordingController* controller = nullptr;
    ScriptedAds* ads = nullptr;
};

}  // namespace ingame_test

// A frame of steady play allocates nothing: every scene below runs 300 frames after a warm-up
// while the benchmarks' allocation counter stands in for operator new, and one allocation fails
// the test.
//
// Steady play of a later feature joins here: write a function that builds it into the test's
// engine (objects, routines, tweens, whatever the feature keeps running in play) and add a row
// to kSteadyPlay. Anything made once (a pool filled, a text drawn the first time) is made during
// the warm-up.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>


#include "BusyStage.h"
#include "HudInPlay.h"
#include "SingerAnimator.h"
#include "TestEngine.h"
#include "engine/anim/Animator.h"
#include "engine/app/EngineComponents.h"
#include "engine/assets/ObjectDocument.h"
#include "engine/core/Event.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "game/GameComponents.h"
#include "game/GameStatic.h"
#include "game/core/GameConstants.h"
#include "game/core/Song.h"
#include "game/core/SongData.h"
#include "game/menus/ListSongController.h"
#include "game/play/LevelController.h"
#include "sdk/ads/HouseAdDisplay.h"
#include "sdk/ads/HousePrimaryAds.h"
#include "sdk/ads/RecordingAdPresenter.h"
#include "tests/game/play/GameFixture.h"

#ifdef IVORAK_COUNTS_ALLOCATIONS
#include "AllocationCounter.h"
#endif

using namespace engine;

namespace {

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
    void LateUpdate() override { transform().setLocalRotation(angle); }
};

// Raises a beat every tenth of a second and keeps a tally, as a beat clock and its listeners do.
struct Metronome : Component {
    Event<int> beat;
    int beats = 0;
    int heard = 0;
    void Start() override {
        beat.add([this](int) { ++heard; });
        StartRoutine(tick());
        StartRoutine(waitForBeats());
    }
    Routine tick() {
        for (;;) {
            co_await WaitForSeconds{0.1f};
            beat.invoke(++beats);
        }
    }
    Routine waitForBeats() {
        for (;;) {
            co_await WaitUntil{[this] { return beats % 4 == 0; }};
            co_await NextFrame{};
        }
    }
};

// Singers on a state machine: an idle loop and a sing state that a trigger starts now and then.
struct Singer : Component {
    int frames = 0;
    void Update() override {
        if (++frames % 8 == 0) GetComponent<Animator>()->SetTrigger("Sing0");
    }
};

// The engine's own steady play: components updating, routines waiting on time and on
// conditions, a beat event, looping tweens and shakes, and animators.
void engineScene(testing_support::TestEngine&) {
    for (int i = 0; i < 200; ++i) GameObject::Create("Spinner")->AddComponent<Spinner>();
    for (int i = 0; i < 20; ++i) GameObject::Create("Metronome")->AddComponent<Metronome>();
    for (int i = 0; i < 50; ++i) {
        GameObject* decoration = GameObject::Create("Decoration");
        Tweens::scale(decoration->transform(), 1.2f, 0.5f).setLoops(-1, LoopType::Yoyo);
        Tweens::localMoveX(decoration->transform(), 3, 1.5f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
    }
    GameObject* camera = GameObject::Create("Shaken");
    Tweens::shakePosition(camera->transform(), 0.5f, {0.2f, 0.2f, 0}).setLoops(-1, LoopType::Restart);
    auto controller = bench::singerController("steady");
    for (int i = 0; i < 3; ++i) {
        GameObject* singer = GameObject::Create("Singer");
        singer->AddComponent<Animator>()->setController(controller);
        singer->AddComponent<Singer>();
    }
}

// Tiles and effects come from pools: objects with children and components are switched off
// and on again every frame, as a pool takes and returns them.
struct Pooler : Component {
    std::vector<GameObject*> pooled;
    int frames = 0;
    void Update() override {
        GameObject* o = pooled[static_cast<size_t>(frames++) % pooled.size()];
        o->SetActive(!o->activeSelf());
    }
};

void pooledObjects(testing_support::TestEngine&) {
    Pooler* pooler = GameObject::Create("Pool")->AddComponent<Pooler>();
    for (int i = 0; i < 8; ++i) {
        GameObject* tile = GameObject::Create("Tile");
        tile->AddComponent<Spinner>();
        for (int part = 0; part < 3; ++part) {
            GameObject* child = GameObject::Create("Part");
            child->SetParent(tile);
            child->AddComponent<Spinner>();
        }
        pooler->pooled.push_back(tile);
    }
}

// The heads-up display through a song: a PERFECT every sixth frame rewrites the info line,
// restarts the rating pop-up, colours and starts the burst and fills the health bar.
struct Rater : Component {
    bench::HudInPlay hud;
    int frames = 0;
    int combo = 0;
    void Update() override {
        if (++frames % 6 == 0) hud.perfect(++combo);
    }
};

void hudInPlay(testing_support::TestEngine& test) {
    registerEngineComponents();
    RenderOptions options;
    options.backend = RenderBackendKind::Null;
    std::string error;
    ASSERT_TRUE(installDisplay(test.engine(), options, error)) << error;
    bench::HudInPlay hud = bench::HudInPlay::build([&test] { test.step(); });
    GameObject::Create("Rater")->AddComponent<Rater>()->hud = hud;
}

// A stage with every decoration at 200 bpm: beat pulses and triggers, parallax, shakes, sways,
// rotations and a music-time trigger.
void busyStage(testing_support::TestEngine&) { bench::buildBusyStage(20); }

// "Game" playing itself through a fixture chart: tiles spawned from their pools and scrolled,
// the player's hit PERFECT with their bursts, the opponent's sung, long tiles held, the info
// line rewritten at every hit.
void songInPlay(testing_support::TestEngine& test) {
    registerEngineComponents();
    RenderOptions options;
    options.backend = RenderBackendKind::Null;
    options.width = 540;
    options.height = 960;
    std::string error;
    ASSERT_TRUE(installDisplay(test.engine(), options, error)) << error;
    game::RegisterGameComponents();
    game::GameConstants::ResetToDefaults();
    game::GameConstants::IsTestMode = true;
    std::vector<std::vector<game_test::TileSpec>> rows;
    for (int i = 0; i < 120; ++i) rows.push_back({{1.0f + 0.25f * float(i), i % 4, i % 3 != 2, i % 8 == 0 ? 0.4f : 0}});
    test.writeContent("Level/steady.json", game_test::chartOf(rows));
    music_test::writeFile(test.contentDir() / "StreamingAssets" / "MusicData" / "steady.mp3", testing_support::toneWav(40));
    SceneManager::LoadScene("Game");
    test.step();
    game::GameController* game = game::GameController::Instance.get();
    ASSERT_NE(game, nullptr);
    game->songId = "steady";
    // The count-in and the first seconds of tiles: every pool grown to what the song keeps.
    test.frames(8 * 60);
    ASSERT_TRUE(game->isPlaying());
}

// The free-play list scrolled three rows a frame up and down a list of songs, so every frame
// binds new rows: each reads its song's stored progress and fills its labels, stars, lock and
// side selector.
struct ListScroller : Component {
    RecyclingListView* list = nullptr;
    float position = 0;
    float step = 1230;
    void Update() override {
        position += step;
        if (position >= list->scrollSize() || position <= 0) step = -step;
        list->setScrollPosition(position);
    }
};

void songListScrolling(testing_support::TestEngine& test) {
    registerEngineComponents();
    RenderOptions options;
    options.backend = RenderBackendKind::Null;
    std::string error;
    ASSERT_TRUE(installDisplay(test.engine(), options, error)) << error;
    game::RegisterGameComponents();
    game::GameConstants::ResetToDefaults();
    auto data = std::make_shared<game::SongData>();
    for (int i = 0; i < 60; ++i) {
        const std::string n = std::to_string(i);
        auto song = std::make_shared<game::Song>("ca-si-" + n + "_bai-hat-dai-" + n, "", "Bài hát số " + n + " thật dài",
                                                 "Ca sĩ thứ " + n, i < 20, false, true, true);
        song->week = i / 4;
        data->listSong.push_back(song);
    }
    // Some rows with a best score, a heart and ads watched, so each kind of row is bound.
    for (int i = 0; i < 60; i += 3) {
        game::GameStatic::saveHighScore(data->listSong[size_t(i)]->id, 1000 * i + 12345);
        game::GameStatic::saveHighScoreStar(data->listSong[size_t(i)]->id, i % 4);
    }
    GameObject* levelObject = GameObject::Create("LevelController");
    levelObject->SetActive(false);
    levelObject->AddComponent<game::LevelController>()->songData = data;
    levelObject->SetActive(true);
    game::LevelController::Instance->listLevel = data->listSong;
    std::ifstream in(std::string(IVORAK_TEST_SOURCE_DIR) + "/game/menus/fixtures/SongListScreen.scene");
    std::ostringstream text;
    text << in.rdbuf();
    Scene* scene = World::current()->activeScene();
    for (auto& object : ObjectDocument::read(text.str(), "SongListScreen.scene")) scene->adopt(std::move(object));
    ListScroller* scroller = GameObject::Create("Scroller")->AddComponent<ListScroller>();
    auto* list = GameObject::FindByPath("SongList")->GetComponent<game::ListSongController>();
    ASSERT_NE(list, nullptr);
    scroller->list = list->scroller.get();
    list->loadListSong(game::ListSongController::LIST_ALL, false);
}

// A picture of a thousand pixels turning on a tall phone, drawn offscreen: the software
// rasterizer gets it in smaller triangles, cut into buffers that keep their size.
void turningPictureOffscreen(testing_support::TestEngine& test) {
    registerEngineComponents();
    RenderOptions options;
    options.backend = RenderBackendKind::Offscreen;
    options.width = 1080;
    options.height = 2340;
    std::string error;
    ASSERT_TRUE(installDisplay(test.engine(), options, error)) << error;
    auto texture = std::make_shared<Texture>(1000, 1000, std::vector<uint8_t>(1000 * 1000 * 4, 200));
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* glow = GameObject::Create("Glow", canvas);
    glow->AddComponent<RectTransform>()->sizeDelta = {1000, 1000};
    glow->AddComponent<Image>()->sprite = Sprite::Create(texture, Rect(0, 0, 1000, 1000));
    glow->AddComponent<Spinner>();
}

// The house banner standing at the bottom, from a network whose label a settings file made
// long: the strip is told once, and no frame copies the label.
struct HouseAdFrames : Component {
    std::shared_ptr<sdk::ads::HouseAdDisplay> display;
    std::shared_ptr<sdk::ads::HousePrimaryAds> network;
    std::shared_ptr<sdk::ads::BannerView> banner;
    // The services' frame, as the engine runs it: the network hands its callbacks over, the
    // display follows the banner.
    void Update() override {
        network->onFrameBegin();
        display->onFrameBegin();
        network->onFrameEnd();
    }
};

void houseBannerUp(testing_support::TestEngine&) {
    auto* frames = GameObject::Create("HouseAds")->AddComponent<HouseAdFrames>();
    frames->display = std::make_shared<sdk::ads::HouseAdDisplay>(std::make_shared<sdk::ads::RecordingAdPresenter>());
    sdk::ads::PrimaryAdSettings settings;
    settings.initSeconds = 0;
    settings.banner.loadSeconds = 0;
    settings.label = std::string(4096, 'h');
    frames->network = std::make_shared<sdk::ads::HousePrimaryAds>(settings, frames->display);
    frames->banner = frames->network->createBanner("house-pub/1000000001", {1080, 168}, sdk::ads::AdPosition::Bottom);
    frames->banner->loadAd();
    frames->banner->show();
}

struct SteadyPlay {
    const char* name;
    void (*build)(testing_support::TestEngine&);
};

const SteadyPlay kSteadyPlay[] = {
    {"engine: components, routines, events, tweens, animators", engineScene},
    {"engine: pooled objects switched off and on", pooledObjects},
    {"game: the heads-up display rating a PERFECT every sixth frame", hudInPlay},
    {"game: a stage with every decoration at 200 bpm", busyStage},
    {"game: a song playing itself in Game", songInPlay},
    {"game: the song list binding new rows every frame", songListScrolling},
    {"engine: a large picture turning, drawn offscreen", turningPictureOffscreen},
    {"sdk: the house banner up, from a network with a long label", houseBannerUp},
};

TEST(SteadyFrameTest, ThreeHundredFramesOfSteadyPlayAllocateNothing) {
#ifndef IVORAK_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "sanitizer builds bring their own allocator; allocations are not counted here";
#else
    for (const SteadyPlay& play : kSteadyPlay) {
        SCOPED_TRACE(play.name);
        testing_support::TestEngine test;
        play.build(test);
        test.frames(120);  // warm-up: starts, first passes, lists grown to their size
        const long before = bench::allocationCount();
        test.frames(300);
        const long allocations = bench::allocationCount() - before;
        EXPECT_EQ(allocations, 0) << "in 300 frames";
        Tweens::killAll();
        game::GameConstants::ResetToDefaults();
    }
#endif
}

}  // namespace

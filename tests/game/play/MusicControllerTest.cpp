#include "game/play/MusicController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "MusicFixtures.h"
#include "TestEngine.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "game/core/GameConstants.h"
#include "game/core/SongData.h"
#include "game/play/LevelController.h"
#include "game/stage/ITick.h"

using engine::GameObject;
using engine::Time;
using game::ChartData;
using game::Difficulty;
using game::GameConstants;
using game::MusicController;
using game::MusicPlayer;
using game::Song;
using music_test::chartJson;
using music_test::toneWav;
using music_test::writeFile;

namespace {

constexpr double kFrame = 1.0 / 60;

// The gameplay controller as the feed sees it.
struct FakeGameController : engine::Component, MusicController::Controller {
    std::vector<int> modes;
    float speed = 8;
    void startGame(int mode) override { modes.push_back(mode); }
    float currentNoteSpeed() const override { return speed; }
};

// A stage object that moves with the beat.
struct BeatLight : engine::Component, game::ITick {
    std::vector<std::string>* heard = nullptr;
    std::string name;
    void Tick(int bpm) override {
        if (heard) heard->push_back(name + "@" + std::to_string(bpm));
    }
};

class MusicControllerTest : public ::testing::Test {
protected:
    void SetUp() override { GameConstants::ResetToDefaults(); }
    void TearDown() override { GameConstants::ResetToDefaults(); }

    // A song without vocals with its chart and, when trackSeconds > 0, its track.
    std::shared_ptr<Song> song(const std::string& id, const std::string& chart, double trackSeconds = 0) {
        test.writeContent("Level/" + id + ".json", chart);
        if (trackSeconds > 0)
            writeFile(test.contentDir() / "StreamingAssets" / "MusicData" / (id + ".mp3"), toneWav(trackSeconds));
        return std::make_shared<Song>(id, id, "Song " + id, "Singer", false, false, true, false);
    }
    // The song's scene as the feed needs it: the feed, its audio player, the controller.
    MusicController* makeFeed() {
        GameObject* root = GameObject::Create("Game");
        controller = root->AddComponent<FakeGameController>();
        player = GameObject::Create("MusicPlayer", root)->AddComponent<MusicPlayer>();
        MusicController* f = GameObject::Create("MusicController", root)->AddComponent<MusicController>();
        f->musicPlayer = player;
        f->onBPMTick.add([this](int) {
            beatFrames.push_back(Time::frameCount());
            beatSceneClock.push_back(Time::timeSinceLevelLoad());
            beatMusicTime.push_back(player->GetTime());
        });
        return f;
    }
    // Plays frame by frame until the audio is in; the feed then starts the controller.
    void loadAudio(MusicController& f, std::shared_ptr<Song> s) {
        f.LoadMusic(std::move(s));
        for (int i = 0; i < 5 && !f.CanStartGame(); ++i) test.step(kFrame);
        ASSERT_TRUE(f.CanStartGame());
    }
    void clearBeats() {
        beatFrames.clear();
        beatSceneClock.clear();
        beatMusicTime.clear();
    }

    testing_support::TestEngine test{{.gameContent = false}};
    FakeGameController* controller = nullptr;
    MusicPlayer* player = nullptr;
    std::vector<int64_t> beatFrames;
    std::vector<double> beatSceneClock;
    std::vector<float> beatMusicTime;
};

TEST_F(MusicControllerTest, RowsComeOutInChartOrderOneACallExactlyWhenTheLookAheadReachesThem) {
    MusicController* feed = makeFeed();
    // Two segments; the second segment's first row is due before the first segment's last.
    feed->Init(song("order", chartJson(120, {{1.0f, 3.0f}, {2.0f, 5.0f}})), controller);
    ChartData& chart = *feed->chartData;
    auto row = [&](int s, int r) { return &chart.segments[size_t(s)].notes[size_t(r)]; };

    struct Call {
        float time;
        ChartData::Row* expected;
    };
    const std::vector<Call> calls = {
        {0.999f, nullptr},  {1.0f, row(0, 0)},  {1.0f, nullptr},
        {2.5f, nullptr},    // due in the second segment, but the first segment's 3.0 row waits first
        {3.0f, row(0, 1)},  {3.0f, row(1, 0)},  // one a call, even with two due
        {4.999f, nullptr},  {5.0f, row(1, 1)},  {100.0f, nullptr}, {100.0f, nullptr},
    };
    auto play = [&] {
        for (size_t i = 0; i < calls.size(); ++i)
            EXPECT_EQ(feed->getNextNotes(false, calls[i].time), calls[i].expected) << "call " << i << " at " << calls[i].time;
    };
    play();
    EXPECT_TRUE(chart.segments[1].notes[1].front().notes.front().generated);

    feed->resetData();  // a replay: every row again, from the first
    EXPECT_FALSE(chart.segments[1].notes[1].front().notes.front().generated);
    EXPECT_FALSE(feed->CanStartGame());
    play();
}

TEST_F(MusicControllerTest, EmptySegmentsEmptyRowsAndTilesWithoutNotesDoNotStopTheFeed) {
    const char* chart = R"({"bpm": 100, "num_note": 4, "track_1": [
        {"notes": []},
        {"speed": 1},
        {"notes": [[], [{"start_time": 1, "notes": [{"start_time": 1}]}], []]},
        {"notes": [[{"start_time": 2, "notes": []}, {"start_time": 2, "notes": [{"start_time": 2}]}]]},
        {"notes": []},
        {"notes": [[{"start_time": 3}]]}
    ]})";
    MusicController* feed = makeFeed();
    feed->Init(song("holes", chart), controller);
    std::vector<float> handedOut;
    for (float t = 0; t < 5; t += 0.25f)
        if (ChartData::Row* r = feed->getNextNotes(false, t)) handedOut.push_back(r->front().start_time);
    EXPECT_EQ(handedOut, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(feed->GetNextNoteByDataForTest(10), &feed->chartData->segments[2].notes[1]);

    // A chart that is not there leaves an empty feed: no rows, no beats.
    GameObject::DestroyImmediate(feed->gameObject()->parent());
    MusicController* empty = makeFeed();
    empty->Init(std::make_shared<Song>("absent", "absent", "Absent", "Nobody", false, false, true, false), controller);
    clearBeats();
    test.frames(60);
    EXPECT_EQ(empty->getNextNotes(false, 1000), nullptr);
    EXPECT_EQ(empty->bpm, 0);
    EXPECT_TRUE(beatFrames.empty());
}

TEST_F(MusicControllerTest, BeatsFollowTheSceneClockUntilTheMusicRunsThenTheMusicClock) {
    MusicController* feed = makeFeed();
    std::vector<std::string> heard;
    auto light = [&](const char* name) {
        GameObject* o = GameObject::Create(name);
        auto* l = o->AddComponent<BeatLight>();
        l->heard = &heard;
        l->name = name;
        return o;
    };
    feed->beatObjects.emplace_back(light("listed"));
    GameObject* gone = light("gone");
    feed->beatObjects.emplace_back(gone);
    feed->onBPMTick.add([&](int bpm) { heard.push_back("onBPMTick@" + std::to_string(bpm)); });
    std::shared_ptr<Song> s = song("beats", chartJson(120, {{4.0f}}), 10.0);
    feed->Init(s, controller);

    test.step(kFrame);  // the feed starts: the listed objects are subscribed
    feed->AddBeatObject(light("wired-late"));  // the stage is wired after the feed has started
    GameObject::DestroyImmediate(gone);
    test.frames(89, kFrame);  // 1.5 s of scene clock, no music
    // The first frames past 0.225 s, 0.725 s and 1.225 s.
    EXPECT_EQ(beatFrames, (std::vector<int64_t>{14, 44, 74}));
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(heard.end() - 3, heard.end()),
              (std::vector<std::string>{"onBPMTick@120", "listed@120", "wired-late@120"}));

    clearBeats();
    loadAudio(*feed, s);  // ready in frame 91
    EXPECT_EQ(controller->modes, (std::vector<int>{1}));
    test.step(kFrame);  // both beat counts are back at 0: a beat at once
    EXPECT_EQ(beatFrames, (std::vector<int64_t>{92}));

    clearBeats();
    feed->PlayMusic();
    test.frames(90, kFrame);
    ASSERT_EQ(beatMusicTime.size(), 3u);
    // The first frames past music times 0.225 s, 0.725 s and 1.225 s.
    const float beatTimes[] = {0.225f, 0.725f, 1.225f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_GT(beatMusicTime[i], beatTimes[i]);
        EXPECT_LE(beatMusicTime[i] - kFrame, beatTimes[i] + 1e-4);
    }

    // Paused, the music clock stands still and so does the beat.
    feed->PauseMusic();
    clearBeats();
    test.frames(120, kFrame);
    EXPECT_TRUE(beatFrames.empty());
}

// Each beat comes at the first frame past its time (the first beat the delays after zero),
// however short the beat is; a tempo of 0 has no beats.
TEST_F(MusicControllerTest, EveryBeatComesAtEveryTempoOnBothClocks) {
    const double offset = GameConstants::MusicDelay + GameConstants::NoteDelay;
    int songNumber = 0;
    for (int bpm : {0, 120, 266, 267, 300, 600}) {
        for (bool musicClock : {false, true}) {
            SCOPED_TRACE("bpm " + std::to_string(bpm) + (musicClock ? " on the music clock" : " on the scene clock"));
            MusicController* feed = makeFeed();
            std::shared_ptr<Song> s = song("tempo" + std::to_string(++songNumber), chartJson(bpm, {{1.0f}}), 12.0);
            feed->Init(s, controller);
            test.step(kFrame);  // a feed set up mid-scene beats at once; the regular beats follow
            if (musicClock) {
                loadAudio(*feed, s);
                feed->PlayMusic();
                test.frames(7, kFrame);  // past 0.1 s of music: the music clock from here on
            }
            clearBeats();
            test.frames(600, kFrame);

            std::vector<double> clock;
            for (size_t i = 0; i < beatFrames.size(); ++i)
                clock.push_back(musicClock ? double(beatMusicTime[i]) : beatSceneClock[i]);
            GameObject::DestroyImmediate(feed->gameObject()->parent());
            if (bpm == 0) {
                EXPECT_TRUE(clock.empty());
                continue;
            }
            ASSERT_FALSE(clock.empty());
            const double beat = 60.0 / bpm;
            // Beat k is due at offset + k beats; from the first one heard, every one must come.
            auto k = int64_t(std::floor((clock.front() - kFrame - offset) / beat)) + 1;
            for (size_t i = 0; i < clock.size(); ++i, ++k) {
                const double due = offset + double(k) * beat;
                EXPECT_GT(clock[i], due - 1e-4) << "beat " << k << " early";
                EXPECT_LE(clock[i] - kFrame, due + 1e-4) << "beat " << k << " late or skipped";
            }
            EXPECT_GE(clock.size(), size_t(std::floor(9.9 / beat)));
        }
    }
}

TEST_F(MusicControllerTest, AFrameSpanningSeveralBeatsRaisesOneAndTheNextBeatIsNotSkipped) {
    MusicController* feed = makeFeed();
    feed->Init(song("long-frame", chartJson(600, {{1.0f}})), controller);  // a beat every 0.1 s
    test.frames(30, kFrame);  // 0.5 s
    clearBeats();
    test.step(0.3);  // 0.8 s: past the beats at 0.525, 0.625 and 0.725
    EXPECT_EQ(beatFrames.size(), 1u);
    clearBeats();
    test.step(0.02);  // 0.82 s: not yet at 0.825
    EXPECT_TRUE(beatFrames.empty());
    test.step(0.02);  // 0.84 s
    EXPECT_EQ(beatFrames.size(), 1u);
}

TEST_F(MusicControllerTest, TheAudioBeingReadyStartsTheGameOnceAndALoadErrorOnlyLogs) {
    testing_support::LogCapture log;
    MusicController* feed = makeFeed();
    std::shared_ptr<Song> s = song("ready", chartJson(120, {{1.0f}}), 3.0);
    feed->Init(s, controller);
    feed->SetCanGenerateNextNote(false);
    loadAudio(*feed, s);
    test.frames(3, kFrame);
    EXPECT_EQ(controller->modes, (std::vector<int>{1}));
    EXPECT_TRUE(feed->CanGenerateNextNote());
    EXPECT_NEAR(feed->totalTime, 3.0f, 1e-4f);
    EXPECT_TRUE(log.contains("SongAudioLoadFinished"));
    EXPECT_TRUE(log.contains("totalTime :: 3"));

    // A corrupt track: the player raises its error, the feed logs it, the song never starts.
    GameObject::DestroyImmediate(feed->gameObject()->parent());
    MusicController* broken = makeFeed();
    std::shared_ptr<Song> bad = song("broken", chartJson(120, {{1.0f}}));
    writeFile(test.contentDir() / "StreamingAssets" / "MusicData" / "broken.mp3", music_test::corruptMp3());
    int errors = 0;
    player->onLoadMusicError.add([&] { ++errors; });
    broken->Init(bad, controller);
    broken->LoadMusic(bad);
    test.frames(10, kFrame);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.contains("SongAudioLoadError"));
    EXPECT_FALSE(broken->CanStartGame());
    EXPECT_TRUE(controller->modes.empty());
}

// The feed's end check as the frame loop asks it, every frame while the tiles scroll.
TEST_F(MusicControllerTest, A120SecondSongStopsRowsASecondBeforeItsEndAndEndsPausedThere) {
    MusicController* feed = makeFeed();
    std::shared_ptr<Song> s = song("long", chartJson(100, {{1.0f, 60.0f, 119.5f}}), 120.0);
    feed->Init(s, controller);
    loadAudio(*feed, s);
    feed->PlayMusic();

    const float end = 120.0f - 2 * float(kFrame) - 0.1f;  // about 119.867 s
    float previous = 0, rowsStoppedAt = -1, endedAt = -1;
    for (int frame = 0; frame < 120 * 60 + 60 && endedAt < 0; ++frame) {
        test.step(kFrame);
        const float now = feed->GetCurrentTimePlay();
        const bool ended = feed->CheckEndSong();
        if (rowsStoppedAt < 0 && !feed->CanGenerateNextNote()) {
            rowsStoppedAt = now;
            EXPECT_LE(previous, end - 1 + 1e-4f);
        }
        if (ended) {
            endedAt = now;
            EXPECT_LT(previous, end);
        }
        previous = now;
    }
    EXPECT_GT(rowsStoppedAt, end - 1);  // about 118.867 s
    EXPECT_GE(endedAt, end);
    EXPECT_FALSE(player->audioSource->isPlaying());
    test.frames(10, kFrame);
    EXPECT_TRUE(feed->CheckEndSong());  // and every time it is asked again
    EXPECT_EQ(feed->GetCurrentTimePlay(), endedAt);

    // A stall of a third of a second just before the end: the track plays out in that frame,
    // and the song still ends there rather than never.
    feed->SetTimePlayMusic(119.7f);
    feed->PlayMusic();
    test.step(kFrame);
    EXPECT_FALSE(feed->CheckEndSong());
    test.step(0.3);
    EXPECT_TRUE(feed->CheckEndSong());
}

TEST_F(MusicControllerTest, SceneDataWiresTheFeedToItsPlayerAndBeatObjects) {
    game::RegisterGameComponents();
    engine::ComponentRegistry::Register<BeatLight>("BeatLight");
    test.writeContent("scenes/feed.prefab", R"({"name": "Game", "children": [
        {"name": "MusicPlayer", "components": [{"type": "MusicPlayer"}]},
        {"name": "Light", "components": [{"type": "BeatLight"}]},
        {"name": "MusicController", "components": [{"type": "MusicController", "bpm": 75,
          "musicPlayer": "Game/MusicPlayer", "beatObjects": ["Game/Light"]}]}]})");
    auto prefab = engine::Resources::Load<engine::Prefab>("scenes/feed");
    ASSERT_TRUE(prefab);
    GameObject* game = GameObject::Instantiate(*prefab->root());
    auto* feed = game->Find("MusicController")->GetComponent<MusicController>();
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(feed->bpm, 75);
    EXPECT_EQ(feed->musicPlayer.get(), game->Find("MusicPlayer")->GetComponent<MusicPlayer>());
    ASSERT_EQ(feed->beatObjects.size(), 1u);
    EXPECT_EQ(feed->beatObjects[0].get(), game->Find("Light"));
    EXPECT_TRUE(feed->musicPlayer->audioSource);  // the player made its two sources

    std::vector<std::string> heard;
    auto* light = game->Find("Light")->GetComponent<BeatLight>();
    light->heard = &heard;
    light->name = "light";
    test.step(kFrame);
    feed->RaiseTick(75);
    EXPECT_EQ(heard, (std::vector<std::string>{"light@75"}));
}

TEST_F(MusicControllerTest, TheChartFollowsTheDifficultyAndBoundsTheBonusRows) {
    GameObject* levels = GameObject::Create("LevelController");
    levels->SetActive(false);
    auto* level = levels->AddComponent<game::LevelController>();
    level->songData = std::make_shared<game::SongData>();
    levels->SetActive(true);

    struct Case {
        Difficulty difficulty;
        const char* chartName;
        int numNote;
        int bonusLimit;
    };
    for (const Case& c : {Case{Difficulty::hard, "abc-hard", 100, 37}, Case{Difficulty::normal, "abc", 2, 0},
                          Case{Difficulty::easy, "abc-easy", 400, 150}}) {
        SCOPED_TRACE(c.chartName);
        test.writeContent(std::string("Level/") + c.chartName + ".json", chartJson(90, {{1.0f}}, c.numNote));
        level->difficulty = c.difficulty;
        MusicController* feed = makeFeed();
        feed->Init(std::make_shared<Song>("abc", "abc", "Abc", "Singer", false, false, true, true), controller);
        EXPECT_EQ(feed->chartData->numNote, c.numNote);
        EXPECT_EQ(feed->bonusRowLimit, c.bonusLimit);
        EXPECT_EQ(feed->bpm, 90);
    }
}

TEST_F(MusicControllerTest, BonusRowsComeAtMostToTheLimitOneNoteUnitApart) {
    MusicController* feed = makeFeed();
    feed->Init(song("bonus", chartJson(120, {{1.0f}}, 8)), controller);  // 8 notes: 3 bonus rows
    controller->speed = 16;                                               // a note unit is 0.1 s
    std::vector<float> times;
    for (int i = 0; i < 200; ++i) {
        const float t = float(i) * 0.01f;
        if (ChartData::Row* row = feed->getNextNotes(true, t)) {
            times.push_back(t);
            EXPECT_GE(row->size(), 2u);
            EXPECT_LE(row->size(), 4u);
            EXPECT_FLOAT_EQ(row->front().length, 0.1f);
            EXPECT_EQ(row->front().notes.size(), 1u);
        }
    }
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1] - times[0], 0.1f, 0.011f);
    EXPECT_NEAR(times[2] - times[1], 0.1f, 0.011f);
}

// The sizes of the bonus rows are the feed's one random draw: the run's seed decides them.
TEST_F(MusicControllerTest, BonusRowSizesFollowTheSeed) {
    auto sizes = [&](uint64_t seed) {
        MusicController* feed = makeFeed();
        controller->speed = 16;
        feed->Init(song("bonus", chartJson(120, {{1.0f}}, 200)), controller);
        engine::Random::seed(seed);
        std::vector<size_t> out;
        for (int i = 0; i < 2000; ++i)
            if (ChartData::Row* row = feed->getNextNotes(true, float(i) * 0.01f)) out.push_back(row->size());
        GameObject::DestroyImmediate(feed->gameObject()->parent());
        return out;
    };
    const auto first = sizes(11);
    ASSERT_GE(first.size(), 10u);
    EXPECT_EQ(sizes(11), first);
    EXPECT_NE(sizes(12), first);
}

TEST_F(MusicControllerTest, ARevivalReplaysTheFeedEvenWhenTheGameClockStandsStill) {
    MusicController* feed = makeFeed();
    feed->Init(song("revive", chartJson(120, {{0.5f, 1.0f, 1.5f, 2.5f}})), controller);
    test.step(kFrame);
    Time::setTimeScale(0);
    test.step(kFrame);
    EXPECT_EQ(feed->resetDataForRevival(2.0f), 3);  // the rows up to 2 s, one tile each
    EXPECT_TRUE(feed->CanStartGame());
    Time::setTimeScale(1);
    // No length yet: no share of the song to rate.
    EXPECT_EQ(feed->GetGameStarByNotePass(0), 0);
}

// The built-in tutorial with its real tracks, copied into the data folder as a downloaded
// song would be: the feed is asked for a row every frame at the look-ahead, the music starts
// one travel time after the tiles, and the song ends at its end with every row handed out.
TEST(MusicControllerWithContentTest, TheBuiltInTutorialPlaysToItsEndAndHandsOutEveryRow) {
    GameConstants::ResetToDefaults();
    testing_support::TestEngine content;  // with the game's content
    const auto tracks = std::filesystem::path(IVORAK_GENERATED_DIR) / "StreamingAssets" / "MusicData";
    for (const char* track : {"tutorial_Inst.mp3", "tutorial_Voices.mp3"}) {
        std::filesystem::create_directories(content.dataDir() / "MusicData");
        std::filesystem::copy_file(tracks / track, content.dataDir() / "MusicData" / track);
    }
    GameObject* root = GameObject::Create("Game");
    auto* fake = root->AddComponent<FakeGameController>();
    auto* music = GameObject::Create("MusicPlayer", root)->AddComponent<MusicPlayer>();
    auto* feed = GameObject::Create("MusicController", root)->AddComponent<MusicController>();
    feed->musicPlayer = music;
    auto tutorial = std::make_shared<Song>("tutorial", "tutorial", "Tutorial", "Singer", true, false, true, true);
    feed->Init(tutorial, fake);
    feed->LoadMusic(tutorial);
    int chartRows = 0;
    for (const auto& segment : feed->chartData->segments) chartRows += int(segment.notes.size());
    ASSERT_GT(chartRows, 0);

    const float timeMoving = 1.0f;
    float noteClock = 0;
    int rows = 0, beats = 0;
    bool ended = false;
    feed->onBPMTick.add([&](int) { ++beats; });
    for (int frame = 0; frame < 60 * 200 && !ended; ++frame) {
        content.step(kFrame);
        if (fake->modes.empty()) continue;
        const bool musicRuns = noteClock >= timeMoving;
        noteClock += float(kFrame);
        if (!musicRuns && noteClock >= timeMoving) feed->PlayMusic();
        const float lookAhead = noteClock < timeMoving ? noteClock : feed->GetCurrentTimePlay() + timeMoving;
        if (feed->CanGenerateNextNote() && feed->getNextNotes(false, lookAhead)) ++rows;
        if (musicRuns) ended = feed->CheckEndSong();
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(fake->modes, (std::vector<int>{1}));
    EXPECT_EQ(rows, chartRows);
    EXPECT_NEAR(feed->GetCurrentTimePlay(), feed->totalTime - 2 * kFrame - 0.1, 1.5 * kFrame);
    // A beat on every beat of the chart's tempo, from the first frame to the end.
    const double beatsDue = (Time::timeSinceLevelLoad() - GameConstants::MusicDelay - GameConstants::NoteDelay) * feed->bpm / 60;
    EXPECT_NEAR(beats, beatsDue, 2.0);
}

}  // namespace

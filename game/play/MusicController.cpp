#include "game/play/MusicController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/time/Time.h"
#include "game/core/GameConstants.h"
#include "game/play/LevelController.h"

namespace game {
namespace {

// The music time below which the music counts as not started: beats follow the scene clock.
constexpr float kMusicStartedTime = 0.1f;

std::string seconds(double value) { return engine::text::formatFloat(value, 3); }

}  // namespace

void MusicController::Fields(engine::FieldList<MusicController>& f) {
    // The clock's own fields are scene data of the feed too.
    using BeatObjects = std::vector<engine::Ref<engine::GameObject>>;
    f("bpm", static_cast<int32_t MusicController::*>(&MusicController::bpm))(
        "beatObjects", static_cast<BeatObjects MusicController::*>(&MusicController::beatObjects))(
        "musicPlayer", &MusicController::musicPlayer);
}

MusicController::Controller* MusicController::controller() const {
    return dynamic_cast<Controller*>(gameController.get());
}

void MusicController::Init(std::shared_ptr<Song> song_, Controller* controller_) {
    if (song_) song_->LogInfo();
    gameController = dynamic_cast<engine::Component*>(controller_);
    if (controller_ && !gameController)
        engine::Log::Warning("MusicController :: the gameplay controller is not a component; it will not hear when the song can start");
    song = std::move(song_);
    bonusRows_.clear();
    if (song) {
        LoadChart(*song);
    } else {
        engine::Log::Error("MusicController :: Init without a song; the chart is empty");
        chartData = std::make_shared<ChartData>();
        bonusRowLimit = 0;
    }
    resetData();
    bpm = chartData->bpm;
}

void MusicController::LoadChart(const Song& song_) {
    const Difficulty difficulty = LevelController::Instance ? LevelController::Instance->difficulty : Difficulty::normal;
    chartData = std::make_shared<ChartData>(song_.id, ChartData::ChartName(song_.GetFileId(), difficulty));
    // In 64 bits: a chart's note count is outside input and must not overflow the product.
    const int64_t limit = int64_t(chartData->numNote) * 150 / 400;
    bonusRowLimit = int32_t(std::clamp<int64_t>(limit, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void MusicController::LoadMusic(std::shared_ptr<Song> song_) {
    engine::Log::Info("StartLoadMusic :: " + seconds(engine::Time::realtimeSinceStartup()));
    MusicPlayer* player = musicPlayer.get();
    if (!player) player = GetComponent<MusicPlayer>();
    if (!player) {
        engine::Log::Error("MusicController :: no music player in the scene; the song cannot start");
        return;
    }
    musicPlayer = player;
    player->onLoadMusicCompleted.remove(loadedListener_);
    player->onLoadMusicError.remove(errorListener_);
    loadedListener_ = player->onLoadMusicCompleted.add([this] { OnSongAudioLoaded(); }, this);
    errorListener_ = player->onLoadMusicError.add([this] { OnSongAudioLoadError(); }, this);
    player->LoadSongAudio(std::move(song_));
}

void MusicController::OnSongAudioLoaded() {
    canStartGame = true;
    canGenerateNextNote = true;
    totalTime = musicPlayer ? musicPlayer->GetLength() : 0.0f;
    engine::Log::Info("SongAudioLoadFinished");
    engine::Log::Info("totalTime :: " + seconds(totalTime));
    if (Controller* c = controller()) c->startGame(1);
    audioBeatIndex = 0;
    levelBeatIndex = 0;
}

void MusicController::OnSongAudioLoadError() {
    engine::Log::Info("SongAudioLoadError");
    if (Controller* c = controller()) c->OnMusicLoadError();
}

ChartData::Row* MusicController::getNextNotes(bool bonus, float time) {
    return bonus ? getNextNotesBonusTime(time) : GetNextNotesFromChart(time);
}

namespace {

// The chart cursor: the row at (segment, row) once time has reached its first tile's start,
// then the cursor moves past it. Empty segments and empty rows hold nothing to hand out and
// are stepped over. The first note of a row's first tile carries the handed-out mark; a row
// whose first tile has no note is handed out all the same.
ChartData::Row* nextRow(ChartData* chart, int32_t& segment, int32_t& row, bool ChartNote::*mark, float time) {
    if (!chart || segment < 0 || row < 0) return nullptr;
    auto& segments = chart->segments;
    while (size_t(segment) < segments.size()) {
        auto& rows = segments[size_t(segment)].notes;
        if (size_t(row) >= rows.size()) {
            ++segment;
            row = 0;
            continue;
        }
        ChartData::Row& current = rows[size_t(row)];
        if (current.empty()) {
            ++row;
            continue;
        }
        ChartData::Tile& first = current.front();
        ChartNote* note = first.notes.empty() ? nullptr : &first.notes.front();
        if (note && note->*mark) return nullptr;
        if (time < first.start_time) return nullptr;
        if (note) note->*mark = true;
        if (size_t(++row) >= rows.size()) {
            ++segment;
            row = 0;
        }
        return &current;
    }
    return nullptr;
}

}  // namespace

ChartData::Row* MusicController::GetNextNotesFromChart(float time) {
    return nextRow(chartData.get(), segmentIndex, rowIndex, &ChartNote::generated, time);
}

ChartData::Row* MusicController::GetNextNoteByDataForTest(float time) {
    return nextRow(chartData.get(), testSegmentIndex, testRowIndex, &ChartNote::generatedForTest, time);
}

ChartData::Row* MusicController::getNextNotesBonusTime(float time) {
    if (bonusRowCount >= bonusRowLimit || time < nextBonusTime) return nullptr;
    ++bonusRowCount;
    const int count = engine::Random::Range(2, 5);
    float speed = 0;
    if (Controller* c = controller()) speed = c->currentNoteSpeed();
    // Without a controller, or before it has a speed, a note unit at the base speed.
    if (!(speed > 0)) speed = GameConstants::BaseSpeed;
    const float unit = GameConstants::TileUnit() / speed;
    ChartData::Row& row = bonusRows_.emplace_back();
    row.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        ChartData::Tile& tile = row.emplace_back();
        tile.speed = 1;
        tile.length = unit;
        tile.size_y = GameConstants::TileUnit();
        tile.notes.emplace_back(-1, 1.0f, 0.0f, 240.0f, 0, 0.0f);
        tile.start_time = time;
    }
    nextBonusTime += unit;
    return &row;
}

void MusicController::resetData() {
    segmentIndex = 0;
    rowIndex = 0;
    bonusRowCount = 0;
    if (chartData) {
        for (auto& segment : chartData->segments)
            for (auto& row : segment.notes)
                for (auto& tile : row) {
                    for (auto& note : tile.notes) note.ResetState();
                    for (auto& note : tile.extra_notes) note.ResetState();
                }
    }
    canStartGame = false;
    canGenerateNextNote = true;
    nextBonusTime = 0;
}

int MusicController::resetDataForRevival(float time) {
    resetData();
    // The feed is replayed on the frame clock; a frame of no time (time scale 0) would never
    // get there, so such a frame counts as one frame at the target rate.
    float step = engine::Time::deltaTime();
    if (!(step > 0)) step = 1.0f / float(std::max(engine::Time::targetFrameRate(), 1));
    int count = 0;
    for (float t = 0; t <= time; t += step)
        if (ChartData::Row* row = getNextNotes(false, t)) count += int(row->size());
    canStartGame = true;
    return count;
}

int MusicController::GetGameStarByNotePass(int /*noteCount*/) {
    // Before the audio has a length there is no share of the song to rate.
    if (!(totalTime > 0)) return 0;
    const float percent = (GetCurrentTimePlay() + 1) / totalTime * 100;
    if (percent > 99) return 3;
    if (percent > 60) return 2;
    if (percent > 30) return 1;
    return 0;
}

bool MusicController::CheckEndSong() {
    const float frame = engine::Time::deltaTime();
    const float length = musicPlayer ? musicPlayer->GetLength() : 0.0f;
    const float end = length - (frame + frame) - 0.1f;
    const float now = GetCurrentTimePlay();
    if (canGenerateNextNote && now > end - 1) canGenerateNextNote = false;
    if (now >= end) {
        PauseMusic();
        return true;
    }
    return false;
}

float MusicController::GetCurrentTimePlay() { return musicPlayer ? musicPlayer->GetTime() : 0.0f; }

bool MusicController::CanGenerateNextNote() { return canGenerateNextNote; }
void MusicController::SetCanGenerateNextNote(bool value) { canGenerateNextNote = value; }
bool MusicController::CanStartGame() { return canStartGame; }
void MusicController::SetCanStartGame(bool value) { canStartGame = value; }

void MusicController::PlayMusic() {
    if (MusicPlayer* player = musicPlayer.get()) player->Play();
}

void MusicController::PauseMusic() {
    if (MusicPlayer* player = musicPlayer.get()) player->Pause();
}

void MusicController::SetTimePlayMusic(float time) {
    if (MusicPlayer* player = musicPlayer.get()) player->ChangeTime(time);
}

bool MusicController::IsOnlineSong() { return false; }

void MusicController::Dispose() {
    MusicPlayer* player = musicPlayer.get();
    if (!player) return;
    player->onLoadMusicCompleted.remove(loadedListener_);
    player->onLoadMusicError.remove(errorListener_);
    loadedListener_ = errorListener_ = 0;
    player->Dispose();
}

void MusicController::beatOn(float clock, int32_t& beatIndex) {
    // A tempo of 0 (or less) is a beat that never ends: no beats at all.
    if (bpm <= 0) return;
    const float beat = 60.0f / float(bpm);
    // Beats are heard where the tiles reach the line, the delays after the beat itself.
    const float sinceFirstBeat = clock - GameConstants::MusicDelay - GameConstants::NoteDelay;
    if (!(sinceFirstBeat > beat * float(beatIndex))) return;
    // The next beat counts from the first beat, not from the clock's zero: counted from zero,
    // a beat no longer than the delays would land the index a beat too far and skip a beat.
    const double next = std::trunc(double(sinceFirstBeat) / double(beat)) + 1;
    beatIndex = int32_t(std::min(next, double(std::numeric_limits<int32_t>::max())));
    onBPMTick.invoke(bpm);
    RaiseTick(bpm);
}

void MusicController::Update() {
    // The beat needs the chart's tempo: nothing runs before Init.
    if (!chartData) return;
    const float musicTime = GetCurrentTimePlay();
    if (musicTime < kMusicStartedTime) beatOn(float(engine::Time::timeSinceLevelLoad()), levelBeatIndex);
    else if (canStartGame) beatOn(musicTime, audioBeatIndex);
}

}  // namespace game

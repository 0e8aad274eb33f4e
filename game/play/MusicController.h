#pragma once
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "game/core/Song.h"
#include "game/play/ChartData.h"
#include "game/play/MusicPlayer.h"
#include "game/stage/BPMTick.h"

namespace game {

// The beat event of the song: callbacks taking the chart's tempo in beats per minute.
using BPMTickHandler = engine::Event<int>;

// The song's note feed: owns the chart, holds the audio player, hands the chart's rows out one
// at a time in chart order once the look-ahead reaches them, says when the song is over, and
// is the song's beat clock: a beat on every beat of the chart's tempo, on the scene's clock
// until the music runs, then on the music's own clock.
class MusicController : public BPMTick {
public:
    // What the feed asks of the gameplay controller that runs the song. The controller is a
    // component that implements this and hands itself to Init; the feed keeps a weak handle,
    // so a controller that is gone is simply not called.
    class Controller {
    public:
        // mode 1: the audio is ready; the controller starts the count-in if its opening is over.
        virtual void startGame(int mode) = 0;
        // The tiles' scroll speed in world units a second.
        virtual float currentNoteSpeed() const = 0;
        // A track of the song could not be read: the song will never start.
        virtual void OnMusicLoadError() {}

    protected:
        ~Controller() = default;
    };

    static void Fields(engine::FieldList<MusicController>& f);

    engine::Ref<engine::Component> gameController;  // a Controller; set by Init
    std::shared_ptr<ChartData> chartData;
    int32_t segmentIndex = 0;  // the segment holding the next row
    int32_t rowIndex = 0;      // the next row within it
    int32_t bonusRowCount = 0;
    int32_t bonusRowLimit = 0;
    bool canStartGame = false;         // the audio is ready
    bool canGenerateNextNote = false;  // rows may be handed out
    float nextBonusTime = 0;
    float totalTime = 0;  // seconds of the instrumental clip, once loaded
    std::shared_ptr<Song> song;
    engine::Ref<MusicPlayer> musicPlayer;  // scene
    BPMTickHandler onBPMTick;
    int32_t audioBeatIndex = 0;  // the next beat on the music clock
    int32_t levelBeatIndex = 0;  // the next beat on the scene clock
    int32_t testRowIndex = 0;
    int32_t testSegmentIndex = 0;

    void Init(std::shared_ptr<Song> song, Controller* controller);
    virtual void resetData();
    virtual void LoadMusic(std::shared_ptr<Song> song);
    virtual int GetGameStarByNotePass(int noteCount);
    // The next row once time (seconds of song time) has reached its first tile's start: the
    // chart's own row, not a copy. None when no row is due.
    virtual ChartData::Row* getNextNotes(bool bonus, float time);
    virtual bool CheckEndSong();
    virtual ChartData::Row* getNextNotesBonusTime(float time);
    virtual bool CanGenerateNextNote();
    virtual void SetCanStartGame(bool value);
    // The music time: the instrumental track's position, to the sample.
    virtual float GetCurrentTimePlay();
    virtual void SetCanGenerateNextNote(bool value);
    virtual void PlayMusic();
    virtual void LoadChart(const Song& song);
    // Rewinds, then replays the feed on a frame clock up to time; the tiles it handed out.
    virtual int resetDataForRevival(float time);
    virtual void PauseMusic();
    virtual bool IsOnlineSong();
    virtual void SetTimePlayMusic(float time);
    virtual bool CanStartGame();
    void Dispose();
    ChartData::Row* GetNextNotesFromChart(float time);
    ChartData::Row* GetNextNoteByDataForTest(float time);

    void Update() override;

private:
    void OnSongAudioLoaded();
    void OnSongAudioLoadError();
    Controller* controller() const;
    // The beat step on one clock: raises the beat when the clock has passed the next beat.
    void beatOn(float clock, int32_t& beatIndex);

    int loadedListener_ = 0;
    int errorListener_ = 0;
    std::deque<ChartData::Row> bonusRows_;  // stay put while tiles point into them
};

}  // namespace game

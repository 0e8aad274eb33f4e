/*
 * Drives a song player through loading, playback and disposal against generated tracks on disk,
 * with engine frames stepped by hand. A test writes its track files first, since a missing one can
 * fail inside the load call, then asks for the load and steps frames before it looks at the clips.
 * The outcome comes back through two events, whose handlers note the frame number, so the tests
 * can check both how often and when a load finished or failed. Songs with vocals use two files and
 * two audio sources, which have to load, move and stop as one.
 */
#include "game/play/MusicPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "LogCapture.h"
#include "MusicFixtures.h"
#include "TestEngine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using engine::AudioSource;
using engine::GameObject;
using game::MusicPlayer;
using game::Song;
using music_test::corruptMp3;
using music_test::toneWav;
using music_test::writeFile;

namespace {

// A new fixture, and so a new engine with empty lists, is made for each test. Within one test all
// players report into the same two lists, which is why loops clear the lists before a case and
// destroy the player after it.
class MusicPlayerTest : public ::testing::Test {
protected:
    std::filesystem::path builtIn(const std::string& audioId) const {
        return test.contentDir() / "StreamingAssets" / "MusicData" / (audioId + ".mp3");
    }
    std::filesystem::path dataCopy(const std::string& audioId) const {
        return test.dataDir() / "MusicData" / (audioId + ".mp3");
    }
    // The last argument decides which files are asked for: without vocals the bare id, as in
    // solo.mp3, and with them the pair duet_Inst.mp3 and duet_Voices.mp3.
    static std::shared_ptr<Song> song(const std::string& fileId, bool vocals) {
        return std::make_shared<Song>(fileId, fileId, "Song " + fileId, "Singer", false, false, true, vocals);
    }
    MusicPlayer* makePlayer() {
        auto* p = GameObject::Create("MusicPlayer")->AddComponent<MusicPlayer>();
        // Both handlers are added before the caller can start a load, because some errors are
        // raised inside LoadSongAudio and would otherwise be missed.
        p->onLoadMusicCompleted.add([this] { completions.push_back(engine::Time::frameCount()); });
        p->onLoadMusicError.add([this] { errors.push_back(engine::Time::frameCount()); });
        return p;
    }
    // The source itself is tested first, so this can be polled whether or not the player has a
    // source yet.
    static bool hasClip(const engine::Ref<AudioSource>& source) { return source && source->clip(); }

    testing_support::TestEngine test;
    std::vector<int64_t> completions;
    std::vector<int64_t> errors;
};

TEST_F(MusicPlayerTest, ASongWithoutVocalsLoadsOneTrackAndLeavesTheVocalSourceAlone) {
    writeFile(builtIn("solo"), toneWav(2.0));
    MusicPlayer* player = makePlayer();
    player->LoadSongAudio(song("solo", false));
    test.frames(3);

    EXPECT_EQ(completions.size(), 1u);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(player->isLoadCompleted);
    EXPECT_NEAR(player->GetLength(), 2.0f, 1e-4f);
    EXPECT_FALSE(hasClip(player->voiceAudioSource));

    player->Play();
    test.frames(30);
    player->Pause();
    // Thirty frames of play reach only about 0.5 s, so a reading of 1.25 can come only from the
    // seek.
    player->ChangeTime(1.25f);
    // True picks the vocals, so the instrumental's volume has to stay at 1.
    player->SetVolume(true, 0);
    EXPECT_NEAR(player->GetTime(), 1.25f, 1e-3f);
    EXPECT_FLOAT_EQ(player->audioSource->volume(), 1.0f);
    EXPECT_FLOAT_EQ(player->voiceAudioSource->volume(), 0.0f);
    EXPECT_FALSE(player->voiceAudioSource->isPlaying());
    EXPECT_FLOAT_EQ(player->voiceAudioSource->time(), 0.0f);
}

// Decodes are not waited for here, as with a sound card: the small track lands frames before
// the big one, whichever of the two it is.
TEST_F(MusicPlayerTest, TwoTracksCompleteOnceAfterTheLaterOneInEitherOrder) {
    struct Case {
        const char* name;
        bool instrumentalIsLater;
    };
    for (const Case& c : {Case{"instrumental-later", true}, Case{"vocals-later", false}}) {
        SCOPED_TRACE(c.name);
        completions.clear();
        // The big track is 150 * 44100 = 6,615,000 samples per channel, long enough to decode that
        // the small one normally lands first.
        const std::string big = toneWav(150.0, 44100), small = toneWav(0.25);
        writeFile(builtIn(std::string(c.name) + "_Inst"), c.instrumentalIsLater ? big : small);
        writeFile(builtIn(std::string(c.name) + "_Voices"), c.instrumentalIsLater ? small : big);
        engine::AudioClipRequest::SetWaitForDecode(false);
        MusicPlayer* player = makePlayer();
        player->LoadSongAudio(song(c.name, true));

        // -1 stands for a track not seen yet; after that each holds the first frame in which its
        // clip was there.
        int64_t instrumentalFrame = -1, vocalsFrame = -1;
        // The limit is in real time because the decoding is too. When it runs out, a frame still
        // at -1 fails the checks after the loop instead of hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((instrumentalFrame < 0 || vocalsFrame < 0) && std::chrono::steady_clock::now() < deadline) {
            test.step();
            const int64_t frame = engine::Time::frameCount();
            if (instrumentalFrame < 0 && hasClip(player->audioSource)) instrumentalFrame = frame;
            if (vocalsFrame < 0 && hasClip(player->voiceAudioSource)) vocalsFrame = frame;
            // Until both are in, nothing is raised.
            if (instrumentalFrame < 0 || vocalsFrame < 0) {
                EXPECT_TRUE(completions.empty()) << "frame " << frame;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Put back before the first ASSERT, which would leave the test on failure and carry the
        // setting over to later tests.
        engine::AudioClipRequest::SetWaitForDecode(true);
        ASSERT_GE(instrumentalFrame, 0);
        ASSERT_GE(vocalsFrame, 0);
        // Further frames give a second completion the chance to show itself before the count is
        // checked.
        test.frames(5);

        ASSERT_EQ(completions.size(), 1u);
        EXPECT_EQ(completions[0], std::max(instrumentalFrame, vocalsFrame));
        // Landing in one frame is possible on a busy machine; apart, they land as planned.
        if (instrumentalFrame != vocalsFrame) {
            EXPECT_EQ(instrumentalFrame > vocalsFrame, c.instrumentalIsLater);
        }
        EXPECT_TRUE(errors.empty());
        GameObject::DestroyImmediate(player->gameObject());
    }
}

TEST_F(MusicPlayerTest, EachTrackTakesTheDataFolderCopyWhenThereIsOneAndTheBuiltInOtherwise) {
    struct Case {
        const char* fileId;
        bool instrumentalCopy, vocalsCopy;
    };
    // Each case has its own file id, because files written by an earlier case are still on disk
    // and a left-over copy would be picked up.
    for (const Case& c : {Case{"voc-copy", false, true}, Case{"inst-copy", true, false}, Case{"both-copy", true, true}}) {
        SCOPED_TRACE(c.fileId);
        const std::string inst = std::string(c.fileId) + "_Inst", voices = std::string(c.fileId) + "_Voices";
        // Built-in tracks last 1 s, the copies 1.5 s: the length tells where a track came from.
        writeFile(builtIn(inst), toneWav(1.0));
        writeFile(builtIn(voices), toneWav(1.0));
        if (c.instrumentalCopy) writeFile(dataCopy(inst), toneWav(1.5));
        if (c.vocalsCopy) writeFile(dataCopy(voices), toneWav(1.5));
        // Made anew for each case, so that the line looked for below comes from this load.
        testing_support::LogCapture log;
        completions.clear();
        MusicPlayer* player = makePlayer();
        player->LoadSongAudio(song(c.fileId, true));
        test.frames(2);

        ASSERT_EQ(completions.size(), 1u);
        EXPECT_NEAR(player->audioSource->clip()->length(), c.instrumentalCopy ? 1.5f : 1.0f, 1e-4f);
        EXPECT_NEAR(player->voiceAudioSource->clip()->length(), c.vocalsCopy ? 1.5f : 1.0f, 1e-4f);
        EXPECT_TRUE(log.contains("load from directory :: /MusicData/" + voices + ".mp3 :: " +
                                 (c.vocalsCopy ? dataCopy(voices) : builtIn(voices)).string()));
        GameObject::DestroyImmediate(player->gameObject());
    }
}

// A lost track raises the error once and the song never completes, whether the file is
// missing, will not decode, or is named by an id that is no file name.
TEST_F(MusicPlayerTest, ATrackThatCannotBeHadRaisesTheErrorOnceAndNeverCompletes) {
    struct Case {
        const char* name;
        const char* fileId;
        const char* instrumental;  // "ok", "corrupt" or "missing"
        const char* vocals;
        // True where the load call itself must raise the error. A corrupt file exists and is
        // opened, so its failure shows only once frames have run.
        bool errorAtOnce;
    };
    const Case cases[] = {
        {"missing instrumental", "a", "missing", "ok", true},
        {"corrupt instrumental", "b", "corrupt", "ok", false},
        {"corrupt vocals", "c", "ok", "corrupt", false},
        {"both corrupt", "d", "corrupt", "corrupt", false},
        {"both missing", "e", "missing", "missing", true},
        {"id leaving the folder", "../e", "ok", "ok", true},
    };
    // What "../e" would name if it were joined as it stands.
    writeFile(test.contentDir() / "StreamingAssets" / "e_Inst.mp3", toneWav(1.0));
    writeFile(test.contentDir() / "StreamingAssets" / "e_Voices.mp3", toneWav(1.0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "missing" matches neither kind, so nothing is written for it.
        auto put = [&](const std::string& audioId, const std::string& kind) {
            if (kind == "ok") writeFile(builtIn(audioId), toneWav(1.0));
            if (kind == "corrupt") writeFile(builtIn(audioId), corruptMp3());
        };
        // The id with a slash gets no files here. Good tracks already lie one folder up, so a
        // player that joined the id to the path would load them and complete, failing the checks
        // below.
        if (std::string(c.fileId).find('/') == std::string::npos) {
            put(std::string(c.fileId) + "_Inst", c.instrumental);
            put(std::string(c.fileId) + "_Voices", c.vocals);
        }
        completions.clear();
        errors.clear();
        MusicPlayer* player = makePlayer();
        player->LoadSongAudio(song(c.fileId, true));
        EXPECT_EQ(errors.size(), c.errorAtOnce ? 1u : 0u) << "straight after the request";
        // With both tracks corrupt, two decodes fail within these frames, yet the count must stay
        // at one.
        test.frames(5);

        EXPECT_EQ(errors.size(), 1u);
        EXPECT_TRUE(completions.empty());
        EXPECT_FALSE(player->isLoadCompleted);
        GameObject::DestroyImmediate(player->gameObject());
    }

    // A player whose object is switched off runs no load at all: that is an error too.
    completions.clear();
    errors.clear();
    MusicPlayer* asleep = makePlayer();
    asleep->gameObject()->SetActive(false);
    // The files of "b" remain from the loop, where its error came only after some frames. Here it
    // must be counted with no frame stepped.
    asleep->LoadSongAudio(song("b", true));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(completions.empty());
}

TEST_F(MusicPlayerTest, BothTracksPauseResumeSeekAndChangeSpeedTogetherAndMutedVocalsStayMuted) {
    writeFile(builtIn("duet_Inst"), toneWav(4.0));
    writeFile(builtIn("duet_Voices"), toneWav(4.0));
    MusicPlayer* player = makePlayer();
    player->LoadSongAudio(song("duet", true));
    test.step();
    ASSERT_EQ(completions.size(), 1u);
    AudioSource& inst = *player->audioSource;
    AudioSource& voices = *player->voiceAudioSource;

    player->Play();
    player->SetVolume(true, 0);
    test.frames(30);
    player->Pause();
    const float pausedAt = player->GetTime();
    EXPECT_NEAR(pausedAt, 0.5f, 1.0f / 60);
    test.frames(30);
    EXPECT_FALSE(inst.isPlaying());
    EXPECT_FALSE(voices.isPlaying());
    // Compared exactly: over 30 paused frames neither track may creep, not even by a sample.
    EXPECT_EQ(inst.time(), pausedAt);
    EXPECT_EQ(voices.time(), pausedAt);

    player->Play();  // resumes where both stopped
    test.frames(30);
    EXPECT_NEAR(player->GetTime(), pausedAt + 0.5f, 1e-3f);
    // Compared in samples, as a drift between the tracks could hide within the tolerance on the
    // time.
    EXPECT_EQ(voices.timeSamples(), inst.timeSamples());
    EXPECT_FLOAT_EQ(voices.volume(), 0.0f);  // until someone turns it up
    EXPECT_FLOAT_EQ(inst.volume(), 1.0f);

    player->ChangeTime(2.0f);
    player->ChangePlaybackSpeed(1.5f);
    test.frames(30);
    EXPECT_FLOAT_EQ(inst.pitch(), 1.5f);
    EXPECT_FLOAT_EQ(voices.pitch(), 1.5f);
    // Half a second at speed 1.5 adds 0.75 s to the 2.0 s sought.
    EXPECT_NEAR(player->GetTime(), 2.75f, 1e-3f);
    EXPECT_EQ(voices.timeSamples(), inst.timeSamples());
    player->SetVolume(true, 1);
    EXPECT_FLOAT_EQ(voices.volume(), 1.0f);
}

TEST_F(MusicPlayerTest, ATrackThatPlayedToItsEndReadsItsLengthNotZero) {
    writeFile(builtIn("short"), toneWav(1.0));
    MusicPlayer* player = makePlayer();
    player->LoadSongAudio(song("short", false));
    test.step();
    player->Play();
    // 80 frames are about 1.33 s, well past the end of the 1 s track.
    test.frames(80);
    EXPECT_FALSE(player->audioSource->isPlaying());
    EXPECT_FLOAT_EQ(player->GetTime(), player->GetLength());

    player->ChangeTime(0.25f);  // moved back, it waits for Play again
    EXPECT_NEAR(player->GetTime(), 0.25f, 1e-3f);
}

TEST_F(MusicPlayerTest, DisposeReleasesTheLoadedClipsAndATrackStillLoadingNeverLands) {
    writeFile(builtIn("solo"), toneWav(1.0));
    MusicPlayer* player = makePlayer();
    player->LoadSongAudio(song("solo", false));
    test.step();
    // This reference keeps the clip alive after the source lets go of it, so its load state can
    // still be read.
    std::shared_ptr<engine::AudioClip> clip = player->audioSource->clip();
    ASSERT_NE(clip, nullptr);
    player->Play();
    test.frames(5);
    player->Dispose();
    EXPECT_EQ(player->audioSource->clip(), nullptr);
    EXPECT_FALSE(player->audioSource->isPlaying());
    EXPECT_EQ(clip->loadState(), engine::AudioDataLoadState::Unloaded);
    EXPECT_EQ(player->voiceAudioSource->clip(), nullptr);  // had none, still has none

    writeFile(builtIn("pair_Inst"), toneWav(1.0));
    writeFile(builtIn("pair_Voices"), toneWav(1.0));
    completions.clear();
    // The same player is used again after Dispose, this time with both requests still open.
    player->LoadSongAudio(song("pair", true));
    player->Dispose();  // before the first frame has looked at the requests
    // Enough frames for the pair to have landed had the requests not been dropped.
    test.frames(3);
    EXPECT_EQ(player->audioSource->clip(), nullptr);
    EXPECT_EQ(player->voiceAudioSource->clip(), nullptr);
    EXPECT_TRUE(completions.empty());
}

}  // namespace

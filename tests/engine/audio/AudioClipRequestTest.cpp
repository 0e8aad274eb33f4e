/*
 * Covers the life of an audio clip request: failing at once when the file cannot be opened,
 * decoding off the main thread, and failing later when the bytes are not sound. Test files are
 * encoded on the spot and written to the data folders. TrackLoader awaits a request inside a
 * routine and copies out its result, so the tests start the routine, run frames and then look at
 * the component. One test turns off waiting for the decode and polls the request frame by frame
 * instead.
 */
#include "engine/audio/AudioClipRequest.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "AudioTestRig.h"
#include "AudioTestSignals.h"
#include "LogCapture.h"
#include "engine/core/Application.h"
#include "engine/audio/AudioClip.h"

using namespace engine;
using namespace audio_test;

namespace {

// The temporary stream is closed at the end of its statement, so the bytes are on disk before the
// path is returned and a request opens it.
std::filesystem::path writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

// Loads a song's tracks the way the game does: one routine per track, side by side.
struct TrackLoader : Component {
    std::shared_ptr<AudioClip> clip;
    std::string error;
    bool done = false;
    // The request is taken by value so that the suspended routine owns a share of it. A reference
    // could dangle once the caller's pointer is gone.
    Routine load(std::shared_ptr<AudioClipRequest> request) {
        co_await request;
        // The clip and the error are both copied whatever the outcome. On failure the clip is null
        // and the error holds the reason.
        clip = request->clip();
        error = request->error();
        done = true;
    }
};

}  // namespace

TEST(AudioClipRequest, MissingUnopenableAndEscapingFilesFailAtOnce) {
    AudioTestRig rig;
    testing_support::LogCapture log;
    auto folder = rig.test().dataDir() / "MusicData";
    std::filesystem::create_directories(folder);
    // The content is a valid mp3, so the missing read permission is the only thing that can make
    // this request fail.
    auto locked = writeFile(rig.test().dataDir() / "locked.mp3", encodeMp3(noiseTone(5000, 2), {}));
    ::chmod(locked.c_str(), 0);
    bool lockWorks = !std::ifstream(locked).is_open();  // not when the tests run as root

    // All requests are made while this array is filled, so their messages are in the log before
    // the loop begins. The last one is null when the lock has no effect, and the loop then skips
    // it.
    struct Case {
        const char* label;
        std::shared_ptr<AudioClipRequest> request;
        const char* why;
    } cases[] = {
        {"missing file", AudioClipRequest::LoadFile(rig.test().dataDir() / "MusicData/abc_Inst.mp3"), "does not exist"},
        {"a folder", AudioClipRequest::LoadFile(folder), "is a folder"},
        {"missing built-in track", AudioClipRequest::LoadStreamingAsset("/MusicData/abc_Inst.mp3"), "does not exist"},
        {"path out of the built-in folder", AudioClipRequest::LoadStreamingAsset("MusicData/../../secret.mp3"),
         "not a valid streaming asset path"},
        {"unreadable file", lockWorks ? AudioClipRequest::LoadFile(locked) : nullptr, "cannot be opened"},
    };
    for (const Case& c : cases) {
        if (!c.request) continue;
        SCOPED_TRACE(c.label);
        // No frame has run since the request was made, so the failure has to be known as soon as
        // LoadFile or LoadStreamingAsset returns.
        EXPECT_TRUE(c.request->failedToOpen());
        EXPECT_TRUE(c.request->isDone());
        EXPECT_EQ(c.request->clip(), nullptr);
        EXPECT_NE(c.request->error().find(c.why), std::string::npos) << c.request->error();
        EXPECT_TRUE(log.contains(c.request->error(), LogLevel::Error));
    }
    ::chmod(locked.c_str(), 0644);
}

TEST(AudioClipRequest, TracksAreDecodedOffTheMainThreadAndAwaitedFromRoutines) {
    AudioTestRig rig;
    // The extra 123 make 88323 frames, which is not a multiple of the 1152 samples in an mp3
    // frame, so leftover padding would show in the sample count.
    const int64_t frames = 44100 * 2 + 123;
    auto sound = noiseTone(frames, 2, 4);
    writeFile(Application::streamingAssetsPath() / "MusicData/abc_Inst.mp3", encodeMp3(sound, {}));
    writeFile(Application::persistentDataPath() / "MusicData/abc_Voices.mp3", encodeMp3(sound, {}));

    auto* object = GameObject::Create("MusicPlayer");
    auto* inst = object->AddComponent<TrackLoader>();
    auto* voices = object->AddComponent<TrackLoader>();
    auto instRequest = AudioClipRequest::LoadStreamingAsset("/MusicData/abc_Inst.mp3");
    auto voicesRequest = AudioClipRequest::LoadFile(Application::persistentDataPath() / "MusicData/abc_Voices.mp3");
    EXPECT_FALSE(instRequest->failedToOpen());
    // Both routines start before any frame runs, so the two tracks are pending together instead of
    // one after the other.
    inst->StartRoutine(inst->load(instRequest));
    voices->StartRoutine(voices->load(voicesRequest));
    rig.frames(2);

    for (TrackLoader* track : {inst, voices}) {
        ASSERT_TRUE(track->done);
        ASSERT_NE(track->clip, nullptr) << track->error;
        EXPECT_EQ(track->clip->samples(), frames);
        EXPECT_EQ(track->clip->channels(), 2);
        // 88323 / 44100 is about 2.0028 seconds. The division is done in double and narrowed only
        // at the end.
        EXPECT_FLOAT_EQ(track->clip->length(), float(double(frames) / 44100));
    }
    // The clip takes its name from the file, without folder or extension.
    EXPECT_EQ(inst->clip->name(), "abc_Inst");

    auto* source = object->AddComponent<AudioSource>();
    source->setClip(inst->clip);
    source->Play();
    rig.frames(6);
    // Six frames bring the position to 0.1 seconds, which is 1/60 of a second for each.
    EXPECT_NEAR(source->time(), 0.1, 1e-5);
}

TEST(AudioClipRequest, AFileThatIsNotSoundFailsWhenDoneWithAClearError) {
    AudioTestRig rig;
    testing_support::LogCapture log;
    // The first two bytes look like the start of an mp3 frame, but what follows is filler. The
    // file opens normally, and the failure appears only when it is decoded.
    auto file = writeFile(rig.test().dataDir() / "MusicData/broken.mp3", std::string("\xFF\xFB") + std::string(4000, 'x'));
    auto* loader = GameObject::Create("MusicPlayer")->AddComponent<TrackLoader>();
    auto request = AudioClipRequest::LoadFile(file);
    EXPECT_FALSE(request->failedToOpen());
    loader->StartRoutine(loader->load(request));
    rig.frames(2);

    ASSERT_TRUE(loader->done);
    EXPECT_EQ(loader->clip, nullptr);
    // The error must contain the full path, so that a broken track can be found from the message
    // alone.
    EXPECT_NE(loader->error.find(file.string()), std::string::npos) << loader->error;
    EXPECT_TRUE(log.contains(file.string(), LogLevel::Error));
}

// With a sound card the frame loop never waits for a decode: the request turns done by itself
// in some later frame.
TEST(AudioClipRequest, WithoutWaitingARequestTurnsDoneInALaterFrame) {
    testing_support::TestEngine test;
    AudioClipRequest::SetWaitForDecode(false);
    auto file = writeFile(test.dataDir() / "song.mp3", encodeMp3(noiseTone(44100 * 3, 2), {}));
    auto request = AudioClipRequest::LoadFile(file);
    // The deadline keeps a request that never finishes from hanging the test; the check after the
    // loop then fails instead.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
        // Until the request is done there is no clip to be had, not even a partly decoded one.
        EXPECT_EQ(request->clip(), nullptr);
        test.step();
        // The short sleep leaves the decoding thread time to work between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(request->isDone());
    ASSERT_NE(request->clip(), nullptr) << request->error();
    EXPECT_EQ(request->clip()->samples(), 44100 * 3);

    // A request given up halfway is cancelled, not waited out.
    auto abandoned = AudioClipRequest::LoadFile(file);
    // This drops the test's only handle right after the request was made, when the decode may
    // still be running.
    abandoned.reset();
}

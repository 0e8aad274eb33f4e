#include <gtest/gtest.h>

#include <cstdint>

#include "LogCapture.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "sdk/SdkServices.h"
#include "sdk/video/VideoPlayer.h"
#include "tests/sdk/SdkTestRig.h"

using namespace sdk::video;

namespace {

TEST(VideoClipTest, OnlyAClipWithFramesARateAboveZeroAndPathsInsideTheContentReads) {
    struct Case {
        const char* json;
        const char* error;  // empty: reads
    };
    const Case cases[] = {
        {R"({"frameRate": 4, "frames": ["v/1", "v/2", "v/3"], "audio": "Audio/v"})", ""},
        {R"({"frameRate": 4, "frames": ["v/1"]})", ""},
        {R"({"frames": ["v/1"]})", "\"frameRate\" must be a number above 0"},
        {R"({"frameRate": 0, "frames": ["v/1"]})", "\"frameRate\" must be a number above 0"},
        {R"({"frameRate": 4, "frames": []})", "\"frames\" must be a list of image paths"},
        {R"({"frameRate": 4, "frames": ["../../etc/passwd"]})", "frame 0 is not a resource path"},
        {R"({"frameRate": 4, "frames": ["v/1"], "audio": "/abs"})", "\"audio\" is not a resource path"},
        {R"([1])", "not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        auto clip = VideoClip::parse(c.json, "videos/test", error);
        EXPECT_EQ(clip != nullptr, std::string(c.error).empty());
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    auto clip = VideoClip::parse(R"({"frameRate": 4, "frames": ["v/1", "v/2", "v/3"], "audio": "Audio/v"})", "x", error);
    EXPECT_DOUBLE_EQ(clip->length(), 0.75);
    EXPECT_EQ(clip->audioClip, "Audio/v");
}

class VideoPlayerTest : public ::testing::Test {
protected:
    VideoPlayerTest() {
        sdk::RegisterSdkTypes();
        rig.test.writeContent("videos/intro.video", R"({"frameRate": 4, "frames": ["v/1", "v/2", "v/3", "v/4"]})");
        player = engine::GameObject::Create("Film")->AddComponent<VideoPlayer>();
        player->loopPointReached.add([this](VideoPlayer&) { finishedOn.push_back(rig.frame()); });
        player->errorReceived.add([this](VideoPlayer&, const std::string& why) { errors.push_back(why); });
        rig.step();
    }
    sdk_testing::SdkTestRig rig;
    VideoPlayer* player = nullptr;
    std::vector<int64_t> finishedOn;
    std::vector<std::string> errors;
};

TEST_F(VideoPlayerTest, PlaysItsClipOnGameTimeAndTellsTheEndOnce) {
    player->clip = "videos/intro";
    EXPECT_DOUBLE_EQ(player->clipLength(), 1.0);
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    rig.step(0.25);
    EXPECT_EQ(player->currentFrame(), "v/2");
    engine::Time::setTimeScale(0);
    rig.frames(10, 0.25);
    EXPECT_EQ(player->currentFrame(), "v/2") << "a paused game pauses the film";
    engine::Time::setTimeScale(1);
    rig.step(0.25);
    rig.step(0.25);
    EXPECT_TRUE(finishedOn.empty());
    rig.step(0.25);
    EXPECT_EQ(finishedOn.size(), 1u);
    EXPECT_FALSE(player->isPlaying());
    rig.frames(5, 0.25);
    EXPECT_EQ(finishedOn.size(), 1u);
    EXPECT_TRUE(errors.empty());

    player->Play();  // again from the start
    rig.step(0.25);
    EXPECT_EQ(player->currentFrame(), "v/2");
    player->Stop();
    EXPECT_EQ(player->currentFrame(), "");
    EXPECT_DOUBLE_EQ(player->time(), 0);
}

// A second of silence as a 16-bit mono WAV file.
std::string silentWav(int rate = 8000) {
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    std::string data(size_t(rate) * 2, '\0');
    std::string fmt = u16(1) + u16(1) + u32(uint32_t(rate)) + u32(uint32_t(rate * 2)) + u16(2) + u16(16);
    return "RIFF" + u32(uint32_t(4 + 8 + fmt.size() + 8 + data.size())) + "WAVE" + "fmt " + u32(uint32_t(fmt.size())) +
           fmt + "data" + u32(uint32_t(data.size())) + data;
}

TEST_F(VideoPlayerTest, TheClipsSoundPlaysWithThePictureStandsStillWithTheGameAndStopsAtTheEnd) {
    rig.test.writeContent("Audio/intro.wav", silentWav());
    rig.test.writeContent("videos/talk.video", R"({"frameRate": 4, "frames": ["v/1", "v/2", "v/3", "v/4"], "audio": "Audio/intro"})");
    player->clip = "videos/talk";
    player->Play();
    rig.step(0.25);
    auto* sound = player->GetComponent<engine::AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isPlaying());
    engine::Time::setTimeScale(0);
    rig.frames(2, 0.25);
    EXPECT_FALSE(sound->isPlaying());
    engine::Time::setTimeScale(1);
    rig.frames(2, 0.25);
    EXPECT_TRUE(sound->isPlaying());
    rig.frames(2, 0.25);
    EXPECT_EQ(finishedOn.size(), 1u);
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(VideoPlayerTest, AMissingClipIsAnErrorEventAndNothingPlays) {
    testing_support::LogCapture log;
    player->clip = "videos/none";
    player->Play();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->clipLength(), 0);
    EXPECT_EQ(errors, std::vector<std::string>{"the clip 'videos/none' cannot be loaded"});
    EXPECT_TRUE(log.contains("videos/none", engine::LogLevel::Error));
    rig.frames(10);
    EXPECT_TRUE(finishedOn.empty());
}

}  // namespace

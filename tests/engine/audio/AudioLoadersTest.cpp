/*
 * Checks that audio clips load through the general resource system by path, and that a scene
 * document can configure an AudioSource with such a clip. The fixture registers the audio loaders
 * and then writes one wav, one mp3 and one damaged wav, which the tests name without their
 * extensions.
 */
#include "engine/audio/AudioLoaders.h"

#include <gtest/gtest.h>

#include "AudioTestRig.h"
#include "AudioTestSignals.h"
#include "LogCapture.h"
#include "engine/assets/ObjectDocument.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"

using namespace engine;
using namespace audio_test;

class AudioLoadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loaders must be registered before any clip is asked for, since Resources finds them
        // by asset type.
        registerAudioLoaders();
        rig.test().writeContent("Audio/zandoMenu.wav", encodeWav(noiseTone(22050, 2), 2, 22050));
        rig.test().writeContent("Audio/confirmMenu.mp3", encodeMp3(noiseTone(11025, 1), {22050, 1, 64, false}));
        // The text has the outer marks of a wav file but no chunks with a format or samples, so
        // the file is found and then fails to decode.
        rig.test().writeContent("Audio/broken.wav", "RIFF....WAVEnothing");
    }
    AudioTestRig rig;
};

TEST_F(AudioLoadersTest, ClipsLoadByPathWithoutExtensionFromEitherFormat) {
    auto menu = Resources::Load<AudioClip>("Audio/zandoMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->name(), "zandoMenu");
    // The count is per channel: 22050 for this stereo clip, not twice that.
    EXPECT_EQ(menu->samples(), 22050);
    EXPECT_EQ(menu->channels(), 2);

    auto confirm = Resources::Load<AudioClip>("Audio/confirmMenu");
    ASSERT_NE(confirm, nullptr);
    // The mp3 gives back exactly the 11025 samples that were encoded, without the padding the
    // format adds.
    EXPECT_EQ(confirm->samples(), 11025);
    EXPECT_EQ(confirm->frequency(), 22050);
}

TEST_F(AudioLoadersTest, AMissingOrBrokenClipIsNoneAndLogged) {
    testing_support::LogCapture log;
    // The log is checked below only for the broken clip, not for this missing one.
    EXPECT_EQ(Resources::TryLoad<AudioClip>("Audio/missnote4"), nullptr);
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/broken"), nullptr);
    EXPECT_TRUE(log.contains("Audio/broken", LogLevel::Error));
}

TEST_F(AudioLoadersTest, ASceneSetsUpASourceWithItsClip) {
    // The clip is given as a resource path in plain text and has to be resolved to a loaded
    // AudioClip while the document is read.
    auto objects = ObjectDocument::read(R"({"name": "Music", "components": [{"type": "AudioSource",
        "clip": "Audio/zandoMenu", "volume": 0.5, "pitch": 1.5, "loop": true, "mute": false, "playOnAwake": true}]})",
                                        "music.prefab");
    ASSERT_EQ(objects.size(), 1u);
    auto* source = objects[0]->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "zandoMenu");
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->playOnAwake());
}

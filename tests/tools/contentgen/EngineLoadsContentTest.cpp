/*
 * Loads the generated content the way the game does, by resource path through the engine's
 * loaders, and then decodes each song's MP3 files with the engine's decoder. The list read
 * straight from disk by listedSongs drives both parts: it sets which charts must load and supplies
 * the parameters of EngineDecodesSong. With an empty list the first test skips itself and the
 * parameterized suite has no cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "GeneratedContent.h"
#include "TestEngine.h"
#include "TrackAnalysis.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"

namespace contentgen::testing {
namespace {

// What the game asks for by resource path, through the engine's own loaders.
TEST(GeneratedContentInTheEngine, EveryClipTheSongListAndTheChartsLoadByResourcePath) {
    const auto songs = listedSongs();
    if (songs.empty()) GTEST_SKIP() << "this build made no content";
    testing_support::TestEngine game;
    for (const char* name :
         {"zandoMenu", "confirmMenu", "clickText", "pixelText", "gameOverEnd", "intro1", "intro2", "intro3", "intro4",
          "intro5", "missnote1", "missnote2", "missnote3", "se_bt", "se_bt_ok", "se_bt_cancel"}) {
        const auto clip = engine::Resources::Load<engine::AudioClip>(std::string("Audio/") + name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->frequency(), 44100) << name;
        EXPECT_GT(clip->samples(), 0) << name;
    }
    const auto list = engine::Resources::Load<engine::TextAsset>("Data/SongData");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(nlohmann::json::parse(list->text).at("listSong").size(), songs.size());
    for (const auto& song : songs) {
        for (const auto& name : chartNames(song.fileId)) {
            EXPECT_NE(engine::Resources::Load<engine::TextAsset>("Level/" + name), nullptr) << name;
        }
    }
}

class EngineDecodesSong : public ::testing::TestWithParam<ListedSong> {};

TEST_P(EngineDecodesSong, EachTrackToTheLengthOfItsCharts) {
    // The game's own decoder must cut the encoder delay just as the tiles expect.
    const auto& song = GetParam();
    std::string error;
    const auto chart = readChart(generatedDir() / "Level" / (song.fileId + ".json"), error);
    ASSERT_TRUE(chart.has_value()) << error;
    // A chart ending at 2.5 s must have tracks of 110250 frames. Rounding absorbs the
    // floating-point error of the product, as the comparison below is exact.
    const auto expected = static_cast<std::int64_t>(std::llround(chart->endTime * 44100.0));
    const auto music = generatedDir() / "StreamingAssets" / "MusicData";
    // A song with vocals is split into two files, and both have to match the same chart end.
    for (const auto& track : song.hasVocal ? std::vector<std::string>{song.fileId + "_Inst", song.fileId + "_Voices"}
                                           : std::vector<std::string>{song.fileId}) {
        const engine::DecodedAudio decoded = engine::AudioDecoder::decodeFile(music / (track + ".mp3"));
        // Fatal, because pcm is dereferenced right after it.
        ASSERT_TRUE(decoded.ok()) << track << ": " << decoded.error;
        EXPECT_EQ(decoded.pcm->frames(), expected) << track;
        EXPECT_EQ(decoded.pcm->frequency, 44100) << track;
    }
}

// GoogleTest accepts only letters, digits and underscores here, so the id "my-song" becomes
// "my_song". Ids must still differ after this replacement, since test names have to be unique.
std::string caseName(const ::testing::TestParamInfo<ListedSong>& info) {
    std::string name;
    for (char c : info.param.id) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, EngineDecodesSong, ::testing::ValuesIn(listedSongs()), caseName);
// Without this, GoogleTest reports a failure for a parameterized suite that ends up with no cases,
// as happens with an empty song list.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EngineDecodesSong);

}  // namespace
}  // namespace contentgen::testing

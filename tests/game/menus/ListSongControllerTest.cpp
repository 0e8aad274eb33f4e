#include "game/menus/ListSongController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TestEngine.h"
#include "engine/assets/Resources.h"
#include "game/play/SongData.h"

using game::ListSongController;

namespace {

TEST(ListSongControllerTest, TheBuiltInIdsAreTheShippedSongsNamedBySingerAndTitle) {
    testing_support::TestEngine test;
    game::SongData::RegisterLoader();
    if (!engine::Resources::exists("Data/SongData", {"json"})) GTEST_SKIP() << "this build made no content";
    auto songs = engine::Resources::Load<game::SongData>("Data/SongData");
    ASSERT_TRUE(songs);
    std::vector<std::string> shipped;
    for (const auto& song : songs->listSong)
        if (song->id != "tutorial" && song->id != "kelundo") shipped.push_back(song->id);
    std::vector<std::string> builtIn(ListSongController::BuiltInSongIds.begin(), ListSongController::BuiltInSongIds.end());
    EXPECT_EQ(builtIn, shipped);
    ASSERT_EQ(builtIn.size(), 22u);
    EXPECT_EQ(builtIn.front(), "be-may_keo-bong-gon-biet-bay");  // the default song
    // The free song is a shipped song too.
    EXPECT_TRUE(std::any_of(songs->listSong.begin(), songs->listSong.end(),
                            [](const auto& s) { return s->id == ListSongController::FreeSongIds.front(); }));
}

}  // namespace

#pragma once
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameStatic.h"
#include "game/core/PlayStats.h"
#include "game/core/Song.h"
#include "game/core/SongData.h"
#include "game/menus/ListSongController.h"
#include "game/menus/SongUI.h"

namespace menus_test {

inline std::string readTestFile(const std::string& relative) {
    std::ifstream in(std::string(IVORAK_TEST_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::shared_ptr<game::Song> makeSong(const std::string& id, const std::string& name, const std::string& singer,
                                            int week = 0) {
    auto song = std::make_shared<game::Song>(id, "", name, singer, false, false, true, true);
    song->week = week;
    return song;
}

// n songs "song-0".. "song-(n-1)", one week each of four songs.
inline std::vector<std::shared_ptr<game::Song>> numberedSongs(int n) {
    std::vector<std::shared_ptr<game::Song>> out;
    for (int i = 0; i < n; ++i)
        out.push_back(makeSong("song-" + std::to_string(i), "Title " + std::to_string(i), "Singer " + std::to_string(i), i / 4));
    return out;
}

// The song-list screen of the fixture scene over a level model holding `songs`, with the
// "Game" scene replaced by a recorder.
class SongListFixture : public MenuFixture {
public:
    explicit SongListFixture(engine::RenderBackendKind backend = engine::RenderBackendKind::Null) : MenuFixture(backend) {
        gameLoads() = 0;
        engine::SceneManager::RegisterScene("Game", [](engine::Scene&) { ++gameLoads(); });
    }
    ~SongListFixture() { engine::SceneManager::UnregisterScene("Game"); }

    // Opens the screen; `before` runs once the hub exists, before the list starts (stored
    // progress that the first load should see).
    game::ListSongController& open(std::vector<std::shared_ptr<game::Song>> songs, const std::function<void()>& before = {}) {
        level().listLevel = std::move(songs);
        load(readTestFile("game/menus/fixtures/SongListScreen.scene"));
        if (before) before();
        step();
        list = engine::GameObject::FindByPath("SongList")->GetComponent<game::ListSongController>();
        return *list;
    }

    // Opens the screen over the built-in song data, as the game has it; false without content.
    bool openBuiltIn() {
        auto data = engine::Resources::Load<game::SongData>("Data/SongData");
        if (!data) return false;
        level(data);
        load(readTestFile("game/menus/fixtures/SongListScreen.scene"));
        step();
        list = engine::GameObject::FindByPath("SongList")->GetComponent<game::ListSongController>();
        return true;
    }

    game::GameStatic& hub() { return *game::GameStatic::Instance; }
    void unlock(const std::string& id) { hub().setSongStatus(id, 1); }
    // The row on screen for a data index.
    game::SongUI* row(int dataIndex) { return static_cast<game::SongUI*>(list->scroller->cellAt(dataIndex)); }
    std::vector<std::string> shownIds() const {
        std::vector<std::string> out;
        for (const auto& s : list->shownSongs) out.push_back(s->id);
        return out;
    }

    static int& gameLoads() {
        static int count = 0;
        return count;
    }

    game::ListSongController* list = nullptr;
};

}  // namespace menus_test

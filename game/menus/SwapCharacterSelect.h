#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/core/Song.h"

namespace game {

class Song;

// The two-sided choice on a song row: play as the player's own character (side 1) or as the
// song's opponent (side 2). The opponent side of a song is bought once with a rewarded ad; a
// few songs have it free. The row copies `isSwapCharacter` into the level model when it
// starts its song.
class SwapCharacterSelect : public engine::Component {
public:
    // Songs whose opponent side is always open.
    static constexpr std::array<std::string_view, 2> listFreeSwapSong = Song::kFreeSwapSongs;

    engine::Ref<engine::Image> myCharacterImage;
    engine::Ref<engine::Image> opCharacterImage;  // black while the side is locked
    engine::Ref<engine::GameObject> myCharacterSelected;
    engine::Ref<engine::GameObject> opCharacterSelected;
    engine::Ref<engine::GameObject> opCharacterLock;

    std::shared_ptr<Song> song;  // the song the row shows
    bool isSwapCharacter = false;

    static void Fields(engine::FieldList<SwapCharacterSelect>& f) {
        f("myCharacterImage", &SwapCharacterSelect::myCharacterImage)(
            "opCharacterImage", &SwapCharacterSelect::opCharacterImage)(
            "myCharacterSelected", &SwapCharacterSelect::myCharacterSelected)(
            "opCharacterSelected", &SwapCharacterSelect::opCharacterSelected)(
            "opCharacterLock", &SwapCharacterSelect::opCharacterLock);
    }
    static void RegisterActions();

    // Each time the row is bound to a song, also when the list reuses the row for another.
    void Init(std::shared_ptr<Song> song);
    void SelectChar1();
    void SelectChar2();
    void RefreshLock();
    // The unlock ad paid out for `bought`, the song shown when the ad was asked for: the row
    // may show another song by now, and the reward stays with the one the player paid for.
    void OnSwapAdRewarded(const std::shared_ptr<Song>& bought);

private:
    static void show(const engine::Ref<engine::GameObject>& object, bool shown);
    static void setIcon(const engine::Ref<engine::Image>& image, const std::string& path);
};

}  // namespace game

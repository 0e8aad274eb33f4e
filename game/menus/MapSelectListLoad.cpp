/*
 * Fills the stage catalogue by cloning one template cell for each song, spread over fixed updates.
 * Start copies the level's song list and begins the routine; AddSong does the cloning and
 * labelling and hands each cell to the catalogue. Progress is kept in members, not in the
 * routine's locals, so OnEnable can start a new routine that carries on where an ended one
 * stopped.
 */
#include "game/menus/MapSelectListLoad.h"

#include <memory>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UIUtils.h"
#include "game/play/LevelController.h"

namespace game {

void MapSelectListLoad::Start() {
    if (isLoaded) return;
    isLoaded = true;
    // The list as it stood when the cells began: a rebuild meanwhile changes nothing here.
    if (LevelController* level = LevelController::Instance.get()) songsToAdd_ = level->listLevel;
    adding_ = StartRoutine(LoadMapCells());
}

// Does nothing until Start has set isLoaded, since there is no song list to resume from before
// that. The isRunning test keeps two routines from filling the list at once.
void MapSelectListLoad::OnEnable() {
    if (isLoaded && !allAdded_ && !adding_.isRunning()) adding_ = StartRoutine(LoadMapCells());
}

engine::Routine MapSelectListLoad::LoadMapCells() {
    if (!defaultAdded_) {
        // Set before the cell is made, so a resumed routine goes straight on to the songs.
        defaultAdded_ = true;
        Song defaultMap;
        defaultMap.id = kDefaultMapId;
        defaultMap.singer = kDefaultMapSinger;
        AddSong(defaultMap);
    }
    // Counted before the wait: a routine ended during it never adds the same song again.
    while (nextSong_ < songsToAdd_.size()) {
        const std::shared_ptr<Song> song = songsToAdd_[nextSong_++];
        if (song) AddSong(*song);
        co_await engine::WaitForFixedUpdate{};
    }
    allAdded_ = true;
    songsToAdd_.clear();
}

void MapSelectListLoad::AddSong(const Song& song) {
    engine::GameObject* original = templateObject.get();
    if (!original) {
        engine::Log::Error("MapSelectListLoad on " + gameObject()->path() + " has no templateObject: no stage cell for " + song.id);
        return;
    }
    engine::GameObject* copy = engine::GameObject::Instantiate(*original, {0, 0, 0}, 0.0f, gameObject());
    copy->transform().setLocalPosition({0, 0, 0});
    copy->setName(original->name() + "-" + song.id);  // so each stage cell has a path of its own
    copy->SetActive(true);
    auto* cell = copy->GetComponent<CharacterSelectCell>();
    if (auto* label = copy->GetComponentInChildren<engine::Text>(true)) label->text = song.singer + "\n-----------\n" + song.songName;
    if (!cell) {
        engine::Log::Error("MapSelectListLoad: the stage cell template has no CharacterSelectCell");
        return;
    }
    // The cell's characterModel carries the song id here. It and the catalogue are set before the
    // catalogue is asked to update the cell's state.
    cell->characterModel = song.id;
    cell->catalogue = catalogue;
    if (CharacterSelect* owner = catalogue.get()) owner->UpdateStateCell(cell);
    if (engine::Image* image = cell->image.get()) {
        std::shared_ptr<engine::Sprite> icon;
        if (!song.opCharacterIcon.empty()) icon = engine::Resources::TryLoad<engine::Sprite>(song.opCharacterIcon);
        if (icon) {
            image->sprite = icon;
            UIUtils::FitImageHeightToSprite(image);
        } else {
            // With no icon named, or none that loads, the picture's object is hidden and the cell
            // keeps its label.
            image->gameObject()->SetActive(false);
        }
    }
}

}  // namespace game

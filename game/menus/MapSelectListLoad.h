#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/Song.h"
#include "game/menus/CharacterSelect.h"

namespace game {

// Builds the stage catalogue's cells from the song list: "default-map" first, then one cell a
// song, one per fixed step so a long list never stalls a frame. Sits on the catalogue's cell
// container, so the cells are its children.
class MapSelectListLoad : public engine::Component {
public:
    static constexpr const char* kDefaultMapId = "default-map";
    static constexpr const char* kDefaultMapSinger = "Default Map";

    engine::Ref<CharacterSelect> catalogue;
    engine::Ref<engine::GameObject> templateObject;  // a cell with a text label and its image
    bool isLoaded = false;

    static void Fields(engine::FieldList<MapSelectListLoad>& f) {
        f("catalogue", &MapSelectListLoad::catalogue)("templateObject", &MapSelectListLoad::templateObject);
    }

    void Start() override;
    void OnEnable() override;
    engine::Routine LoadMapCells();
    void AddSong(const Song& song);

private:
    // Leaving the stage tab switches the cells' object off, which ends the adding routine; the
    // songs still to come are kept, and the adding goes on from there when it is on again.
    std::vector<std::shared_ptr<Song>> songsToAdd_;
    size_t nextSong_ = 0;
    bool defaultAdded_ = false;
    bool allAdded_ = false;
    engine::RoutineHandle adding_;
};

}  // namespace game

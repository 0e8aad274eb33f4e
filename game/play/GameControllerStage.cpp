#include <algorithm>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/SafePath.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/GameConstants.h"
#include "game/play/BoxBase.h"
#include "game/play/GameController.h"
#include "game/play/LevelController.h"
#include "game/stage/NoteThemeData.h"
#include "game/ui/ImageAnimate.h"

namespace game {
namespace {

constexpr const char* kPlainStage = "default-map";
constexpr const char* kMissingCharacter =
    "Character selection khong ton tai trong Resources/chars. Kiem tra lai id cua nhan vat trong CharacterSelectCell->characterModel";
constexpr const char* kMissingNoteSkin =
    "Character selection khong ton tai trong Resources/notes. Kiem tra lai id cua nhan vat trong CharacterSelectCell->characterModel";

// A stored choice; empty when none is made (nothing stored, or the default, which stands for
// the song's own).
std::string choiceOf(const char* key, const char* defaultValue) {
    std::string value = engine::StoredSettings::GetString(key, defaultValue);
    return value == defaultValue ? std::string() : value;
}

// The stored ids become resource paths: one that could leave its folder is not looked up.
bool usableId(const std::string& id) { return engine::safepath::isSafeId(id); }

// A companion that is the opponent's own object (the tutorial's) is no companion of its own:
// replacing it would destroy the opponent that the tiles, the health bar and the beat use.
Character* ownCompanion(const MapData* stage) {
    if (!stage) return nullptr;
    Character* companion = stage->girlfriend.get();
    return companion && companion != stage->opponent.get() ? companion : nullptr;
}

void setShown(Character* character, bool shown) {
    if (character) character->gameObject()->SetActive(shown);
}

// A background load of a template, for the loader to wait on; none for an id that is refused.
std::shared_ptr<engine::ResourceRequest<engine::Prefab>> requestTemplate(const std::string& folder, const std::string& id) {
    if (!usableId(id)) return nullptr;
    return engine::Resources::LoadAsync<engine::Prefab>(folder + id);
}

// The character a finished load made, in the scene; none when it is missing or is not one.
Character* characterFrom(const std::shared_ptr<engine::ResourceRequest<engine::Prefab>>& request) {
    if (!request || !request->asset()) return nullptr;
    engine::GameObject* copy = engine::GameObject::Instantiate(*request->asset()->root());
    if (!copy) return nullptr;
    if (Character* character = copy->GetComponent<Character>()) return character;
    engine::GameObject::DestroyImmediate(copy);
    return nullptr;
}

// Puts the new character in the old one's place on the stage and destroys the old one at
// once; slot is the stage's reference that named the old one.
void replaceCharacter(MapData& stage, engine::Ref<Character>& slot, Character* replacement) {
    Character* old = slot.get();
    if (!replacement || !old || replacement == old) return;
    stage.SwapCharacter(replacement, old, true);
    // On a stage whose companion is the opponent itself, the companion follows the opponent.
    if (stage.girlfriend.get() == old) stage.girlfriend = replacement;
    slot = replacement;
    engine::GameObject::DestroyImmediate(old->gameObject());
}

// A template the pools copy into tiles: one that is no tile (a drawing without BoxBase) would
// spawn tiles that can never be hit, so the template already in use stays.
void useTileTemplate(engine::Ref<engine::GameObject>& current, engine::GameObject* candidate) {
    if (!candidate) return;
    if (candidate->GetComponent<BoxBase>()) {
        current = candidate;
        return;
    }
    engine::Log::Warning("GameController :: the tile template '" + candidate->path() +
                         "' has no BoxBase; the tiles keep their template '" + (current ? current->name() : std::string("none")) + "'");
}

}  // namespace

void GameController::useStageTileTemplates() {
    MapData* stage = mapData.get();
    if (!stage) return;
    useTileTemplate(shortBoxTemplate, stage->shortBox.get());
    useTileTemplate(longBoxTemplate, stage->longBox.get());
}

MapData* GameController::instantiateStage(const std::string& id) {
    if (!usableId(id)) return nullptr;
    auto prefab = engine::Resources::TryLoad<engine::Prefab>("maps/" + id);
    if (!prefab) return nullptr;
    engine::GameObject* copy = engine::GameObject::Instantiate(*prefab->root());
    if (!copy) return nullptr;
    if (MapData* stage = copy->GetComponent<MapData>()) return stage;
    engine::Log::Error("GameController :: the stage 'maps/" + id + "' has no MapData on its root; it is not used");
    engine::GameObject::DestroyImmediate(copy);
    return nullptr;
}

engine::Routine GameController::LoadMapData(std::shared_ptr<Song> song) {
    const std::string songStage = song ? song->id : songId;
    std::string inUseMap = choiceOf(kMapChoiceKey, "default-map");
    const std::string inUseNote = choiceOf(kNoteChoiceKey, "default-note");
    const std::string inUsePlayer = choiceOf(kPlayerChoiceKey, "default-bf");
    const std::string inUseOpCharacter = choiceOf(kOpponentChoiceKey, "default-op");
    const std::string inUseGFCharacter = choiceOf(kCompanionChoiceKey, "default-gf");

    // The stage: the chosen scenery with the song's own characters lent from tMapCharacter, or
    // the song's own stage, or the plain one.
    MapData* tMapCharacter = nullptr;
    // A stage the scene already holds is used as it stands; the root then only carries the view.
    if (engine::GameObject* root = stageRoot.get(); root && !mapData) {
        MapData* stage = nullptr;
        if (!inUseMap.empty()) {
            stage = instantiateStage(inUseMap);
            if (!stage) {
                engine::Log::Error("GameController :: the chosen stage '" + inUseMap +
                                   "' is not in Resources/maps; the song's own stage is used");
                engine::StoredSettings::DeleteKey(kMapChoiceKey);
                inUseMap.clear();
            }
        }
        MapData* own = instantiateStage(songStage);
        if (!own) {
            engine::Log::Error("GameController :: the song's stage 'maps/" + songStage + "' is missing; the plain stage 'maps/" +
                               kPlainStage + "' is used");
            own = instantiateStage(kPlainStage);
            if (!own)
                engine::Log::Error(std::string("GameController :: the plain stage 'maps/") + kPlainStage +
                                   "' is missing too; the song plays on the scene's own hit line and tiles");
        }
        if (stage) {
            tMapCharacter = own;
            if (own) own->gameObject()->SetActive(false);
            engine::StoredSettings::DeleteKey(kMapChoiceKey);
        } else {
            stage = own;
        }
        if (stage) {
            engine::Transform& t = stage->transform();
            const engine::Vector3 scale = t.localScale();
            const engine::Vector3 position = t.localPosition();
            stage->gameObject()->SetParent(root, false);
            t.setLocalScale(scale);
            t.setLocalPosition(position);
            stage->gameObject()->SetActive(true);
            mapData = stage;
        }
        if (MapData* built = mapData.get()) {
            setShown(built->player.get(), false);
            setShown(built->opponent.get(), false);
            setShown(ownCompanion(built), false);
        }
    }

    // The opening plays alongside the rest of the loading.
    if (hasOpeningAnimations()) {
        canStart = false;
        animationRoutine = StartRoutine(PlayStartAnimations());
    } else {
        OnStartAnimationsDone();
    }

    // The player.
    if (!inUsePlayer.empty()) {
        if (MapData* stage = mapData.get()) setShown(stage->player.get(), false);
        auto request = requestTemplate("chars/", inUsePlayer);
        if (request) co_await request;
        Character* chosen = characterFrom(request);
        if (!chosen) engine::Log::Error(kMissingCharacter);
        else if (MapData* stage = mapData.get()) replaceCharacter(*stage, stage->player, chosen);
        else engine::GameObject::DestroyImmediate(chosen->gameObject());
    } else if (tMapCharacter && mapData) {
        replaceCharacter(*mapData, mapData->player, tMapCharacter->player.get());
    }
    if (MapData* stage = mapData.get()) setShown(stage->player.get(), true);

    // The companion, only on a stage that has one of its own.
    if (!inUseGFCharacter.empty() && ownCompanion(mapData.get())) {
        setShown(ownCompanion(mapData.get()), false);
        auto request = requestTemplate("chars/", inUseGFCharacter);
        if (request) co_await request;
        Character* chosen = characterFrom(request);
        if (!chosen) engine::Log::Error(kMissingCharacter);
        else if (MapData* stage = mapData.get(); stage && ownCompanion(stage)) replaceCharacter(*stage, stage->girlfriend, chosen);
        else engine::GameObject::DestroyImmediate(chosen->gameObject());
    } else if (inUseGFCharacter.empty() && tMapCharacter && ownCompanion(mapData.get()) && ownCompanion(tMapCharacter)) {
        replaceCharacter(*mapData, mapData->girlfriend, ownCompanion(tMapCharacter));
    }
    if (MapData* stage = mapData.get()) setShown(ownCompanion(stage), true);

    // The opponent, for this song only: the choice goes before the load, found or not.
    if (!inUseOpCharacter.empty()) {
        engine::StoredSettings::DeleteKey(kOpponentChoiceKey);
        if (MapData* stage = mapData.get()) setShown(stage->opponent.get(), false);
        auto request = requestTemplate("chars/", inUseOpCharacter);
        if (request) co_await request;
        Character* chosen = characterFrom(request);
        if (!chosen) engine::Log::Error(kMissingCharacter);
        else if (MapData* stage = mapData.get()) replaceCharacter(*stage, stage->opponent, chosen);
        else engine::GameObject::DestroyImmediate(chosen->gameObject());
    } else if (tMapCharacter && mapData) {
        replaceCharacter(*mapData, mapData->opponent, tMapCharacter->opponent.get());
    }
    if (MapData* stage = mapData.get()) setShown(stage->opponent.get(), true);
    if (tMapCharacter) engine::GameObject::Destroy(tMapCharacter->gameObject());

    // Playing as the opponent, where the song allows it.
    if (LevelController* level = LevelController::Instance.get(); level && level->isSwapCharacter) {
        if (song && song->IsCharacter2Unlocked()) {
            if (MapData* stage = mapData.get()) stage->SwapCharacter();
        } else {
            level->isSwapCharacter = false;
        }
    }

    // The note skin: the chosen one's hit line and tiles, else the stage's own.
    bool skinUsed = false;
    if (!inUseNote.empty()) {
        auto request = requestTemplate("notes/", inUseNote);
        if (request) co_await request;
        engine::GameObject* skin = request && request->asset() ? engine::GameObject::Instantiate(*request->asset()->root(), gameObject()) : nullptr;
        NoteThemeData* theme = skin ? skin->GetComponent<NoteThemeData>() : nullptr;
        engine::GameObject* line = theme ? theme->hitLine.get() : nullptr;
        if (line && line->parent() && line->parent() != gameObject()) {
            skin->SetActive(false);
            if (MapData* stage = mapData.get()) stage->hitLine = line;
            useTileTemplate(shortBoxTemplate, theme->shortBox.get());
            useTileTemplate(longBoxTemplate, theme->longBox.get());
            line->SetParent(line->parent()->parent(), true);
            hitLine = line;
            skinUsed = true;
        } else {
            if (skin) engine::GameObject::DestroyImmediate(skin);
            engine::Log::Error(kMissingNoteSkin);
        }
    }
    if (!skinUsed) makeStageHitLine();

    wireStage();
    // The opening may have ended while the characters loaded: the song starts once both are in.
    startGame(1);
}

void GameController::makeStageHitLine() {
    engine::GameObject* hitLineTemplate = stageHitLineTemplate();
    if (!hitLineTemplate) hitLineTemplate = defaultHitLineTemplate.get();
    if (MapData* stage = mapData.get(); stage && !stage->hitLine) stage->hitLine = hitLineTemplate;
    useStageTileTemplates();
    if (hitLineTemplate) {
        engine::GameObject* line = engine::GameObject::Instantiate(*hitLineTemplate, {0, GameConstants::HitLineY, 0}, 0, gameObject());
        line->transform().setPosition({0, GameConstants::HitLineY, 0});
        hitLine = line;
    } else if (!hitLine) {
        engine::Log::Error("GameController :: no hit line template; the tiles meet the line at its default height");
    }
}

void GameController::wireStage() {
    if (engine::GameObject* line = hitLine.get()) {
        line->SetActive(canStart);
        laneKeys.clear();
        for (ImageAnimate* key : line->GetComponentsInChildren<ImageAnimate>(true)) laneKeys.emplace_back(key);
        if (laneKeys.size() < 4)
            engine::Log::Warning("GameController :: the hit line '" + line->name() + "' has " + std::to_string(laneKeys.size()) +
                                 " lane keys of 4; the lanes without one show no press");
    }
    wireStageBeats();
    resetBeatsAndHealth();
    if (engine::Camera2D* camera = gameCamera.get()) {
        const float oldSize = camera->orthographicSize;
        const float newSize = 3.2f / std::min(camera->aspect(), GameConstants::CameraAspectCap);
        camera->orthographicSize = newSize;
        RescaleToCamera(oldSize, newSize);
    } else {
        engine::Log::Warning("GameController :: no game camera; the lines keep their scene places");
    }
    CalculateDistanceMoving();
    resetSpeed();
    stageWired_ = true;
}

}  // namespace game

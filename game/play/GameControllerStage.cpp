#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameConstants.h"
#include "game/play/GameController.h"
#include "game/ui/ImageAnimate.h"

namespace game {

void GameController::LoadMapData(std::shared_ptr<Song> /*song*/) {
    // The opening: the song may start as soon as the audio is in, once the wiring below is done.
    if (hasOpeningAnimations())
        engine::Log::Warning("GameController :: the stage's opening animations are not played yet; the song starts without them");
    OnStartAnimationsDone();

    // The stage's note skin: its hit line (or the scene's default) and its tile templates.
    engine::GameObject* hitLineTemplate = stageHitLineTemplate();
    if (!hitLineTemplate) hitLineTemplate = defaultHitLineTemplate.get();
    useStageTileTemplates();
    if (hitLineTemplate) {
        engine::GameObject* line = engine::GameObject::Instantiate(*hitLineTemplate, {0, GameConstants::HitLineY, 0}, 0, gameObject());
        line->transform().setPosition({0, GameConstants::HitLineY, 0});
        hitLine = line;
    } else if (!hitLine) {
        engine::Log::Error("GameController :: no hit line template; the tiles meet the line at its default height");
    }

    // Wiring.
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
    startGame(1);
}

}  // namespace game

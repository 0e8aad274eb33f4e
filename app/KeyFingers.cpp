#include "app/KeyFingers.h"

#include <iterator>
#include <optional>

#include "engine/input/InputState.h"
#include "engine/input/Keys.h"
#include "engine/render/Camera2D.h"
#include "engine/scene/GameObject.h"
#include "game/play/GameController.h"

namespace app {
namespace {

// Home row, two keys a hand, the lanes left to right.
constexpr const char* kLaneKeys[] = {"d", "f", "j", "k"};

// Where a finger on the lane's hit line touches the screen now; nowhere outside a song.
std::optional<engine::Vector2> laneOnScreen(size_t lane) {
    game::GameController* game = game::GameController::Instance.get();
    if (!game || lane >= game->lanePoints.size()) return std::nullopt;
    engine::GameObject* point = game->lanePoints[lane].get();
    engine::Camera2D* camera = game->gameCamera.get();
    if (!point || !camera) return std::nullopt;
    return camera->WorldToScreenPoint({point->transform().position().x, game->hitLineY(), 0}).xy();
}

}  // namespace

void installKeyFingers() {
    auto& input = engine::InputState::get();
    for (size_t lane = 0; lane < std::size(kLaneKeys); ++lane)
        input.setKeyFinger(engine::keys::indexOf(kLaneKeys[lane]), [lane] { return laneOnScreen(lane); });
}

}  // namespace app

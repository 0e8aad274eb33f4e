#pragma once
// The game's weeks as the week promotions compare them: three, named by their first singers,
// "dad", "spooky" and "pico". Shared by the banner tests and the banner list's fuzz target.
#include <memory>

#include "engine/scene/GameObject.h"
#include "game/core/Song.h"
#include "game/play/LevelController.h"

namespace testing_support {

inline game::LevelController* weeksBySinger(engine::GameObject* holder) {
    auto* levels = holder->AddComponent<game::LevelController>();
    levels->listLevel.clear();
    const char* singers[] = {"dad", "spooky", "pico"};
    for (int week = 0; week < 3; ++week) {
        auto song = std::make_shared<game::Song>();
        song->singer = singers[week];
        song->week = week;
        levels->listLevel.push_back(song);
    }
    game::LevelController::Instance = levels;
    return levels;
}

}  // namespace testing_support

#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace game {

// The global hub of a scene, and the owner of the saved song progress in stored settings.
// Every write of the progress is flushed at once.
class GameStatic : public engine::Component {
public:
    // Stores the score under "high_score_" + key when it beats the stored one; true when stored.
    // Keys are song ids, "mode-story" and "week-" + week number.
    static bool saveHighScore(std::string_view key, int score);
    static int getHighScore(std::string_view key);
};

}  // namespace game

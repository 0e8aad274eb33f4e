#pragma once

#include "engine/scene/Component.h"

namespace game {

// The settings screen. Its values live in stored settings and are published as static
// properties read straight from the store, so a change is seen by the very next read anywhere.
class SettingController : public engine::Component {
public:
    // The player's note delay in milliseconds (any value, negative included; 0 when unset).
    static float timeNoteDelay();
    static void timeNoteDelay(float milliseconds);
    // Whether the opponent's notes are shown (on when unset).
    static bool isDisplayOpNote();
    static void isDisplayOpNote(bool shown);
};

}  // namespace game

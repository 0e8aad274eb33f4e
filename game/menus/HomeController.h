#pragma once

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace game {

// The home screen: menu music, the visit counted in the play counter, the stored vibration
// switch applied, the forced-update check started. Its play button leads straight into a song
// on a fresh install's first visit (the counter at exactly 1) and to the mode select otherwise.
// It keeps no state: the counter is read after the wait, not at the press.
class HomeController : public engine::Component {
public:
    static constexpr float kLoadDelaySeconds = 1.0f;
    // The desktop has no graphics-quality levels; the log line names this one.
    static constexpr const char* kQualityLevelName = "Desktop";

    static void RegisterActions();

    void Start() override;

    // Bound to the play button.
    void EnterGame();
    engine::Routine DelayLoadGame();

private:
    engine::Routine DelayLoadGameRoutine();
};

}  // namespace game

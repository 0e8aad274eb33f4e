#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

// The difficulty selector: two arrows and one object per difficulty, only the chosen one shown.
// It takes the level model's difficulty when its screen starts and keeps the choice to itself;
// the screens copy `currentMode` into the level model when the player steps into a song.
class SelectMode : public engine::Component {
public:
    static constexpr int kModeCount = 3;

    int currentMode = 1;  // 0 easy, 1 normal, 2 hard
    std::vector<engine::Ref<engine::GameObject>> modeObjects;  // at the index of their difficulty

    static void Fields(engine::FieldList<SelectMode>& f) { f("modeObjects", &SelectMode::modeObjects); }
    static void RegisterActions();

    void Start() override;
    void NextMode();
    void PreviousMode();
    void RefreshModeView();

private:
    void changeTo(int mode);
};

}  // namespace game

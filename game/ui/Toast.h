#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class IToastCache;

// One message on a toast object: it stands at (0, startY) on the holder, rises 50 units over
// 2.5 s of game time and goes back to its cache. Its background takes the text's size (plus
// 10 each way) once the text has been laid out, two fixed steps later in unscaled time.
class Toast : public engine::Component {
public:
    static constexpr float kRise = 50;
    static constexpr float kRiseSeconds = 2.5f;
    static constexpr float kPadding = 10;

    engine::Ref<engine::Text> label;
    engine::Ref<engine::RectTransform> rect;
    std::string message;
    float startY = -400;
    IToastCache* cache = nullptr;  // the manager, which lives as long as the app
    std::function<void()> onDone;

    static void Fields(engine::FieldList<Toast>& f) { f("startY", &Toast::startY); }

    void showToast(IToastCache* cache, const std::string& message, std::function<void()> onDone);

private:
    engine::Routine FitBackgroundToText();
    void OnComplete();
};

}  // namespace game

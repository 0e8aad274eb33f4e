#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// A label that counts whole seconds down on real time, so a paused game (time scale 0) keeps
// counting. onTick hears each new whole second, onEnd(true) the frame after the time has run
// out; Stop ends a run without either.
class TimeCountDown : public engine::Component {
public:
    engine::Ref<engine::Text> text;  // none: the label on this object
    bool isTimeFormat = false;
    std::string prefix;
    std::string suffix;
    float time = 0;  // seconds left; above 0 in the scene, it starts by itself
    bool isRunning = false;
    bool isUpdateText = false;
    int32_t lastSecond = 0;
    std::function<void(bool)> onEnd;
    std::function<void(int)> onTick;
    float interval = 1;  // least real time between two steps, seconds
    double lastTime = 0;  // real time of the last step

    static void Fields(engine::FieldList<TimeCountDown>& f) {
        f("text", &TimeCountDown::text)("isTimeFormat", &TimeCountDown::isTimeFormat)("prefix", &TimeCountDown::prefix)(
            "suffix", &TimeCountDown::suffix)("time", &TimeCountDown::time)("interval", &TimeCountDown::interval);
    }

    void StartRun(int time, std::function<void(bool)> onEnd, std::function<void(int)> onTick);
    void Stop();
    void setText(const std::string& value);
    int GetTime() const;
    void setUpdateTextFlag(bool value);
    void UpdateText();
    void InvokeEnd();

    void Start() override;
    void Update() override;

private:
    // The whole seconds shown: never below 0, even after a late frame took the time past -1.
    int32_t shownSeconds() const;
};

}  // namespace game

/*
 * Counts down on the real-time clock and reports through two callbacks. StartRun stores the time
 * and the callbacks, Update takes off the elapsed time at most once per interval, ticks and
 * rewrites the label, and a later frame that finds the time below 0 ends the run. Stop only clears
 * the running flag, so the remaining time and the callbacks stay.
 */
#include "game/ingame/TimeCountDown.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/MiscUtils.h"

namespace game {

void TimeCountDown::Start() {
    if (!text) text = gameObject()->GetComponent<engine::Text>();
    // A run begun before this point starts over here with its own callbacks. A fraction is cut, so
    // 2.5 starts at 2.
    if (time > 0) StartRun(int(time), std::move(onEnd), std::move(onTick));
}

void TimeCountDown::StartRun(int seconds, std::function<void(bool)> end, std::function<void(int)> tick) {
    // A run started before this widget's first frame still shows its first number.
    if (!text) text = gameObject()->GetComponent<engine::Text>();
    time = float(seconds);
    lastTime = engine::Time::realtimeSinceStartup();
    isRunning = true;
    isUpdateText = true;
    UpdateText();
    onEnd = std::move(end);
    onTick = std::move(tick);
    lastSecond = seconds;
}

void TimeCountDown::Stop() { isRunning = false; }

void TimeCountDown::setText(const std::string& value) {
    if (engine::Text* label = text.get()) label->text = value;
}

int TimeCountDown::GetTime() const { return int(time); }

void TimeCountDown::setUpdateTextFlag(bool value) { isUpdateText = value; }

int32_t TimeCountDown::shownSeconds() const { return std::max(0, int32_t(std::ceil(time))); }

void TimeCountDown::UpdateText() {
    if (!isUpdateText) return;
    const int32_t seconds = shownSeconds();
    setText(prefix + (isTimeFormat ? MiscUtils::FormatDuration(seconds) : std::to_string(seconds)) + suffix);
}

void TimeCountDown::InvokeEnd() {
    // A copy: the callback may start a new run and hand over a new onEnd.
    if (std::function<void(bool)> end = onEnd) end(true);
}

void TimeCountDown::Update() {
    if (!isRunning) return;
    if (time < 0) {
        // Cleared before the callback, so a true flag afterwards means that the callback began a
        // new run.
        isRunning = false;
        InvokeEnd();
        if (!isRunning) return;
    }
    const double now = engine::Time::realtimeSinceStartup();
    if (now < lastTime + interval) return;
    time -= float(now - lastTime);
    // A late frame ticks once: 3 less 2.5 s leaves 0.5, shown as 1, and 2 is never reported.
    if (const int32_t second = shownSeconds(); second < lastSecond) {
        lastSecond = second;
        if (onTick) onTick(second);
    }
    UpdateText();
    lastTime = now;
}

}  // namespace game

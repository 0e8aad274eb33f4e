#pragma once
#include <cstdint>

namespace engine {

enum class FramePhase { Idle, Input, Fixed, Start, Update, Routines, LateUpdate, Render, EndOfFrame };

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    double levelLoadTime = 0;
    int64_t frameCount = 0;
    int targetFrameRate = 60;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double fixedTime = 0;
    int64_t fixedStepCount = 0;
    FramePhase phase = FramePhase::Idle;
};

// The frame clocks: game time (scaled, stands still at time scale 0), unscaled time, and real
// time since start. The engine advances them once a frame; in tests the frame durations come
// from a manual clock so every run plays the same.
class Time {
public:
    static float deltaTime() { return s_.deltaTime; }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static float timeScale() { return s_.timeScale; }
    static void setTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    static double time() { return s_.time; }
    static double unscaledTime() { return s_.unscaledTime; }
    static double realtimeSinceStartup() { return s_.realtime; }
    static double timeSinceLevelLoad() { return s_.time - s_.levelLoadTime; }
    static int64_t frameCount() { return s_.frameCount; }
    static int targetFrameRate() { return s_.targetFrameRate; }
    static void setTargetFrameRate(int fps) { s_.targetFrameRate = fps; }
    static float fixedDeltaTime() { return s_.fixedDeltaTime; }
    static void setFixedDeltaTime(float step) { s_.fixedDeltaTime = step > 0 ? step : s_.fixedDeltaTime; }
    static float maximumDeltaTime() { return s_.maximumDeltaTime; }
    static int64_t fixedStepCount() { return s_.fixedStepCount; }
    static FramePhase phase() { return s_.phase; }

    // Engine side.
    using State = TimeState;
    static State& state() { return s_; }
    static void reset() { s_ = TimeState{}; }
    // Starts a frame of the given real duration: advances every clock.
    static void beginFrame(double realDelta);
    static void markLevelLoaded() { s_.levelLoadTime = s_.time; }

private:
    static inline TimeState s_{};
};

}  // namespace engine

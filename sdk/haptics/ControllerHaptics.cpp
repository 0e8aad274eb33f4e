/*
 * Plays haptics as rumble on an SDL game controller. Impacts and continuous vibrations are both
 * reduced to a low and a high motor strength plus a length, and go through rumble, which looks up
 * a controller on each call. The open controller is kept between calls and replaced once it is
 * detached. SDL's controller subsystem is started in the constructor and given back at shutdown;
 * if it can't start, no controller is ever opened and calls only log.
 */
#include "sdk/haptics/ControllerHaptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace sdk::haptics {
namespace {

struct Pulse {
    float low, high, seconds;
};

// A phone's light, medium and heavy taps, as strength of the two motors and length.
Pulse pulseOf(ImpactStyle style) {
    switch (style) {
        case ImpactStyle::Light: return {0.15f, 0.35f, 0.04f};
        case ImpactStyle::Medium: return {0.4f, 0.6f, 0.06f};
        case ImpactStyle::Heavy: return {0.9f, 1.0f, 0.1f};
    }
    return {0, 0, 0};
}

// Maps 0..1 onto SDL's 16-bit range with rounding, so 0.5 gives 32768 and 1 gives 65535. The clamp
// comes first because a larger strength would wrap around in the cast.
Uint16 motor(float strength) { return Uint16(std::lround(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF)); }

}  // namespace

ControllerHaptics::ControllerHaptics() {
    sdlReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!sdlReady_) engine::Log::Warning(std::string("Haptics: no game controller support: ") + SDL_GetError());
}

ControllerHaptics::~ControllerHaptics() { onShutdown(); }

void ControllerHaptics::onShutdown() {
    // The controller is closed while its subsystem is still running.
    close();
    if (sdlReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Clearing the flag keeps the destructor's second call from quitting the subsystem twice, as
    // SDL counts starts and quits.
    sdlReady_ = false;
}

void ControllerHaptics::close() {
    if (controller_) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
}

SDL_GameController* ControllerHaptics::controller() {
    if (!sdlReady_) return nullptr;
    // An unplugged controller is released here, so the search below can pick up another, or the
    // same one plugged in again.
    if (controller_ && !SDL_GameControllerGetAttached(controller_)) close();
    if (controller_) return controller_;
    // Refreshes SDL's controller state before the devices are counted.
    SDL_GameControllerUpdate();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (auto* c = SDL_GameControllerOpen(i)) {
            if (SDL_GameControllerHasRumble(c)) {
                controller_ = c;
                engine::Log::Info(std::string("Haptics: rumbling on ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "a controller"));
                return controller_;
            }
            // A controller that can't rumble is closed again, so only the kept one stays open.
            SDL_GameControllerClose(c);
        }
    }
    return nullptr;
}

bool ControllerHaptics::rumble(float low, float high, float seconds, const char* what) {
    auto* c = controller();
    if (!c) {
        engine::Log::Info(std::string("Haptics: ") + what + " (no controller to rumble)");
        return false;
    }
    // SDL takes milliseconds: 0.06 s becomes 60, and anything beyond a minute is cut to 60000.
    Uint32 ms = Uint32(std::lround(std::clamp(seconds, 0.0f, 60.0f) * 1000));
    if (SDL_GameControllerRumble(c, motor(low), motor(high), ms) != 0)
        engine::Log::Warning(std::string("Haptics: rumble failed: ") + SDL_GetError());
    return true;
}

void ControllerHaptics::playImpact(ImpactStyle style) {
    Pulse p = pulseOf(style);
    rumble(p.low, p.high, p.seconds, (std::string(toString(style)) + " impact").c_str());
}

void ControllerHaptics::playContinuous(float intensity, float sharpness, float durationSeconds) {
    // Sharpness moves the strength from the heavy low motor to the crisp high one.
    using engine::text::formatFloat;
    std::string what = "continuous vibration " + formatFloat(intensity, 2) + "/" + formatFloat(sharpness, 2) + " for " +
                       formatFloat(durationSeconds, 2) + " s";
    // The two strengths add up to the intensity: 0.8 with sharpness 0.25 gives 0.6 low and 0.2
    // high.
    rumble(intensity * (1 - sharpness), intensity * sharpness, durationSeconds, what.c_str());
}

void ControllerHaptics::stopContinuous() {
    // Uses the controller already open instead of searching, since one that was never opened has
    // nothing to stop.
    if (auto* c = controller_) {
        SDL_GameControllerRumble(c, 0, 0, 0);
        return;
    }
    engine::Log::Info("Haptics: stop (no controller to rumble)");
}

}  // namespace sdk::haptics

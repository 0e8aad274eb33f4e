#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace sdk {

// Sets up our implementations of the third-party services (house ads for both ad networks,
// analytics to a file, controller rumble for haptics, the debug console, the video player)
// from the settings in the data folder and the overrides given ("path=value", see
// SdkSettings), and joins them to the engine's frame.
void InitServices(engine::Engine& engine, const std::vector<std::string>& settingOverrides = {});
// The same for the engine that is running.
void InitServices();

// The component types and resource loaders of the SDK (the video player and its clips);
// InitServices calls it, and tests that load scenes with a video player do.
void RegisterSdkTypes();

}  // namespace sdk

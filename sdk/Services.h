#pragma once
#include <functional>
#include <memory>

#include "sdk/SdkSettings.h"

namespace sdk {

class Service;
namespace ads {
class PrimaryAdNetwork;
class SecondaryAdNetwork;
class HouseAdDisplay;
}  // namespace ads
namespace analytics {
class Analytics;
}
namespace haptics {
class Haptics;
}
namespace console {
class DebugConsole;
}

// Where game code finds the services: the first and second ad networks, analytics, haptics
// and the debug console, and the settings they were made from. InitServices puts our
// implementations here; a test installs scripted ones. Until something is installed each
// answers as a service that is there but has nothing to give (ads never fill, remote values
// are never ready, haptics do nothing), so game code never has to test for its presence.
// The services live until the engine shuts down (SdkModule), which empties this again.
// Reading is safe from any thread; installing happens on the main thread at start-up.
class Services {
public:
    static ads::PrimaryAdNetwork& primaryAds();
    static ads::SecondaryAdNetwork& secondaryAds();
    static analytics::Analytics& analytics();
    static haptics::Haptics& haptics();
    static console::DebugConsole& console();
    static const SdkSettings& settings();
    // The screen side of house ads, when house ads are installed.
    static std::shared_ptr<ads::HouseAdDisplay> houseAdDisplay();

    static void install(std::shared_ptr<ads::PrimaryAdNetwork> network);
    static void install(std::shared_ptr<ads::SecondaryAdNetwork> network);
    static void install(std::shared_ptr<analytics::Analytics> service);
    static void install(std::shared_ptr<haptics::Haptics> service);
    static void install(std::shared_ptr<ads::HouseAdDisplay> display);
    static void installSettings(SdkSettings settings);
    // Another service that needs the frame (the console's overlay); it goes at shutdown too.
    static void addFrameService(std::shared_ptr<Service> service);

    // Engine side (SdkModule): every installed service, in a fixed order.
    static void forEachService(const std::function<void(Service&)>& fn);
    // Drops every service and the console's commands.
    static void reset();
};

}  // namespace sdk

#include "sdk/Services.h"

#include <mutex>
#include <utility>
#include <vector>

#include "sdk/ads/HouseAdDisplay.h"
#include "sdk/ads/PrimaryAdNetwork.h"
#include "sdk/ads/ScriptedPrimaryAds.h"
#include "sdk/ads/ScriptedSecondaryAds.h"
#include "sdk/analytics/ScriptedAnalytics.h"
#include "sdk/console/DebugConsole.h"
#include "sdk/haptics/Haptics.h"

namespace sdk {
namespace {

// Haptics with no device: what a machine without one does.
class NoHaptics : public haptics::Haptics {
protected:
    void playImpact(haptics::ImpactStyle) override {}
    void playContinuous(float, float, float) override {}
    void stopContinuous() override {}
};

struct Slots {
    std::mutex mutex;
    std::shared_ptr<ads::PrimaryAdNetwork> primary;
    std::shared_ptr<ads::SecondaryAdNetwork> secondary;
    std::shared_ptr<analytics::Analytics> analytics;
    std::shared_ptr<haptics::Haptics> haptics;
    std::shared_ptr<ads::HouseAdDisplay> display;
    std::shared_ptr<console::DebugConsole> console;
    std::shared_ptr<SdkSettings> settings;
    std::vector<std::shared_ptr<Service>> extras;
};

// A static inside the function is built on first use, so it is ready even for a call made while
// other files' statics are being set up.
Slots& slots() {
    static Slots s;
    return s;
}

std::shared_ptr<ads::PrimaryAdNetwork> makeEmptyPrimary() {
    auto network = std::make_shared<ads::ScriptedPrimaryAds>();
    for (auto format : {ads::AdFormat::Banner, ads::AdFormat::Interstitial, ads::AdFormat::Rewarded,
                        ads::AdFormat::RewardedInterstitial})
        network->setDefaultLoad(format, {false, "No ad network is installed", 0});
    return network;
}

// The check and the creation happen under one lock, so two threads asking at once get the same
// object. make runs with the lock held and must not call Services, because std::mutex cannot be
// locked twice by one thread. The reference is valid only while the object stays in its slot: do
// not keep it across an install or a reset.
template <class T, class Make>
T& slot(std::shared_ptr<T>& s, Make make) {
    std::lock_guard lock(slots().mutex);
    if (!s) s = make();
    return *s;
}

}  // namespace

ads::PrimaryAdNetwork& Services::primaryAds() { return slot(slots().primary, makeEmptyPrimary); }

ads::SecondaryAdNetwork& Services::secondaryAds() {
    return slot(slots().secondary, [] { return std::make_shared<ads::ScriptedSecondaryAds>(); });
}

analytics::Analytics& Services::analytics() {
    return slot(slots().analytics, [] { return std::make_shared<analytics::ScriptedAnalytics>(); });
}

haptics::Haptics& Services::haptics() {
    return slot(slots().haptics, [] { return std::make_shared<NoHaptics>(); });
}

console::DebugConsole& Services::console() {
    return slot(slots().console, [] { return std::make_shared<console::DebugConsole>(); });
}

const SdkSettings& Services::settings() {
    return slot(slots().settings, [] { return std::make_shared<SdkSettings>(); });
}

std::shared_ptr<ads::HouseAdDisplay> Services::houseAdDisplay() {
    std::lock_guard lock(slots().mutex);
    return slots().display;
}

void Services::install(std::shared_ptr<ads::PrimaryAdNetwork> network) {
    std::shared_ptr<ads::PrimaryAdNetwork> old;
    {
        std::lock_guard lock(slots().mutex);
        // Swapped under the lock but shut down after it is released: the old network's thread may
        // itself need this lock, and waiting for it here would then hang.
        old = std::exchange(slots().primary, std::move(network));
    }
    if (old) old->onShutdown();  // its thread stops before it goes
}

void Services::install(std::shared_ptr<ads::SecondaryAdNetwork> network) {
    std::lock_guard lock(slots().mutex);
    slots().secondary = std::move(network);
}

void Services::install(std::shared_ptr<analytics::Analytics> service) {
    std::lock_guard lock(slots().mutex);
    slots().analytics = std::move(service);
}

void Services::install(std::shared_ptr<haptics::Haptics> service) {
    std::lock_guard lock(slots().mutex);
    slots().haptics = std::move(service);
}

void Services::install(std::shared_ptr<ads::HouseAdDisplay> display) {
    std::lock_guard lock(slots().mutex);
    slots().display = std::move(display);
}

// Makes a new object and does not overwrite the old one, so a reference obtained earlier from
// settings() does not see the change.
void Services::installSettings(SdkSettings settings) {
    std::lock_guard lock(slots().mutex);
    slots().settings = std::make_shared<SdkSettings>(std::move(settings));
}

// A null is turned away here because forEachService checks the slots for null but not the extras.
void Services::addFrameService(std::shared_ptr<Service> service) {
    if (!service) return;
    std::lock_guard lock(slots().mutex);
    slots().extras.push_back(std::move(service));
}

// Copies the shared pointers under the lock and calls fn after releasing it. The copies keep a
// service alive through the pass even if it is replaced meanwhile, and a service added during a
// pass is first called in the next one. The console slot is not visited; an overlay that needs the
// frame comes in through addFrameService.
void Services::forEachService(const std::function<void(Service&)>& fn) {
    std::vector<std::shared_ptr<Service>> services;
    {
        std::lock_guard lock(slots().mutex);
        auto& s = slots();
        // The networks first: the secondary's listeners hear about last frame's ends before
        // the display counts down this frame.
        for (std::shared_ptr<Service> service : std::initializer_list<std::shared_ptr<Service>>{
                 s.primary, s.secondary, s.display, s.analytics, s.haptics})
            if (service) services.push_back(std::move(service));
        services.insert(services.end(), s.extras.begin(), s.extras.end());
    }
    for (auto& service : services) fn(*service);
}

void Services::reset() {
    std::shared_ptr<ads::PrimaryAdNetwork> primary;
    // shared_ptr<void> lets unrelated types share one list while each still gets its own deleter.
    std::vector<std::shared_ptr<void>> rest;
    std::vector<std::shared_ptr<Service>> extras;
    {
        std::lock_guard lock(slots().mutex);
        auto& s = slots();
        extras = std::move(s.extras);
        s.extras.clear();
        // Kept apart from the rest because onShutdown is called on it below. When SdkModule shuts
        // down, this network has already had that call from forEachService, so its onShutdown must
        // bear a second one.
        primary = std::move(s.primary);
        rest = {std::move(s.secondary), std::move(s.analytics), std::move(s.haptics),
                std::move(s.display),   std::move(s.console),   std::move(s.settings)};
    }
    // Outside the lock: a service going away may still ask Services for another.
    if (primary) primary->onShutdown();
    primary.reset();
    rest.clear();
    extras.clear();
}

}  // namespace sdk

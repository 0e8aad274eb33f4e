#pragma once
#include <memory>
#include <thread>

#include "TestEngine.h"
#include "engine/time/Time.h"
#include "sdk/SdkModule.h"
#include "sdk/Services.h"

namespace sdk_testing {

// A headless engine on a manual clock with the SDK's frame hooks joined; whatever a test
// installs in sdk::Services is dropped again when the rig goes.
class SdkTestRig {
public:
    SdkTestRig() {
        sdk::Services::reset();
        test.engine().addModule(std::make_unique<sdk::SdkModule>());
    }
    ~SdkTestRig() { sdk::Services::reset(); }

    void step(double dt = 1.0 / 60.0) { test.step(dt); }
    void frames(int count, double dt = 1.0 / 60.0) { test.frames(count, dt); }
    int64_t frame() const { return engine::Time::frameCount(); }

    testing_support::TestEngine test;
    const std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace sdk_testing

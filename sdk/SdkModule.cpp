/*
 * Passes each engine callback on to the services that Services holds at that moment.
 */
#include "sdk/SdkModule.h"

#include "sdk/Service.h"
#include "sdk/Services.h"

namespace sdk {

void SdkModule::onFrameBegin() {
    Services::forEachService([](Service& s) { s.onFrameBegin(); });
}

void SdkModule::onAfterUpdate() {
    Services::forEachService([](Service& s) { s.onAfterUpdate(); });
}

void SdkModule::onFrameEnd() {
    Services::forEachService([](Service& s) { s.onFrameEnd(); });
}

void SdkModule::onShutdown() {
    // The services are told to stop before reset, which empties the slots this pass reads them
    // from.
    Services::forEachService([](Service& s) { s.onShutdown(); });
    Services::reset();
}

}  // namespace sdk

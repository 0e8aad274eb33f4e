// The remote value source's reader: the JSON of the data-folder file or of an HTTPS answer.
#include <string>

#include "FuzzSupport.h"
#include "sdk/analytics/RemoteValueSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto values = sdk::analytics::RemoteValueSource::parse(fuzz::view(data, size), error);
    if (!values && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}

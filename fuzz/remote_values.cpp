// The remote value source's reader: the JSON of the data-folder file or of an HTTPS answer. A
// key it skips is logged as one line of sane length with no control character in it.
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "sdk/analytics/RemoteValueSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int sink = engine::Log::AddSink([](engine::LogLevel, std::string_view line) {
        if (line.size() > engine::kLoggedTextLimit + 80) __builtin_trap();
        for (unsigned char c : line)
            if (c < 0x20 || c == 0x7F) __builtin_trap();
    });
    (void)sink;
    std::string error;
    auto values = sdk::analytics::RemoteValueSource::parse(fuzz::view(data, size), error);
    if (!values && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}

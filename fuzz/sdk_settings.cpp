// The SDK settings file and the --sdk path=value texts: the input up to its first NUL is the
// file, each further NUL-separated piece one override. No warning about an override quotes a
// control character.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "sdk/SdkSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input = fuzz::view(data, size);
    const size_t end = input.find('\0');
    const std::string_view file = input.substr(0, end);
    std::vector<std::string> overrides;
    if (end != std::string_view::npos) {
        input.remove_prefix(end + 1);
        for (;;) {
            const size_t next = input.find('\0');
            overrides.emplace_back(input.substr(0, next));
            if (next == std::string_view::npos) break;
            input.remove_prefix(next + 1);
        }
    }
    static const int sink = engine::Log::AddSink([](engine::LogLevel, std::string_view line) {
        if (line.rfind("SDK settings: ", 0) == 0 && line.find("override") != std::string_view::npos) {
            for (unsigned char c : line)
                if (c < 0x20 || c == 0x7F) __builtin_trap();
        }
    });
    (void)sink;
    sdk::SdkSettings::parse(file, overrides, "fuzz");
    return 0;
}

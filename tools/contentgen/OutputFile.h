#pragma once
#include <filesystem>
#include <string_view>

namespace contentgen {

// Writes a generated file whole or not at all: the bytes go to a temporary beside it that is
// renamed over the target, so a build stopped half-way never leaves a truncated file that looks
// newer than its inputs.
class OutputFile {
public:
    static void write(const std::filesystem::path& path, std::string_view bytes);
};

}  // namespace contentgen

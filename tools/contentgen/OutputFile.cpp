/*
 * Puts bytes on disk through a sibling file and a rename, creating missing directories first and
 * throwing when the sibling cannot be opened.
 */
#include "OutputFile.h"

#include <fstream>
#include <stdexcept>

namespace contentgen {

void OutputFile::write(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    // The stream's scope has ended by here, so the file is closed before it is renamed.
    std::filesystem::rename(temporary, path);
}

}  // namespace contentgen

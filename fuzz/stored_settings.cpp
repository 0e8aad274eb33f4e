// Stored settings opened on a damaged database file: the file holds the input's bytes, is
// opened as the engine opens it, read, written and closed again.
#include <system_error>

#include "FuzzSupport.h"
#include "engine/storage/StoredSettings.h"

namespace {

void removeStoreFiles(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().filename().string().starts_with("fuzzed.db")) std::filesystem::remove(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::headlessEngine();
    const auto folder = fuzz::dataDir() / "settings";
    std::filesystem::create_directories(folder);
    removeStoreFiles(folder);
    const auto file = folder / "fuzzed.db";
    fuzz::writeFile(file, fuzz::view(data, size));

    using engine::StoredSettings;
    StoredSettings::Open(file);
    StoredSettings::GetInt("Music", 1);
    StoredSettings::GetFloat("Music");
    StoredSettings::GetString("Music");
    StoredSettings::HasKey("key");
    StoredSettings::SetInt("Music", 0);
    StoredSettings::SetString("key", "value");
    StoredSettings::Save();
    StoredSettings::Close();
    removeStoreFiles(folder);
    return 0;
}

// The file store's files are read back as every type it holds, under a key and without one.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "game/core/BinaryFileStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::headlessEngine();
    const std::string_view bytes = fuzz::view(data, size);
    fuzz::writeFile(fuzz::dataDir() / "fuzzed.dat", bytes);
    fuzz::writeFile(fuzz::dataDir() / "gamedata.dat", bytes);
    auto& store = game::BinaryFileStore::Instance;
    store.Load<std::string>("fuzzed");
    store.Load<std::vector<std::string>>("fuzzed");
    store.Load<int32_t>("fuzzed");
    store.Load<int64_t>("fuzzed");
    store.Load<double>("fuzzed");
    store.Load<std::vector<std::string>>();
    return 0;
}

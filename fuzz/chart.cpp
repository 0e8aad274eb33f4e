// A chart placed in the data folder, read as a song's scene reads it (short keys included).
#include "FuzzSupport.h"
#include "game/play/ChartData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::headlessEngine();
    fuzz::writeFile(fuzz::dataDir() / "fuzzed.json", fuzz::view(data, size));
    game::ChartData chart("fuzzed", "fuzzed");
    return 0;
}

// The song list as the resources hand it to the game: Resources::Load<SongData> on a .json file.
#include "FuzzSupport.h"
#include "engine/assets/Resources.h"
#include "game/core/SongData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::headlessEngine();
    fuzz::writeFile(fuzz::contentDir() / "Data" / "SongData.json", fuzz::view(data, size));
    engine::Resources::UnloadAll();
    auto list = engine::Resources::Load<game::SongData>("Data/SongData");
    if (!list) __builtin_trap();  // the loader always answers, with an empty list at worst
    return 0;
}

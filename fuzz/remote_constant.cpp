// The remote values of the constants: each parser on the whole text, and the text applied to
// the key the first byte picks.
#include "FuzzSupport.h"
#include "game/core/GameConstants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using game::GameConstants;
    if (size == 0) return 0;
    const std::string_view text = fuzz::view(data + 1, size - 1);
    GameConstants::ParseRemoteInt(text);
    GameConstants::ParseRemoteFloat(text);
    GameConstants::ParseRemoteColor(text);
    const auto keys = GameConstants::RemoteKeys();
    GameConstants::ApplyRemoteValue(keys[data[0] % keys.size()].key, text);
    GameConstants::ResetToDefaults();
    return 0;
}

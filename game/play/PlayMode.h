#pragma once
#include <cstdint>

namespace game {

// How a run goes on after a song: free play moves along the whole list, story mode through
// the weeks.
enum class PlayMode : int32_t { FreePlay = 0, StoryMode = 1 };

}  // namespace game

#pragma once
#include <algorithm>
#include <atomic>

namespace engine {

// The ear of the game: one overall volume over every source, applied by the mixer.
class AudioListener {
public:
    static float volume() { return volume_.load(std::memory_order_relaxed); }
    static void setVolume(float volume) { volume_.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed); }

private:
    static inline std::atomic<float> volume_{1.0f};
};

}  // namespace engine

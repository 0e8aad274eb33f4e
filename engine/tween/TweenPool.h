#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Finished tweens of one kind, cleared and waiting to be made again. A beat pulse makes two
// tweens a beat and a rating pop-up a sequence of two a tap; taking them from here keeps a frame
// of steady play from allocating once the pool has grown to what play keeps running at once.
template <class T>
class TweenPool {
public:
    // A burst (a whole menu fading in) may leave many behind; past this many they are freed.
    static constexpr size_t kMaxKept = 4096;

    static std::shared_ptr<T> take() {
        auto& kept = list();
        if (kept.empty()) return std::make_shared<T>();
        std::shared_ptr<T> tween = std::move(kept.back());
        kept.pop_back();
        return tween;
    }
    static void put(std::shared_ptr<T>&& tween) {
        auto& kept = list();
        if (kept.size() >= kMaxKept) return;
        // Grown in large steps, so that a frame that happens to let go of more tweens than any
        // before it rarely makes the pool itself allocate.
        if (kept.size() == kept.capacity()) kept.reserve(std::max<size_t>(256, kept.capacity() * 2));
        kept.push_back(std::move(tween));
    }
    static size_t kept() { return list().size(); }

private:
    static std::vector<std::shared_ptr<T>>& list() {
        static std::vector<std::shared_ptr<T>> kept;
        return kept;
    }
};

}  // namespace engine

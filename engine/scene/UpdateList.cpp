/*
 * Keeps components sorted while letting them join and leave during a walk. Additions wait in
 * pending_ until mergePending(), and removals blank an entry that compact() drops later; both
 * shift entries_, so they belong between walks.
 */
#include "engine/scene/UpdateList.h"

#include <algorithm>

namespace engine {

void UpdateList::add(Component* component, int order, uint64_t creation) {
    pending_.push_back({order, creation, component});
}

void UpdateList::remove(const Component* component, int order, uint64_t creation) {
    for (auto& e : pending_)
        if (e.component == component) e.component = nullptr;
    // The binary search needs the same order and creation values that add() was given, or the
    // entry is not found.
    Entry key{order, creation, nullptr};
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key);
    for (; it != entries_.end() && it->order == order && it->creation == creation; ++it)
        if (it->component == component) {
            it->component = nullptr;
            ++cleared_;
        }
}

void UpdateList::mergePending() {
    std::erase_if(pending_, [](const Entry& e) { return e.component == nullptr; });
    if (pending_.empty()) return;
    std::sort(pending_.begin(), pending_.end());
    size_t middle = entries_.size();
    entries_.insert(entries_.end(), pending_.begin(), pending_.end());
    // Both halves are sorted by now, so merging suffices: orders 0, 10 and a new 5 become 0, 5,
    // 10.
    std::inplace_merge(entries_.begin(), entries_.begin() + std::ptrdiff_t(middle), entries_.end());
    pending_.clear();
}

void UpdateList::compact() {
    if (cleared_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    cleared_ = 0;
}

}  // namespace engine

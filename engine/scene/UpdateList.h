#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The started components in the order they run each frame: execution order of their type,
// then creation order. Components join in a batch at the start of a frame and leave by
// having their slot cleared, so running the list never allocates.
class UpdateList {
public:
    void add(Component* component, int order, uint64_t creation);
    void remove(const Component* component, int order, uint64_t creation);
    void mergePending();
    void compact();

    template <class Fn>
    void forEach(Fn&& fn) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (Component* c = entries_[i].component) fn(c);
    }
    size_t size() const { return entries_.size() - cleared_; }

private:
    struct Entry {
        int order;
        uint64_t creation;
        Component* component;
        bool operator<(const Entry& o) const { return order != o.order ? order < o.order : creation < o.creation; }
    };
    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    size_t cleared_ = 0;
};

}  // namespace engine

#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

// A list of listeners called in the order they were added. A listener may be bound to an owner
// object: once the owner is destroyed the listener is dropped and never called. Listeners may
// add or remove listeners while being called: one added then is first called by the next
// invoke, one removed then is not called again. Invoking allocates nothing.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int add(Listener fn) { return add(std::move(fn), Ref<Object>{}, false); }
    int add(Listener fn, Object* owner) { return add(std::move(fn), Ref<Object>(owner), owner != nullptr); }
    void remove(int id) {
        for (auto* list : {&listeners_, &added_})
            for (auto& e : *list)
                if (e.id == id) e.removed = true;
        if (depth_ == 0) prune();
    }
    void clear() {
        for (auto& e : listeners_) e.removed = true;
        added_.clear();
        if (depth_ == 0) prune();
    }
    size_t size() const {
        size_t n = 0;
        for (auto* list : {&listeners_, &added_})
            for (auto& e : *list) n += !e.removed && (!e.owned || e.owner);
        return n;
    }
    bool empty() const { return size() == 0; }

    void invoke(Args... args) {
        if (listeners_.empty()) return;
        ++depth_;
        // Listeners added meanwhile wait in added_, so this vector never moves under a call.
        for (size_t i = 0; i < listeners_.size(); ++i) {
            Entry& e = listeners_[i];
            if (e.removed) continue;
            if (e.owned && !e.owner) {
                e.removed = true;
                continue;
            }
            e.fn(args...);
        }
        if (--depth_ == 0) prune();
    }

private:
    struct Entry {
        int id;
        Listener fn;
        Ref<Object> owner;
        bool owned;
        bool removed = false;
    };
    int add(Listener fn, Ref<Object> owner, bool owned) {
        int id = ++nextId_;
        (depth_ > 0 ? added_ : listeners_).push_back(Entry{id, std::move(fn), owner, owned});
        return id;
    }
    void prune() {
        std::erase_if(listeners_, [](const Entry& e) { return e.removed || (e.owned && !e.owner); });
        for (auto& e : added_) listeners_.push_back(std::move(e));
        added_.clear();
    }

    std::vector<Entry> listeners_;
    std::vector<Entry> added_;
    int depth_ = 0;
    int nextId_ = 0;
};

}  // namespace engine

#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

// A list of listeners called in the order they were added. A listener may be bound to an owner
// object: once the owner is destroyed the listener is dropped and never called. Listeners may
// add or remove listeners while being called; changes apply from the next call.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int add(Listener fn) { return add(std::move(fn), Ref<Object>{}, false); }
    int add(Listener fn, Object* owner) { return add(std::move(fn), Ref<Object>(owner), owner != nullptr); }
    void remove(int id) { std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }); }
    void clear() { listeners_.clear(); }
    size_t size() const { return listeners_.size(); }
    bool empty() const { return listeners_.empty(); }

    void invoke(Args... args) {
        if (listeners_.empty()) return;
        auto snapshot = listeners_;
        bool dropped = false;
        for (auto& e : snapshot) {
            if (e.owned && !e.owner) {
                dropped = true;
                continue;
            }
            e.fn(args...);
        }
        if (dropped) std::erase_if(listeners_, [](const Entry& e) { return e.owned && !e.owner; });
    }

private:
    struct Entry {
        int id;
        Listener fn;
        Ref<Object> owner;
        bool owned;
    };
    int add(Listener fn, Ref<Object> owner, bool owned) {
        int id = ++nextId_;
        listeners_.push_back(Entry{id, std::move(fn), owner, owned});
        return id;
    }

    std::vector<Entry> listeners_;
    int nextId_ = 0;
};

}  // namespace engine

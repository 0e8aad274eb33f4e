#pragma once
#include <algorithm>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace sdk {

// An event of an SDK object that may be raised on a thread of the SDK's own: listeners can be
// added and removed from any thread, and they are called outside the lock, in the raising
// thread, in the order they were added. A listener removed while a raise is under way may
// still be called by that raise.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    int add(Listener fn) {
        if (!fn) return 0;
        std::lock_guard lock(mutex_);
        int id = ++nextId_;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    Signal& operator+=(Listener fn) {
        add(std::move(fn));
        return *this;
    }
    void remove(int id) {
        std::lock_guard lock(mutex_);
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void clear() {
        std::lock_guard lock(mutex_);
        listeners_.clear();
    }
    bool empty() const {
        std::lock_guard lock(mutex_);
        return listeners_.empty();
    }

    void invoke(Args... args) const {
        std::vector<Entry> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = listeners_;
        }
        for (auto& e : snapshot) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> listeners_;
    int nextId_ = 0;
};

}  // namespace sdk

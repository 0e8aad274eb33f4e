#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/UiActions.h"

namespace engine {

namespace detail {
template <class T>
CallArgument toCallArgument(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>)
        return CallArgument(value);
    else
        return std::monostate{};
}
void readPersistentCalls(const nlohmann::json& j, std::vector<PersistentCall>& out, FieldReader& r);
void remapPersistentCalls(std::vector<PersistentCall>& calls, const RefRemap& map);
}  // namespace detail

// An interface control's event: listeners from scene data, called first, then listeners
// added at run time. Copying a control (instantiating a template) copies the data listeners
// only; run-time listeners belong to the object they were added to.
template <class... Args>
class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent& other) : calls(other.calls) {}
    UiEvent& operator=(const UiEvent& other) {
        calls = other.calls;
        return *this;
    }

    int AddListener(typename Event<Args...>::Listener fn, Object* owner = nullptr) {
        return owner ? runtime_.add(std::move(fn), owner) : runtime_.add(std::move(fn));
    }
    void RemoveListener(int id) { runtime_.remove(id); }
    void RemoveAllListeners() { runtime_.clear(); }
    size_t listenerCount() const { return runtime_.size() + calls.size(); }

    void Invoke(Args... args) {
        if (!calls.empty()) {
            CallArgument value;
            if constexpr (sizeof...(Args) == 1) value = (detail::toCallArgument(args), ...);
            for (const auto& c : calls) c.invoke(value);
        }
        runtime_.invoke(args...);
    }

    std::vector<PersistentCall> calls;

private:
    Event<Args...> runtime_;
};

template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
    static constexpr bool kHasRefs = true;
    static void read(const nlohmann::json& j, UiEvent<Args...>& out, FieldReader& r) { detail::readPersistentCalls(j, out.calls, r); }
    static void remap(UiEvent<Args...>& e, const RefRemap& map) { detail::remapPersistentCalls(e.calls, map); }
};

}  // namespace engine

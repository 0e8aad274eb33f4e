#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Object.h"

namespace engine {

// What a tween is tagged with so that it can be killed later: a number, a name or a scene
// object. An object tag is kept as the object's handle, never as a pointer, so a tag of an object
// that has died can never match an object that took its place.
class TweenId {
public:
    TweenId() = default;
    TweenId(int64_t number) : kind_(Kind::Number), number_(number) {}
    TweenId(int number) : TweenId(int64_t(number)) {}
    TweenId(std::string name) : kind_(Kind::Name), name_(std::move(name)) {}
    TweenId(std::string_view name) : TweenId(std::string(name)) {}
    TweenId(const char* name) : TweenId(std::string(name)) {}
    TweenId(const Object* object) {
        if (!object) return;
        kind_ = Kind::Object;
        number_ = (int64_t(object->handleIndex()) << 32) | object->handleGeneration();
    }

    bool empty() const { return kind_ == Kind::None; }
    bool operator==(const TweenId& o) const {
        return kind_ == o.kind_ && kind_ != Kind::None && number_ == o.number_ && name_ == o.name_;
    }

private:
    enum class Kind { None, Number, Name, Object };
    Kind kind_ = Kind::None;
    int64_t number_ = 0;
    std::string name_;
};

}  // namespace engine

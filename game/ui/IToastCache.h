#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Where a toast object goes back once its message has ended.
class IToastCache {
public:
    virtual ~IToastCache() = default;
    virtual void backToCache(engine::GameObject* toast) = 0;
};

}  // namespace game

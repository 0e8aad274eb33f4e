#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Base of everything that lives in a scene (objects and components). Each one owns a slot in
// the handle table, so weak references to it read as none once it is destroyed.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t handleIndex() const { return handleIndex_; }
    uint32_t handleGeneration() const { return handleGeneration_; }

    // How the object prints itself in log lines: its name and its kind.
    virtual std::string describe() const = 0;

private:
    uint32_t handleIndex_;
    uint32_t handleGeneration_;
};

// Slots for live objects: index plus generation, so a stale handle never finds a new object
// that reused the slot. Main thread only.
class HandleTable {
public:
    static void acquire(Object* object, uint32_t& index, uint32_t& generation);
    static void release(uint32_t index);
    static Object* lookup(uint32_t index, uint32_t generation);
};

}  // namespace engine

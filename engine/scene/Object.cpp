/*
 * Hands out numbered slots to live objects so that a weak reference can find its object again by
 * index and generation. An object claims its slot while it is constructed and gives it up in its
 * destructor, which puts the index on a free list for reuse.
 */
#include "engine/scene/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: index 0 is "none"
    std::vector<uint32_t> freeList;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

void HandleTable::acquire(Object* object, uint32_t& index, uint32_t& generation) {
    auto& t = table();
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = uint32_t(t.slots.size());
        t.slots.push_back(Slot{});
    }
    Slot& slot = t.slots[index];
    slot.object = object;
    // Counting up on each claim tells successive owners of a slot apart. If slot 5 was held at
    // generation 1 and is reused, the new object gets 2, and a lookup of (5, 1) yields nullptr.
    generation = ++slot.generation;
}

void HandleTable::release(uint32_t index) {
    auto& t = table();
    if (index == 0 || index >= t.slots.size()) return;
    t.slots[index].object = nullptr;
    t.freeList.push_back(index);
}

Object* HandleTable::lookup(uint32_t index, uint32_t generation) {
    auto& t = table();
    if (index == 0 || index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

Object::Object() { HandleTable::acquire(this, handleIndex_, handleGeneration_); }

Object::~Object() { HandleTable::release(handleIndex_); }

}  // namespace engine

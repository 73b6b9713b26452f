/*
 * Registers objects in a slot table so that a slot and generation pair can tell a live object from
 * a destroyed one. Construction takes a slot and raises its generation, destruction empties and
 * frees it, and resolving a stale pair gives null. A dense list of live objects serves searches,
 * while destruction requests go to the current engine.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace dw {

namespace {

struct SlotEntry {
    Object* object = nullptr;
    uint32_t generation = 0;
    uint32_t liveIndex = 0;
};

struct Registry {
    std::vector<SlotEntry> slots{SlotEntry{}};  // slot 0 stays empty so an all-zero handle is null
    std::vector<uint32_t> freeSlots;
    std::vector<Object*> live;
    int nextInstanceId = 1;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

class ObjectRegistryAccess {
public:
    static void Add(Object& object) {
        Registry& r = registry();
        uint32_t slot;
        if (!r.freeSlots.empty()) {
            slot = r.freeSlots.back();
            r.freeSlots.pop_back();
        } else {
            slot = static_cast<uint32_t>(r.slots.size());
            r.slots.push_back({});
        }
        SlotEntry& s = r.slots[slot];
        // Raising the generation on reuse makes handles to the former occupant stale. The wrap
        // skips 0, which Resolve treats as null: after 4294967295 comes 1.
        s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
        s.object = &object;
        s.liveIndex = static_cast<uint32_t>(r.live.size());
        r.live.push_back(&object);
        object.slot_ = slot;
        object.generation_ = s.generation;
        object.instanceId_ = r.nextInstanceId++;
    }
    static void Remove(Object& object) {
        Registry& r = registry();
        SlotEntry& s = r.slots[object.slot_];
        if (s.object != &object)
            return;
        // Removes in constant time by moving the last entry into the gap: dropping A from [A, B,
        // C] leaves [C, B].
        Object* last = r.live.back();
        r.live[s.liveIndex] = last;
        r.slots[last->slot_].liveIndex = s.liveIndex;
        r.live.pop_back();
        // The generation stays, so until the slot is reused old handles still match but find null
        // here.
        s.object = nullptr;
        r.freeSlots.push_back(object.slot_);
    }
    static void BeginDestroy(Object& object) { object.BeginDestroy(); }
};

Object::Object() {
    ObjectRegistryAccess::Add(*this);
}

Object::~Object() {
    ObjectRegistryAccess::Remove(*this);
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    if (generation == 0)
        return nullptr;
    const Registry& r = registry();
    if (slot >= r.slots.size())
        return nullptr;
    const SlotEntry& s = r.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

const std::vector<Object*>& Object::AllLiveObjects() {
    return registry().live;
}

void Object::Destroy(Object* object) {
    if (!object || object->destroying_)
        return;
    Engine::Current().QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object)
        return;
    Engine::Current().DestroyNow(object);
}

}  // namespace dw

// The handle table: one slot per live object; a slot's generation moves on when its object dies.
#include "platform/engine/Object.h"

#include <vector>

namespace {

// The generation starts at 1 and goes up by one at each death. The first object gets handle {1,
// 1}; once it dies, slot 1 holds generation 2, so the next object placed there gets {1, 2} and the
// old handle no longer matches.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct HandleTable {
    // Slot 0 is never used, so a default handle is never alive.
    std::vector<Slot> slots = std::vector<Slot>(1);
    std::vector<std::uint32_t> freeList;
    std::size_t live = 0;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

ObjectHandle Allocate(Object* object) {
    HandleTable& t = Table();
    std::uint32_t index = 0;
    // Freed slots are reused before the table grows, the latest freed first, and keep the
    // generation the destructor left in them.
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = object;
    ++t.live;
    return {index, t.slots[index].generation};
}

} // namespace

Object::Object() : m_handle(Allocate(this)) {}

// The pending-destroy flag is not copied either, so the copy of an object about to go starts with
// it false.
Object::Object(const Object&) : m_handle(Allocate(this)) {}

// The base destructor runs last, so the handle still counts as alive while a derived destructor is
// running.
Object::~Object() {
    HandleTable& t = Table();
    Slot& slot = t.slots[m_handle.index];
    slot.object = nullptr;
    ++slot.generation;
    t.freeList.push_back(m_handle.index);
    --t.live;
}

bool Object::IsAlive(ObjectHandle handle) {
    const HandleTable& t = Table();
    return handle.index != 0 && handle.index < t.slots.size() &&
           t.slots[handle.index].generation == handle.generation && t.slots[handle.index].object != nullptr;
}

Object* Object::Resolve(ObjectHandle handle) {
    return IsAlive(handle) ? Table().slots[handle.index].object : nullptr;
}

std::size_t Object::LiveCount() {
    return Table().live;
}

// mvobjectidtable: the ids an output stream gave its objects, by address.
// Open addressing in one array: a page writes a thousand equations with
// their branches and options into every undo snapshot, and a node-based map
// took an allocation and a cache miss for each of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class mvobject;

class mvobjectidtable {
public:
    // The object's id, or 0 when it has none.
    int32_t Find(const mvobject* object) const;
    // Gives the object the id unless it has one: its id, and whether it was
    // new to the table.
    std::pair<int32_t, bool> Add(const mvobject* object, int32_t id);
    size_t Size() const { return count_; }
    // Room for count objects without growing.
    void Reserve(size_t count);
    // Forgets every id, keeping the room.
    void Clear();

private:
    struct TSlot {
        const mvobject* object = nullptr;
        int32_t id = 0;
    };
    // Slots are kept at most half full, so that a search ends soon.
    static constexpr size_t InitialSlots = 64;

    size_t SlotOf(const mvobject* object) const;
    void Rehash(size_t slots);

    std::vector<TSlot> slots_;
    size_t count_ = 0;
};

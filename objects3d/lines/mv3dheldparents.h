// mv3dheldparents: a construction's parents by index, each kept only when
// it is of the kind its slot takes (a straight line, a point, any 3D
// object); a parent that goes, or one read from a page that does not hold
// the construction, leaves its slot empty.
#pragma once

#include <array>

#include "objects3d/lines/mv3dvertexbuffer.h"

template <int Count> class mv3dheldparents {
public:
    // What a slot makes of a parent: the object, or null when it is not of
    // the slot's kind.
    using Accept = mv3daxisobject* (*)(mvaxisobject* parent);

    explicit mv3dheldparents(const std::array<Accept, Count>& accept) : accept_(accept) {}

    void Set(mvaxisobject* parent, int index) {
        if (index >= 0 && index < Count) {
            slots_[index] = accept_[index](parent);
        }
    }
    void Remove(const mvaxisobject* parent) {
        for (mv3daxisobject*& slot : slots_) {
            if (parent != nullptr && slot == parent) {
                slot = nullptr;
            }
        }
    }
    mv3daxisobject* Get(int index) const { return index >= 0 && index < Count ? slots_[index] : nullptr; }
    // After the owner's record was read.
    void KeepHeld(ipstream& is, mv3daxisobject& owner) {
        for (mv3daxisobject*& slot : slots_) {
            if (!KeepsReadParent(is, owner, slot)) {
                slot = nullptr;
            }
        }
    }

private:
    std::array<Accept, Count> accept_;
    std::array<mv3daxisobject*, Count> slots_{};
};

// Slot kinds.
template <class T> mv3daxisobject* AcceptParentOf(mvaxisobject* parent) {
    return dynamic_cast<T*>(parent);
}

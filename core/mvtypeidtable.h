// mvtypeidtable: the table behind a type-id factory: which ids of a range
// it can hold, and the builder each registered class put in for its id.
// The 2D object factory (mvtypeidregistration) and the 3D one
// (mv3dtypeidregistration) are each one such table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>

template <class Object, int32_t First, int32_t Last> class mvtypeidtable {
public:
    using Builder = Object* (*)();
    static constexpr size_t Size = static_cast<size_t>(Last - First + 1);

    explicit constexpr mvtypeidtable(const std::array<bool, Size>& known) : known_(known) {}

    bool IsKnown(int32_t typeId) const { return typeId >= First && typeId <= Last && known_[Index(typeId)]; }
    // Puts the builder in for a known id and gives back the one it replaces.
    Builder Exchange(int32_t typeId, Builder builder) {
        if (!IsKnown(typeId)) {
            return nullptr;
        }
        const Builder previous = builders_[Index(typeId)];
        builders_[Index(typeId)] = builder;
        return previous;
    }
    // A new object of the id's class; null for an id without one, or
    // without memory.
    Object* Create(int32_t typeId) const {
        const Builder builder = IsKnown(typeId) ? builders_[Index(typeId)] : nullptr;
        if (builder == nullptr) {
            return nullptr;
        }
        try {
            return builder();
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }

private:
    static constexpr size_t Index(int32_t typeId) { return static_cast<size_t>(typeId - First); }

    std::array<bool, Size> known_;
    std::array<Builder, Size> builders_{};
};

// The 3D type-id factory: a table over the ids 70 to 703 that each 3D class
// fills for its own ids when it is registered.
#include "scene3d/mv3dtypeidregistration.h"

#include <array>
#include <new>

#include "scene3d/mv3daxisobject.h"

namespace {

constexpr int32_t FirstTableId = 70;
constexpr int32_t LastTableId = 703;
constexpr size_t TableSize = LastTableId - FirstTableId + 1;

constexpr std::array<bool, TableSize> MakeKnownIds() {
    std::array<bool, TableSize> known{};
    // 3D equations (one class for every type code), then their branches.
    for (int32_t id : {70, 71, 72, 80, 81, 82, 90, 95, 96, 170, 171, 172, 180, 181, 182, 190, 195, 196}) {
        known[id - FirstTableId] = true;
    }
    for (int32_t id = 501; id <= 543; ++id) {
        known[id - FirstTableId] = id != 505;
    }
    for (int32_t id = 700; id <= 703; ++id) {
        known[id - FirstTableId] = true;
    }
    return known;
}

constexpr std::array<bool, TableSize> knownIds = MakeKnownIds();

std::array<mv3dtypeidregistration::Builder, TableSize>& Builders() {
    static std::array<mv3dtypeidregistration::Builder, TableSize> builders{};
    return builders;
}

} // namespace

bool mv3dtypeidregistration::IsKnownTypeId(int32_t typeId) {
    return typeId >= FirstTableId && typeId <= LastTableId && knownIds[typeId - FirstTableId];
}

mv3dtypeidregistration::mv3dtypeidregistration(int32_t typeId, Builder builder) : typeId_(typeId) {
    if (IsKnownTypeId(typeId)) {
        auto& entry = Builders()[typeId - FirstTableId];
        previous_ = entry;
        entry = builder;
    }
}

mv3dtypeidregistration::~mv3dtypeidregistration() {
    if (IsKnownTypeId(typeId_)) {
        Builders()[typeId_ - FirstTableId] = previous_;
    }
}

mv3daxisobject* Create3dObjectOfType(int32_t typeId) {
    if (!mv3dtypeidregistration::IsKnownTypeId(typeId)) {
        return nullptr;
    }
    const mv3dtypeidregistration::Builder builder = Builders()[typeId - FirstTableId];
    if (builder == nullptr) {
        return nullptr;
    }
    try {
        return builder();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

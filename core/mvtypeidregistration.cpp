// The type-id factory: a table over the ids 33 to 403 that each drawn class
// fills for its own id when it is registered. The ids the table can hold are
// fixed; every other id gives null.
#include "core/mvtypeidregistration.h"

#include <array>
#include <new>

#include "core/mvaxisobject.h"

namespace {

constexpr int32_t FirstTableId = 33;
constexpr int32_t LastTableId = 403;
constexpr size_t TableSize = LastTableId - FirstTableId + 1;

constexpr std::array<bool, TableSize> MakeKnownIds() {
    std::array<bool, TableSize> known{};
    auto mark = [&known](int32_t first, int32_t last) {
        for (int32_t id = first; id <= last; ++id) {
            known[id - FirstTableId] = true;
        }
    };
    mark(33, 33); // the integral equation
    mark(62, 63); // the gradient and reflection equations
    for (int32_t id : {100, 101, 104, 107, 110, 111, 120, 130, 131, 140, 141, 150}) {
        mark(id, id); // curve branches
    }
    mark(162, 165); // gradient branches
    mark(201, 294); // 2D and statistics objects...
    known[257 - FirstTableId] = false;
    known[289 - FirstTableId] = false;
    mark(400, 403); // points made by constructions
    return known;
}

constexpr std::array<bool, TableSize> knownIds = MakeKnownIds();

std::array<mvtypeidregistration::Builder, TableSize>& Builders() {
    static std::array<mvtypeidregistration::Builder, TableSize> builders{};
    return builders;
}

} // namespace

bool mvtypeidregistration::IsKnownTypeId(int32_t typeId) {
    return typeId >= FirstTableId && typeId <= LastTableId && knownIds[typeId - FirstTableId];
}

mvtypeidregistration::mvtypeidregistration(int32_t typeId, Builder builder) : typeId_(typeId) {
    if (IsKnownTypeId(typeId)) {
        auto& entry = Builders()[typeId - FirstTableId];
        previous_ = entry;
        entry = builder;
    }
}

mvtypeidregistration::~mvtypeidregistration() {
    if (IsKnownTypeId(typeId_)) {
        Builders()[typeId_ - FirstTableId] = previous_;
    }
}

mvaxisobject* mvaxisobject::CreateObjectOfType(int32_t typeId) {
    if (!mvtypeidregistration::IsKnownTypeId(typeId)) {
        return nullptr;
    }
    const mvtypeidregistration::Builder builder = Builders()[typeId - FirstTableId];
    if (builder == nullptr) {
        return nullptr;
    }
    try {
        return builder();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The type-id factory: a table over the ids 33 to 403 that each drawn class
// fills for its own id when it is registered. The ids the table can hold are
// fixed; every other id gives null.
#include "core/mvtypeidregistration.h"

#include "core/mvaxisobject.h"
#include "core/mvtypeidtable.h"

namespace {

using mvobjecttable = mvtypeidtable<mvaxisobject, 33, 403>;

constexpr std::array<bool, mvobjecttable::Size> MakeKnownIds() {
    std::array<bool, mvobjecttable::Size> known{};
    auto mark = [&known](int32_t first, int32_t last) {
        for (int32_t id = first; id <= last; ++id) {
            known[static_cast<size_t>(id - 33)] = true;
        }
    };
    mark(33, 33); // the integral equation
    mark(62, 63); // the gradient and reflection equations
    for (int32_t id : {100, 101, 104, 107, 110, 111, 120, 130, 131, 140, 141, 150}) {
        mark(id, id); // curve branches
    }
    mark(162, 165); // gradient branches
    mark(201, 294); // 2D and statistics objects...
    known[257 - 33] = false;
    mark(400, 403); // points made by constructions
    return known;
}

mvobjecttable& Table() {
    static mvobjecttable table(MakeKnownIds());
    return table;
}

} // namespace

bool mvtypeidregistration::IsKnownTypeId(int32_t typeId) {
    return Table().IsKnown(typeId);
}

mvtypeidregistration::mvtypeidregistration(int32_t typeId, Builder builder) : typeId_(typeId) {
    previous_ = Table().Exchange(typeId, builder);
}

mvtypeidregistration::~mvtypeidregistration() {
    Table().Exchange(typeId_, previous_);
}

mvaxisobject* mvaxisobject::CreateObjectOfType(int32_t typeId) {
    return Table().Create(typeId);
}

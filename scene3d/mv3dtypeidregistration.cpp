// The 3D type-id factory: a table over the ids 70 to 703 that each 3D class
// fills for its own ids when it is registered.
#include "scene3d/mv3dtypeidregistration.h"

#include "core/mvtypeidtable.h"
#include "scene3d/mv3daxisobject.h"

namespace {

using mv3dobjecttable = mvtypeidtable<mv3daxisobject, 70, 703>;

constexpr std::array<bool, mv3dobjecttable::Size> MakeKnownIds() {
    std::array<bool, mv3dobjecttable::Size> known{};
    auto mark = [&known](int32_t id) { known[static_cast<size_t>(id - 70)] = true; };
    // 3D equations (one class for every type code), then their branches.
    for (int32_t id : {70, 71, 72, 80, 81, 82, 90, 95, 96, 170, 171, 172, 180, 181, 182, 190, 195, 196}) {
        mark(id);
    }
    for (int32_t id = 501; id <= 543; ++id) {
        if (id != 505) {
            mark(id);
        }
    }
    for (int32_t id = 700; id <= 703; ++id) {
        mark(id); // points made by constructions
    }
    return known;
}

mv3dobjecttable& Table() {
    static mv3dobjecttable table(MakeKnownIds());
    return table;
}

} // namespace

bool mv3dtypeidregistration::IsKnownTypeId(int32_t typeId) {
    return Table().IsKnown(typeId);
}

mv3dtypeidregistration::mv3dtypeidregistration(int32_t typeId, Builder builder) : typeId_(typeId) {
    previous_ = Table().Exchange(typeId, builder);
}

mv3dtypeidregistration::~mv3dtypeidregistration() {
    Table().Exchange(typeId_, previous_);
}

mv3daxisobject* Create3dObjectOfType(int32_t typeId) {
    return Table().Create(typeId);
}

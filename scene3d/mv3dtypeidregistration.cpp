// The 3D type-id factory: a table over the ids 70 to 703 that each 3D class
// fills for its own id when it is registered.
#include "scene3d/mv3dtypeidregistration.h"

#include "core/mvtypeidtable.h"
#include "scene3d/mv3daxisobject.h"

namespace {

using mv3dobjecttable = mvtypeidtable<mv3daxisobject, 70, 703>;

// Every id of the range may be registered: each 3D class registers its own
// TypeId, the one place its id is written.
constexpr std::array<bool, mv3dobjecttable::Size> EveryId() {
    std::array<bool, mv3dobjecttable::Size> known{};
    known.fill(true);
    return known;
}

mv3dobjecttable& Table() {
    static mv3dobjecttable table(EveryId());
    return table;
}

} // namespace

mv3dtypeidregistration::mv3dtypeidregistration(int32_t typeId, Builder builder) : typeId_(typeId) {
    previous_ = Table().Exchange(typeId, builder);
}

mv3dtypeidregistration::~mv3dtypeidregistration() {
    Table().Exchange(typeId_, previous_);
}

mv3daxisobject* Create3dObjectOfType(int32_t typeId) {
    return Table().Create(typeId);
}

// The type-id factory: a table over the ids 33 to 403 that each drawn class
// fills for its own id when it is registered. The ids the table can hold are
// fixed; every other id gives null.
#include "core/mvtypeidregistration.h"

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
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
    // Equations that are classes of their own.
    mark(TYPE_INTEGRAL_EQUATION, TYPE_INTEGRAL_EQUATION);
    mark(TYPE_GRADIENT_EQUATION, TYPE_REFLECTION_EQUATION);
    for (int32_t id :
         {TYPE_Y_OF_X_BRANCH, TYPE_Y_INEQUALITY_BRANCH, TYPE_BY_CASES_BRANCH, TYPE_STRAIGHT_LINE_BRANCH,
          TYPE_X_OF_Y_BRANCH, TYPE_X_INEQUALITY_BRANCH, TYPE_IMPLICIT_BRANCH, TYPE_FIRST_ORDER_DE_BRANCH,
          TYPE_SECOND_ORDER_DE_BRANCH, TYPE_POLAR_BRANCH, TYPE_THETA_BRANCH, TYPE_PARAMETRIC_BRANCH}) {
        mark(id, id); // curve branches
    }
    mark(TYPE_Y_OF_X_GRADIENT_BRANCH, TYPE_POLAR_GRADIENT_BRANCH); // gradient branches
    mark(TYPE_FREE_POINT, TYPE_FRACTAL); // 2D and statistics objects, but the distribution base
    known[TYPE_DISTRIBUTION - 33] = false;
    mark(TYPE_MEAN, TYPE_RATIO); // points made by constructions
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

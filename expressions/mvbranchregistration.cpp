// The branch factory: type code -> branch type id -> registered builder.
#include "expressions/mvbranchregistration.h"

#include <array>
#include <new>

#include "core/mvtypeids.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"

namespace {

struct BranchOfType {
    int32_t typeCode;
    int32_t branchTypeId;
};

// The type codes that have a branch class of their own; every other code
// (2, 99, -1 ...) plots as y=f(x).
constexpr std::array branchOfType = {
    BranchOfType{mvequation::TYPE_Y_OF_X, TYPE_Y_OF_X_BRANCH},
    BranchOfType{mvequation::TYPE_Y_OF_X_KEPT, TYPE_Y_OF_X_BRANCH},
    BranchOfType{mvequation::TYPE_Y_INEQUALITY, TYPE_Y_INEQUALITY_BRANCH},
    BranchOfType{mvequation::TYPE_PIECEWISE, TYPE_BY_CASES_BRANCH},
    BranchOfType{mvequation::TYPE_STRAIGHT_LINE, TYPE_STRAIGHT_LINE_BRANCH},
    BranchOfType{mvequation::TYPE_X_OF_Y, TYPE_X_OF_Y_BRANCH},
    BranchOfType{mvequation::TYPE_REFLECTION, TYPE_X_OF_Y_BRANCH},
    BranchOfType{mvequation::TYPE_X_INEQUALITY, TYPE_X_INEQUALITY_BRANCH},
    BranchOfType{mvequation::TYPE_IMPLICIT, TYPE_IMPLICIT_BRANCH},
    BranchOfType{mvequation::TYPE_FIRST_ORDER_DE, TYPE_FIRST_ORDER_DE_BRANCH},
    BranchOfType{mvequation::TYPE_INTEGRAL, TYPE_FIRST_ORDER_DE_BRANCH},
    BranchOfType{mvequation::TYPE_SECOND_ORDER_DE, TYPE_SECOND_ORDER_DE_BRANCH},
    BranchOfType{mvequation::TYPE_POLAR, TYPE_POLAR_BRANCH},
    BranchOfType{mvequation::TYPE_THETA, TYPE_THETA_BRANCH},
    BranchOfType{mvequation::TYPE_PARAMETRIC, TYPE_PARAMETRIC_BRANCH},
};

// The table, indexed by branch type id less TYPE_FIRST_BRANCH, starts with null builders. Being
// local to the function it is ready at the first call, so static registrations in other .cpp files
// may run in any order.
std::array<mvbranchregistration::Builder, TYPE_LAST_BRANCH - TYPE_FIRST_BRANCH + 1>& Builders() {
    static std::array<mvbranchregistration::Builder, TYPE_LAST_BRANCH - TYPE_FIRST_BRANCH + 1> builders{};
    return builders;
}

bool IsBranchTypeId(int32_t id) {
    return id >= TYPE_FIRST_BRANCH && id <= TYPE_LAST_BRANCH;
}

} // namespace

// An id outside the branch range registers nothing. Otherwise the former builder is remembered:
// with A registered first and B second for one id, B holds A and puts it back when it goes.
// Registrations of the same id must therefore end in the reverse order of their making.
mvbranchregistration::mvbranchregistration(int32_t branchTypeId, Builder builder)
    : branchTypeId_(branchTypeId) {
    if (IsBranchTypeId(branchTypeId)) {
        auto& entry = Builders()[branchTypeId - TYPE_FIRST_BRANCH];
        previous_ = entry;
        entry = builder;
    }
}

mvbranchregistration::~mvbranchregistration() {
    if (IsBranchTypeId(branchTypeId_)) {
        Builders()[branchTypeId_ - TYPE_FIRST_BRANCH] = previous_;
    }
}

// Takes the first match, so a type code needs only one row, while several codes may share a branch
// type. The fallback means that the result is a valid branch type for unknown codes too.
int32_t mvbranchregistration::BranchTypeOf(int32_t typeCode) {
    for (const BranchOfType& entry : branchOfType) {
        if (entry.typeCode == typeCode) {
            return entry.branchTypeId;
        }
    }
    return TYPE_Y_OF_X_BRANCH;
}

mvexpression* mvbranchregistration::CreateBranch(int32_t typeCode, mvequation* equation,
                                                 const mvstring& text) {
    // The index is not checked here, so each id in branchOfType must lie between TYPE_FIRST_BRANCH
    // and TYPE_LAST_BRANCH.
    const Builder builder = Builders()[BranchTypeOf(typeCode) - TYPE_FIRST_BRANCH];
    if (builder == nullptr) {
        return nullptr;
    }
    // Running out of memory gives null, like an unregistered class; other exceptions pass through
    // to the caller.
    try {
        return builder(equation, text);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

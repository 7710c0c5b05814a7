// The branch factory: type code -> branch type id -> registered builder.
#include "expressions/mvbranchregistration.h"

#include <array>
#include <new>

#include "expressions/mvexpression.h"

namespace {

// Branch type ids of the curve families.
constexpr int32_t BranchYOfX = 100;
constexpr int32_t FirstBranchType = 100;
constexpr int32_t LastBranchType = 165;

struct BranchOfType {
    int32_t typeCode;
    int32_t branchTypeId;
};

// The type codes that have a branch class of their own; every other code
// (2, 99, -1 ...) plots as y=f(x).
constexpr std::array branchOfType = {
    BranchOfType{0, BranchYOfX}, BranchOfType{3, BranchYOfX}, BranchOfType{1, 101},  BranchOfType{4, 104},
    BranchOfType{7, 107},        BranchOfType{10, 110},       BranchOfType{63, 110}, BranchOfType{11, 111},
    BranchOfType{20, 120},       BranchOfType{30, 130},       BranchOfType{33, 130}, BranchOfType{31, 131},
    BranchOfType{40, 140},       BranchOfType{41, 141},       BranchOfType{50, 150},
};

std::array<mvbranchregistration::Builder, LastBranchType - FirstBranchType + 1>& Builders() {
    static std::array<mvbranchregistration::Builder, LastBranchType - FirstBranchType + 1> builders{};
    return builders;
}

bool IsBranchTypeId(int32_t id) {
    return id >= FirstBranchType && id <= LastBranchType;
}

} // namespace

mvbranchregistration::mvbranchregistration(int32_t branchTypeId, Builder builder)
    : branchTypeId_(branchTypeId) {
    if (IsBranchTypeId(branchTypeId)) {
        auto& entry = Builders()[branchTypeId - FirstBranchType];
        previous_ = entry;
        entry = builder;
    }
}

mvbranchregistration::~mvbranchregistration() {
    if (IsBranchTypeId(branchTypeId_)) {
        Builders()[branchTypeId_ - FirstBranchType] = previous_;
    }
}

int32_t mvbranchregistration::BranchTypeOf(int32_t typeCode) {
    for (const BranchOfType& entry : branchOfType) {
        if (entry.typeCode == typeCode) {
            return entry.branchTypeId;
        }
    }
    return BranchYOfX;
}

mvexpression* mvbranchregistration::CreateBranch(int32_t typeCode, mvequation* equation,
                                                 const mvstring& text) {
    const Builder builder = Builders()[BranchTypeOf(typeCode) - FirstBranchType];
    if (builder == nullptr) {
        return nullptr;
    }
    try {
        return builder(equation, text);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// mvbranchregistration: the branch factory's table. Each type code of an
// equation asks for one branch class (the y=f(x) branch, 100, for every
// code without one of its own); each branch class registers itself for its
// branch type id with REGISTER_BRANCH_CLASS in its own .cpp. A type code
// whose class is not registered builds no branch.
#pragma once

#include <cstdint>

class mvequation;
class mvexpression;
class mvstring;

class mvbranchregistration {
public:
    // Makes a branch of the equation with the text; the caller owns it.
    using Builder = mvexpression* (*)(mvequation* equation, const mvstring& text);

    // Registers a class for as long as it lives; a later registration of the
    // same branch type stands in until it goes (tests put their own in).
    mvbranchregistration(int32_t branchTypeId, Builder builder);
    ~mvbranchregistration();
    mvbranchregistration(const mvbranchregistration&) = delete;
    mvbranchregistration& operator=(const mvbranchregistration&) = delete;

    // The branch type id that a type code builds.
    static int32_t BranchTypeOf(int32_t typeCode);
    // A new branch of the class the type code asks for, or null when that
    // class is not registered or cannot be made.
    static mvexpression* CreateBranch(int32_t typeCode, mvequation* equation, const mvstring& text);

private:
    int32_t branchTypeId_;
    Builder previous_ = nullptr;
};

// In a branch class's own .cpp: the factory builds the class for its branch
// type id with the constructor (equation, text).
#define REGISTER_BRANCH_CLASS(cls, branchTypeId)                                                             \
    static const mvbranchregistration branchRegistrationOf_##cls(                                            \
        branchTypeId,                                                                                        \
        [](mvequation* equation, const mvstring& text) -> mvexpression* { return new cls(equation, text); })

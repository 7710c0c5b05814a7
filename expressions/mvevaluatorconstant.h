// mvevaluatorconstant: what mvevaluator needs of a named constant in the list
// it is bound to. The list may hold objects of any class; those that are
// constants offer this interface besides their name (mvobject::GetName).
// Parse binds each constant name once; the value is then read where it lies
// at every evaluation, so changing a constant needs no new parse.
#pragma once

class mvevaluatorconstant {
public:
    virtual ~mvevaluatorconstant() = default;
    // Where the current value lies; it must stay there while any tree parsed
    // against the constant lives.
    virtual const double* GetValueSource() const = 0;
};

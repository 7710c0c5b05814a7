/*
 * Holds the one extra parent that an image follows besides its source.
 */
#include "objects2d/constructions/mvtwoparenttransformationobject.h"

// Construction

mvtwoparenttransformationobject::mvtwoparenttransformationobject(mvgroupobject* source)
    : mvtransformationobject(source) {}

mvtwoparenttransformationobject::mvtwoparenttransformationobject(StreamableInit)
    : mvtransformationobject(streamableInit) {}

// Overridden operations

void mvtwoparenttransformationobject::SetExtraParent(mvaxisobject* parent, int) {
    // A refused object clears the slot instead of leaving the former parent, so HasParents then
    // fails.
    second_ = parent != nullptr && AcceptsSecondParent(*parent) ? parent : nullptr;
}

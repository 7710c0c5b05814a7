/*
 * Replaces a shape's corners with fresh zeroed ones when their count changes.
 */
#include "objects2d/calculus/mvshapedefinition.h"

void mvshapedefinition::SetPointCount(int32_t n) {
    if (n == GetPointCount()) {
        return;
    }
    std::vector<mvvertex> fresh(static_cast<size_t>(n > 0 ? n : 0));
    vertices.swap(fresh);
}

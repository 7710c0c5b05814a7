/*
 * Keeps the added names in a list and returns the object whose name is the longest start of a
 * text. With sin and sinh in the table, "sinh x" gives sinh.
 */
#include "platform/symbolic/mvmathematicalobjects.h"

namespace MathematicalObjects {

namespace {

char16_t FoldCase(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
    if (prefix.size() > text.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (FoldCase(text[i]) != FoldCase(prefix[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

void mvmathematicalobjects::Add(std::u16string name, mvobjectkind kind, std::u16string shown) {
    objects_.push_back({std::move(name), kind, std::move(shown)});
}

// The result points into objects_, so a later Add may invalidate it.
const mvmathematicalobject* mvmathematicalobjects::FindLongestPrefix(std::u16string_view text) const {
    const mvmathematicalobject* best = nullptr;
    for (const mvmathematicalobject& object : objects_) {
        // The strict comparison lets the object added first win among names of equal length.
        if (StartsWith(text, object.name) && (best == nullptr || object.name.size() > best->name.size())) {
            best = &object;
        }
    }
    return best;
}

} // namespace MathematicalObjects

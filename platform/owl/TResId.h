// TResId: a resource identifier of the class library: a number, or a name
// (which the object does not copy: the text must outlive it). Passed where
// the platform expects an integer resource in a name argument.
#pragma once

#include "platform/win/winuser.h"

class TResId {
public:
    TResId() = default;
    TResId(int id) : id_(MAKEINTRESOURCEW(static_cast<WORD>(id))) {}
    TResId(LPCWSTR name) : id_(name) {}

    operator LPCWSTR() const { return id_; }
    bool IsInt() const { return IS_INTRESOURCE(id_); }
    // The number of an integer identifier; 0 for a name.
    int GetInt() const { return IsInt() ? static_cast<int>(reinterpret_cast<uintptr_t>(id_)) : 0; }
    bool IsNull() const { return id_ == nullptr; }

private:
    LPCWSTR id_ = nullptr;
};

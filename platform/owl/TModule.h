// TModule: a module of the class library: a name and the instance handle
// of a resource module (platform/win/module.h), through which windows and
// dialogs find their templates, strings and cursors.
//
// Implemented: name and handle, strings, cursors and icons from the module. Not
// implemented: loading code modules (the platform has none).
#pragma once

#include <string>
#include <string_view>

#include "platform/owl/TResId.h"
#include "platform/win/windef.h"

class TModule {
public:
    explicit TModule(std::u16string_view name = u"", HINSTANCE instance = nullptr)
        : name_(name), instance_(instance) {}
    virtual ~TModule() = default;
    TModule(const TModule&) = delete;
    TModule& operator=(const TModule&) = delete;

    LPCWSTR GetName() const { return name_.c_str(); }
    HINSTANCE GetHandle() const { return instance_; }
    HINSTANCE GetInstance() const { return instance_; }
    operator HINSTANCE() const { return instance_; }
    void SetHandle(HINSTANCE instance) { instance_ = instance; }

    // LoadStringW from this module: the number of units copied.
    int LoadString(UINT id, LPWSTR buffer, int size) const;
    // The whole string; empty when the module has none.
    std::u16string LoadString(UINT id) const;
    HCURSOR LoadCursor(TResId id) const;
    // The icon resource at side by side pixels, from this module or, when it
    // has none of the id (or no handle), from the language module; null when
    // neither has it. The caller destroys it.
    HICON LoadIcon(TResId id, int side) const;

private:
    std::u16string name_;
    HINSTANCE instance_;
};

// TProjectRCVersion: the version block of a module's file (product name,
// product version, legal notice), read once; the About dialog and the
// main window's title take their texts from it.
#pragma once

#include <memory>

#include "platform/win/windef.h"

class TModule;

class TProjectRCVersion {
public:
    explicit TProjectRCVersion(TModule* module);
    explicit TProjectRCVersion(HINSTANCE module);
    virtual ~TProjectRCVersion();
    TProjectRCVersion(const TProjectRCVersion&) = delete;
    TProjectRCVersion& operator=(const TProjectRCVersion&) = delete;

    // true with a pointer into the block when the value exists.
    bool GetProductName(LPCWSTR& text) const { return Query(u"ProductName", text); }
    bool GetProductVersion(LPCWSTR& text) const { return Query(u"ProductVersion", text); }
    bool GetLegalNotice(LPCWSTR& text) const { return Query(u"LegalCopyright", text); }
    bool HasVersionData() const { return VersionData != nullptr; }

protected:
    bool Query(LPCWSTR name, LPCWSTR& text) const;

    std::unique_ptr<BYTE[]> VersionData;
    // The first language (high word) and code page (low word).
    DWORD Translation = 0;
};

/*
 * Copies the version resource of a module's file into memory once, in the constructor, and answers
 * string lookups from that copy. Each step that fails ends the constructor with VersionData null,
 * and Query then returns false for every name.
 */
#include "app/TProjectRCVersion.h"

#include <cstdio>
#include <string>

#include "platform/owl/TModule.h"
#include "platform/win/module.h"
#include "platform/win/winversion.h"

namespace {

constexpr DWORD LongestModulePath = 4096;
constexpr size_t QueryLength = 255;

} // namespace

TProjectRCVersion::TProjectRCVersion(TModule* module)
    : TProjectRCVersion(module != nullptr ? module->GetHandle() : nullptr) {}

TProjectRCVersion::TProjectRCVersion(HINSTANCE module) {
    std::u16string file(LongestModulePath, u'\0');
    const DWORD length = GetModuleFileNameW(module, file.data(), LongestModulePath);
    // A result equal to the buffer size means the path was cut off, so it counts as a failure like
    // 0.
    if (length == 0 || length >= LongestModulePath) {
        return;
    }
    file.resize(length);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
    if (size == 0) {
        return;
    }
    // Twice the size asked for, as the platform's own examples allocate.
    VersionData = std::make_unique<BYTE[]>(size * 2);
    void* translation = nullptr;
    UINT translationLength = 0;
    if (!GetFileVersionInfoW(file.c_str(), handle, size * 2, VersionData.get()) ||
        !VerQueryValueW(VersionData.get(), u"\\VarFileInfo\\Translation", &translation, &translationLength) ||
        translationLength < 2 * sizeof(WORD)) {
        // Query cannot build its path without a language and code page, so the block is dropped
        // and HasVersionData reports false.
        VersionData.reset();
        return;
    }
    const auto* pair = static_cast<const WORD*>(translation);
    // The words 0x0409 and 0x04B0 become 0x040904B0, which Query prints as "040904b0".
    Translation = (static_cast<DWORD>(pair[0]) << 16) | pair[1];
}

TProjectRCVersion::~TProjectRCVersion() = default;

bool TProjectRCVersion::Query(LPCWSTR name, LPCWSTR& text) const {
    if (VersionData == nullptr) {
        return false;
    }
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "\\StringFileInfo\\%08x\\", static_cast<unsigned>(Translation));
    std::u16string query(prefix, prefix + std::char_traits<char>::length(prefix));
    query += name;
    // The prefix takes 25 characters, which leaves at most 230 for the name.
    if (query.size() > QueryLength) {
        return false;
    }
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(VersionData.get(), query.c_str(), &value, &length) || value == nullptr) {
        return false;
    }
    // The text is not copied: it stays valid only as long as this object.
    text = static_cast<LPCWSTR>(value);
    return true;
}

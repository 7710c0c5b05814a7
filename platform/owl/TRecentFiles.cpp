/*
 * Keeps a list of file names in the registry and offers it as menu commands. No copy stays in
 * memory: GetFiles reads the key anew for each query, and a change reads the list, edits it and
 * hands it to Store. The position in the list that GetFiles returns, not the number in the value's
 * name, ties a command and its caption to a file.
 */
#include "platform/owl/TRecentFiles.h"

#include <algorithm>

#include "platform/owl/TCommandEnabler.h"
#include "platform/win/registry.h"

namespace {

constexpr std::u16string_view ListSubkey = u"\\Recent File List";
constexpr std::u16string_view Ellipsis = u"...";

// Value names count from 1: index 0 gives "File1".
std::u16string ValueName(size_t index) {
    std::u16string name = u"File";
    for (const char digit : std::to_string(index + 1)) {
        name += static_cast<char16_t>(digit);
    }
    return name;
}

// A text value of the key; empty when missing or of another type.
std::u16string ReadText(HKEY key, const std::u16string& name) {
    DWORD type = 0;
    DWORD size = 0;
    // With no buffer, this call only reports the type and the size in bytes. If the value grows
    // before the second call, that call fails and the text counts as missing.
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ || size < sizeof(WCHAR)) {
        return {};
    }
    std::u16string text(size / sizeof(WCHAR), u'\0');
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) !=
        ERROR_SUCCESS) {
        return {};
    }
    // The second call updates size to the bytes really read. Stored text normally includes its
    // terminator, so a name of 5 characters takes 12 bytes, gives 6 units here and loses the last
    // one below.
    text.resize(std::min(text.size(), size / sizeof(WCHAR)));
    while (!text.empty() && text.back() == u'\0') {
        text.pop_back();
    }
    return text;
}

} // namespace

// The length is at least 4, so that MenuCaption still has room for one character of the name after
// the three dots.
TRecentFiles::TRecentFiles(std::u16string key, int count, int menuTextLength)
    : key_(std::move(key)), count_(std::clamp(count, 0, MaxEntries)),
      menuTextLength_(static_cast<size_t>(std::max(menuTextLength, static_cast<int>(Ellipsis.size()) + 1))) {}

std::u16string TRecentFiles::ListKey() const {
    return key_ + std::u16string(ListSubkey);
}

std::vector<std::u16string> TRecentFiles::GetFiles() const {
    std::vector<std::u16string> files;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, ListKey().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return files;
    }
    for (size_t i = 0; i < static_cast<size_t>(count_); ++i) {
        std::u16string file = ReadText(key, ValueName(i));
        // Missing values and exact duplicates are skipped, so later files move up: with no File1,
        // the file in File2 gets index 0.
        if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end()) {
            files.push_back(std::move(file));
        }
    }
    RegCloseKey(key);
    return files;
}

// The list replaces the key's values whole; values beyond it are deleted.
void TRecentFiles::Store(const std::vector<std::u16string>& files) const {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, ListKey().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return;
    }
    // Runs to MaxEntries rather than count_, so that values left from a longer list are deleted
    // too.
    for (size_t i = 0; i < static_cast<size_t>(MaxEntries); ++i) {
        const std::u16string name = ValueName(i);
        if (i < files.size()) {
            // The size is in bytes and includes the terminator, as REG_SZ data requires.
            RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(files[i].c_str()),
                           static_cast<DWORD>((files[i].size() + 1) * sizeof(WCHAR)));
        } else {
            RegDeleteValueW(key, name.c_str());
        }
    }
    RegCloseKey(key);
}

void TRecentFiles::SaveMenuChoice(std::u16string_view file) {
    if (file.empty() || count_ == 0) {
        return;
    }
    std::vector<std::u16string> files = GetFiles();
    // Erasing first makes a listed file move to the top instead of appearing twice. The comparison
    // is exact, so names that differ only in case are separate entries.
    std::erase(files, std::u16string(file));
    files.insert(files.begin(), std::u16string(file));
    // When the list is full, the oldest file at the end drops out.
    files.resize(std::min(files.size(), static_cast<size_t>(count_)));
    Store(files);
}

void TRecentFiles::RemoveMenuChoice(std::u16string_view file) {
    std::vector<std::u16string> files = GetFiles();
    // The key is written only when something was removed.
    if (std::erase(files, std::u16string(file)) > 0) {
        Store(files);
    }
}

bool TRecentFiles::IsMruCommand(UINT id) const {
    return id >= MruFirstId && id < MruFirstId + static_cast<UINT>(count_);
}

std::u16string TRecentFiles::GetMenuText(UINT id) const {
    if (!IsMruCommand(id)) {
        return {};
    }
    const std::vector<std::u16string> files = GetFiles();
    const size_t index = id - MruFirstId;
    return index < files.size() ? files[index] : std::u16string();
}

std::u16string TRecentFiles::MenuCaption(size_t index, std::u16string_view file) const {
    // Dropping the four letters of "File" leaves the number, so index 0 gives "&1 ".
    std::u16string caption = u"&" + ValueName(index).substr(4) + u" ";
    if (file.size() > menuTextLength_) {
        // The end names the file: the front gives way.
        caption += std::u16string(Ellipsis);
        // The dots count toward the limit: with a limit of 10, a name of 15 characters becomes
        // "..." and its last 7. The cut comes before ampersands are doubled, so the doubling does
        // not use up room.
        file = file.substr(file.size() - (menuTextLength_ - Ellipsis.size()));
    }
    for (const char16_t unit : file) {
        // An ampersand in a name is shown, not taken as a mnemonic.
        caption += unit == u'&' ? std::u16string(u"&&") : std::u16string(1, unit);
    }
    return caption;
}

void TRecentFiles::CeExit(TCommandEnabler& enabler) const {
    enabler.Enable(true);
    std::vector<TCommandEnabler::TListEntry> entries;
    const std::vector<std::u16string> files = GetFiles();
    for (size_t i = 0; i < files.size(); ++i) {
        entries.push_back({MruFirstId + static_cast<UINT>(i), MenuCaption(i, files[i])});
    }
    enabler.SetListBefore(MruFirstId, MruFirstId + MaxEntries - 1, entries);
}

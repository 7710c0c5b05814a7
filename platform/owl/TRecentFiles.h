// TRecentFiles: the list of the files a user opened last, newest first,
// kept in the settings store under a key of the application's (values
// "File1" on, in the subkey "Recent File List") so that it lasts between
// runs. Each entry is a command (MruFirstId on, in list order); the
// enabler of the Exit command puts the entries into the menu or bar just
// before Exit, captioned "&1 " and the file's name, cut to the longest
// menu text from the front ("...", then the name's end).
//
// Not here: a list kept in an INI file rather than the settings store.
#pragma once

#include <string>
#include <vector>

#include "platform/win/windef.h"

class TCommandEnabler;

class TRecentFiles {
public:
    // The commands of the entries: MruFirstId + index, for at most
    // MaxEntries files.
    static constexpr UINT MruFirstId = 25001;
    static constexpr int MaxEntries = 9;

    // key: the settings key under HKEY_CURRENT_USER; count: files kept (at
    // most MaxEntries); menuTextLength: the longest entry caption's file part.
    TRecentFiles(std::u16string key, int count, int menuTextLength);

    // Puts the file at the top of the list (moving it there when listed).
    void SaveMenuChoice(std::u16string_view file);
    // Takes the file off the list.
    void RemoveMenuChoice(std::u16string_view file);
    // The file of an entry's command; empty for no entry.
    std::u16string GetMenuText(UINT id) const;
    // The files, newest first.
    std::vector<std::u16string> GetFiles() const;
    bool IsMruCommand(UINT id) const;
    // The Exit command's enabler: enabled, with the entries listed before it.
    void CeExit(TCommandEnabler& enabler) const;

private:
    std::u16string ListKey() const;
    void Store(const std::vector<std::u16string>& files) const;
    std::u16string MenuCaption(size_t index, std::u16string_view file) const;

    std::u16string key_;
    int count_;
    size_t menuTextLength_;
};

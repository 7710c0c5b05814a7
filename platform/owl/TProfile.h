// TProfile: one section of an INI text file ("[Section]" then "Key=Value"
// lines), as the class library reads and writes private profile files.
// The file is read when the profile is made; each write stores the whole
// file again, into a new file that replaces the old one only once it is
// complete. Texts are UTF-8. A file that is not a well-formed INI text
// reads as empty (every value takes its default).
//
// Not here: the system's own profile (WIN.INI), and comments kept across
// writes (a written file holds only its sections and values).
#pragma once

#include <string>

#include "platform/win/windef.h"

class TProfile {
public:
    TProfile(LPCWSTR section, LPCWSTR fileName);
    ~TProfile();
    TProfile(const TProfile&) = delete;
    TProfile& operator=(const TProfile&) = delete;

    // The value of key as a whole decimal number; defaultValue when it is
    // missing or not a number.
    int GetInt(LPCWSTR key, int defaultValue = 0) const;
    // The value of key (defaultValue when missing) into buffer, cut to size
    // - 1 characters; returns the characters copied.
    int GetString(LPCWSTR key, LPWSTR buffer, unsigned size, LPCWSTR defaultValue = u"") const;
    std::u16string GetString(LPCWSTR key, LPCWSTR defaultValue = u"") const;
    // Sets the value and writes the file: true when it was written whole.
    bool WriteInt(LPCWSTR key, int value);
    bool WriteString(LPCWSTR key, LPCWSTR value);
    // Whether the file existed and read as an INI text.
    bool IsLoaded() const { return loaded_; }

private:
    bool Save();

    struct TKeyFile;
    TKeyFile* file_;
    std::string section_;
    std::string fileName_;
    bool loaded_ = false;
};

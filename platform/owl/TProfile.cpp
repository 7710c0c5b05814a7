/*
 * Holds a whole INI file in memory as a GLib key file and works on one section of it. The
 * constructor loads the file, reads are answered from that copy, and a write changes the copy and
 * then has Save store all of it. The integer methods go through the string ones.
 */
#include "platform/owl/TProfile.h"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/win/mvreplacingfile.h"
#include "platform/win/unicode.h"

// Owns the GLib object, so deleting this in the destructor frees it too.
struct TProfile::TKeyFile {
    GKeyFile* file = g_key_file_new();
    ~TKeyFile() { g_key_file_free(file); }
};

TProfile::TProfile(LPCWSTR section, LPCWSTR fileName)
    : file_(new TKeyFile), section_(Utf16ToUtf8(section != nullptr ? section : u"")),
      fileName_(Utf16ToUtf8(fileName != nullptr ? fileName : u"")) {
    // Values are taken as written: no escapes, no lists.
    g_key_file_set_list_separator(file_->file, '\n');
    loaded_ = g_key_file_load_from_file(file_->file, fileName_.c_str(), G_KEY_FILE_NONE, nullptr) != FALSE;
    if (!loaded_) {
        // Starting again with a new object drops whatever was parsed before an error.
        g_key_file_free(file_->file);
        file_->file = g_key_file_new();
    }
}

TProfile::~TProfile() {
    delete file_;
}

std::u16string TProfile::GetString(LPCWSTR key, LPCWSTR defaultValue) const {
    const std::string name = Utf16ToUtf8(key);
    gchar* value = g_key_file_get_value(file_->file, section_.c_str(), name.c_str(), nullptr);
    if (value == nullptr) {
        return defaultValue != nullptr ? defaultValue : u"";
    }
    std::u16string text = Utf8ToUtf16(value);
    g_free(value);
    return text;
}

int TProfile::GetString(LPCWSTR key, LPWSTR buffer, unsigned size, LPCWSTR defaultValue) const {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    const std::u16string text = GetString(key, defaultValue);
    // One place is kept for the terminator: with size 4, "abcdef" is cut to "abc" and 3 is
    // returned.
    const size_t count = std::min<size_t>(text.size(), size - 1);
    std::copy_n(text.begin(), count, buffer);
    buffer[count] = u'\0';
    return static_cast<int>(count);
}

int TProfile::GetInt(LPCWSTR key, int defaultValue) const {
    const std::string text = Utf16ToUtf8(GetString(key, u""));
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check turns "12x" into the default; an empty or out-of-range text gets it through
    // the error code.
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : defaultValue;
}

bool TProfile::WriteInt(LPCWSTR key, int value) {
    const std::u16string text = Utf8ToUtf16(std::to_string(value));
    return WriteString(key, text.c_str());
}

bool TProfile::WriteString(LPCWSTR key, LPCWSTR value) {
    const std::string name = Utf16ToUtf8(key);
    const std::string text = Utf16ToUtf8(value != nullptr ? value : u"");
    g_key_file_set_value(file_->file, section_.c_str(), name.c_str(), text.c_str());
    return Save();
}

bool TProfile::Save() {
    gsize length = 0;
    gchar* data = g_key_file_to_data(file_->file, &length, nullptr);
    if (data == nullptr) {
        return false;
    }
    mvreplacingfile file(fileName_);
    // Each step runs only if the one before succeeded, so Replace is reached only after the full
    // text is written, synced and closed.
    const bool written = file.IsOpen() && file.SetPermissions(mvreplacingfile::PermissionsFor(fileName_)) &&
                         file.WriteAll(std::string_view(data, length));
    g_free(data);
    return written && file.SyncAndClose() && file.Replace(fileName_);
}

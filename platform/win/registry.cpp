// The store is one model of keys and values, kept in memory and mirrored by
// the key file. A key file group is a key's full path (root name first), an
// entry is a value:
//
//   [HKEY_CURRENT_USER\Software\Tarnwick Rareruzedi Ltd.\Mirovanta\4.0\Options]
//   PlottingMode=dword:00000002
//   GlobalAccuracy=binary:000000000000e03f
//   ConfigFile=sz:/home/ada/advanced.xml
//
// Values that the readable forms would not give back byte for byte (a
// string without its terminator, a DWORD of another size, any other type)
// are written as hex(type):bytes. In names, "%", "=", "[", "]", "#",
// control characters and blanks at either end are written as %XX; the
// default value (empty name) is "@".
#include "platform/win/registry.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/unicode.h"

// An open key handle: the address of this record is the HKEY given to the caller. It holds the
// key's path, not a pointer into the model, so it outlives both a reread of the file and the
// deletion of its key; calls then look the path up again and answer ERROR_KEY_DELETED.
struct HKEY__ {
    std::u16string path; // full path as first spelled, root name first
    REGSAM access = 0;
};

namespace {

// Counted in UTF-16 units for one name between backslashes, not for the whole path.
constexpr size_t MaxKeyNameLength = 255;
// The name a damaged store is kept under, after the store's own.
constexpr const char* DamagedSuffix = ".damaged";
constexpr std::string_view DefaultValueName = "@";

struct mvroot {
    uintptr_t handle;
    std::u16string_view name;
};
// Fixed handle values that are compared but never dereferenced. The names have no backslash, which
// is how KeyExists tells a root from other paths.
constexpr std::array<mvroot, 3> Roots = {{
    {0x80000000u, u"HKEY_CLASSES_ROOT"},
    {0x80000001u, u"HKEY_CURRENT_USER"},
    {0x80000002u, u"HKEY_LOCAL_MACHINE"},
}};

// The data holds the raw bytes as the caller passed them: a string with its terminator, numbers
// with the low byte first.
struct mvregistryvalue {
    std::u16string name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// The path keeps the spelling the key was made with; the map around it finds the key by the folded
// path.
struct mvregistrykey {
    std::u16string path;
    std::vector<mvregistryvalue> values;
};

// Keys by folded path.
using mvregistrymodel = std::map<std::string, mvregistrykey>;

// Makes the form in which names are compared and keys are looked up: "Options" and "OPTIONS" both
// give "options". The result is for lookup only; the spelled path is what gets written to the
// file.
std::string Fold(std::u16string_view text) {
    const std::string utf8 = Utf16ToUtf8(text);
    gchar* folded = g_utf8_casefold(utf8.c_str(), static_cast<gssize>(utf8.size()));
    std::string result(folded);
    g_free(folded);
    return result;
}

// The exact comparison comes first because folding converts and allocates for both texts.
bool SameName(std::u16string_view a, std::u16string_view b) {
    return a == b || Fold(a) == Fold(b);
}

// ---------------------------------------------------------------------------
// Names and values in the key file

bool NeedsEscape(unsigned char c, size_t at, size_t length, bool isGroup) {
    // Brackets would end or confuse a group header, control characters would break the line, and
    // "%" itself must be written as %25 or a name holding "%41" would come back as "A".
    if (c < 0x20 || c == 0x7F || c == '%' || c == '[' || c == ']') {
        return true;
    }
    // The rest matters only left of an entry's "=", so paths with inner blanks stay readable in
    // group headers.
    if (isGroup) {
        return false;
    }
    // Position counts: " a b" becomes "%20a b", and a value really named "@" becomes "%40" so that
    // it is not read back as the default value.
    return c == '=' || c == '#' || (c == ' ' && (at == 0 || at + 1 == length)) || (c == '@' && at == 0);
}

// Works on UTF-8 bytes. Those from 0x80 up pass unchanged, so names in other scripts remain
// legible. UnescapeName is the inverse, and both must agree on isGroup.
std::string EscapeName(std::u16string_view name, bool isGroup) {
    if (name.empty() && !isGroup) {
        return std::string(DefaultValueName);
    }
    const std::string utf8 = Utf16ToUtf8(name);
    std::string escaped;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (NeedsEscape(c, i, utf8.size(), isGroup)) {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            escaped += code;
        } else {
            escaped.push_back(static_cast<char>(c));
        }
    }
    return escaped;
}

int HexDigit(char c) {
    return (c >= '0' && c <= '9')   ? c - '0'
           : (c >= 'a' && c <= 'f') ? c - 'a' + 10
           : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                    : -1;
}

// A "%" without two hex digits after it is kept as it stands, so "100%" typed by hand survives.
// Escapes stand for bytes, not characters, hence the conversion to UTF-16 only once the whole name
// is put together.
std::u16string UnescapeName(std::string_view escaped, bool isGroup) {
    if (!isGroup && escaped == DefaultValueName) {
        return {};
    }
    std::string utf8;
    for (size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == '%' && i + 2 < escaped.size() && HexDigit(escaped[i + 1]) >= 0 &&
            HexDigit(escaped[i + 2]) >= 0) {
            utf8.push_back(static_cast<char>(HexDigit(escaped[i + 1]) * 16 + HexDigit(escaped[i + 2])));
            i += 2;
        } else {
            utf8.push_back(escaped[i]);
        }
    }
    return Utf8ToUtf16(utf8);
}

std::string ToHex(const std::vector<BYTE>& bytes) {
    std::string hex;
    for (BYTE b : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", b);
        hex += pair;
    }
    return hex;
}

// Appends to bytes, two digits each, in either case. After a false return bytes may hold the pairs
// decoded so far, so callers must discard them. Empty text is a valid empty value.
bool FromHex(std::string_view hex, std::vector<BYTE>& bytes) {
    if (hex.size() % 2 != 0) {
        return false;
    }
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes.push_back(static_cast<BYTE>(high * 16 + low));
    }
    return true;
}

// The text of a REG_SZ value when it is one terminated UTF-16 text that
// survives the trip through UTF-8; false otherwise.
bool StringValueText(const std::vector<BYTE>& data, std::u16string& text) {
    // An odd count is no UTF-16 text, and fewer than two bytes leave no room for the terminator.
    if (data.size() < 2 || data.size() % 2 != 0) {
        return false;
    }
    // Stops before the last two bytes, which should be the terminator: for 41 00 00 00 it takes
    // "A" at 0 and ends at 2.
    for (size_t i = 0; i + 2 < data.size(); i += 2) {
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    const bool terminated = data[data.size() - 2] == 0 && data[data.size() - 1] == 0;
    // A zero inside the text or an unpaired surrogate would not come back from the "sz:" form, so
    // such data falls through to the hex form in EncodeValue.
    return terminated && text.find(u'\0') == std::u16string::npos && Utf8ToUtf16(Utf16ToUtf8(text)) == text;
}

// Inverse of StringValueText: low byte first, then the terminator, so an empty text still gives
// two bytes.
std::vector<BYTE> StringValueData(std::u16string_view text) {
    std::vector<BYTE> data;
    for (char16_t unit : text) {
        data.push_back(static_cast<BYTE>(unit & 0xFF));
        data.push_back(static_cast<BYTE>(unit >> 8));
    }
    data.insert(data.end(), {0, 0});
    return data;
}

// Picks the most readable form that DecodeValue turns back into the same type and bytes. A REG_SZ
// of three bytes, for example, fails the first test and ends up as hex(1) with six digits.
std::string EncodeValue(const mvregistryvalue& value) {
    std::u16string text;
    if (value.type == REG_SZ && StringValueText(value.data, text)) {
        return "sz:" + Utf16ToUtf8(text);
    }
    if (value.type == REG_DWORD && value.data.size() == 4) {
        // The top byte is widened to DWORD before the shift, since shifting it as an int could
        // reach the sign bit.
        const DWORD number = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                             (static_cast<DWORD>(value.data[3]) << 24);
        char hex[16];
        std::snprintf(hex, sizeof hex, "%08x", number);
        return std::string("dword:") + hex;
    }
    if (value.type == REG_BINARY) {
        return "binary:" + ToHex(value.data);
    }
    return "hex(" + std::to_string(value.type) + "):" + ToHex(value.data);
}

// Inverse of EncodeValue. On false the type and part of the data may already be set, so the caller
// must drop the value.
bool DecodeValue(std::string_view encoded, mvregistryvalue& value) {
    // Removes the prefix only when it matches, so each later test still sees the whole text.
    auto take = [&encoded](std::string_view prefix) {
        if (!encoded.starts_with(prefix)) {
            return false;
        }
        encoded.remove_prefix(prefix.size());
        return true;
    };
    if (take("sz:")) {
        value.type = REG_SZ;
        value.data = StringValueData(Utf8ToUtf16(encoded));
        return true;
    }
    if (take("dword:")) {
        std::vector<BYTE> bigEndian;
        if (encoded.size() != 8 || !FromHex(encoded, bigEndian)) {
            return false;
        }
        value.type = REG_DWORD;
        // The text has the high byte first and the value the low byte first: "00000002" decodes to
        // 00 00 00 02 and is stored as 02 00 00 00.
        value.data.assign(bigEndian.rbegin(), bigEndian.rend());
        return true;
    }
    if (take("binary:")) {
        value.type = REG_BINARY;
        return FromHex(encoded, value.data);
    }
    if (take("hex(")) {
        const size_t close = encoded.find("):");
        // With "hex(" already taken, close equals the length of the type number. Ten digits are
        // enough for 4294967295, the largest DWORD.
        if (close == std::string_view::npos || close == 0 || close > 10) {
            return false;
        }
        const std::string number(encoded.substr(0, close));
        char* end = nullptr;
        const unsigned long type = std::strtoul(number.c_str(), &end, 10);
        if (*end != '\0' || type > 0xFFFFFFFFul) {
            return false;
        }
        value.type = static_cast<DWORD>(type);
        return FromHex(encoded.substr(close + 2), value.data);
    }
    return false;
}

// ---------------------------------------------------------------------------
// The key file

std::string SettingsFolder() {
    // The environment is read on each call, so a changed variable moves the store: Refresh notices
    // the new file name and loads from there.
    if (const char* folder = std::getenv("MV_SETTINGS_DIR"); folder != nullptr && *folder != '\0') {
        return folder;
    }
    // The XDG rules have relative paths ignored, hence the test for a leading slash.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
        return std::string(config) + "/mirovanta";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : g_get_home_dir()) + "/.config/mirovanta";
}

// Tells whether the file is still the one last read. Device and inode are compared as well as size
// and time because a writer replaces the file by renaming a new one over it, which may have the
// same size. The default value stands for a missing file.
struct mvfileidentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified = {};

    bool operator==(const mvfileidentity& other) const {
        return exists == other.exists && device == other.device && inode == other.inode &&
               size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

// Any failure of stat counts as a missing file, which Refresh turns into an empty store.
mvfileidentity IdentifyFile(const std::string& fileName) {
    struct stat status = {};
    if (stat(fileName.c_str(), &status) != 0) {
        return {};
    }
    return {true, status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

// The store's keys as far as they can be read; damaged tells of a file
// that is no key file (cut off, random bytes) or holds values that do not
// decode. An empty file is an empty store, as a store that never held a
// value is.
mvregistrymodel ReadKeyFile(const std::string& fileName, bool& damaged) {
    mvregistrymodel model;
    damaged = false;
    GKeyFile* file = g_key_file_new();
    GError* error = nullptr;
    if (g_key_file_load_from_file(file, fileName.c_str(), G_KEY_FILE_NONE, &error)) {
        gchar** groups = g_key_file_get_groups(file, nullptr);
        for (gchar** group = groups; *group != nullptr; ++group) {
            mvregistrykey key{UnescapeName(*group, true), {}};
            gchar** names = g_key_file_get_keys(file, *group, nullptr, nullptr);
            // The names are null when the group's keys cannot be fetched; g_strfreev accepts that
            // too.
            for (gchar** name = names; names != nullptr && *name != nullptr; ++name) {
                gchar* encoded = g_key_file_get_string(file, *group, *name, nullptr);
                mvregistryvalue value{UnescapeName(*name, false), REG_NONE, {}};
                // A value spoilt by hand is left out rather than guessed at.
                if (encoded != nullptr && DecodeValue(encoded, value)) {
                    key.values.push_back(std::move(value));
                } else {
                    // Reading goes on after a bad value, so the others are still recovered for the
                    // store that SetAside writes.
                    damaged = true;
                }
                g_free(encoded);
            }
            g_strfreev(names);
            // Two groups whose paths differ only in case meet here under one folded path, and the
            // later one replaces the earlier.
            model[Fold(key.path)] = std::move(key);
        }
        g_strfreev(groups);
    } else {
        // A file that cannot be opened is not damaged for that.
        damaged = error != nullptr && error->domain == G_KEY_FILE_ERROR;
        g_clear_error(&error);
    }
    g_key_file_free(file);
    return model;
}

// Writes the whole model each time; the map's order keeps groups sorted by folded path. The result
// is false when the file could not be replaced.
bool WriteKeyFile(const std::string& fileName, const mvregistrymodel& model) {
    GKeyFile* file = g_key_file_new();
    for (const auto& [folded, key] : model) {
        const std::string group = EscapeName(key.path, true);
        // A key without values is still a key: the group must appear.
        g_key_file_set_value(file, group.c_str(), "placeholder", "");
        g_key_file_remove_key(file, group.c_str(), "placeholder", nullptr);
        for (const mvregistryvalue& value : key.values) {
            // GLib escapes line breaks and leading blanks of the value here, and
            // g_key_file_get_string undoes that on reading.
            g_key_file_set_string(file, group.c_str(), EscapeName(value.name, false).c_str(),
                                  EncodeValue(value).c_str());
        }
    }
    gsize length = 0;
    gchar* data = g_key_file_to_data(file, &length, nullptr);
    // The new contents go to a temporary file that is renamed into place. Refresh may read without
    // the lock file, so it must find either the old or the new store, not half of one. Mode 0600
    // keeps the file to its owner.
    const gboolean written = g_file_set_contents_full(fileName.c_str(), data, static_cast<gssize>(length),
                                                      G_FILE_SET_CONTENTS_CONSISTENT, 0600, nullptr);
    g_free(data);
    g_key_file_free(file);
    return written != FALSE;
}

// Holds an exclusive lock on the store's lock file while changes are read,
// made and written, so that processes take turns.
class mvstorelock {
public:
    // Waits until other holders are done. The lock sits on a file of its own because settings.ini
    // is replaced at each write, and a lock on it would stay with the old inode while others lock
    // the new one.
    explicit mvstorelock(const std::string& folder) {
        g_mkdir_with_parents(folder.c_str(), 0700);
        // Without O_CLOEXEC a program started meanwhile would inherit the descriptor and keep the
        // lock held after this process closed it.
        descriptor_ = open((folder + "/settings.lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (descriptor_ >= 0) {
            flock(descriptor_, LOCK_EX);
        }
    }
    // Closing releases the lock. The lock file stays: if it were deleted, two processes could each
    // hold a lock on a different inode.
    ~mvstorelock() {
        if (descriptor_ >= 0) {
            close(descriptor_);
        }
    }
    mvstorelock(const mvstorelock&) = delete;
    mvstorelock& operator=(const mvstorelock&) = delete;

private:
    int descriptor_ = -1;
};

// ---------------------------------------------------------------------------
// The store

class mvsettingsstore {
public:
    // Guards all the members below and is taken before the lock file. It is not recursive, so code
    // running inside WithKey must not call the Reg functions.
    std::mutex lock;
    mvregistrymodel keys;
    // Owns the open handles. They are held by pointer because their addresses are the HKEYs and
    // must not move when the vector grows.
    std::vector<std::unique_ptr<HKEY__>> handles;
    // Where a damaged store was kept, until someone is told.
    std::string damagedKeptAs;

    // Reads the file again when it moved or was changed by someone else.
    // locked: the caller holds the lock file.
    void Refresh(bool locked = false) {
        // Costs one stat when nothing changed, so queries can call it each time.
        const std::string fileName = GetSettingsFileName();
        // Taken before the file is read: if another process writes in between, the stored identity
        // is the older one and the next Refresh reads again.
        const mvfileidentity identity = IdentifyFile(fileName);
        if (fileName != fileName_ || !(identity == identity_)) {
            bool damaged = false;
            keys = identity.exists ? ReadKeyFile(fileName, damaged) : mvregistrymodel();
            // Both are set before SetAside, which uses them to find the damaged file and to check
            // that it is still the one just read.
            fileName_ = fileName;
            identity_ = identity;
            if (damaged) {
                SetAside(locked);
            }
        }
    }

    // The damaged store is kept beside the new one, which holds what could
    // be read of it: nothing else would stop the next change from writing
    // over it.
    void SetAside(bool locked) {
        std::optional<mvstorelock> fileLock;
        // A caller inside Change already holds the lock. Opening the lock file a second time would
        // make a separate flock that waits for the first one.
        if (!locked) {
            fileLock.emplace(SettingsFolder());
        }
        // Set aside or written by another process meanwhile: read again next time.
        if (!(IdentifyFile(fileName_) == identity_)) {
            // The name is cleared too, because an empty identity alone would match a file that is
            // now missing; with no name the next Refresh is sure to load.
            identity_ = {};
            fileName_.clear();
            return;
        }
        const std::string kept = fileName_ + DamagedSuffix;
        // Replaces the copy kept from an earlier damage, if there is one.
        if (std::rename(fileName_.c_str(), kept.c_str()) != 0) {
            return;
        }
        damagedKeptAs = kept;
        // When nothing could be read no new file is written, and the empty identity then matches
        // the missing file, so the next Refresh does not load again.
        identity_ =
            !keys.empty() && WriteKeyFile(fileName_, keys) ? IdentifyFile(fileName_) : mvfileidentity{};
    }

    // Runs change under the lock file on the latest store; writes the store
    // when it reports success and did not clear its modified flag. A failed
    // write drops the change.
    LONG Change(const std::function<LONG(bool& modified)>& change) {
        // The lock must come before Refresh: a store read earlier could lack what another process
        // wrote meanwhile, and writing it back would lose that.
        mvstorelock fileLock(SettingsFolder());
        Refresh(true);
        // Starts as true, so only a change that may leave the store as it was has to touch the
        // flag, as RegCreateKeyExW does.
        bool modified = true;
        const LONG result = change(modified);
        // Nothing is undone here, so a change must make its checks and return its error before it
        // alters the keys.
        if (result != ERROR_SUCCESS || !modified) {
            return result;
        }
        if (!WriteKeyFile(fileName_, keys)) {
            identity_ = {};
            Refresh();
            return ERROR_REGISTRY_IO_FAILED;
        }
        // Remembers this process's own write, which the next Refresh would otherwise take for
        // someone else's and read back.
        identity_ = IdentifyFile(fileName_);
        return ERROR_SUCCESS;
    }

    // Called with the store's lock held. The store keeps ownership until RegCloseKey erases the
    // record.
    HKEY__* AddHandle(std::u16string path, REGSAM access) {
        handles.push_back(std::make_unique<HKEY__>(HKEY__{std::move(path), access}));
        return handles.back().get();
    }

private:
    std::string fileName_;
    mvfileidentity identity_;
};

mvsettingsstore& Store() {
    static mvsettingsstore store;
    return store;
}

const mvroot* FindRoot(HKEY key) {
    auto found = std::find_if(Roots.begin(), Roots.end(), [key](const mvroot& root) {
        return reinterpret_cast<HKEY>(root.handle) == key;
    });
    return found != Roots.end() ? &*found : nullptr;
}

// The handle's key: its path and the rights it was opened with. False for a
// handle that is neither a root nor open.
bool ResolveHandle(mvsettingsstore& store, HKEY key, std::u16string& path, REGSAM& access) {
    // Roots come first and carry all rights. Other handles are compared by address and not
    // dereferenced, so a closed or made-up one is refused rather than read.
    if (const mvroot* root = FindRoot(key)) {
        path = std::u16string(root->name);
        access = KEY_ALL_ACCESS;
        return true;
    }
    auto found = std::find_if(store.handles.begin(), store.handles.end(),
                              [key](const auto& handle) { return handle.get() == key; });
    if (found == store.handles.end()) {
        return false;
    }
    path = (*found)->path;
    access = (*found)->access;
    return true;
}

bool KeyExists(const mvsettingsstore& store, const std::u16string& path) {
    // A path without a backslash is a root, which exists even while the model has no entry for it.
    return path.find(u'\\') == std::u16string::npos || store.keys.contains(Fold(path));
}

// The path of subKey below path, one key per backslash-separated name;
// empty names are skipped. False when a name is too long.
bool JoinPath(std::u16string path, LPCWSTR subKey, std::vector<std::u16string>& steps) {
    // From "HKEY_CURRENT_USER" and "Software\Tools\" come two steps, the paths ending in
    // "Software" and in "Tools"; the empty name after the last backslash is skipped. A null or
    // empty subKey gives no steps, which callers take as the key itself.
    std::u16string_view rest = subKey != nullptr ? std::u16string_view(subKey) : std::u16string_view();
    while (!rest.empty()) {
        const size_t separator = rest.find(u'\\');
        const std::u16string_view name = rest.substr(0, separator);
        rest = separator == std::u16string_view::npos ? std::u16string_view() : rest.substr(separator + 1);
        if (name.empty()) {
            continue;
        }
        if (name.size() > MaxKeyNameLength) {
            return false;
        }
        path += u'\\';
        path += name;
        steps.push_back(path);
    }
    return true;
}

// A null name and an empty one both mean the default value. The pointer goes into the key's vector
// and holds only until values are added or removed.
mvregistryvalue* FindValue(mvregistrykey& key, LPCWSTR name) {
    const std::u16string_view sought = name != nullptr ? std::u16string_view(name) : std::u16string_view();
    auto found = std::find_if(key.values.begin(), key.values.end(), [sought](const mvregistryvalue& value) {
        return SameName(value.name, sought);
    });
    return found != key.values.end() ? &*found : nullptr;
}

// The key a value call works on; roots are made on first use.
mvregistrykey& KeyForValues(mvsettingsstore& store, const std::u16string& path) {
    // The lookup inserts a missing entry, recognised by its empty path. Callers check KeyExists
    // first, so that only a root can be new here.
    mvregistrykey& key = store.keys[Fold(path)];
    if (key.path.empty()) {
        key.path = path;
    }
    return key;
}

// Runs operation(store, path of the key, rights of the handle) under the
// store's lock, after refusing an unknown handle or one without the rights
// needed.
template <typename Operation> LONG WithKey(HKEY key, REGSAM needed, Operation&& operation) {
    // The lock is held until the operation returns, so the path, the model and the handle list
    // agree throughout.
    mvsettingsstore& store = Store();
    std::lock_guard guard(store.lock);
    std::u16string path;
    REGSAM access = 0;
    if (!ResolveHandle(store, key, path, access)) {
        return ERROR_INVALID_HANDLE;
    }
    // Each needed bit must be there; with needed 0 the test passes for any open handle.
    if ((access & needed) != needed) {
        return ERROR_ACCESS_DENIED;
    }
    return operation(store, path);
}

// As WithKey, for the calls that name a subkey: operation(store, path of the
// key, steps), the steps being the paths from the key down to the subkey.
template <typename Operation> LONG WithSubKey(HKEY key, LPCWSTR subKey, Operation&& operation) {
    return WithKey(key, 0, [&](mvsettingsstore& store, const std::u16string& path) -> LONG {
        std::vector<std::u16string> steps;
        if (!JoinPath(path, subKey, steps)) {
            return ERROR_INVALID_PARAMETER;
        }
        return operation(store, path, steps);
    });
}

} // namespace

std::string GetSettingsFileName() {
    return SettingsFolder() + "/settings.ini";
}

std::string TakeDamagedSettingsFile() {
    mvsettingsstore& store = Store();
    std::lock_guard guard(store.lock);
    // Loads the store if no call has done so yet, so damage is found even before the first key is
    // opened. The name is then handed out once and cleared.
    store.Refresh();
    return std::exchange(store.damagedKeptAs, std::string());
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM access, void*, PHKEY result,
                     LPDWORD disposition) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    *result = nullptr;
    return WithSubKey(
        key, subKey, [&](mvsettingsstore& store, const std::u16string& path, const auto& steps) -> LONG {
            bool created = false;
            LONG outcome = store.Change([&](bool& modified) {
                if (!KeyExists(store, path)) {
                    return ERROR_KEY_DELETED;
                }
                // Opening a path that already exists must not rewrite the file; the flag goes up
                // only when a step is new.
                modified = false;
                for (const std::u16string& step : steps) {
                    // An existing key keeps its spelling and values. After the loop created speaks
                    // for the last step alone: with only "Software" present, "Software\A\B" gives
                    // false, true, true and reports a new key.
                    created = store.keys.try_emplace(Fold(step), mvregistrykey{step, {}}).second;
                    modified = modified || created;
                }
                return ERROR_SUCCESS;
            });
            if (outcome != ERROR_SUCCESS) {
                return outcome;
            }
            // The handle takes the stored spelling, not the caller's. Without steps it is a second
            // handle to the same key.
            const std::u16string& opened = steps.empty() ? path : store.keys[Fold(steps.back())].path;
            *result = store.AddHandle(opened, access);
            if (disposition != nullptr) {
                *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
            }
            return ERROR_SUCCESS;
        });
}

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    *result = nullptr;
    return WithSubKey(key, subKey,
                      [&](mvsettingsstore& store, const std::u16string& path, const auto& steps) -> LONG {
                          store.Refresh();
                          if (!KeyExists(store, path)) {
                              return ERROR_KEY_DELETED;
                          }
                          std::u16string opened = path;
                          if (!steps.empty()) {
                              // Only the last step is looked up; the keys between are not checked.
                              auto found = store.keys.find(Fold(steps.back()));
                              if (found == store.keys.end()) {
                                  return ERROR_FILE_NOT_FOUND;
                              }
                              opened = found->second.path;
                          }
                          *result = store.AddHandle(opened, access);
                          return ERROR_SUCCESS;
                      });
}

LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
    if (data != nullptr && size == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    return WithKey(key, KEY_QUERY_VALUE, [&](mvsettingsstore& store, const std::u16string& path) -> LONG {
        store.Refresh();
        auto found = store.keys.find(Fold(path));
        if (found == store.keys.end()) {
            // A root without an entry exists but has no values, whereas any other missing path was
            // deleted after the handle was opened.
            return KeyExists(store, path) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
        }
        const mvregistryvalue* value = FindValue(found->second, name);
        if (value == nullptr) {
            return ERROR_FILE_NOT_FOUND;
        }
        if (type != nullptr) {
            *type = value->type;
        }
        if (size == nullptr) {
            return ERROR_SUCCESS;
        }
        const auto needed = static_cast<DWORD>(value->data.size());
        // Compared before the next line overwrites the caller's buffer size with the size needed.
        // That size is thus reported on success, for a null data pointer and with ERROR_MORE_DATA,
        // so the caller can allocate and ask again.
        const bool fits = *size >= needed;
        *size = needed;
        if (data == nullptr) {
            return ERROR_SUCCESS;
        }
        if (!fits) {
            return ERROR_MORE_DATA;
        }
        std::copy(value->data.begin(), value->data.end(), data);
        return ERROR_SUCCESS;
    });
}

LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    if (data == nullptr && size != 0) {
        return ERROR_INVALID_PARAMETER;
    }
    return WithKey(key, KEY_SET_VALUE, [&](mvsettingsstore& store, const std::u16string& path) -> LONG {
        return store.Change([&](bool&) {
            if (!KeyExists(store, path)) {
                return ERROR_KEY_DELETED;
            }
            mvregistrykey& target = KeyForValues(store, path);
            mvregistryvalue* value = FindValue(target, name);
            if (value == nullptr) {
                target.values.push_back(
                    {name != nullptr ? std::u16string(name) : std::u16string(), type, {}});
                // Fetched after the push, which may have moved the vector's elements.
                value = &target.values.back();
            }
            value->type = type;
            value->data.assign(data, data + size);
            return ERROR_SUCCESS;
        });
    });
}

LONG RegDeleteValueW(HKEY key, LPCWSTR name) {
    return WithKey(key, KEY_SET_VALUE, [&](mvsettingsstore& store, const std::u16string& path) -> LONG {
        return store.Change([&](bool&) {
            auto found = store.keys.find(Fold(path));
            if (found == store.keys.end()) {
                return KeyExists(store, path) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
            }
            mvregistryvalue* value = FindValue(found->second, name);
            if (value == nullptr) {
                return ERROR_FILE_NOT_FOUND;
            }
            // Turns the pointer from FindValue back into an iterator through its index in the
            // vector.
            found->second.values.erase(found->second.values.begin() + (value - found->second.values.data()));
            return ERROR_SUCCESS;
        });
    });
}

LONG RegDeleteTreeW(HKEY key, LPCWSTR subKey) {
    return WithSubKey(
        key, subKey, [&](mvsettingsstore& store, const std::u16string& path, const auto& steps) -> LONG {
            // Without a subkey the key is emptied but stays; a named subkey is removed along with
            // everything below it.
            const bool keepKey = steps.empty();
            const std::u16string target = keepKey ? path : steps.back();
            return store.Change([&](bool&) {
                const std::string folded = Fold(target);
                const auto found = store.keys.find(folded);
                if (!KeyExists(store, path)) {
                    return ERROR_KEY_DELETED;
                }
                // A root that has no entry of its own passes, since there may still be keys below
                // it to remove.
                if (found == store.keys.end() && !(keepKey && KeyExists(store, target))) {
                    return ERROR_FILE_NOT_FOUND;
                }
                // The backslash keeps siblings out: deleting "options" must not take "options2"
                // with it.
                const std::string below = folded + "\\";
                std::erase_if(store.keys, [&](const auto& entry) {
                    return entry.first.starts_with(below) || (!keepKey && entry.first == folded);
                });
                // Erasing from a map leaves iterators to other entries valid, and with keepKey the
                // entry itself was not erased.
                if (keepKey && found != store.keys.end()) {
                    found->second.values.clear();
                }
                return ERROR_SUCCESS;
            });
        });
}

LONG RegCloseKey(HKEY key) {
    // Roots are not in the handle list, so closing one succeeds without doing anything.
    if (FindRoot(key) != nullptr) {
        return ERROR_SUCCESS;
    }
    mvsettingsstore& store = Store();
    std::lock_guard guard(store.lock);
    const size_t removed =
        std::erase_if(store.handles, [key](const auto& handle) { return handle.get() == key; });
    return removed != 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// Reads an integer from a section kept as a key under the current user, stored as a DWORD or as
// text. The default is returned when the section, the entry or a leading number is missing.
UINT GetProfileIntW(LPCWSTR section, LPCWSTR key, int defaultValue) {
    if (section == nullptr || key == nullptr) {
        return static_cast<UINT>(defaultValue);
    }
    const std::u16string path =
        std::u16string(u"Software\\Microsoft\\Windows NT\\CurrentVersion\\") + section;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        return static_cast<UINT>(defaultValue);
    }
    BYTE data[64] = {};
    DWORD type = REG_NONE;
    // Offers 62 of the 64 bytes, that is 31 UTF-16 units with the terminator; a longer value fails
    // with ERROR_MORE_DATA and yields the default.
    DWORD size = sizeof(data) - sizeof(char16_t);
    const LONG result = RegQueryValueExW(opened, key, nullptr, &type, data, &size);
    RegCloseKey(opened);
    if (result != ERROR_SUCCESS) {
        return static_cast<UINT>(defaultValue);
    }
    if (type == REG_DWORD && size == sizeof(DWORD)) {
        DWORD value = 0;
        std::memcpy(&value, data, sizeof(value));
        return value;
    }
    if (type != REG_SZ) {
        return static_cast<UINT>(defaultValue);
    }
    std::u16string text(size / sizeof(char16_t), u'\0');
    std::memcpy(text.data(), data, text.size() * sizeof(char16_t));
    size_t at = 0;
    const bool negative = at < text.size() && text[at] == u'-';
    at += (at < text.size() && (text[at] == u'-' || text[at] == u'+')) ? 1 : 0;
    // Leading blanks are not skipped, and a lone sign is no number; both give the default.
    if (at >= text.size() || text[at] < u'0' || text[at] > u'9') {
        return static_cast<UINT>(defaultValue);
    }
    int64_t value = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        // Capping at each digit keeps the 64-bit product from overflowing however many digits
        // follow. Parsing stops at the first other character, so "12abc" gives 12.
        value = std::min<int64_t>(value * 10 + (text[at] - u'0'), INT32_MAX);
    }
    // A negative number comes back as its two's complement: "-1" gives 4294967295, which a caller
    // casting to int sees as -1.
    return static_cast<UINT>(static_cast<int32_t>(negative ? -value : value));
}

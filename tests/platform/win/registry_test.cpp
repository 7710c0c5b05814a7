/*
 * Runs the registry calls against a store kept in a text file, settings.ini, and checks values,
 * keys, handles, damage and location. The fixture points MV_SETTINGS_DIR at a fresh folder before
 * the first call, so the user's own settings are not touched. Tests write through key handles with
 * SetDword and SetText, call Reopen to drop what the store holds in memory, and read back with
 * ReadDword, ReadText or ReadRegistryValue. Some also write the file themselves or read its text
 * to check the format. The environment variable is process-wide state, so tests that change it put
 * a value back before they end.
 */
#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Relative to HKEY_CURRENT_USER. The path has several levels, and creating it also creates those
// on the way.
constexpr const WCHAR* SettingsKey = u"Software\\Tarnwick Rareruzedi Ltd.\\Mirovanta\\4.0";

// Each test gets a store of its own in a fresh folder.
class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("MV_SETTINGS_DIR");
        previous_ = old != nullptr ? old : "";
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable
        // string, and the result is read from the same buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "mvregistry-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        setenv("MV_SETTINGS_DIR", folder_.c_str(), 1);
    }
    void TearDown() override {
        // The variable changes before the folder is removed, so that a later registry call does
        // not resolve to a deleted folder.
        setenv("MV_SETTINGS_DIR", previous_.c_str(), 1);
        std::filesystem::remove_all(folder_);
    }

    // Makes the store read its file afresh, as a new process would.
    void Reopen() {
        // This folder is not created. The lookup between the two setenv calls is the essential
        // step: it makes the store turn to another location and find nothing. Without it the store
        // would see the same folder before and after, and could go on answering from memory.
        const std::filesystem::path elsewhere = folder_ / "elsewhere";
        setenv("MV_SETTINGS_DIR", elsewhere.c_str(), 1);
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, SettingsKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
        setenv("MV_SETTINGS_DIR", folder_.c_str(), 1);
    }

    // Creates the missing keys along the path or opens the existing one. A failure is reported but
    // does not end the test, and then null comes back. The caller closes the handle.
    HKEY Create(const WCHAR* path, REGSAM access = KEY_ALL_ACCESS) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        return key;
    }

    // Opens the file on every call, so it shows what is on disk and not what the store remembers.
    // A missing file gives an empty string.
    std::string FileText() const {
        std::ifstream file(folder_ / "settings.ini");
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::filesystem::path folder_;
    std::string previous_;
};

// The value is stored as its four bytes in memory order; the address of the parameter is enough,
// as it lives until the call has returned.
LONG SetDword(HKEY key, const WCHAR* name, DWORD value) {
    return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

LONG SetText(HKEY key, const WCHAR* name, std::u16string_view text) {
    // A string_view need not end in a zero, so the text is copied into a string that does. The
    // size is in bytes and includes the terminator: nine characters make (9 + 1) * 2 = 20.
    std::u16string terminated(text);
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(terminated.c_str()),
                          static_cast<DWORD>((terminated.size() + 1) * sizeof(WCHAR)));
}

struct mvreadvalue {
    // Starts at -1 so that a value that was not queried cannot pass for ERROR_SUCCESS, which is 0.
    // With an empty `data`, `result` tells a stored empty value from a missing one.
    LONG result = -1;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

mvreadvalue ReadRegistryValue(HKEY key, const WCHAR* name) {
    mvreadvalue value;
    DWORD size = 0;
    // The first query passes no buffer and yields only type and size; the second fetches the
    // bytes. For an empty value the second call may again pass a null pointer, which still
    // succeeds with size 0.
    value.result = RegQueryValueExW(key, name, nullptr, &value.type, nullptr, &size);
    if (value.result == ERROR_SUCCESS) {
        value.data.resize(size);
        value.result = RegQueryValueExW(key, name, nullptr, &value.type, value.data.data(), &size);
    }
    return value;
}

DWORD ReadDword(HKEY key, const WCHAR* name) {
    mvreadvalue value = ReadRegistryValue(key, name);
    DWORD number = 0;
    // A missing value and one of the wrong size both read as 0, so the tests store and expect
    // numbers other than 0.
    if (value.result == ERROR_SUCCESS && value.data.size() == sizeof number) {
        std::memcpy(&number, value.data.data(), sizeof number);
    }
    return number;
}

std::u16string ReadText(HKEY key, const WCHAR* name) {
    mvreadvalue value = ReadRegistryValue(key, name);
    if (value.result != ERROR_SUCCESS || value.type != REG_SZ) {
        return u"<missing>";
    }
    // The text is read up to its terminator, so this suits only values stored with one. The
    // unterminated string in a later test is therefore compared as bytes.
    return std::u16string(reinterpret_cast<const WCHAR*>(value.data.data()));
}

TEST_F(Registry, ValuesOfEveryTypeSurviveAReopen) {
    HKEY key = Create(u"Software\\Tarnwick Rareruzedi Ltd.\\Mirovanta\\4.0\\Options");
    // One half is exact in binary, so the comparison after the round trip can be for equality.
    const double accuracy = 0.5;
    const BYTE record[] = {0, 1, 2, 0xFE, 0xFF};
    EXPECT_EQ(SetDword(key, u"PlottingMode", 2), ERROR_SUCCESS);
    EXPECT_EQ(SetDword(key, u"Negative", 0xFFFFFFFF), ERROR_SUCCESS);
    EXPECT_EQ(
        RegSetValueExW(key, u"GlobalAccuracy", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&accuracy), 8),
        ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, u"Record", 0, REG_BINARY, record, sizeof record), ERROR_SUCCESS);
    // A null pointer is allowed here because the size is 0.
    EXPECT_EQ(RegSetValueExW(key, u"Empty", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
    // Backslashes, quotes, a line break and characters outside ASCII would upset a file made of
    // lines unless they are escaped; the spaces around the next text would be lost if lines were
    // trimmed.
    EXPECT_EQ(SetText(key, u"ConfigFile", u"C:\\Users\\ada\\π ≤ 2 \"quoted\"\nsecond line"), ERROR_SUCCESS);
    EXPECT_EQ(SetText(key, u"Blank", u" leading and trailing "), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    Reopen();
    HKEY reopened = nullptr;
    // Keys are found without regard to case, and so is the value `plottingmode` below, stored as
    // PlottingMode.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"software\\TARNWICK RARERUZEDI LTD.\\mirovanta\\4.0\\options",
                            0, KEY_READ, &reopened),
              ERROR_SUCCESS);
    EXPECT_EQ(ReadDword(reopened, u"plottingmode"), 2u);
    EXPECT_EQ(ReadDword(reopened, u"Negative"), 0xFFFFFFFFu);
    mvreadvalue stored = ReadRegistryValue(reopened, u"GlobalAccuracy");
    EXPECT_EQ(stored.type, REG_BINARY);
    double readAccuracy = 0;
    ASSERT_EQ(stored.data.size(), sizeof readAccuracy);
    std::memcpy(&readAccuracy, stored.data.data(), sizeof readAccuracy);
    EXPECT_EQ(readAccuracy, 0.5);
    EXPECT_EQ(ReadRegistryValue(reopened, u"Record").data, std::vector<BYTE>(record, record + sizeof record));
    EXPECT_TRUE(ReadRegistryValue(reopened, u"Empty").data.empty());
    EXPECT_EQ(ReadRegistryValue(reopened, u"Empty").result, ERROR_SUCCESS);
    EXPECT_EQ(ReadText(reopened, u"ConfigFile"), u"C:\\Users\\ada\\π ≤ 2 \"quoted\"\nsecond line");
    EXPECT_EQ(ReadText(reopened, u"Blank"), u" leading and trailing ");
    RegCloseKey(reopened);

    // Nothing but the store and its lock file is left in the folder (reading
    // the empty store elsewhere made no folder there).
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        files.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"settings.ini", "settings.lock"}));
}

TEST_F(Registry, AwkwardNamesAndOddValuesComeBackExactly) {
    // Brackets, the equals sign, the hash and the space before the backslash could be taken for
    // syntax in the file's group line.
    HKEY key = Create(u"Software\\Odd [names] = #1 \\Second");
    // The empty name is the key's default value, and "@" must stay a separate value. The others
    // contain characters that could split a line, start a group or a comment, or be trimmed.
    // Numbers from 1 to 9 show which name was mistaken for which.
    const WCHAR* names[] = {u"",         u"@",    u"a=b",       u"[de]", u"#comment",
                            u" spaced ", u"100%", u"tab\there", u"ünï"};
    DWORD number = 1;
    for (const WCHAR* name : names) {
        EXPECT_EQ(SetDword(key, name, number++), ERROR_SUCCESS);
    }
    // A string without terminator, a DWORD of the wrong size, another type
    // and a text with a lone surrogate must all come back byte for byte.
    const WCHAR unterminated[] = {u'a', u'b'};
    const WCHAR loneSurrogate[] = {u'x', 0xD800, 0};
    const BYTE threeBytes[] = {1, 2, 3};
    // Four bytes are two characters without the terminator; the store must not add one.
    RegSetValueExW(key, u"Unterminated", 0, REG_SZ, reinterpret_cast<const BYTE*>(unterminated), 4);
    RegSetValueExW(key, u"Surrogate", 0, REG_SZ, reinterpret_cast<const BYTE*>(loneSurrogate), 6);
    RegSetValueExW(key, u"ShortDword", 0, REG_DWORD, threeBytes, 3);
    RegSetValueExW(key, u"Other", 0, 11, threeBytes, 3);
    RegCloseKey(key);

    Reopen();
    HKEY reopened = nullptr;
    ASSERT_EQ(
        RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Odd [names] = #1 \\Second", 0, KEY_READ, &reopened),
        ERROR_SUCCESS);
    number = 1;
    for (const WCHAR* name : names) {
        // The name itself is UTF-16 and does not print in the failure message, so its length is
        // shown to identify it.
        EXPECT_EQ(ReadDword(reopened, name), number++) << std::u16string(name).size();
    }
    EXPECT_EQ(ReadDword(reopened, nullptr), 1u); // the default value
    EXPECT_EQ(ReadRegistryValue(reopened, u"Unterminated").data, (std::vector<BYTE>{'a', 0, 'b', 0}));
    // The characters come back low byte first, so 0xD800 is 0x00, 0xD8. Half a surrogate pair has
    // no valid UTF-8 form, so a plain conversion to text would have changed it.
    EXPECT_EQ(ReadRegistryValue(reopened, u"Surrogate").data, (std::vector<BYTE>{'x', 0, 0x00, 0xD8, 0, 0}));
    EXPECT_EQ(ReadRegistryValue(reopened, u"ShortDword").type, REG_DWORD);
    EXPECT_EQ(ReadRegistryValue(reopened, u"ShortDword").data, (std::vector<BYTE>{1, 2, 3}));
    EXPECT_EQ(ReadRegistryValue(reopened, u"Other").type, 11u);
    RegCloseKey(reopened);
}

TEST_F(Registry, QuerySizesAndMissingValues) {
    HKEY key = Create(SettingsKey);
    SetText(key, u"Title", u"Mirovanta");
    DWORD type = 0;
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"Title", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 20u);
    BYTE small[4] = {};
    size = sizeof small;
    // A buffer that is too small gets ERROR_MORE_DATA, and `size` changes from 4 to the 20 bytes
    // needed, so a caller can allocate and ask again.
    EXPECT_EQ(RegQueryValueExW(key, u"Title", nullptr, &type, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 20u);
    EXPECT_EQ(RegQueryValueExW(key, u"Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // A buffer without a size pointer is refused, as its length would be unknown.
    EXPECT_EQ(RegQueryValueExW(key, u"Title", nullptr, nullptr, small, nullptr), ERROR_INVALID_PARAMETER);
    // The name is matched without regard to case; the second deletion, in the original spelling,
    // proves that the value is gone.
    EXPECT_EQ(RegDeleteValueW(key, u"title"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key, u"Title"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(Registry, OpeningFindsOnlyExistingKeysAndCreatingReportsWhich) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Wine", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    // The machine's root is separate from the user's, and a key missing there gives the same
    // result.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Wine", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, SettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(key);
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, SettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    // Every key on the way exists, and keys without values survive a reopen.
    Reopen();
    HKEY parent = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Tarnwick Rareruzedi Ltd.", 0, KEY_READ, &parent),
              ERROR_SUCCESS);
    HKEY child = nullptr;
    // A path may also start from an open key, here two levels below `parent`.
    EXPECT_EQ(RegOpenKeyExW(parent, u"Mirovanta\\4.0", 0, KEY_READ, &child), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(parent), ERROR_SUCCESS);
    // Closing ends a handle for good: a second close and a write through it are both reported as
    // an invalid handle.
    EXPECT_EQ(RegCloseKey(parent), ERROR_INVALID_HANDLE);
    EXPECT_EQ(SetDword(parent, u"Stale", 1), ERROR_INVALID_HANDLE);
    RegCloseKey(key);
}

TEST_F(Registry, ReadOnlyHandlesCannotWrite) {
    Create(SettingsKey);
    HKEY key = nullptr;
    // The rights belong to the handle and not to the key, which was created with full access a
    // line earlier.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, SettingsKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(SetDword(key, u"Left", 10), ERROR_ACCESS_DENIED);
    // No value of this name exists, yet the answer is about access: the rights are checked before
    // the value is looked up.
    EXPECT_EQ(RegDeleteValueW(key, u"Left"), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
}

TEST_F(Registry, DeleteTreeRemovesEverythingBelow) {
    HKEY options = Create(u"Software\\App\\4.0\\Options");
    HKEY deep = Create(u"Software\\App\\4.0\\Options\\Deep\\Deeper");
    // Its name begins with "Options", so removing by a plain text prefix would take this key
    // along.
    HKEY sibling = Create(u"Software\\App\\4.0\\OptionsKept");
    SetDword(options, u"Old", 1);
    SetDword(deep, u"Older", 2);
    SetDword(sibling, u"Kept", 3);
    HKEY base = Create(u"Software\\App\\4.0");
    EXPECT_EQ(RegDeleteTreeW(base, u"options"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTreeW(base, u"Options"), ERROR_FILE_NOT_FOUND);
    // Handles to deleted keys report it instead of writing into nowhere.
    EXPECT_EQ(SetDword(options, u"New", 1), ERROR_KEY_DELETED);
    EXPECT_EQ(ReadRegistryValue(deep, u"Older").result, ERROR_KEY_DELETED);
    EXPECT_EQ(ReadDword(sibling, u"Kept"), 3u);
    // Created again, the key starts empty.
    HKEY fresh = Create(u"Software\\App\\4.0\\Options");
    // Creating the key again does not bring back the values it had before.
    EXPECT_EQ(ReadRegistryValue(fresh, u"Old").result, ERROR_FILE_NOT_FOUND);

    // With no subkey the key itself is emptied but kept.
    SetDword(base, u"Value", 4);
    EXPECT_EQ(RegDeleteTreeW(base, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(ReadRegistryValue(base, u"Value").result, ERROR_FILE_NOT_FOUND);
    HKEY reopened = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\App\\4.0", 0, KEY_READ, &reopened), ERROR_SUCCESS);
    // Emptying a key takes its subkeys along with its values, so OptionsKept, spared by the first
    // deletion, is gone now.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\App\\4.0\\OptionsKept", 0, KEY_READ, &reopened),
              ERROR_FILE_NOT_FOUND);
    for (HKEY key : {options, deep, sibling, base, fresh}) {
        RegCloseKey(key);
    }
}

TEST_F(Registry, ChangesByAnotherProcessAreSeenAndSpoiltValuesSkipped) {
    HKEY key = Create(SettingsKey);
    SetDword(key, u"Mine", 1);
    // Another writer replaces the store (as a second process would).
    {
        const std::filesystem::path replacement = folder_ / "replacement.ini";
        std::ofstream file(replacement);
        file << "[HKEY_CURRENT_USER\\Software\\Tarnwick Rareruzedi Ltd.\\Mirovanta\\4.0]\n"
                "Mine=dword:00000007\n"
                "Spoilt=dword:zz\n"
                "Unknown=float:1.5\n"
                "Theirs=sz:written elsewhere\n";
        // Closing writes out what is still buffered. The rename within one folder then swaps the
        // file in one step, so the store cannot meet a half-written one.
        file.close();
        std::filesystem::rename(replacement, folder_ / "settings.ini");
    }
    // `key` was opened before the file was replaced. The read still shows 7 and not the 1 stored
    // earlier, so the store notices the new file without a reopen.
    EXPECT_EQ(ReadDword(key, u"Mine"), 7u);
    EXPECT_EQ(ReadText(key, u"Theirs"), u"written elsewhere");
    // "zz" is no hexadecimal number and "float" no known type. Such a line is dropped by itself
    // and its neighbours are kept.
    EXPECT_EQ(ReadRegistryValue(key, u"Spoilt").result, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ReadRegistryValue(key, u"Unknown").result, ERROR_FILE_NOT_FOUND);
    // The file with the spoilt values is kept, the store holds the rest.
    EXPECT_EQ(TakeDamagedSettingsFile(), (folder_ / "settings.ini.damaged").string());
    EXPECT_NE(FileText().find("Theirs=sz:written elsewhere"), std::string::npos);
    // A change keeps what the other writer stored.
    SetDword(key, u"Later", 8);
    Reopen();
    EXPECT_EQ(ReadText(key, u"Theirs"), u"written elsewhere");
    // The handle from before the Reopen still finds its key. The number stands in the file as
    // eight hexadecimal digits, so 8 is 00000008.
    EXPECT_EQ(ReadDword(key, u"Later"), 8u);
    EXPECT_NE(FileText().find("Later=dword:00000008"), std::string::npos);
    RegCloseKey(key);
}

// A store that cannot be read whole is kept beside the new one, which holds
// what could be read; the program hears of it once. An empty file is the
// empty store of a first start.
TEST_F(Registry, ADamagedStoreIsKeptAsideAndToldOnce) {
    const std::string group = "[HKEY_CURRENT_USER\\Software\\Tarnwick Rareruzedi Ltd.\\Mirovanta\\4.0]\n";
    std::string random(512, '\0');
    for (size_t i = 0; i < random.size(); ++i) {
        // Repeatable bytes in place of real random ones, starting with 13, 151, 38. As 251 is
        // prime, each stretch of 251 bytes contains every value from 0 to 250 once, zero and line
        // breaks included.
        random[i] = static_cast<char>((i * 7919 + 13) % 251);
    }
    const struct {
        const char* what;
        std::string bytes;
        bool damaged;
        const char16_t* kept; // the text value the new store holds, else "<missing>"
    } cases[] = {
        {"random bytes", random, true, u"<missing>"},
        {"cut off in a group name", group + "Level=sz:Advanced\n[HKEY_CURR", true, u"<missing>"},
        {"cut off in a value", group + "Level=sz:Advanced\nAccuracy=dword:000", true, u"Advanced"},
        {"empty", "", false, u"<missing>"},
        {"blank lines", "\n\n", false, u"<missing>"},
    };
    const std::filesystem::path store = folder_ / "settings.ini";
    const std::filesystem::path kept = folder_ / "settings.ini.damaged";
    // A group line that is cut off costs even the complete Level line before it, while a cut value
    // costs only itself. An empty file or blank lines are no damage.
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        // The previous case may have left its kept file, which would spoil the checks on this one.
        std::filesystem::remove(kept);
        Reopen();
        // The Reopen above lets the next lookup read these bytes afresh. The stream is a temporary
        // and closes at the end of the statement, so the file is complete before the key is
        // opened; writing also replaces what the previous case stored.
        std::ofstream(store, std::ios::binary) << entry.bytes;
        HKEY key = nullptr;
        const LONG opened = RegOpenKeyExW(HKEY_CURRENT_USER, SettingsKey, 0, KEY_READ, &key);
        // When nothing could be read the key itself does not exist, so a failed open counts as a
        // missing value.
        EXPECT_EQ(opened == ERROR_SUCCESS ? ReadText(key, u"Level") : u"<missing>", entry.kept);
        if (opened == ERROR_SUCCESS) {
            RegCloseKey(key);
        }
        // Taking the path also clears it, so the second call returns nothing.
        EXPECT_EQ(TakeDamagedSettingsFile(), entry.damaged ? kept.string() : "");
        EXPECT_EQ(TakeDamagedSettingsFile(), "") << "told once";
        if (!entry.damaged) {
            EXPECT_FALSE(std::filesystem::exists(kept));
            continue;
        }
        std::ifstream file(kept, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), entry.bytes) << "kept as it was";
        // A fresh start finds the new store sound.
        Reopen();
        // A new store is written only if something could be saved from the old one. For the random
        // bytes there is no settings.ini until the next change.
        EXPECT_EQ(std::filesystem::exists(store), std::u16string_view(entry.kept) != u"<missing>");
        HKEY again = Create(SettingsKey);
        EXPECT_EQ(SetDword(again, u"After", 1), ERROR_SUCCESS);
        RegCloseKey(again);
        EXPECT_EQ(TakeDamagedSettingsFile(), "");
    }
}

TEST_F(Registry, AnUnwritableFolderFailsTheChangeAndKeepsTheStore) {
    HKEY key = Create(SettingsKey);
    SetDword(key, u"Before", 1);
    // The folder is replaced by a plain file, so nothing can be written there.
    const std::filesystem::path blocked = folder_ / "blocked";
    std::ofstream(blocked) << "not a folder";
    // The store's folder is now a plain file, so settings.ini cannot be created below it, whatever
    // rights the tests run with.
    setenv("MV_SETTINGS_DIR", blocked.c_str(), 1);
    HKEY elsewhere = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, SettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &elsewhere, nullptr),
              ERROR_REGISTRY_IO_FAILED);
    // A failed creation leaves the caller's handle as it was, here null.
    EXPECT_EQ(elsewhere, nullptr);
    setenv("MV_SETTINGS_DIR", folder_.c_str(), 1);
    // Back at the first folder, the earlier handle works and the value stored before the failure
    // is intact.
    EXPECT_EQ(ReadDword(key, u"Before"), 1u);
    RegCloseKey(key);
}

TEST(SettingsLocation, FollowsTheEnvironment) {
    // The value is copied into a string because a later setenv may invalidate the pointer that
    // getenv returned.
    const std::string saved = std::getenv("MV_SETTINGS_DIR") != nullptr ? std::getenv("MV_SETTINGS_DIR") : "";
    const std::string savedXdg =
        std::getenv("XDG_CONFIG_HOME") != nullptr ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("MV_SETTINGS_DIR", "/tmp/chosen", 1);
    EXPECT_EQ(GetSettingsFileName(), "/tmp/chosen/settings.ini");
    // This variable takes precedence, so it has to go before the other one can show its effect.
    // The folder it names is used directly, whereas below XDG_CONFIG_HOME a `mirovanta` folder is
    // added.
    unsetenv("MV_SETTINGS_DIR");
    setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(GetSettingsFileName(), "/tmp/xdg/mirovanta/settings.ini");
    setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    setenv("MV_SETTINGS_DIR", saved.c_str(), 1);
}

} // namespace

namespace {

// The user's WIN.INI values live where the registry maps that file.
TEST_F(Registry, ProfileIntegersComeFromTheMappedProfileKey) {
    EXPECT_EQ(GetProfileIntW(u"windows", u"oleinplaceborderwidth", 4), 4u) << "missing";
    HKEY key = Create(u"Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows");
    struct {
        const char16_t* text;
        int expected;
    } cases[] = {{u"6", 6}, {u"  7", 4}, {u"12px", 12}, {u"-3", -3}, {u"+9", 9}, {u"none", 4}, {u"", 4}};
    // Digits are read up to the first other character, so "12px" gives 12, and a sign is accepted.
    // Text that does not start with a number yields the default 4, and so does "  7", as leading
    // spaces are not skipped.
    for (const auto& c : cases) {
        SetText(key, u"OleInPlaceBorderWidth", c.text);
        // GetProfileIntW returns an unsigned number; the cast turns 0xFFFFFFFD back into -3.
        EXPECT_EQ(static_cast<int>(GetProfileIntW(u"windows", u"oleinplaceborderwidth", 4)), c.expected)
            << std::u16string(c.text).size();
    }
    // The same value may also be stored as a number, which is then returned without parsing. The
    // different spelling of the name addresses the text written above and replaces it.
    ASSERT_EQ(SetDword(key, u"oleinplaceborderwidth", 8), ERROR_SUCCESS);
    EXPECT_EQ(GetProfileIntW(u"windows", u"oleinplaceborderwidth", 4), 8u);
    // Without a section name there is nothing to look up, so the default comes back although the
    // value exists.
    EXPECT_EQ(GetProfileIntW(nullptr, u"oleinplaceborderwidth", 5), 5u);
    RegCloseKey(key);
}

} // namespace

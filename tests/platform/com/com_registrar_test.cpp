// Registration scripts and type-library registration against the settings
// store: what they write, and that removing them edits only their keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/com/mvregistrar.h"
#include "platform/com/mvtypelibrary.h"
#include "platform/win/registry.h"

namespace {

// Runs registration scripts and type-library registration against a settings store in a temporary
// folder, then reads the keys back through the registry functions. The fixture redirects the store
// before anything touches it, and supplies the replacement texts that the scripts name between
// percent signs. Tests check what registering writes, and compare the whole store file before and
// after to show that unregistering and rejected scripts leave the rest alone.
constexpr GUID ClassId = mvguid("0B5E7C31-8F2A-4C6D-B1E9-3A7D5F0C2E84");
constexpr GUID LibraryId = mvguid("0B5E7C32-8F2A-4C6D-B1E9-3A7D5F0C2E84");
constexpr GUID ApplicationId = mvguid("0B5E7C33-8F2A-4C6D-B1E9-3A7D5F0C2E84");
constexpr GUID InterfaceId = mvguid("0B5E7C34-8F2A-4C6D-B1E9-3A7D5F0C2E84");

// AppID is marked NoRemove because other servers keep their entries under the same key;
// unregistering takes out only the two keys below it.
constexpr std::u16string_view ApplicationScript = uR"(
HKCR
{
    NoRemove AppID
    {
        '%APPID%' = s 'mvantaax'
        'mvantaax.DLL'
        {
            val AppID = s '%APPID%'
        }
    }
})";

// ForceRemove on the class key makes registering start from an empty key, while NoRemove keeps the
// shared CLSID root when the script is unregistered. The replacement names are filled in from the
// fixture, so ProgID and class entries point at each other with the same id.
constexpr std::u16string_view ControlScript = uR"(
HKCR
{
    Mirovanta.MirovantaCtrl.1 = s 'Mirovanta Control'
    {
        CLSID = s '%CLSID%'
        'Insertable'
    }
    Mirovanta.MirovantaCtrl = s 'Mirovanta Control'
    {
        CLSID = s '%CLSID%'
        CurVer = s 'Mirovanta.MirovantaCtrl.1'
    }
    NoRemove CLSID
    {
        ForceRemove '%CLSID%' = s 'Mirovanta Control'
        {
            ProgID = s 'Mirovanta.MirovantaCtrl.1'
            VersionIndependentProgID = s 'Mirovanta.MirovantaCtrl'
            ForceRemove 'Programmable'
            InprocServer32 = s '%MODULE%'
            {
                val ThreadingModel = s 'Apartment'
            }
            val AppID = s '%APPID%'
            ForceRemove 'Control'
            'ToolboxBitmap32' = s '%MODULE%, 102'
            'MiscStatus' = s '0'
            {
                '1' = s '%OLEMISC%'
            }
            'TypeLib' = s '%LIBID%'
            'Version' = s '1.0'
            'Flags' = d '0x20191'
        }
    }
})";

class Registrar : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("MV_SETTINGS_DIR");
        // Copied into a string at once, because the pointer from getenv may no longer be valid
        // after setenv changes the variable.
        previous_ = old != nullptr ? old : "";
        std::string pattern = (std::filesystem::temp_directory_path() / "mvregistrar-XXXXXX").string();
        // mkdtemp creates the folder and writes its final name over the XXXXXX in place, so the
        // path may be taken from pattern only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // Must come before the first registry call of a test, or the keys would be written to the
        // user's own settings.
        setenv("MV_SETTINGS_DIR", folder_.c_str(), 1);

        // Names are added without percent signs; a script writes %CLSID% to have the text
        // inserted.
        registrar_.AddReplacement(u"CLSID", GuidToString(ClassId));
        registrar_.AddReplacement(u"APPID", GuidToString(ApplicationId));
        registrar_.AddReplacement(u"LIBID", GuidToString(LibraryId));
        registrar_.AddReplacement(u"MODULE", u"/opt/mirovanta/lib/libmvantaax.so");
        registrar_.AddReplacement(u"OLEMISC", u"131473");

        library_.id = LibraryId;
        library_.helpText = u"mvantaax 1.0 Type Library";
        library_.path = u"/opt/mirovanta/lib/libmvantaax.so";
        library_.interfaces = {{InterfaceId, u"Imvantaaxcontrol"}};
    }
    void TearDown() override {
        setenv("MV_SETTINGS_DIR", previous_.c_str(), 1);
        std::filesystem::remove_all(folder_);
    }

    static void WriteString(const std::u16string& path, const std::u16string& name,
                            const std::u16string& text) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The size is in bytes and includes the terminating zero: "IOther" has 6 characters, so (6
        // + 1) * 2 = 14.
        ASSERT_EQ(RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>((text.size() + 1) * 2)),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // The text of a REG_SZ value, or "(missing)".
    static std::u16string ReadString(const std::u16string& path, const std::u16string& name = u"") {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
            return u"(missing)";
        }
        // Holds 256 characters, and the size passed on is the 512 bytes of the array. A longer
        // value fails the query and reads as missing.
        WCHAR text[256] = {};
        DWORD size = sizeof text;
        DWORD type = 0;
        const LONG result =
            RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
        RegCloseKey(key);
        // A value of another type also counts as missing, so its raw bytes are not shown as text.
        return result == ERROR_SUCCESS && type == REG_SZ ? std::u16string(text) : u"(missing)";
    }

    static bool KeyExists(const std::u16string& path) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
            return false;
        }
        RegCloseKey(key);
        return true;
    }

    std::string StoreText() const {
        // Reads the store file itself, so comparing two results catches a change to any key,
        // including ones a test does not look up by name.
        std::ifstream file(GetSettingsFileName());
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Keys of others that share the roots our scripts write under.
    void WriteForeignKeys() {
        // Each entry shares a root with something the scripts or the type library write, so a
        // removal that reaches too far would show in the store text.
        WriteString(u"AppID\\{11111111-2222-3333-4444-555555555555}", u"", u"another server");
        WriteString(u"CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32", u"",
                    u"/usr/lib/other.so");
        WriteString(u"TypeLib\\{11111111-2222-3333-4444-555555555555}\\1.0", u"", u"Other Library");
        WriteString(u"Interface\\{11111111-2222-3333-4444-555555555555}", u"", u"IOther");
        WriteString(u"Other.Control", u"", u"Other Control");
    }

    mvregistrar registrar_;
    mvtypelibrary library_;
    std::filesystem::path folder_;
    std::string previous_;
};

TEST_F(Registrar, RegisterWritesTheScriptsKeysAndValues) {
    ASSERT_EQ(registrar_.Register(ApplicationScript), S_OK);
    ASSERT_EQ(registrar_.Register(ControlScript), S_OK);
    ASSERT_EQ(library_.Register(), S_OK);

    const std::u16string clsid = u"CLSID\\" + GuidToString(ClassId);
    EXPECT_EQ(ReadString(u"AppID\\" + GuidToString(ApplicationId)), u"mvantaax");
    EXPECT_EQ(ReadString(u"AppID\\mvantaax.DLL", u"AppID"), GuidToString(ApplicationId));
    EXPECT_EQ(ReadString(u"Mirovanta.MirovantaCtrl\\CurVer"), u"Mirovanta.MirovantaCtrl.1");
    EXPECT_EQ(ReadString(u"Mirovanta.MirovantaCtrl.1\\CLSID"), GuidToString(ClassId));
    EXPECT_TRUE(KeyExists(u"Mirovanta.MirovantaCtrl.1\\Insertable"));
    EXPECT_EQ(ReadString(clsid), u"Mirovanta Control");
    EXPECT_EQ(ReadString(clsid + u"\\InprocServer32"), u"/opt/mirovanta/lib/libmvantaax.so");
    EXPECT_EQ(ReadString(clsid + u"\\InprocServer32", u"ThreadingModel"), u"Apartment");
    EXPECT_EQ(ReadString(clsid, u"AppID"), GuidToString(ApplicationId));
    EXPECT_EQ(ReadString(clsid + u"\\ToolboxBitmap32"), u"/opt/mirovanta/lib/libmvantaax.so, 102");
    EXPECT_EQ(ReadString(clsid + u"\\MiscStatus\\1"), u"131473");
    EXPECT_TRUE(KeyExists(clsid + u"\\Programmable"));

    HKEY key = nullptr;
    // Read by hand because ReadString accepts only string values, and this one must come back as a
    // number with its type.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, (clsid + u"\\Flags").c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS);
    DWORD flags = 0, size = sizeof flags, type = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"", nullptr, &type, reinterpret_cast<BYTE*>(&flags), &size),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(type, REG_DWORD);
    // The script gives the number as the text '0x20191', so this also checks that the d type
    // accepts hexadecimal.
    EXPECT_EQ(flags, 0x20191u);

    const std::u16string typeLibrary = u"TypeLib\\" + GuidToString(LibraryId) + u"\\1.0";
    EXPECT_EQ(ReadString(typeLibrary), u"mvantaax 1.0 Type Library");
    EXPECT_EQ(ReadString(typeLibrary + u"\\0\\win32"), u"/opt/mirovanta/lib/libmvantaax.so");
    // The help folder is the library path without its file name: /opt/mirovanta/lib/libmvantaax.so
    // gives /opt/mirovanta/lib.
    EXPECT_EQ(ReadString(typeLibrary + u"\\HELPDIR"), u"/opt/mirovanta/lib");
    const std::u16string interfaceKey = u"Interface\\" + GuidToString(InterfaceId);
    EXPECT_EQ(ReadString(interfaceKey), u"Imvantaaxcontrol");
    EXPECT_EQ(ReadString(interfaceKey + u"\\TypeLib"), GuidToString(LibraryId));
    EXPECT_EQ(ReadString(interfaceKey + u"\\TypeLib", u"Version"), u"1.0");
}

TEST_F(Registrar, UnregisterLeavesTheStoreAsItWas) {
    WriteForeignKeys();
    // Taken after the foreign keys are written, so the shared roots already exist and must survive
    // the removal.
    const std::string before = StoreText();
    ASSERT_FALSE(before.empty());

    ASSERT_EQ(registrar_.Register(ApplicationScript), S_OK);
    ASSERT_EQ(registrar_.Register(ControlScript), S_OK);
    ASSERT_EQ(library_.Register(), S_OK);
    // Guards the comparison below: if registering wrote nothing, an unchanged store would prove
    // nothing.
    ASSERT_NE(StoreText(), before);
    // Registering twice is harmless.
    ASSERT_EQ(registrar_.Register(ControlScript), S_OK);

    EXPECT_EQ(registrar_.Unregister(ControlScript), S_OK);
    EXPECT_EQ(library_.Unregister(), S_OK);
    EXPECT_EQ(registrar_.Unregister(ApplicationScript), S_OK);
    EXPECT_EQ(StoreText(), before);
    EXPECT_EQ(ReadString(u"CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32"),
              u"/usr/lib/other.so");

    // Unregistering what is not there changes nothing and succeeds.
    EXPECT_EQ(registrar_.Unregister(ControlScript), S_OK);
    EXPECT_EQ(library_.Unregister(), S_OK);
    EXPECT_EQ(StoreText(), before);
}

TEST_F(Registrar, ForceRemoveReplacesAStaleKeyWhole) {
    const std::u16string clsid = u"CLSID\\" + GuidToString(ClassId);
    // Creating the subkey also creates the class key above it, which gives the registration an old
    // key to replace.
    WriteString(clsid + u"\\Stale", u"", u"left by an old version");
    WriteString(clsid + u"\\InprocServer32", u"Extra", u"old");
    ASSERT_EQ(registrar_.Register(ControlScript), S_OK);
    EXPECT_FALSE(KeyExists(clsid + u"\\Stale"));
    // InprocServer32 is written again by the script without ForceRemove of its own; its old value
    // is gone because the class key above it was removed with its contents.
    EXPECT_EQ(ReadString(clsid + u"\\InprocServer32", u"Extra"), u"(missing)");
    EXPECT_EQ(ReadString(clsid + u"\\InprocServer32"), u"/opt/mirovanta/lib/libmvantaax.so");
}

TEST_F(Registrar, MalformedScriptsChangeNothing) {
    WriteForeignKeys();
    const std::string before = StoreText();
    struct mvcase {
        const char* name;
        std::u16string_view script;
    };
    // The number row is one past the largest 32-bit value, 4294967295. The path row would climb
    // out of CLSID to Other.Control, which WriteForeignKeys has created. In the last row the first
    // block is valid, so it passes only if the whole script is checked before a single key is
    // written.
    const mvcase cases[] = {
        {"unclosed block", u"HKCR { NoRemove CLSID { 'A' = s 'x' }"},
        {"unknown replacement", u"HKCR { 'A' = s '%NOSUCH%' }"},
        {"unclosed replacement", u"HKCR { 'A' = s '%CLSID' }"},
        {"unknown root", u"HKEY_USERS { 'A' }"},
        {"value outside a key", u"HKCR { val A = s 'x' }"},
        {"bad number", u"HKCR { 'A' = d '12z' }"},
        {"number beyond 32 bits", u"HKCR { 'A' = d '4294967296' }"},
        {"unknown value type", u"HKCR { 'A' = x 'y' }"},
        {"path in a key name", u"HKCR { NoRemove CLSID { ForceRemove '..\\Other.Control' } }"},
        {"unclosed quote", u"HKCR { 'A = s 'x' }"},
        {"late error after good keys", u"HKCR { 'Good' = s 'x' } HKCR { 'Bad' = s }"},
    };
    for (const mvcase& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(registrar_.Register(item.script), E_INVALIDARG);
        // Removal must reject the same scripts, as acting on the part before the error could
        // delete keys. The store is compared in each round, so a change is traced to its own row.
        EXPECT_EQ(registrar_.Unregister(item.script), E_INVALIDARG);
        EXPECT_EQ(StoreText(), before);
    }
}

TEST_F(Registrar, QuotesAndPercentSignsInScripts) {
    // Inside quotes a doubled quote stands for one, and a doubled percent sign for one that starts
    // no replacement: the key becomes It's and the value 100% sure.
    ASSERT_EQ(registrar_.Register(uR"(HKCU { NoRemove Software { 'It''s' = s '100%% sure' } })"), S_OK);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\It's", 0, KEY_READ, &key), ERROR_SUCCESS);
    WCHAR text[64] = {};
    DWORD size = sizeof text;
    EXPECT_EQ(RegQueryValueExW(key, u"", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(std::u16string(text), u"100% sure");
}

} // namespace

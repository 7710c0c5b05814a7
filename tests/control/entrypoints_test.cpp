// The library as a container loads it: dlopen, the four exports, the class
// factory and the instance, the unload question, and the registration,
// which edits only the library's own keys.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "control/Imvantaaxcontrol.h"
#include "control/mvantaaxids.h"
#include "mvtestpaths.h"
#include "platform/com/mvcomptr.h"
#include "platform/com/unknwn.h"
#include "platform/win/registry.h"
#include "platform/win/unicode.h"

namespace {

using getclassobject = HRESULT (*)(REFCLSID, REFIID, void**);
using plainexport = HRESULT (*)();

// Loads the library anew for each test and reaches it through exported functions found by name,
// not by linking against them. SetUp stops at the first missing piece, so a test body can call the
// four pointers without checking them.
class LoadedLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW resolves the library's function references at once, so a missing symbol fails
        // here with dlerror's text and not at some later call. RTLD_LOCAL keeps its symbols out of
        // the lookup of libraries loaded later.
        library_ = dlopen(MV_BINARY_DIR "/libmvantaax.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library_, nullptr) << dlerror();
        getClassObject_ = reinterpret_cast<getclassobject>(dlsym(library_, "DllGetClassObject"));
        canUnloadNow_ = reinterpret_cast<plainexport>(dlsym(library_, "DllCanUnloadNow"));
        registerServer_ = reinterpret_cast<plainexport>(dlsym(library_, "DllRegisterServer"));
        unregisterServer_ = reinterpret_cast<plainexport>(dlsym(library_, "DllUnregisterServer"));
        ASSERT_NE(getClassObject_, nullptr);
        ASSERT_NE(canUnloadNow_, nullptr);
        ASSERT_NE(registerServer_, nullptr);
        ASSERT_NE(unregisterServer_, nullptr);
    }
    void TearDown() override {
        // TearDown also runs when dlopen failed, and then there is nothing to close.
        if (library_ != nullptr) {
            dlclose(library_);
        }
    }

    // The default value (or the named value) of a key under HKEY_CLASSES_ROOT; none when absent.
    static std::optional<std::u16string> Value(const std::u16string& key, const WCHAR* name = nullptr) {
        HKEY opened = nullptr;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != 0) {
            return std::nullopt;
        }
        // The size goes in as bytes, 2048 for these 1024 units. The zero fill ends the text even
        // if the stored data has no terminator, and a failed read becomes nullopt, which equals no
        // expected text.
        WCHAR text[1024] = {};
        DWORD size = sizeof text;
        DWORD type = 0;
        const LONG result =
            RegQueryValueExW(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
        RegCloseKey(opened);
        if (result != 0) {
            return std::nullopt;
        }
        return std::u16string(text);
    }
    static bool KeyExists(const std::u16string& key) {
        HKEY opened = nullptr;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != 0) {
            return false;
        }
        RegCloseKey(opened);
        return true;
    }
    static void SetValue(const std::u16string& key, const std::u16string& text) {
        HKEY created = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &created, nullptr),
                  0);
        // The registry counts bytes and the terminating null belongs to the data: "another" has 7
        // units, so (7 + 1) * 2 = 16 bytes are written.
        RegSetValueExW(created, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR)));
        RegCloseKey(created);
    }

    void* library_ = nullptr;
    getclassobject getClassObject_ = nullptr;
    plainexport canUnloadNow_ = nullptr;
    plainexport registerServer_ = nullptr;
    plainexport unregisterServer_ = nullptr;
};

TEST_F(LoadedLibrary, GivesTheFactoryAndKeepsLoadedWhileAControlLives) {
    mvcomptr<IClassFactory> factory;
    ASSERT_EQ(getClassObject_(CLSID_mvantaaxcontrol, IClassFactory::Iid, factory.ReceiveVoid()), S_OK);
    EXPECT_EQ(canUnloadNow_(), S_OK) << "a class object alone does not hold the library";

    mvcomptr<Imvantaaxcontrol> control;
    ASSERT_EQ(factory->CreateInstance(nullptr, Imvantaaxcontrol::Iid, control.ReceiveVoid()), S_OK);
    EXPECT_EQ(canUnloadNow_(), S_FALSE);
    // Starts at 0 so that the 1 below must come from the getter. A new control answers 1 here, not
    // VARIANT_TRUE, which is -1.
    VARIANT_BOOL showToolbar = 0;
    EXPECT_EQ(control->get_ShowToolbar(&showToolbar), S_OK);
    EXPECT_EQ(showToolbar, 1) << "a new control shows its toolbars";
    // Dropping the last reference ends the control, and the library may be unloaded again although
    // the factory is still held.
    control.Reset();
    EXPECT_EQ(canUnloadNow_(), S_OK);

    // A lock holds the library without any control being alive, and the matching unlock gives it
    // free again.
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(canUnloadNow_(), S_FALSE);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(canUnloadNow_(), S_OK);

    // The factory serves merely as a non-null outer object; any outer at all is to be refused,
    // even when IUnknown is asked for as aggregation demands.
    mvcomptr<IUnknown> aggregated;
    EXPECT_EQ(factory->CreateInstance(reinterpret_cast<IUnknown*>(factory.Get()), IUnknown::Iid,
                                      aggregated.ReceiveVoid()),
              CLASS_E_NOAGGREGATION);
}

TEST_F(LoadedLibrary, AnswersOnlyForItsOwnClass) {
    mvcomptr<IClassFactory> factory;
    // An interface id is passed where a class id belongs, so the library is asked for a class it
    // does not have. The out pointer must stay null as well.
    EXPECT_EQ(getClassObject_(IID_Imvantaaxcontrol, IClassFactory::Iid, factory.ReceiveVoid()),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_FALSE(factory);
}

TEST_F(LoadedLibrary, RegistrationWritesAndRemovesOnlyItsOwnKeys) {
    const std::u16string clsid = GuidToString(CLSID_mvantaaxcontrol);
    const std::u16string appId = GuidToString(APPID_mvantaax);
    const std::u16string libId = GuidToString(LIBID_mvantaaxLib);
    // Two neighbours are put under the shared CLSID and AppID keys before registering, so the end
    // of the test can tell whether unregistering removed more than the library's own subkeys.
    SetValue(u"CLSID\\{00000000-1111-2222-3333-444444444444}", u"Another Control");
    SetValue(u"AppID\\{00000000-1111-2222-3333-555555555555}", u"another");

    ASSERT_EQ(registerServer_(), S_OK);
    EXPECT_EQ(Value(u"Mirovanta.MirovantaCtrl.1"), u"Mirovanta Control");
    EXPECT_EQ(Value(u"Mirovanta.MirovantaCtrl.1\\CLSID"), clsid);
    EXPECT_TRUE(KeyExists(u"Mirovanta.MirovantaCtrl.1\\Insertable"));
    EXPECT_EQ(Value(u"Mirovanta.MirovantaCtrl\\CurVer"), u"Mirovanta.MirovantaCtrl.1");
    const std::u16string classKey = u"CLSID\\" + clsid;
    EXPECT_EQ(Value(classKey), u"Mirovanta Control");
    EXPECT_EQ(Value(classKey + u"\\ProgID"), u"Mirovanta.MirovantaCtrl.1");
    EXPECT_EQ(Value(classKey + u"\\VersionIndependentProgID"), u"Mirovanta.MirovantaCtrl");
    // Kept in a variable because the toolbox bitmap's value is built from the same path, followed
    // by ", 102". Only the end of the path is compared, as the folder depends on the build.
    const std::optional<std::u16string> module = Value(classKey + u"\\InprocServer32");
    ASSERT_TRUE(module);
    EXPECT_TRUE(module->ends_with(u"/libmvantaax.so")) << Utf16ToUtf8(*module);
    EXPECT_EQ(Value(classKey + u"\\InprocServer32", u"ThreadingModel"), u"Apartment");
    EXPECT_EQ(Value(classKey, u"AppID"), appId);
    EXPECT_EQ(Value(classKey + u"\\MiscStatus\\1"), u"131473");
    EXPECT_EQ(Value(classKey + u"\\ToolboxBitmap32"), *module + u", 102");
    EXPECT_EQ(Value(classKey + u"\\TypeLib"), libId);
    EXPECT_TRUE(KeyExists(classKey + u"\\Control"));
    EXPECT_TRUE(KeyExists(classKey + u"\\Programmable"));
    EXPECT_EQ(Value(u"AppID\\" + appId), u"mvantaax");
    EXPECT_EQ(Value(u"AppID\\mvantaax.DLL", u"AppID"), appId);
    EXPECT_EQ(Value(u"TypeLib\\" + libId + u"\\1.0"), u"mvantaax 1.0 Type Library");
    EXPECT_TRUE(KeyExists(u"Interface\\" + GuidToString(IID_Imvantaaxcontrol)));

    ASSERT_EQ(unregisterServer_(), S_OK);
    EXPECT_FALSE(KeyExists(u"Mirovanta.MirovantaCtrl.1"));
    EXPECT_FALSE(KeyExists(u"Mirovanta.MirovantaCtrl"));
    // A key cannot be open to view below a missing parent, so this one check also covers ProgID,
    // InprocServer32, TypeLib and the other subkeys tested above.
    EXPECT_FALSE(KeyExists(classKey));
    EXPECT_FALSE(KeyExists(u"AppID\\" + appId));
    EXPECT_FALSE(KeyExists(u"AppID\\mvantaax.DLL"));
    EXPECT_FALSE(KeyExists(u"TypeLib\\" + libId));
    EXPECT_FALSE(KeyExists(u"Interface\\" + GuidToString(IID_Imvantaaxcontrol)));
    EXPECT_TRUE(KeyExists(u"CLSID")) << "the shared keys stay";
    EXPECT_TRUE(KeyExists(u"AppID"));
    EXPECT_EQ(Value(u"CLSID\\{00000000-1111-2222-3333-444444444444}"), u"Another Control");
    EXPECT_EQ(Value(u"AppID\\{00000000-1111-2222-3333-555555555555}"), u"another");
}

} // namespace

/*
 * Offers the control as an in-process COM server and keeps its registry entries. The exports
 * forward to CmvantaaxModule, whose single mvcommodule is built over ObjectMap, where the
 * control's class id is paired with its creator and its registry function. Of the exports, only
 * DllGetClassObject calls EnsureStarted, which sets up the class library and, unless there is one
 * already, an application object. Registering and unregistering use the same scripts and the same
 * replacements, so both address the same keys.
 */
#include "control/CmvantaaxModule.h"

#include <array>
#include <memory>
#include <string>

#include "app/TMVantaApp.h"
#include "control/mvantaaxcontrol.h"
#include "control/mvantaaxids.h"
#include "platform/com/mvregistrar.h"
#include "platform/com/mvtypelibrary.h"
#include "platform/owl/TModule.h"
#include "platform/win/module.h"
#include "platform/win/mvdatafolder.h"
#include "platform/win/unicode.h"
#include "resources/mvresources.h"

namespace {

// The application id's keys; the AppID key itself is shared.
constexpr std::u16string_view AppIdScript = u"HKCR\n"
                                            u"{\n"
                                            u"  NoRemove AppID\n"
                                            u"  {\n"
                                            u"    '%APPID%' = s 'mvantaax'\n"
                                            u"    'mvantaax.DLL'\n"
                                            u"    {\n"
                                            u"      val AppID = s '%APPID%'\n"
                                            u"    }\n"
                                            u"  }\n"
                                            u"}\n";

// The control class: its program ids and its class key (replaced whole on
// registration); the CLSID key itself is shared.
constexpr std::u16string_view ControlScript =
    u"HKCR\n"
    u"{\n"
    u"  Mirovanta.MirovantaCtrl.1 = s 'Mirovanta Control'\n"
    u"  {\n"
    u"    CLSID = s '%CLSID%'\n"
    u"    'Insertable'\n"
    u"  }\n"
    u"  Mirovanta.MirovantaCtrl = s 'Mirovanta Control'\n"
    u"  {\n"
    u"    CLSID = s '%CLSID%'\n"
    u"    CurVer = s 'Mirovanta.MirovantaCtrl.1'\n"
    u"  }\n"
    u"  NoRemove CLSID\n"
    u"  {\n"
    u"    ForceRemove '%CLSID%' = s 'Mirovanta Control'\n"
    u"    {\n"
    u"      ProgID = s 'Mirovanta.MirovantaCtrl.1'\n"
    u"      VersionIndependentProgID = s 'Mirovanta.MirovantaCtrl'\n"
    u"      'Programmable'\n"
    u"      InprocServer32 = s '%MODULE%'\n"
    u"      {\n"
    u"        val ThreadingModel = s 'Apartment'\n"
    u"      }\n"
    u"      val AppID = s '%APPID%'\n"
    u"      'Control'\n"
    u"      'Insertable'\n"
    u"      'ToolboxBitmap32' = s '%MODULE%, 102'\n"
    u"      'MiscStatus' = s '0'\n"
    u"      {\n"
    u"        '1' = s '%OLEMISC%'\n"
    u"      }\n"
    u"      'TypeLib' = s '%LIBID%'\n"
    u"      'Version' = s '1.0'\n"
    u"    }\n"
    u"  }\n"
    u"}\n";

// Another class to be created from this library needs its own entry here, and the array's size
// raised to match.
const std::array<mvobjectmapentry, 1> ObjectMap = {{
    {&CLSID_mvantaaxcontrol, &mvantaaxcontrolobject::CreateInstance, &mvantaaxcontrol::UpdateRegistry},
}};

// Supplies the values for the names between percent signs in both scripts, so a new placeholder
// there needs a replacement here. With the library's path for MODULE, the ToolboxBitmap32 value
// becomes that path followed by ", 102".
mvregistrar RegistrarWithIds() {
    mvregistrar registrar;
    registrar.AddReplacement(u"APPID", GuidToString(APPID_mvantaax));
    registrar.AddReplacement(u"CLSID", GuidToString(CLSID_mvantaaxcontrol));
    registrar.AddReplacement(u"LIBID", GuidToString(LIBID_mvantaaxLib));
    registrar.AddReplacement(u"MODULE", CmvantaaxModule::GetLibraryPath());
    // The script takes the status as a string value, so the number is written out in decimal and
    // widened to UTF-16.
    registrar.AddReplacement(u"OLEMISC", Utf8ToUtf16(std::to_string(mvantaaxcontrol::MiscStatus)));
    return registrar;
}

mvtypelibrary TypeLibrary() {
    mvtypelibrary library;
    library.id = LIBID_mvantaaxLib;
    library.helpText = u"mvantaax 1.0 Type Library";
    library.path = CmvantaaxModule::GetLibraryPath();
    library.interfaces = {{IID_Imvantaaxcontrol, u"Imvantaaxcontrol"},
                          {DIID__ImvantaaxcontrolEvents, u"_ImvantaaxcontrolEvents"}};
    return library;
}

// Empty until EnsureStarted fills it, which is why a reference to the pointer itself is returned.
// As a local static it exists from the first call on, whatever the order in which other globals
// are set up.
std::unique_ptr<TModule>& LibraryModule() {
    static std::unique_ptr<TModule> module;
    return module;
}

std::unique_ptr<TMVantaApp>& Application() {
    static std::unique_ptr<TMVantaApp> application;
    return application;
}

} // namespace

mvcommodule& CmvantaaxModule::Module() {
    static mvcommodule module(ObjectMap);
    return module;
}

// The class library first (the library's module and its start
// parameters), then the application object unless one exists: a host that
// made its own keeps it.
void CmvantaaxModule::EnsureStarted() {
    // Called only to build the module now. Local statics are destroyed in reverse order of
    // construction, so a module built first outlives the class library and the application object.
    Module();
    if (!LibraryModule()) {
        LibraryModule() = std::make_unique<TModule>(GetLibraryPath(), GetLibraryInstance());
    }
    // Either test ends the work: the first finds an application object that already exists, the
    // second the one made here by an earlier call. DllGetClassObject comes through here on each
    // request, so repeated calls must change nothing.
    if (TMVantaApp::GetApplicationObject() != nullptr || Application()) {
        return;
    }
    // Stored before InitInstance runs, so a nested EnsureStarted during the initialisation finds
    // it and returns.
    Application() = std::make_unique<TMVantaApp>(mvstring(TMVantaApp::ControlApplicationName));
    // A library has no WinMain to receive these from, so its own instance, an empty command line
    // and a normal window state are set before InitInstance.
    Application()->SetWinMainParams(GetLibraryInstance(), nullptr, u"", SW_SHOWNORMAL);
    Application()->InitInstance();
}

TModule* CmvantaaxModule::GetLibraryModule() {
    // Null until EnsureStarted has run; the pointer stays owned by this library, so callers must
    // not delete it.
    return LibraryModule().get();
}

std::u16string CmvantaaxModule::GetLibraryPath() {
    WCHAR path[4096] = {};
    const DWORD length = GetModuleFileNameW(GetLibraryInstance(), path, 4096);
    // GetModuleFileNameW returns 0 on failure and the full buffer size, 4096, when the path was
    // cut. Both give an empty string, so callers never get a shortened path.
    return std::u16string(path, length < 4096 ? length : 0);
}

std::u16string CmvantaaxModule::GetDataFolder() {
    const std::u16string path = GetLibraryPath();
    const size_t slash = path.find_last_of(u"/\\");
    if (slash == std::u16string::npos) {
        return {};
    }
    // The folder is passed on with its slash: "/opt/mv/lib.so" has its last slash at 7, so the
    // first 8 characters, "/opt/mv/", are used. Appending an empty name makes a folder path end
    // with a separator, ready for a file name.
    return Utf8ToUtf16((DataFolderOfLibrary(Utf16ToUtf8(path.substr(0, slash + 1))) / "").string());
}

// The application id, then the class and the type library; the first
// failure ends the registration.
HRESULT CmvantaaxModule::RegisterServer() {
    if (const HRESULT result = RegistrarWithIds().Register(AppIdScript); FAILED(result)) {
        return result;
    }
    const mvtypelibrary library = TypeLibrary();
    return Module().RegisterServer(&library);
}

HRESULT CmvantaaxModule::UnregisterServer() {
    const mvtypelibrary library = TypeLibrary();
    // Undoes RegisterServer in reverse order. Both steps run even if the first fails, so that as
    // much as possible is removed; when both fail, the result for the classes is returned.
    const HRESULT classes = Module().UnregisterServer(&library);
    const HRESULT appId = RegistrarWithIds().Unregister(AppIdScript);
    return FAILED(classes) ? classes : appId;
}

// Defined here and not with the rest of the control because the script and the registrar are local
// to these sources. Any failure becomes SELFREG_E_CLASS, the standard code for class entries that
// could not be written or removed, and any success becomes S_OK.
HRESULT mvantaaxcontrol::UpdateRegistry(bool registering) {
    const mvregistrar registrar = RegistrarWithIds();
    const HRESULT result =
        registering ? registrar.Register(ControlScript) : registrar.Unregister(ControlScript);
    return SUCCEEDED(result) ? S_OK : SELFREG_E_CLASS;
}

// The exports.

HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    // Comes before the class object is handed out, so that a control created through it finds the
    // class library and an application object in place.
    CmvantaaxModule::EnsureStarted();
    return CmvantaaxModule::Module().GetClassObject(clsid, iid, out);
}

HRESULT DllCanUnloadNow() {
    return CmvantaaxModule::Module().CanUnloadNow();
}

// Does without EnsureStarted, as the scripts need only the ids, the status number and the
// library's path.
HRESULT DllRegisterServer() {
    return CmvantaaxModule::RegisterServer();
}

HRESULT DllUnregisterServer() {
    return CmvantaaxModule::UnregisterServer();
}

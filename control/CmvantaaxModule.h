// CmvantaaxModule: the library's server module and its start-up. The
// module object counts the locks that keep the library loaded (live
// controls, factory locks, download callbacks) and lists the one creatable
// class, the control. The library's four exports (DllGetClassObject,
// DllCanUnloadNow, DllRegisterServer, DllUnregisterServer) are C functions
// of default visibility over it.
//
// Start-up runs once, on the first use of the library (the first class
// object asked for, or the first control), never while the library loads:
// the class library's module object for the library, the start parameters,
// and the one application object "Mirovanta ActiveX App" with its language
// module. Stream registrations and response tables are static objects.
//
// Not here: the OLE registrar of the full-frame road's document types, and
// the thread-locale bracket around registration (the settings store does
// not depend on a locale).
#pragma once

#include "platform/com/mvcommodule.h"

class TModule;

class CmvantaaxModule {
public:
    // The process's module object of this library.
    static mvcommodule& Module();
    // Starts the class library and the application object the first time.
    static void EnsureStarted();
    // The class library's module of this library (null before start-up).
    static TModule* GetLibraryModule();
    // The library's file, and the folder of its read-only data (with the
    // trailing separator): beside it in the build, apart once installed.
    static std::u16string GetLibraryPath();
    static std::u16string GetDataFolder();

    static HRESULT RegisterServer();
    static HRESULT UnregisterServer();
};

extern "C" {
__attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** out);
__attribute__((visibility("default"))) HRESULT DllCanUnloadNow();
__attribute__((visibility("default"))) HRESULT DllRegisterServer();
__attribute__((visibility("default"))) HRESULT DllUnregisterServer();
}

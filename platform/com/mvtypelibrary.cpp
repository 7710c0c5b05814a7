/*
 * Registers and removes a type library by composing a registration script and handing it to
 * mvregistrar. Script supplies the structure with placeholder names, RegistrarFor supplies the
 * value for each placeholder, and the two must agree on those names, or the script is refused
 * before the registry is touched.
 */
#include "platform/com/mvtypelibrary.h"

#include <string>

#include "platform/com/mvregistrar.h"

namespace {

// The interface's marshalling through the automation proxy.
constexpr GUID DispatchProxy = mvguid("00020424-0000-0000-C000-000000000046");

std::u16string Number(unsigned value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Gives /opt/lib for /opt/lib/a.so, and an empty text for a path without a slash of either kind.
std::u16string FolderOf(const std::u16string& path) {
    const size_t slash = path.find_last_of(u"/\\");
    return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash);
}

} // namespace

// Every text of the library goes in by replacement, so no quoting is needed.
std::u16string mvtypelibrary::Script() const {
    // TypeLib and Interface are shared with other libraries, hence NoRemove: unregistering deletes
    // just the ids beneath them.
    std::u16string script = u"HKCR\n{\n"
                            u"  NoRemove TypeLib\n  {\n"
                            u"    ForceRemove '%LIBID%'\n    {\n"
                            u"      '%VERSION%' = s '%HELPTEXT%'\n      {\n"
                            u"        '0' { win32 = s '%PATH%' }\n"
                            u"        FLAGS = s '0'\n"
                            u"        HELPDIR = s '%HELPDIR%'\n"
                            u"      }\n    }\n  }\n"
                            u"  NoRemove Interface\n  {\n";
    // Each interface gets its own numbered placeholders, %IID0% and %INAME0% for the first.
    // RegistrarFor counts through the same vector in the same order, so a number means the same
    // interface in both.
    for (size_t i = 0; i < interfaces.size(); ++i) {
        const std::u16string n = Number(static_cast<unsigned>(i));
        script += u"    ForceRemove '%IID" + n + u"%' = s '%INAME" + n + u"%'\n    {\n" +
                  u"      ProxyStubClsid = s '%PROXY%'\n"
                  u"      ProxyStubClsid32 = s '%PROXY%'\n"
                  u"      TypeLib = s '%LIBID%' { val Version = s '%VERSION%' }\n"
                  u"    }\n";
    }
    script += u"  }\n}\n";
    return script;
}

namespace {

mvregistrar RegistrarFor(const mvtypelibrary& library) {
    mvregistrar registrar;
    registrar.AddReplacement(u"LIBID", GuidToString(library.id));
    registrar.AddReplacement(u"VERSION", Number(library.majorVersion) + u"." + Number(library.minorVersion));
    registrar.AddReplacement(u"HELPTEXT", library.helpText);
    registrar.AddReplacement(u"PATH", library.path);
    registrar.AddReplacement(u"HELPDIR",
                             library.helpFolder.empty() ? FolderOf(library.path) : library.helpFolder);
    registrar.AddReplacement(u"PROXY", GuidToString(DispatchProxy));
    for (size_t i = 0; i < library.interfaces.size(); ++i) {
        const std::u16string n = Number(static_cast<unsigned>(i));
        registrar.AddReplacement(u"IID" + n, GuidToString(library.interfaces[i].iid));
        registrar.AddReplacement(u"INAME" + n, library.interfaces[i].name);
    }
    return registrar;
}

} // namespace

// Whatever failed, whether parsing or writing, the caller sees the single code SELFREG_E_TYPELIB;
// the registrar's own result is dropped.
HRESULT mvtypelibrary::Register() const {
    const HRESULT result = RegistrarFor(*this).Register(Script());
    return SUCCEEDED(result) ? S_OK : SELFREG_E_TYPELIB;
}

HRESULT mvtypelibrary::Unregister() const {
    const HRESULT result = RegistrarFor(*this).Unregister(Script());
    return SUCCEEDED(result) ? S_OK : SELFREG_E_TYPELIB;
}

// A server's type library as the registry knows it: its id, version and
// help text, the file it lives in, and the interfaces it describes (with
// the dispatch proxy, as for dual and dispatch interfaces). Register writes
// TypeLib\{id}\<version> and Interface\{iid} under HKEY_CLASSES_ROOT,
// Unregister removes exactly those keys. The type information itself
// (ITypeLib, ITypeInfo) is not offered.
#pragma once

#include <string>
#include <vector>

#include "platform/com/guiddef.h"

class mvtypelibrary {
public:
    struct mvinterface {
        IID iid;
        std::u16string name;
    };

    GUID id;
    WORD majorVersion = 1;
    WORD minorVersion = 0;
    std::u16string helpText;
    std::u16string path;       // the file holding the library (the server's own file)
    std::u16string helpFolder; // folder of the help file; the path's folder when empty
    std::vector<mvinterface> interfaces;

    HRESULT Register() const;
    HRESULT Unregister() const;

private:
    std::u16string Script() const;
};

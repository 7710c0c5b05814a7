#include "platform/d3d9/mvglfunctions.h"

#include <dlfcn.h>

namespace mvgl {

#define MV_GL_DEFINE(name) decltype(&::name) name = nullptr;
MV_GL_FUNCTIONS(MV_GL_DEFINE)
#undef MV_GL_DEFINE

namespace {

// Debian's OSMesa; the unversioned name only where a development package is.
constexpr const char* LibraryNames[] = {"libOSMesa.so.8", "libOSMesa.so"};

void* OpenLibrary() {
    for (const char* name : LibraryNames) {
        if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
            return handle;
        }
    }
    return nullptr;
}

bool TakeEntryPoints(void* library) {
    bool complete = true;
#define MV_GL_TAKE(name)                                                                                     \
    name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                                       \
    complete = complete && name != nullptr;
    MV_GL_FUNCTIONS(MV_GL_TAKE)
#undef MV_GL_TAKE
    return complete;
}

} // namespace

bool Load() {
    // Never closed: the rasteriser's threads live as long as the process.
    static const bool loaded = [] {
        void* library = OpenLibrary();
        return library != nullptr && TakeEntryPoints(library);
    }();
    return loaded;
}

} // namespace mvgl

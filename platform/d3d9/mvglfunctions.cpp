#include "platform/d3d9/mvglfunctions.h"

#include <dlfcn.h>

namespace mvgl {

#define MV_GL_DEFINE(name) decltype(&::name) name = nullptr;
MV_GL_FUNCTIONS(MV_GL_DEFINE)
#undef MV_GL_DEFINE

void* (*glapiGetContext)() = nullptr;
void (*glapiSetContext)(void*) = nullptr;
void* (*glapiGetDispatch)() = nullptr;
void (*glapiSetDispatch)(void*) = nullptr;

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

// Found through libOSMesa's own dependencies; all four or none.
void TakeDispatchEntryPoints(void* library) {
    glapiGetContext = reinterpret_cast<void* (*)()>(dlsym(library, "_glapi_get_context"));
    glapiSetContext = reinterpret_cast<void (*)(void*)>(dlsym(library, "_glapi_set_context"));
    glapiGetDispatch = reinterpret_cast<void* (*)()>(dlsym(library, "_glapi_get_dispatch"));
    glapiSetDispatch = reinterpret_cast<void (*)(void*)>(dlsym(library, "_glapi_set_dispatch"));
    if (glapiGetContext == nullptr || glapiSetContext == nullptr || glapiGetDispatch == nullptr ||
        glapiSetDispatch == nullptr) {
        glapiGetContext = nullptr;
        glapiSetContext = nullptr;
        glapiGetDispatch = nullptr;
        glapiSetDispatch = nullptr;
    }
}

} // namespace

bool Load() {
    // Never closed: the rasteriser's threads live as long as the process.
    static const bool loaded = [] {
        void* library = OpenLibrary();
        if (library == nullptr || !TakeEntryPoints(library)) {
            return false;
        }
        TakeDispatchEntryPoints(library);
        return true;
    }();
    return loaded;
}

} // namespace mvgl

#include "platform/d3d9/mvglfunctions.h"

#include "platform/win/mvsystemlibrary.h"

namespace mvgl {

// Debian's OSMesa; the unversioned name only where a development package
// is. Never closed: the rasteriser's threads live as long as the process.
MV_DEFINE_LIBRARY_LOADER(MV_GL_FUNCTIONS, "libOSMesa.so.8", "libOSMesa.so")

void* (*glapiGetContext)() = nullptr;
void (*glapiSetContext)(void*) = nullptr;
void* (*glapiGetDispatch)() = nullptr;
void (*glapiSetDispatch)(void*) = nullptr;

// The dispatch is libOSMesa's dependency, loaded with it: found, not loaded.
bool LoadDispatch() {
    static const bool loaded = [] {
        void* library = Load() ? dlopen("libglapi.so.0", RTLD_NOW | RTLD_NOLOAD) : nullptr;
        const bool complete = library != nullptr &&
                              mvTakeEntryPoint(library, "_glapi_get_context", glapiGetContext) &&
                              mvTakeEntryPoint(library, "_glapi_set_context", glapiSetContext) &&
                              mvTakeEntryPoint(library, "_glapi_get_dispatch", glapiGetDispatch) &&
                              mvTakeEntryPoint(library, "_glapi_set_dispatch", glapiSetDispatch);
        if (!complete) {
            glapiGetContext = nullptr;
            glapiSetContext = nullptr;
            glapiGetDispatch = nullptr;
            glapiSetDispatch = nullptr;
        }
        return complete;
    }();
    return loaded;
}

} // namespace mvgl

#include "platform/d3d9/mvglfunctions.h"

#include "platform/win/mvsystemlibrary.h"

namespace mvgl {

// Debian's OSMesa; the unversioned name only where a development package
// is. Never closed: the rasteriser's threads live as long as the process.
MV_DEFINE_LIBRARY_LOADER(MV_GL_FUNCTIONS, "libOSMesa.so.8", "libOSMesa.so")

} // namespace mvgl

#include "platform/net/mvcurlfunctions.h"

#include "platform/win/mvsystemlibrary.h"

namespace mvcurl {

// Never closed: transfers and libcurl's global state live as long as the
// process.
MV_DEFINE_LIBRARY_LOADER(MV_CURL_FUNCTIONS, "libcurl.so.4", "libcurl.so")

} // namespace mvcurl

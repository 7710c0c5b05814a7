/*
 * Holds one process-wide pixel limit; setting zero or a negative count restores the default.
 */
#include "platform/win/mvpicturelimit.h"

namespace {

constexpr int64_t DefaultLimit = int64_t{1} << 26;
int64_t limit = DefaultLimit;

} // namespace

int64_t mvPicturePixelLimit() {
    return limit;
}

void mvSetPicturePixelLimit(int64_t pixels) {
    limit = pixels > 0 ? pixels : DefaultLimit;
}

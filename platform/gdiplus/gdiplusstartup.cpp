/*
 * Hands out a new token for each successful start and keeps it in a set until its shutdown; GDI+
 * counts as started while the set is not empty.
 */
#include "platform/gdiplus/gdiplusstartup.h"

#include <set>

namespace Gdiplus {

namespace {

struct mvgdiplususes {
    // Starts at 1 so that a token is never 0 for the first user.
    ULONG_PTR nextToken = 1;
    std::set<ULONG_PTR> live;
};

mvgdiplususes& Uses() {
    static mvgdiplususes uses;
    return uses;
}

} // namespace

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
    if (token == nullptr || input == nullptr || (input->SuppressBackgroundThread && output == nullptr)) {
        return InvalidParameter;
    }
    if (input->GdiplusVersion != 1) {
        return UnsupportedGdiplusVersion;
    }
    if (output != nullptr) {
        *output = GdiplusStartupOutput{};
    }
    *token = Uses().nextToken++;
    Uses().live.insert(*token);
    return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
    // Erasing by value makes a repeated shutdown harmless to other users.
    Uses().live.erase(token);
}

bool IsGdiplusStarted() {
    return !Uses().live.empty();
}

} // namespace Gdiplus

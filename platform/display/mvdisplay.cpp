/*
 * Picks the process's display back end and keeps the count of outside event sources. GetDisplay
 * creates the display through CreateDisplay on its first call and returns the same one until
 * SetDisplay swaps it. The choice walks the Backends table, which holds a name, a check and a
 * factory for each back end.
 */
#include "platform/display/mvdisplay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/display/mvgtkdisplay.h"
#include "platform/display/mvheadlessdisplay.h"

namespace {

// The back ends, in the order of preference when MV_DISPLAY names none.
struct mvdisplaybackend {
    const char* name;
    bool (*available)();
    std::unique_ptr<mvdisplay> (*create)();
};

// The headless entry must stay last and available: Fallback takes the last entry without asking,
// and an entry placed after it would be reached only by name.
const mvdisplaybackend Backends[] = {
    {"gtk", mvgtkdisplay::Available, [] { return std::unique_ptr<mvdisplay>(new mvgtkdisplay); }},
    {"headless", [] { return true; }, [] { return std::unique_ptr<mvdisplay>(new mvheadlessdisplay); }},
};

// Where a wanted back end is missing, the one that is always there.
const mvdisplaybackend& Fallback() {
    return Backends[std::size(Backends) - 1];
}

std::unique_ptr<mvdisplay> CreateDisplay() {
    const char* wanted = std::getenv("MV_DISPLAY");
    // An empty MV_DISPLAY counts as unset. With MV_DISPLAY=gtk and no display to open, the loop
    // finds no match, a line goes to stderr and headless is created.
    if (wanted != nullptr && *wanted != '\0') {
        for (const mvdisplaybackend& backend : Backends) {
            if (std::strcmp(backend.name, wanted) == 0 && backend.available()) {
                return backend.create();
            }
        }
        std::fprintf(stderr, "MV_DISPLAY=%s is not available; using %s\n", wanted, Fallback().name);
        return Fallback().create();
    }
    for (const mvdisplaybackend& backend : Backends) {
        if (backend.available()) {
            return backend.create();
        }
    }
    return Fallback().create();
}

int& OutsideEventSources() {
    static int count = 0;
    return count;
}

std::unique_ptr<mvdisplay>& CurrentDisplay() {
    static std::unique_ptr<mvdisplay> display;
    return display;
}

} // namespace

mvdisplay& GetDisplay() {
    std::unique_ptr<mvdisplay>& display = CurrentDisplay();
    if (!display) {
        display = CreateDisplay();
    }
    return *display;
}

std::unique_ptr<mvdisplay> SetDisplay(std::unique_ptr<mvdisplay> display) {
    // References from GetDisplay stay valid only while the caller keeps the returned pointer.
    // After a null display is set, the next GetDisplay creates a new one.
    std::unique_ptr<mvdisplay> previous = std::move(CurrentDisplay());
    CurrentDisplay() = std::move(display);
    return previous;
}

void mvHoldOutsideEvents() {
    ++OutsideEventSources();
}

void mvReleaseOutsideEvents() {
    // A release without a hold leaves the count at zero, so a later hold still counts.
    if (OutsideEventSources() > 0) {
        --OutsideEventSources();
    }
}

bool mvHasOutsideEvents() {
    return OutsideEventSources() > 0;
}

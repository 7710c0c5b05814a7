// What the shipped programs show of a page. A program (mvantaview or
// mirovanta) is run on the page file with --screenshot; it says where the
// page lies in its picture. The test opens the same file in a page window
// of the same size, whose objects say where they lie (mvobjectprobes.h);
// the picture must show each object's colours there, and the page's
// background or grid where no object lies.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/owl/TColor.h"
#include "platform/win/windef.h"
#include "tests/host/mvobjectprobes.h"
#include "tests/host/mvsavedpicture.h"

// A picture the program saved, with the page's place in it.
struct mvpagepicture {
    int status = -1;
    std::string output;
    RECT page{};
    mvsavedpicture image;

    // The colour at a client point of the page; CLR_INVALID outside the picture.
    COLORREF At(POINT client) const;
};

// Runs the programs (the names beside the test's build, or paths) on the
// page at once, each with its options after the wrapper's shell text (an
// environment, a tracer), and reads the pictures they save.
std::vector<mvpagepicture> TakePictures(const std::string& page,
                                        const std::vector<std::pair<std::string, std::string>>& programs,
                                        const std::string& wrapper = "");

// Whether the colour is the object colour laid over the background with
// at least a quarter of its strength (anti-aliased edges and thin lines).
bool ShowsColour(COLORREF pixel, TColor colour, TColor background);

// The failures of a picture against the probes: an object with no point
// in view or too few points in its colours, and a background where fewer
// than nine in ten of the points no object covers show the background or
// the grid's colours.
std::vector<std::string> CheckPicture(const mvpagepicture& picture, const std::vector<mvobjectprobe>& objects,
                                      const std::vector<POINT>& free, TColor background,
                                      const std::vector<TColor>& gridColours);

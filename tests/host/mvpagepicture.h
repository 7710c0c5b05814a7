// What the shipped programs show of a page, and where its objects must
// show in it. A program (mvantaview or mirovanta) is run on the page file
// with --screenshot; it says where the page lies in its picture. The same
// file is opened here in a page window of the same size, whose objects
// give, each from its own numbers, the pixels where it lies (the points its
// own hit test takes, on a lattice over the page); the picture must show
// the object's colour there, and the page's background or grid where no
// object lies.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/owl/TColor.h"
#include "platform/win/windef.h"

class TDC;
class mvaxisobject;

// A picture the program saved, with the page's place in it.
struct mvpagepicture {
    int status = -1;
    std::string output;
    RECT page{};
    SIZE size{};
    std::vector<COLORREF> pixels;

    // The colour at a client point of the page; CLR_INVALID outside the picture.
    COLORREF At(POINT client) const;
};

// Runs the programs (the names beside the test's build) on the page at
// once, each with its options, and reads the pictures they save.
std::vector<mvpagepicture> TakePictures(const std::string& page,
                                        const std::vector<std::pair<std::string, std::string>>& programs);

// One object of a page as the picture must show it: the client points
// that its hit test takes and the colours it may be drawn in.
struct mvobjectprobe {
    std::string what;
    std::vector<POINT> points;
    std::vector<TColor> colours;
};

// Whether the colour is the object colour laid over the background with
// at least a quarter of its strength (anti-aliased edges and thin lines).
bool ShowsColour(COLORREF pixel, TColor colour, TColor background);

// The lattice over a client area of the given size at which objects are
// probed.
std::vector<POINT> Lattice(SIZE client);

// The client points of the lattice that the object's hit test takes
// (the test is given logical points, as the page gives them).
std::vector<POINT> PointsOf(mvaxisobject& object, TDC& dc, const std::vector<POINT>& lattice);

// The failures of a picture against the probes: an object none of whose
// points shows one of its colours, and a background where fewer than nine
// in ten of the points no object takes show the background or the grid's
// colours.
std::vector<std::string> CheckPicture(const mvpagepicture& picture, const std::vector<mvobjectprobe>& objects,
                                      const std::vector<POINT>& free, TColor background,
                                      const std::vector<TColor>& gridColours);

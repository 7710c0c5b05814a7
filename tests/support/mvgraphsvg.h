// A 2D graph page's metafile read back by another program: emf2svg-conv
// turns it into an SVG, whose paths are measured here against the page's
// own mapping of world points to device pixels.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/windef.h"

class TMVantaMDIGraphChild;

struct mvsvgpoint {
    double x;
    double y;
};

// A path of the SVG: its stroke colour and width and the runs of its
// outline, in the page's pixels.
struct mvsvgpath {
    std::string stroke;
    double width = 0;
    std::vector<std::vector<mvsvgpoint>> runs;
};

// Whether emf2svg-conv is there to read metafiles back.
bool mvCanConvertMetafiles();
// The paths of the SVG emf2svg-conv writes of the metafile file (each
// <path> element's absolute M, L and Z commands, its stroke colour and
// width, in the page's pixels); empty when it cannot convert it.
std::vector<mvsvgpath> mvMetafilePaths(const std::filesystem::path& emf);

// Whether a path of the colour ("#RRGGBB") passes within `within` pixels of
// the point.
bool mvPathThrough(const std::vector<mvsvgpath>& paths, const std::string& colour, mvsvgpoint point,
                   double within);
std::string mvHexColour(COLORREF colour);

// Expects (with GoogleTest) the paths of the current equation's colour to
// follow y=x² about its vertex (|x| <= 1) as the screen draws it: each point
// on the curve to a fraction of a pixel and each chord's middle close to it
// too (the screen's own points, not whole pixels), a few pixels between
// points at the vertex itself (|x| <= 0.25), in the screen's pen width.
void mvExpectParabolaAsOnScreen(TMVantaMDIGraphChild& page, const std::vector<mvsvgpath>& paths);

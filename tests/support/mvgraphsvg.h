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

// How the paths of the colour follow y=x² about its vertex (|x| <= 1) on the
// page: how many of their points lie there, the farthest of them and the
// farthest chord's middle from the curve (across it, in pixels), and the
// longest step between points at the vertex itself (|x| <= 0.25).
struct mvparabolafit {
    int points = 0;
    double farthest = 0;
    double farthestChord = 0;
    double longest = 0;
};
mvparabolafit mvFitParabola(TMVantaMDIGraphChild& page, const std::vector<mvsvgpath>& paths,
                            const std::string& colour);
// The device pixels the screen strokes a pen of the page's logical width with.
double mvScreenPenWidth(TMVantaMDIGraphChild& page, double logicalWidth);

/*
 * Draws a perspective view of a box of x, y and z ranges with plain GDI: the box's far faces,
 * three labelled axes with ticks, and a surface. A point passes from world values through
 * Normalise, which centres the box on the origin, and Project, which applies the eye's position,
 * to WorldToScreen in logical units with y growing upwards. These steps use values derived by
 * UpdateView, so a change to the angles, eye distance, scaling choice or plot rectangle shows only
 * after that call. SetRanges makes the call itself, while SetPlotRect leaves it to the caller.
 */
#include "scene3d/mv3dgrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "objects3d/equations/SurfaceMeshGrid.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/wingdi.h"

namespace {

constexpr double DegreeFactor = 3.141592654 / 180;
constexpr double NearZero = 1e-10;
constexpr double InsetFraction = 0.02;
constexpr int ArrowHead = 8; // logical units
constexpr int LabelFontHeight = 400;
constexpr const char16_t* LabelFontFace = u"Arial for Mirovanta Uni";
constexpr int LabelGap = 3;   // pixels between an arrow's tip and its label
constexpr int TickLength = 6; // pixels
constexpr int MostTickSteps = 500;
const TColor SurfaceFill(128, 128, 255);

int Round(double value) {
    return mvnumericutilities().Round(value);
}

// Points near or behind the eye are divided by a tiny distance and land extremely far out; the
// clamp bounds them before they become integers.
int RoundScreen(double value) {
    return Round(std::clamp(value, -mv3dgrid::FarthestCoordinate, mv3dgrid::FarthestCoordinate));
}

} // namespace

// Construction

mv3dgrid::mv3dgrid() : xLabel(u"x"), yLabel(u"y"), zLabel(u"z") {
    UpdateView();
}

// The stored record holds nothing of the view, so the derived values have to be set up here for an
// object that is being read.
mv3dgrid::mv3dgrid(StreamableInit) : mvobject(streamableInit) {
    UpdateView();
}

mv3dgrid::~mv3dgrid() = default;

// The view

void mv3dgrid::SetPlotRect(TDC& dc, const TRect& rect) {
    // Leaves a margin of 2 percent on each side. The top is taken as larger than the bottom: a
    // rectangle 1000 wide with top 800 and bottom 0 gets insets 20 and 16, and so runs from 784
    // down to 16.
    const int insetX = static_cast<int>((rect.right - rect.left) * InsetFraction);
    const int insetY = static_cast<int>((rect.top - rect.bottom) * InsetFraction);
    plotRect = TRect(rect.left + insetX, rect.top - insetY, rect.right - insetX, rect.bottom + insetY);
    const TSize window = dc.GetWindowExt();
    const TSize viewport = dc.GetViewportExt();
    // Logical units per pixel, used to size gaps and ticks: a window extent of 2000 over a
    // viewport of 100 gives 20. The absolute value allows for an axis with a negative extent, and
    // a zero viewport extent falls back to 1.
    pixelX = viewport.cx != 0 ? std::abs(window.cx / viewport.cx) : 1;
    pixelY = viewport.cy != 0 ? std::abs(window.cy / viewport.cy) : 1;
}

void mv3dgrid::SetRanges(double xMin, double yMin, double zMin, double xMax, double yMax, double zMax) {
    // Written as a negated test so that NaN is refused too. Refused ranges leave the old ones in
    // force, which keeps every range above zero for the divisions in UpdateView.
    if (!(xMax > xMin && yMax > yMin && zMax > zMin)) {
        return;
    }
    minimum[0] = xMin;
    minimum[1] = yMin;
    minimum[2] = zMin;
    range[0] = xMax - xMin;
    range[1] = yMax - yMin;
    range[2] = zMax - zMin;
    UpdateView();
}

void mv3dgrid::UpdateView() {
    // Both limits are applied first, because the screen scale below divides by the eye distance
    // and by the tangent of the view angle.
    eyeDistance = std::max(eyeDistance, NearestEye);
    viewAngle = std::clamp(viewAngle, NarrowestView, WidestView);
    sinA = std::sin(azimuth * DegreeFactor);
    cosA = std::cos(azimuth * DegreeFactor);
    sinE = std::sin(elevation * DegreeFactor);
    cosE = std::cos(elevation * DegreeFactor);
    tanView = std::tan(viewAngle * DegreeFactor);
    const double largest = std::max({range[0], range[1], range[2]});
    for (int axis = 0; axis < 3; ++axis) {
        // Maps each range onto -1 to 1: for 0 to 10 the scale is 0.2 and the offset -1. With
        // uniform scaling the largest range sets the scale for all three axes, so a range of 0 to
        // 5 beside it gets offset -0.5 and fills only -0.5 to 0.5, still centred.
        scale[axis] = 2.0 / (uniformScale != 0 ? largest : range[axis]);
        offset[axis] = -(range[axis] / 2 + minimum[axis]) * scale[axis];
    }
    // The shorter side sets one scale for both directions, so the picture fits and is not
    // stretched. Dividing by the eye distance as well makes the picture smaller as the eye moves
    // out.
    const double side = std::min(plotRect.right - plotRect.left, plotRect.top - plotRect.bottom);
    screenScaleX = screenScaleY = side * 0.5 / tanView / eyeDistance;
    screenCentreX = (plotRect.left + plotRect.right) / 2.0;
    screenCentreY = (plotRect.top + plotRect.bottom) / 2.0;
    // Comes last, since it needs the new sines and cosines as well as the ranges.
    FindFarCorner();
}

// The depth toward the eye m = sin E (x cos A + y sin A) + z cos E; the
// picture plane's coordinates are divided by the distance D - m, which a
// point at or behind the eye replaces by 1e-10.
void mv3dgrid::Project(const double n[3], double* px, double* py, double* depth) const {
    // The part of the point that lies along the azimuth direction. At azimuth 0 and elevation 90
    // the eye is on the x axis, with y to the right and z up: for eye distance 4 the point (1, 1,
    // 0) has depth 1, distance 3 and lands at 1/3, 0.
    const double along = n[0] * cosA + n[1] * sinA;
    const double m = sinE * along + n[2] * cosE;
    double r = eyeDistance - m;
    // The negated test also catches a NaN distance.
    if (!(r > 0)) {
        r = NearZero;
    }
    *px = (n[1] * cosA - n[0] * sinA) / r;
    *py = (n[2] * sinE - cosE * along) / r;
    *depth = m;
}

void mv3dgrid::Normalise(const double value[3], double n[3]) const {
    for (int axis = 0; axis < 3; ++axis) {
        n[axis] = scale[axis] * value[axis] + offset[axis];
    }
}

void mv3dgrid::WorldToScreen(double x, double y, double z, int* sx, int* sy) const {
    const double value[3] = {x, y, z};
    double n[3];
    Normalise(value, n);
    double px, py, depth;
    Project(n, &px, &py, &depth);
    *sx = RoundScreen(screenScaleX * px + screenCentreX);
    *sy = RoundScreen(screenScaleY * py + screenCentreY);
}

// The straight distance to the eye, in normalised units, whereas Project's depth is measured along
// the line of sight only. The eye lies at eyeDistance along the same direction that Project uses.
double mv3dgrid::EyeDistance(double x, double y, double z) const {
    const double value[3] = {x, y, z};
    double n[3];
    Normalise(value, n);
    const double eye[3] = {eyeDistance * sinE * cosA, eyeDistance * sinE * sinA, eyeDistance * cosE};
    return std::sqrt((n[0] - eye[0]) * (n[0] - eye[0]) + (n[1] - eye[1]) * (n[1] - eye[1]) +
                     (n[2] - eye[2]) * (n[2] - eye[2]));
}

// The corner farthest from the eye (the later one on equal keys); all
// signs -1 when no key reaches 0.
void mv3dgrid::FindFarCorner() {
    int corner[3] = {-1, -1, -1};
    double best = 0;
    for (int sx = -1; sx <= 1; sx += 2) {
        for (int sy = -1; sy <= 1; sy += 2) {
            for (int sz = -1; sz <= 1; sz += 2) {
                // The eye distance less the corner's depth, so the largest key is the farthest
                // corner. At elevation 0 only z matters: sz = -1 wins, x and y tie, and the later
                // candidates make the corner (1, 1, -1).
                const double key = eyeDistance - (sinE * (sx * cosA + sy * sinA) + sz * cosE);
                if (key >= best) {
                    best = key;
                    corner[0] = sx;
                    corner[1] = sy;
                    corner[2] = sz;
                }
            }
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        const double low = minimum[axis];
        const double high = minimum[axis] + range[axis];
        // Turns the signs into range ends: for -4 to 4, sign -1 gives the corner value -4 and the
        // opposite value 4.
        cornerValue[axis] = corner[axis] == -1 ? low : high;
        oppositeValue[axis] = corner[axis] == 1 ? low : high;
    }
}

TPoint mv3dgrid::ScreenPoint(const double value[3]) const {
    TPoint point;
    WorldToScreen(value[0], value[1], value[2], &point.x, &point.y);
    return point;
}

// Drawing

void mv3dgrid::Draw(TDC& dc) {
    // Later parts paint over earlier ones, so the box and axes come first and the surface covers
    // whatever it stands in front of.
    DrawBox(dc);
    DrawAxes(dc, 4, 4, 4, 0, 0, 0);
    // Built once and then kept, so later changes of the ranges move the view but do not sample the
    // surface again.
    if (sample_ == nullptr) {
        BuildSampleSurface();
    }
    DrawSurface(dc, sample_.get(), true);
}

// The nine edges of the three faces that meet at the far corner.
void mv3dgrid::DrawBox(TDC& dc) {
    const TPen pen(TColor::LtGray, 1, PS_SOLID);
    dc.SelectObject(pen);
    // Of the box's twelve edges, the three that meet at the corner with all opposite values are
    // left out, which keeps the side toward the viewer open.
    const double* c = cornerValue;
    const double* o = oppositeValue;
    const double edges[9][2][3] = {
        {{c[0], c[1], c[2]}, {o[0], c[1], c[2]}}, {{c[0], c[1], c[2]}, {c[0], o[1], c[2]}},
        {{c[0], c[1], c[2]}, {c[0], c[1], o[2]}}, {{c[0], o[1], c[2]}, {o[0], o[1], c[2]}},
        {{c[0], o[1], c[2]}, {c[0], o[1], o[2]}}, {{c[0], c[1], o[2]}, {o[0], c[1], o[2]}},
        {{c[0], c[1], o[2]}, {c[0], o[1], o[2]}}, {{o[0], c[1], c[2]}, {o[0], o[1], c[2]}},
        {{o[0], c[1], c[2]}, {o[0], c[1], o[2]}},
    };
    for (const auto& edge : edges) {
        DrawSegment(dc, edge[0], edge[1]);
    }
    // The pen must be deselected before it is destroyed at the end of the method.
    dc.RestorePen();
}

void mv3dgrid::DrawSegment(TDC& dc, const double a[3], const double b[3]) {
    const TPoint from = ScreenPoint(a);
    // The path returns to its start, so b is a joint of the polyline and not its last point, whose
    // pixel GDI can leave undrawn.
    const TPoint points[3] = {from, ScreenPoint(b), from};
    dc.Polyline(points, 3);
}

void mv3dgrid::DrawArrow(TDC& dc, const double a[3], const double b[3]) {
    DrawSegment(dc, a, b);
    const TPoint from = ScreenPoint(a);
    const TPoint tip = ScreenPoint(b);
    const double dx = tip.x - from.x;
    const double dy = tip.y - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // When both ends fall on the same screen point there is no direction to divide by, so the
    // arrow gets no head.
    if (length == 0) {
        return;
    }
    const double ux = dx / length;
    const double uy = dy / length;
    // Each head stroke goes back by this much and sideways by as much, at 45 degrees to the shaft,
    // which makes it 8 units long. For an arrow pointing right the strokes end about 5.66 behind
    // the tip, one below and one above it.
    const double reach = ArrowHead / std::sqrt(2.0);
    const TPoint heads[2] = {
        TPoint(tip.x + Round(reach * (uy - ux)), tip.y + Round(reach * (-uy - ux))),
        TPoint(tip.x + Round(reach * (-ux - uy)), tip.y + Round(reach * (ux - uy))),
    };
    for (const TPoint& head : heads) {
        const TPoint stroke[2] = {tip, head};
        dc.Polyline(stroke, 2);
    }
}

// Positions 0 to 3 put an axis on the box edge at (low, low), (low, high),
// (high, low) or (high, high) of the other two axes, in axis order.
void mv3dgrid::DrawAxes(TDC& dc, int xDivisions, int yDivisions, int zDivisions, int xPosition, int yPosition,
                        int zPosition) {
    const TPen pen(TColor::Black, 1, PS_SOLID);
    const TFont font(LabelFontFace, LabelFontHeight, 0, 0, 0, FW_NORMAL);
    dc.SelectObject(pen);
    dc.SelectObject(font);
    // Keeps the text from blanking out the lines behind it.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(TColor::Black);
    const int divisions[3] = {xDivisions, yDivisions, zDivisions};
    const int positions[3] = {xPosition, yPosition, zPosition};
    const mvstring* labels[3] = {&xLabel, &yLabel, &zLabel};
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes in ascending order: y and z for x, x and z for y, x and y for z.
        const int first = axis == 0 ? 1 : 0;
        const int second = axis == 2 ? 1 : 2;
        double along[3];
        // The position's quotient by 2 picks the end on the first of these axes and its remainder
        // the end on the second: position 2 for the x axis means high y and low z.
        along[first] = positions[axis] / 2 == 0 ? minimum[first] : minimum[first] + range[first];
        along[second] = positions[axis] % 2 == 0 ? minimum[second] : minimum[second] + range[second];
        along[axis] = minimum[axis];
        double end[3] = {along[0], along[1], along[2]};
        end[axis] = minimum[axis] + range[axis];
        DrawArrow(dc, along, end);
        const TPoint tip = ScreenPoint(end);
        const mvstring& label = *labels[axis];
        const TSize size = dc.GetTextExtent(label.GetText(), static_cast<int>(label.GetLength()));
        // The x label ends to the left of its tip and the y label starts to the right, both a tick
        // length lower. The z label is raised by its own height and a tick length, since text
        // hangs down from its origin and would otherwise cover the tip.
        const TPoint origin = axis == 0
                                  ? TPoint(tip.x - LabelGap * pixelX - size.cx, tip.y - TickLength * pixelY)
                              : axis == 1 ? TPoint(tip.x + LabelGap * pixelX, tip.y - TickLength * pixelY)
                                          : TPoint(tip.x, tip.y + size.cy + TickLength * pixelY);
        dc.TextOut(origin, label.GetText(), static_cast<int>(label.GetLength()));
        // The ticks use the pen, font and text mode selected above, and along still marks the low
        // end of the axis.
        DrawTicks(dc, axis, divisions[axis], along);
    }
    dc.RestoreFont();
    dc.RestorePen();
}

// Ticks at multiples of a power of ten near a tenth of the range, every
// k-th one so that about `divisions` stand on the axis.
void mv3dgrid::DrawTicks(TDC& dc, int axis, int divisions, const double along[3]) {
    const double span = range[axis];
    const double low = minimum[axis];
    if (divisions <= 0) {
        return;
    }
    // For a range of -4 to 4 the logarithm is 0, so the step is 1. The first index above -4 is -3,
    // every becomes 8 / 4 = 2, and the ticks stand at -3, -1, 1 and 3.
    const double logarithm = std::log10(std::fabs(span) / 8);
    // The cast cuts toward zero, so negative logarithms need one less: a range of 4 gives -0.3,
    // power -1 and step 0.1. A negative whole logarithm goes one power further down.
    const int power = static_cast<int>(logarithm) - (logarithm < 0 ? 1 : 0);
    const double step = std::pow(10.0, power);
    int index = Round(low / step);
    // Moves strictly past the low end, where the axis begins, so no tick stands there.
    while (index * step <= low) {
        ++index;
    }
    const int every = Round(span / step) / divisions;
    // An increment of 0 would keep the loop below from ever ending; it arises when more divisions
    // are asked for than there are steps, as with 8 steps and 10 divisions. The axis then has no
    // ticks.
    if (every < 1 || every > MostTickSteps) {
        return;
    }
    // The strict comparison leaves the high end, where the arrow's tip is, without a tick.
    for (; index * step < low + span; index += every) {
        double at[3] = {along[0], along[1], along[2]};
        // Multiplied afresh from the index each time, so rounding errors do not add up along the
        // axis.
        at[axis] = index * step;
        const TPoint point = ScreenPoint(at);
        const mvstring text(index * step); // "%lG"
        const TSize size = dc.GetTextExtent(text.GetText(), static_cast<int>(text.GetLength()));
        TPoint mark;
        // The z axis has its ticks and numbers to the left, with the text centred on the tick's
        // height; the other two have them below, with the text centred across.
        if (axis == 2) {
            dc.TextOut(TPoint(point.x - TickLength * pixelX - size.cx, point.y + size.cy / 2), text.GetText(),
                       static_cast<int>(text.GetLength()));
            mark = TPoint(point.x - TickLength * pixelX, point.y);
        } else {
            dc.TextOut(TPoint(point.x - size.cx / 2, point.y - TickLength * pixelY), text.GetText(),
                       static_cast<int>(text.GetLength()));
            mark = TPoint(point.x, point.y - TickLength * pixelY);
        }
        const TPoint stroke[2] = {point, mark};
        dc.Polyline(stroke, 2);
    }
}

// z = 3 exp(-x^2 / 1.5) sin(2 sqrt(x^2 + y^2)) over the ranges as they are
// at the first draw.
void mv3dgrid::BuildSampleSurface() {
    sample_ = std::make_unique<SurfaceMeshGrid>(SampleSize, SampleSize);
    for (int i = 0; i < SampleSize; ++i) {
        for (int j = 0; j < SampleSize; ++j) {
            // Samples start at the low end and stop one step short of the high end, because i
            // reaches only SampleSize - 1. The sine and the falling exponential keep z within -3
            // to 3.
            const double x = minimum[0] + i * range[0] / SampleSize;
            const double y = minimum[1] + j * range[1] / SampleSize;
            const double z = 3 * std::exp(-x * x / 1.5) * std::sin(2 * std::sqrt(x * x + y * y));
            sample_->SetVertex(i, j, x, y, z, 1);
        }
    }
}

// Filled: each cell a quadrilateral, farthest (by the mean eye distance of
// its corners) first, so that nearer cells cover farther ones. Otherwise a
// wire frame of each vertex's lines to its next column and next row.
void mv3dgrid::DrawSurface(TDC& dc, const SurfaceMeshGrid* mesh, bool filled) {
    if (mesh == nullptr || !mesh->IsAllocated() || mesh->GetRows() < 1 || mesh->GetColumns() < 1) {
        return;
    }
    const int rows = mesh->GetRows();
    const int columns = mesh->GetColumns();
    // Each vertex is projected once and kept, row after row, because up to four neighbouring cells
    // share it.
    std::vector<TPoint> screen(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    std::vector<double> depth(screen.size());
    const auto at = [columns](int row, int column) {
        return static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const SurfaceMeshGrid::Vertex& vertex = mesh->VertexAt(row, column);
            WorldToScreen(vertex.x, vertex.y, vertex.z, &screen[at(row, column)].x,
                          &screen[at(row, column)].y);
            depth[at(row, column)] = EyeDistance(vertex.x, vertex.y, vertex.z);
        }
    }
    const TPen pen(TColor::Black, 1, PS_SOLID);
    const TBrush brush(SurfaceFill);
    dc.SelectObject(pen);
    dc.SelectObject(brush);
    if (filled) {
        struct TCell {
            double depth;
            size_t corners[4];
        };
        std::vector<TCell> cells;
        // A cell needs a next row and a next column, so a mesh with a single row or column yields
        // no cells and nothing is filled.
        for (int row = 0; row + 1 < rows; ++row) {
            for (int column = 0; column + 1 < columns; ++column) {
                // The corners go round the cell in order; taking them row by row would make the
                // quadrilateral cross itself.
                const size_t corners[4] = {at(row, column), at(row + 1, column), at(row + 1, column + 1),
                                           at(row, column + 1)};
                double mean = 0;
                for (size_t corner : corners) {
                    mean += depth[corner] / 4;
                }
                cells.push_back({mean, {corners[0], corners[1], corners[2], corners[3]}});
            }
        }
        // Cells at equal depth come out in no fixed order.
        std::sort(cells.begin(), cells.end(),
                  [](const TCell& a, const TCell& b) { return a.depth > b.depth; });
        for (const TCell& cell : cells) {
            const TPoint quad[4] = {screen[cell.corners[0]], screen[cell.corners[1]], screen[cell.corners[2]],
                                    screen[cell.corners[3]]};
            dc.Polygon(quad, 4);
        }
    } else {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const TPoint& from = screen[at(row, column)];
                // Drawing only forward to the next column and row gives each mesh line once, and
                // the last ones have no neighbour to join.
                if (column + 1 < columns) {
                    const TPoint right[2] = {from, screen[at(row, column + 1)]};
                    dc.Polyline(right, 2);
                }
                if (row + 1 < rows) {
                    const TPoint below[2] = {from, screen[at(row + 1, column)]};
                    dc.Polyline(below, 2);
                }
            }
        }
    }
    // Both tools are deselected before their objects are destroyed at the end of the method.
    dc.RestoreBrush();
    dc.RestorePen();
}

// Persistence
//
// Record, version 1: the mvobject part (word32 1) and nothing else; the
// view is set up anew by the page that shows it.

void mv3dgrid::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvobject>(GetObject(), os);
}

int mv3dgrid::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    // Restores the base part only; the view keeps the values it was constructed with until ranges
    // and rectangle are set.
    ReadBaseObject<mvobject>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mv3dgrid);

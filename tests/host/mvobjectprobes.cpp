/*
 * Turns a page's objects into pixels to look at in a picture of it, with the colours expected
 * there, and finds the plot's empty spots. World coordinates go through the grid's scaling and
 * then the device context's mapping to client pixels. Add sends an object through a chain of
 * probing helpers that append points to its probe and mark its ground in own_, which then joins
 * covered_ and becomes its mask. Call Add in drawing order, since later masks hide earlier probes,
 * and finish the Add and Cover calls before reading Objects and FreePoints.
 */
#include "tests/host/mvobjectprobes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/mvaxisobject.h"
#include "core/mvvalidatedpairedvalues.h"
#include "expressions/mvequation.h"
#include "objects2d/calculus/mvdependenttextbox.h"
#include "objects2d/constructions/mvanglemeasureobject.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "objects2d/constructions/mvimageobject.h"
#include "objects2d/constructions/mvlabelledaxisobject.h"
#include "platform/owl/TDC.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvcumulativefrequencyobject.h"
#include "statistics/data/mvdatasetgroupobject.h"
#include "statistics/diagrams/mvboxandwhiskerobject.h"
#include "statistics/diagrams/mvhistogramobject.h"
#include "statistics/diagrams/mvmeanplusminusthreestdsobject.h"
#include "statistics/distributions/mvdistributionbaseobject.h"

namespace {

// How far around a drawn line or mark the picture may still show it (line
// widths, markers, arrowheads, anti-aliasing), in pixels.
constexpr int LineReach = 6;
// A point's marker and a cross of the pixels around its position.
constexpr int MarkerReach = 8;
// Samples along a curve, and points around a circle.
constexpr int CurveSamples = 48;
constexpr int CirclePoints = 16;
// Points along a segment, each this share of a step past its start.
constexpr int SegmentPoints = 6;
constexpr double SegmentOffset = 0.37;
// Where a text box or picture is probed: a lattice inside it, this far
// in from its edges.
constexpr int InsetPixels = 4;
// Columns and rows must both stay at 2 or more: the lattice steps divide by one less than each.
constexpr int InsideColumns = 7;
constexpr int InsideRows = 3;
// The mean ± 3 standard deviations' marks rise this far above the x axis
// at least.
constexpr int MarkRise = 4;
// The background lattice's step, in pixels.
constexpr int FreeStep = 8;
// Objects of no known form are probed by their own hit test on a lattice
// of this step (finer than the hit test's band either side of a line),
// and need fewer of those points in their colour.
constexpr int HitTestStep = 4;
// Colours a text box's gradient fill is checked against, from end to end.
constexpr int GradientStops = 8;
constexpr double HitTestShare = 0.1;
constexpr double ShapeShare = 1.0 / 3;

// Half-open: the right and bottom edges lie outside, unlike in mvcoveredarea::Covers, which counts
// the edges in.
bool Inside(const RECT& area, POINT p) {
    return p.x >= area.left && p.x < area.right && p.y >= area.top && p.y < area.bottom;
}

// The label an object draws with itself, when it shows one.
mvtextbox* LabelOf(mvaxisobject& object) {
    if (auto* labelled = dynamic_cast<mvlabelledaxisobject*>(&object)) {
        return labelled->GetLabel();
    }
    if (auto* angle = dynamic_cast<mvanglemeasureobject*>(&object)) {
        return angle->GetLabel();
    }
    return nullptr;
}

// Turns a negative answer, which means no value, into 0 and others into 1. It shares its signature
// with Probability so that ProbeCurve can take either.
int CurveY(mvaxisobject& object, double x, double* y) {
    return object.EvaluateY(y, x) >= 0 ? 1 : 0;
}

// The cast is unchecked, so pass only objects already known to be distributions, as
// ProbeStatistics does after its dynamic_cast.
int Probability(mvaxisobject& object, double x, double* y) {
    return static_cast<mvdistributionbaseobject&>(object).GetScaledProbability(y, x) >= 0 ? 1 : 0;
}

} // namespace

// mvcoveredarea

void mvcoveredarea::Rect(RECT area, int margin) {
    // The corners may come in any order; they are sorted before the margin is added, or it would
    // shrink a reversed rectangle. An area of a single point with margin 8 covers 17 by 17 pixels.
    rects_.push_back(RECT{std::min(area.left, area.right) - margin, std::min(area.top, area.bottom) - margin,
                          std::max(area.left, area.right) + margin,
                          std::max(area.top, area.bottom) + margin});
}

void mvcoveredarea::Line(POINT from, POINT to, int margin) {
    lines_.push_back({from, to, margin});
}

void mvcoveredarea::Polygon(const std::vector<POINT>& corners) {
    // Fewer than three corners enclose nothing.
    if (corners.size() >= 3) {
        polygons_.push_back(corners);
    }
}

void mvcoveredarea::Add(const mvcoveredarea& other) {
    // Copies the shapes, so other may be cleared afterwards. It must not be this same object:
    // insert may not read from the vector it is growing.
    rects_.insert(rects_.end(), other.rects_.begin(), other.rects_.end());
    lines_.insert(lines_.end(), other.lines_.begin(), other.lines_.end());
    polygons_.insert(polygons_.end(), other.polygons_.begin(), other.polygons_.end());
}

bool mvcoveredarea::Covers(POINT p) const {
    const auto inRect = [p](const RECT& area) {
        return p.x >= area.left && p.x <= area.right && p.y >= area.top && p.y <= area.bottom;
    };
    const auto nearLine = [p](const mvcoveredline& line) {
        const double dx = line.to.x - line.from.x;
        const double dy = line.to.y - line.from.y;
        // The squared length, which is what the projection below divides by, so no root is needed.
        // Clamping t keeps the nearest point on the segment, and a segment of no length counts as
        // its start point. From (0,0) to (10,0), the point (13,4) gives t = 1.3, cut to 1, and a
        // distance of 5: covered with a margin of 6.
        const double length = dx * dx + dy * dy;
        const double t =
            length > 0 ? std::clamp(((p.x - line.from.x) * dx + (p.y - line.from.y) * dy) / length, 0.0, 1.0)
                       : 0.0;
        return std::hypot(p.x - (line.from.x + t * dx), p.y - (line.from.y + t * dy)) <= line.margin;
    };
    // Even-odd rule.
    const auto inPolygon = [p](const std::vector<POINT>& corners) {
        bool inside = false;
        // j trails k by one corner and starts at the last, so the closing edge is tested too.
        for (size_t k = 0, j = corners.size() - 1; k < corners.size(); j = k++) {
            const POINT& a = corners[k];
            const POINT& b = corners[j];
            // An edge counts only when its ends lie on different sides of p's row. That skips
            // horizontal edges, so the division is never by zero, and counts a corner shared by
            // two edges consistently.
            if ((a.y > p.y) != (b.y > p.y) &&
                p.x < static_cast<double>(b.x - a.x) * (p.y - a.y) / static_cast<double>(b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
        return inside;
    };
    return std::any_of(rects_.begin(), rects_.end(), inRect) ||
           std::any_of(lines_.begin(), lines_.end(), nearLine) ||
           std::any_of(polygons_.begin(), polygons_.end(), inPolygon);
}

// mvpageprober

mvpageprober::mvpageprober(const mvgrid& grid, TDC& dc, SIZE client, TColor background)
    : grid_(grid), dc_(dc), client_(client), background_(background), covered_(), own_() {
    // Worked out once, so the grid's ranges and the context's mapping must stay as they are while
    // the prober is in use. Both are held by reference and must outlive it.
    plot_ = Client(grid.GetPlotRect());
    plot_ = RECT{std::min(plot_.left, plot_.right), std::min(plot_.top, plot_.bottom),
                 std::max(plot_.left, plot_.right), std::max(plot_.top, plot_.bottom)};
}

void mvpageprober::Add(const mvdoublelist& list, const std::string& kind) {
    ForEachMember<mvaxisobject>(list, [&](mvaxisobject& object) {
        // A hidden object gives no probe and covers nothing, so the background is expected where
        // it would lie.
        if ((object.GetFlags() & mvaxisobject::FLAG_HIDDEN) != 0) {
            return;
        }
        const std::string what = kind + " " + std::string(object.GetName().ToUtf8());
        Probe(object, what, true);
        if (mvtextbox* label = LabelOf(object)) {
            // The label is not required to show, but its rectangle still hides other objects'
            // points and is left out of the free points.
            Probe(*label, what + " (label)", false);
        }
    });
}

void mvpageprober::Cover(RECT area) {
    // Kept as given, in client pixels: Objects tests it with Inside, which finds nothing in a
    // rectangle whose edges are reversed.
    windows_.push_back(area);
    covered_.Rect(area, 0);
}

std::vector<mvobjectprobe> mvpageprober::Objects() const {
    std::vector<mvobjectprobe> shown;
    for (size_t i = 0; i < probes_.size(); ++i) {
        // A copy, so the stored points stay whole and a later call can filter them again after
        // more objects or windows were added.
        mvobjectprobe probe = probes_[i];
        const auto hidden = [&](POINT p) {
            const auto under = [p](const RECT& area) { return Inside(area, p); };
            // A text box is exempt from the text box test because its own rectangle is in that
            // list and would remove its points. The masks start at i + 1: of three probes, the
            // first is tested against the second and third, the last against none.
            return !Inside(plot_, p) || std::any_of(windows_.begin(), windows_.end(), under) ||
                   (!isTextBox_[i] && std::any_of(textBoxes_.begin(), textBoxes_.end(), under)) ||
                   std::any_of(masks_.begin() + static_cast<std::ptrdiff_t>(i) + 1, masks_.end(),
                               [p](const mvcoveredarea& later) { return later.Covers(p); });
        };
        probe.points.erase(std::remove_if(probe.points.begin(), probe.points.end(), hidden),
                           probe.points.end());
        // A probe that lost all its points is still returned; CheckPicture passes over it.
        shown.push_back(std::move(probe));
    }
    return shown;
}

std::vector<POINT> mvpageprober::FreePoints() const {
    std::vector<POINT> free;
    // Starts half a step in: a plot from 0 to 100 is read at 4, 12 and so on to 92. Grid lines and
    // numbers are not in covered_, so a free point may fall on them, which is why CheckPicture
    // accepts the grid colours there.
    for (LONG y = plot_.top + FreeStep / 2; y < plot_.bottom; y += FreeStep) {
        for (LONG x = plot_.left + FreeStep / 2; x < plot_.right; x += FreeStep) {
            if (!covered_.Covers({x, y})) {
                free.push_back({x, y});
            }
        }
    }
    return free;
}

std::vector<TColor> mvpageprober::GridColours() const {
    const auto& options = grid_.drawOptions;
    return {options.axesColour, options.gridLineColour, options.numbersColour, options.labelsColour};
}

// Each kind in turn: text boxes, the statistics page's diagrams, shapes and
// pictures, then the forms every object may answer (position, segment,
// circle, straight line, curve), and last the object's own hit test.
void mvpageprober::Probe(mvaxisobject& object, const std::string& what, bool mustShow) {
    mvobjectprobe probe{what, {}, ColoursOf(object)};
    bool textBox = false;
    if (auto* box = dynamic_cast<mvtextbox*>(&object)) {
        RECT area = Client(box->GetRect());
        textBoxes_.push_back(area);
        own_.Rect(area, LineReach);
        // The size between the insets. A box of 8 pixels or less either way gets no points. One
        // from 100 to 180 has width 72 and columns at 104, 116 and on to 176; multiplying before
        // dividing puts the last exactly on the inset.
        const LONG width = area.right - area.left - 2 * InsetPixels;
        const LONG height = area.bottom - area.top - 2 * InsetPixels;
        for (int row = 0; row < InsideRows && width > 0 && height > 0; ++row) {
            for (int column = 0; column < InsideColumns; ++column) {
                probe.points.push_back({area.left + InsetPixels + width * column / (InsideColumns - 1),
                                        area.top + InsetPixels + height * row / (InsideRows - 1)});
            }
        }
        textBox = true;
    } else if (!ProbeStatistics(object, probe) && !ProbeShape(object, probe) &&
               !ProbeGeometry(object, probe)) {
        // Also reached when a form was recognised but proved no use, such as a line that its own
        // hit test denies or an equation without a usable sample.
        ProbeByHitTest(object, probe);
    }
    // Must come before own_ is moved away below.
    covered_.Add(own_);
    if (mustShow) {
        // The three lists grow together: Objects uses one index for a probe, its text box flag and
        // its mask.
        probes_.push_back(std::move(probe));
        isTextBox_.push_back(textBox);
        masks_.push_back(std::move(own_));
    }
    // Starts the next object with an empty area. After a label own_ is still full, and after the
    // move its content is unspecified.
    own_ = mvcoveredarea();
}

bool mvpageprober::ProbeStatistics(mvaxisobject& object, mvobjectprobe& probe) {
    if (auto* histogram = dynamic_cast<mvhistogramobject*>(&object)) {
        for (int i = 0; i < histogram->GetBarCount(); ++i) {
            const double lower = histogram->GetBarLower(i);
            const double upper = histogram->GetBarUpper(i);
            const double height = histogram->GetBarHeight(i);
            // The top of an empty bar would lie on the x axis itself.
            if (height == 0) {
                continue;
            }
            // The top edge, then one point in the fill: a bar from 10 to 20 of height 4 is also
            // read at (13.7, 1.48).
            AddSegment(probe, lower, height, upper, height);
            // Inside, off the grid lines at whole numbers.
            probe.points.push_back(Client(lower + SegmentOffset * (upper - lower), SegmentOffset * height));
            const POINT corner = Client(lower, 0);
            const POINT opposite = Client(upper, height);
            own_.Rect(RECT{corner.x, corner.y, opposite.x, opposite.y}, LineReach);
        }
        return true;
    }
    if (auto* box = dynamic_cast<mvboxandwhiskerobject*>(&object)) {
        // The five upright strokes are read where they cross the centre line, then the whiskers
        // between them. These points are not clipped here; Objects drops those outside the plot.
        for (double x : {box->minimum, box->lowerQuartile, box->median, box->upperQuartile, box->maximum}) {
            probe.points.push_back(Client(x, box->position));
        }
        AddSegment(probe, box->minimum, box->position, box->lowerQuartile, box->position);
        AddSegment(probe, box->upperQuartile, box->position, box->maximum, box->position);
        own_.Rect(Client(box->GetDrawnRect()), LineReach);
        return true;
    }
    if (auto* marks = dynamic_cast<mvmeanplusminusthreestdsobject*>(&object)) {
        const int half = mvmeanplusminusthreestdsobject::MarkCount / 2;
        for (int k = -half; k <= half; ++k) {
            const POINT foot = Client(marks->GetMean() + k * marks->GetStandardDeviation(), 0);
            probe.points.push_back({foot.x, foot.y - MarkRise});
            // Reaches from 16 pixels above the axis to 4 below, before LineReach is added on each
            // side.
            own_.Rect(RECT{foot.x, foot.y - 4 * MarkRise, foot.x, foot.y + MarkRise}, LineReach);
        }
        return true;
    }
    if (auto* cumulative = dynamic_cast<mvcumulativefrequencyobject*>(&object)) {
        const std::vector<mvpoint>& points = cumulative->GetPoints();
        // Starting at 1 pairs each point with the one before it, and does nothing for a list of
        // one point or none.
        for (size_t k = 1; k < points.size(); ++k) {
            AddSegment(probe, points[k - 1].x, points[k - 1].y, points[k].x, points[k].y);
        }
        return true;
    }
    if (auto* distribution = dynamic_cast<mvdistributionbaseobject*>(&object)) {
        if (distribution->IsContinuous()) {
            ProbeCurve(object, probe, Probability);
            return true;
        }
        // A bar at each whole number in view, as high as its probability.
        for (double x = std::ceil(grid_.xMin); x <= grid_.xMax; ++x) {
            double p = 0;
            // Bars less than 3 pixels high are passed over, as they can't be told from the axis:
            // with the foot at 300, the top must be at 297 or above. The rest are read halfway up.
            if (Probability(object, x, &p) == 1 && std::isfinite(p) && Client(x, p).y < Client(x, 0).y - 2) {
                probe.points.push_back(Client(x, p / 2));
                const POINT foot = Client(x, 0);
                const POINT top = Client(x, p);
                own_.Rect(RECT{foot.x, foot.y, top.x, top.y}, MarkerReach);
            }
        }
        return true;
    }
    return false;
}

bool mvpageprober::ProbeShape(mvaxisobject& object, mvobjectprobe& probe) {
    if (auto* picture = dynamic_cast<mvimageobject*>(&object)) {
        const RECT area = Client(picture->GetRect());
        own_.Rect(area, LineReach);
        for (int row = 0; row < InsideRows; ++row) {
            for (int column = 0; column < InsideColumns; ++column) {
                probe.points.push_back(
                    {area.left + InsetPixels +
                         (area.right - area.left - 2 * InsetPixels) * column / (InsideColumns - 1),
                     area.top + InsetPixels +
                         (area.bottom - area.top - 2 * InsetPixels) * row / (InsideRows - 1)});
            }
        }
        // The colours from the draw options say nothing about a picture's content, so a pixel that
        // differs from the background is enough.
        probe.anyColour = true;
        return true;
    }
    auto* shape = dynamic_cast<mvgroupobject*>(&object);
    if (shape == nullptr) {
        return false;
    }
    std::vector<std::pair<double, double>> vertices;
    ForEachMember<mvvalidatedpairedvalues>(shape->GetValues(), [&](mvvalidatedpairedvalues& pair) {
        if (pair.IsValid()) {
            vertices.emplace_back(pair.first, pair.second);
        }
    });
    // Must be tested before the polygon road, because a data set is a group object too.
    if (dynamic_cast<mvdatasetgroupobject*>(shape) != nullptr) {
        // A data set shows its points, not a polygon.
        for (const auto& [x, y] : vertices) {
            const POINT p = Client(x, y);
            probe.points.push_back(p);
            own_.Rect(RECT{p.x, p.y, p.x, p.y}, MarkerReach);
        }
        return true;
    }
    // Its fill lets what lies under it show: only the background's check
    // leaves it out. Its edges may lie under another shape's translucent
    // fill and edges (an image of it by a factor of 1), so fewer need show.
    probe.share = ShapeShare;
    std::vector<POINT> corners;
    // The modulo joins the last vertex to the first. A triangle wholly in view gives 18 points, of
    // which a third, 6, must show.
    for (size_t k = 0; k < vertices.size(); ++k) {
        const auto& [x1, y1] = vertices[k];
        const auto& [x2, y2] = vertices[(k + 1) % vertices.size()];
        AddSegment(probe, x1, y1, x2, y2);
        corners.push_back(Client(x1, y1));
    }
    // Goes straight into covered_: in own_ it would become this probe's mask and hide the objects
    // drawn beneath the fill.
    covered_.Polygon(corners);
    // Without a valid vertex Probe goes on to ProbeGeometry.
    return !vertices.empty();
}

bool mvpageprober::ProbeGeometry(mvaxisobject& object, mvobjectprobe& probe) {
    double x = 0, y = 0, x2 = 0, y2 = 0;
    if (object.GetPosition(&x, &y) == 1) {
        const POINT p = Client(x, y);
        for (int d = -1; d <= 1; ++d) {
            probe.points.push_back({p.x + d * 2, p.y});
            probe.points.push_back({p.x, p.y + d * 2});
        }
        // The cross above holds six points, with the centre in it twice. A share of 0.2 asks for
        // 1.2, so two must show, and the centre alone suffices.
        probe.share = 0.2;
        own_.Rect(RECT{p.x, p.y, p.x, p.y}, MarkerReach);
        return true;
    }
    if (object.GetSegment(&x, &y, &x2, &y2) == 1) {
        AddSegment(probe, x, y, x2, y2);
        return true;
    }
    mvpoint centre;
    double radius = 0;
    if ((object.GetFlags() & mvaxisobject::FLAG_CIRCLE) != 0 && object.GetCircle(&centre, &radius) == 1) {
        // Runs to CirclePoints inclusive, so the first point comes again and the last chord closes
        // the circle.
        for (int k = 0; k <= CirclePoints; ++k) {
            const double angle = 2 * std::numbers::pi * k / CirclePoints;
            const POINT p = Client(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
            if (k > 0) {
                // Uses the previous point, so it must run before the new one is added. The arc
                // bulges about 1.9% of the radius beyond a chord: 5.8 pixels at a radius of 300,
                // just within LineReach.
                own_.Line(probe.points.back(), p, LineReach);
            }
            probe.points.push_back(p);
        }
        return true;
    }
    double gradient = 0, intercept = 0;
    if ((object.GetFlags() & mvaxisobject::FLAG_STRAIGHT_LINE) != 0 &&
        object.GetStraightLine(&gradient, &intercept) == 1 && std::isfinite(gradient)) {
        // A vertical line answers no gradient it could be drawn from: the
        // object's own hit test tells.
        const double middle = (grid_.xMin + grid_.xMax) / 2;
        const POINT on = Client(middle, gradient * middle + intercept);
        TPoint logical(on.x, on.y);
        // HitTest takes logical coordinates, so the client pixel is mapped back first.
        dc_.DPtoLP(&logical);
        if (object.HitTest(&logical) == 0) {
            return false;
        }
        // Spans the full x range and leaves the y range to AddSegment: y = 2x + 1 in a view of -5
        // to 5 both ways is cut to x from -3 to 2.
        AddSegment(probe, grid_.xMin, gradient * grid_.xMin + intercept, grid_.xMax,
                   gradient * grid_.xMax + intercept);
        return true;
    }
    if (dynamic_cast<mvequation*>(&object) != nullptr &&
        object.GetCurveKind() == mvaxisobject::CURVE_Y_OF_X) {
        ProbeCurve(object, probe, CurveY);
        return !probe.points.empty();
    }
    return false;
}

// A curve y = f(x) sampled across the plot; samples where it is steep are
// left out (the drawn line passes between pixels there).
void mvpageprober::ProbeCurve(mvaxisobject& object, mvobjectprobe& probe,
                              int (*value)(mvaxisobject&, double, double*)) {
    // Four steps per probe point: the finer samples make the covered line follow the curve
    // closely, while only every fourth may become a point.
    const double step = (grid_.xMax - grid_.xMin) / (4 * CurveSamples);
    bool previous = false;
    POINT last{};
    for (int k = 0; k <= 4 * CurveSamples; ++k) {
        const double x = grid_.xMin + k * step;
        // If the callback leaves y unset, the finite check below rejects the sample.
        double y = NAN;
        // Values up to one view height beyond either edge are kept, so the covered line reaches
        // the plot's edge. A view from -5 to 5 takes y between -15 and 15.
        const bool defined = value(object, x, &y) == 1 && std::isfinite(y) &&
                             y > grid_.yMin - (grid_.yMax - grid_.yMin) &&
                             y < grid_.yMax + (grid_.yMax - grid_.yMin);
        if (!defined) {
            // Breaks the line at a gap, so that no covered line bridges an undefined stretch or a
            // pole caught by the range check.
            previous = false;
            continue;
        }
        const POINT p = Client(x, y);
        if (previous) {
            own_.Line(last, p, LineReach);
            // Steep means a rise of over one pixel more than the run: with samples 4 pixels apart,
            // a rise of 5 is still read and 6 is not.
            if (k % 4 == 0 && std::abs(p.y - last.y) <= std::abs(p.x - last.x) + 1) {
                probe.points.push_back(p);
            }
        }
        previous = true;
        last = p;
    }
}

void mvpageprober::ProbeByHitTest(mvaxisobject& object, mvobjectprobe& probe) {
    for (LONG y = plot_.top + 1; y < plot_.bottom - 1; y += HitTestStep) {
        for (LONG x = plot_.left + 1; x < plot_.right - 1; x += HitTestStep) {
            TPoint logical(x, y);
            dc_.DPtoLP(&logical);
            if (object.HitTest(&logical) != 0) {
                probe.points.push_back({x, y});
                // The margin equals the lattice step, so neighbouring hits overlap and leave no
                // uncovered gap between them.
                own_.Rect(RECT{x, y, x, y}, HitTestStep);
            }
        }
    }
    probe.share = HitTestShare;
}

POINT mvpageprober::Client(double x, double y) const {
    TPoint point(grid_.WorldToPixelX(x), grid_.WorldToPixelY(y));
    // The grid gives logical coordinates; the context's mapping turns them into client pixels, the
    // unit of all points and areas here.
    dc_.LPtoDP(&point);
    return {point.x, point.y};
}

RECT mvpageprober::Client(const TRect& logical) const {
    TPoint corners[2] = {TPoint(logical.left, logical.top), TPoint(logical.right, logical.bottom)};
    dc_.LPtoDP(corners, 2);
    // Sorted again after mapping, since a context whose y axis points up swaps top and bottom.
    return RECT{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
                std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y)};
}

// Points along the part of the segment in view, at fractions that miss
// the whole and half numbers where a page's other objects often cross,
// and that part covered.
void mvpageprober::AddSegment(mvobjectprobe& probe, double x1, double y1, double x2, double y2) {
    // Shortens this method's own copies of the ends, so the points spread over the visible part
    // only. A segment out of view adds neither points nor covered ground.
    if (!ClipToView(x1, y1, x2, y2)) {
        return;
    }
    for (int k = 0; k < SegmentPoints; ++k) {
        // A segment from 0 to 12 is read at 0.74, 2.74 and on to 10.74, so never at its ends.
        const double t = (k + SegmentOffset) / SegmentPoints;
        probe.points.push_back(Client(x1 + t * (x2 - x1), y1 + t * (y2 - y1)));
    }
    own_.Line(Client(x1, y1), Client(x2, y2), LineReach);
}

// Cuts the segment to the grid's ranges (Liang and Barsky): false when no
// part of it lies in view.
bool mvpageprober::ClipToView(double& x1, double& y1, double& x2, double& y2) const {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double from = 0;
    double to = 1;
    // One entry for each side of the view, in the order left, right, lower, upper: p is the
    // movement towards that side, q the distance from the start to it, negative when the start
    // lies beyond.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - grid_.xMin, grid_.xMax - x1, y1 - grid_.yMin, grid_.yMax - y1};
    for (int k = 0; k < 4; ++k) {
        // Parallel to this side: wholly outside it or not limited by it, and dividing by p would
        // fail.
        if (p[k] == 0) {
            if (q[k] < 0) {
                return false;
            }
            continue;
        }
        const double r = q[k] / p[k];
        // Moving inwards across a side raises the start, moving outwards lowers the end. From x =
        // -10 to 10 in a view of -5 to 5, the left side gives 5/20 = 0.25 and the right 15/20 =
        // 0.75, so x is cut to -5 and 5.
        if (p[k] < 0) {
            from = std::max(from, r);
        } else {
            to = std::min(to, r);
        }
    }
    if (from > to) {
        return false;
    }
    // The new start waits in ax and ay because the new end is still worked out from the old start.
    const double ax = x1 + from * dx, ay = y1 + from * dy;
    x2 = x1 + to * dx;
    y2 = y1 + to * dy;
    x1 = ax;
    y1 = ay;
    return true;
}

// The colours an object may be drawn in: its own, not the background's.
std::vector<TColor> mvpageprober::ColoursOf(mvaxisobject& object) const {
    std::vector<TColor> colours;
    const auto add = [&](TColor colour) {
        // A missing colour draws nothing, and one equal to the background can't tell the object
        // from an empty page. CheckPicture finds no match for an object left without colours
        // unless anyColour is set.
        if (!colour.IsNone() && !(colour == background_)) {
            colours.push_back(colour);
        }
    };
    if (auto* box = dynamic_cast<mvtextbox*>(&object)) {
        const mvtextboxdrawoptions& style = box->GetStyle();
        add(style.textColour);
        if (style.frameShown != 0) {
            add(style.frameColour);
        }
        // A gradient shows every colour between its two.
        const int stops = style.gradientFill && !style.secondFillColour.IsNone() ? GradientStops : 0;
        // Without a gradient the loop runs once, for the plain fill, and std::max keeps the
        // division valid. With one it gives nine colours, both ends included: from 200 to 100, the
        // middle one is 150.
        for (int k = 0; k <= stops && !style.fillColour.IsNone(); ++k) {
            const auto blend = [&](int a, int b) {
                return static_cast<uint8_t>(a + (b - a) * k / std::max(1, stops));
            };
            add(TColor(blend(style.fillColour.Red(), style.secondFillColour.Red()),
                       blend(style.fillColour.Green(), style.secondFillColour.Green()),
                       blend(style.fillColour.Blue(), style.secondFillColour.Blue())));
        }
        return colours;
    }
    const mvaxisobjectdrawoptions options = object.GetDrawOptions();
    add(options.lineColour);
    add(options.fillColour1);
    add(options.fillColour2);
    // A selected object may show its selection colours as well as its usual ones, so these are
    // added rather than put in their place.
    if (object.IsSelected() != 0) {
        add(options.selectedColour);
        add(options.fifthColour);
    }
    return colours;
}

#include "platform/win/mvgdiregion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A crossing of a scan line with a polygon edge.
struct mvcrossing {
    double x;
    int direction;
};

// Enough chords of an ellipse that none strays more than a tenth of a pixel
// from the curve (radius the larger semi-axis), within limits. An ellipse
// without a finite size (an infinite box, or one that is not a number) gets
// the fewest.
int ChordSteps(double radius) {
    const double steps =
        std::ceil(std::numbers::pi / std::acos(1 - std::min(0.1 / std::max(radius, 0.1), 1.0)));
    return std::isfinite(steps) ? static_cast<int>(std::clamp(steps, 8.0, 4096.0)) : 8;
}

// How far an arc of the given half angle strays from its chord: no more than
// the sagitta of the circle of the larger radius, r(1 - cos t), which is at
// most r t²/2 (plus a pixel).
double Bulge(double radius, double halfAngle) {
    return radius * halfAngle * halfAngle / 2 + 1;
}

// The chords of an ellipse, from angle 0 on in equal steps, leaving out the
// inner points of arcs that lie wholly outside a box (when there is one).
class mvellipsechords {
public:
    mvellipsechords(double left, double top, double right, double bottom, const RECT* kept,
                    std::vector<mvpointd>& points)
        : cx_((left + right) / 2), cy_((top + bottom) / 2), rx_(std::fabs(right - left) / 2),
          ry_(std::fabs(bottom - top) / 2), kept_(kept), steps_(ChordSteps(std::max(rx_, ry_))),
          points_(points) {}

    void AddPoints() {
        if (kept_ == nullptr) {
            points_.reserve(points_.size() + static_cast<size_t>(steps_));
        }
        // Arcs of at most an eighth of a turn, so that each lies near its chord.
        constexpr int Pieces = 8;
        mvpointd start = At(0);
        for (int piece = 0; piece < Pieces; ++piece) {
            const int to = steps_ * (piece + 1) / Pieces;
            const mvpointd end = At(to);
            AddArc(steps_ * piece / Pieces, start, to, end);
            start = end;
        }
    }

private:
    mvpointd At(int step) const {
        const double angle = 2 * std::numbers::pi * step / steps_;
        return {cx_ + rx_ * std::cos(angle), cy_ + ry_ * std::sin(angle)};
    }

    // Adds the points of the steps from `from` up to, not with, `to`; a
    // and b are the points of those two steps.
    void AddArc(int from, const mvpointd& a, int to, const mvpointd& b) {
        if (from >= to) {
            return;
        }
        if (to - from == 1 || Misses(a, b, to - from)) {
            points_.push_back(a);
            return;
        }
        const int middle = from + (to - from) / 2;
        const mvpointd m = At(middle);
        AddArc(from, a, middle, m);
        AddArc(middle, m, to, b);
    }

    // True when the arc from a to b over the given steps (at most a quarter
    // turn) lies wholly outside the box.
    bool Misses(const mvpointd& a, const mvpointd& b, int steps) const {
        if (kept_ == nullptr) {
            return false;
        }
        const double bulge = Bulge(std::max(rx_, ry_), std::numbers::pi * steps / steps_);
        return std::max(a.x, b.x) + bulge < kept_->left || std::min(a.x, b.x) - bulge > kept_->right ||
               std::max(a.y, b.y) + bulge < kept_->top || std::min(a.y, b.y) - bulge > kept_->bottom;
    }

    double cx_;
    double cy_;
    double rx_;
    double ry_;
    const RECT* kept_;
    const int steps_;
    std::vector<mvpointd>& points_;
};

mvgdiregion* FindRegion(HRGN region) {
    return mvgdiobject::FindAs<mvgdiregion>(reinterpret_cast<HGDIOBJ>(region));
}

void AddSpans(mvregiondata& region, std::vector<mvcrossing>& crossings, int y, int fillMode) {
    std::sort(crossings.begin(), crossings.end(),
              [](const mvcrossing& a, const mvcrossing& b) { return a.x < b.x; });
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].direction;
        bool inside = fillMode == WINDING ? winding != 0 : (i % 2) == 0;
        if (!inside) {
            continue;
        }
        // Pixels whose centres (x + 0.5) lie between the two crossings.
        auto first = static_cast<LONG>(std::ceil(crossings[i].x - 0.5));
        auto last = static_cast<LONG>(std::ceil(crossings[i + 1].x - 0.5));
        if (last > first) {
            region.Unite(RECT{first, y, last, y + 1});
        }
    }
}

} // namespace

HRGN mvgdiregion::Create(const mvregiondata& data) {
    auto region = std::make_unique<mvgdiregion>();
    region->data = data;
    return reinterpret_cast<HRGN>(mvgdiobject::Add(std::move(region)));
}

mvregiondata mvRegionFromPolygons(const std::vector<std::vector<mvpointd>>& polygons, int fillMode) {
    mvregiondata region;
    double top = INFINITY;
    double bottom = -INFINITY;
    for (const auto& polygon : polygons) {
        for (const mvpointd& point : polygon) {
            top = std::min(top, point.y);
            bottom = std::max(bottom, point.y);
        }
    }
    if (!(top < bottom)) {
        return region;
    }
    std::vector<mvcrossing> crossings;
    for (auto y = static_cast<int>(std::floor(top)); y <= static_cast<int>(std::ceil(bottom)); ++y) {
        double centre = y + 0.5;
        crossings.clear();
        for (const auto& polygon : polygons) {
            for (size_t i = 0; i < polygon.size(); ++i) {
                const mvpointd& a = polygon[i];
                const mvpointd& b = polygon[(i + 1) % polygon.size()];
                if ((a.y <= centre) == (b.y <= centre)) {
                    continue;
                }
                double x = a.x + (centre - a.y) * (b.x - a.x) / (b.y - a.y);
                crossings.push_back({x, b.y > a.y ? 1 : -1});
            }
        }
        AddSpans(region, crossings, y, fillMode);
    }
    return region;
}

std::vector<mvpointd> mvEllipsePolygon(double left, double top, double right, double bottom) {
    std::vector<mvpointd> points;
    mvellipsechords(left, top, right, bottom, nullptr, points).AddPoints();
    return points;
}

std::vector<mvpointd> mvEllipsePolygon(double left, double top, double right, double bottom,
                                       const RECT& kept) {
    std::vector<mvpointd> points;
    mvEllipsePolygon(left, top, right, bottom, kept, points);
    return points;
}

void mvEllipsePolygon(double left, double top, double right, double bottom, const RECT& kept,
                      std::vector<mvpointd>& points) {
    mvellipsechords(left, top, right, bottom, &kept, points).AddPoints();
}

// Within the ellipse scaled about its centre by k, every point lies at least
// (1 - k) times the smaller semi-axis from the curve; the box's corners, and
// so the whole box, must lie that far inside, clear of how far a chord
// strays inside the curve and a pixel more.
bool mvEllipseEncloses(double left, double top, double right, double bottom, const RECT& box) {
    const double cx = (left + right) / 2;
    const double cy = (top + bottom) / 2;
    const double rx = std::fabs(right - left) / 2;
    const double ry = std::fabs(bottom - top) / 2;
    const double larger = std::max(rx, ry);
    const double clearance = Bulge(larger, std::numbers::pi / ChordSteps(larger)) + 1;
    const double k = 1 - clearance / std::min(rx, ry);
    if (!(k > 0)) {
        return false;
    }
    const auto inside = [&](double x, double y) {
        const double u = (x - cx) / rx;
        const double v = (y - cy) / ry;
        return u * u + v * v <= k * k;
    };
    return inside(box.left, box.top) && inside(box.right, box.top) && inside(box.left, box.bottom) &&
           inside(box.right, box.bottom);
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return mvgdiregion::Create(mvregiondata(RECT{left, top, right, bottom}));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return rect == nullptr ? nullptr : CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    return mvgdiregion::Create(mvRegionFromPolygons({mvEllipsePolygon(left, top, right, bottom)}, ALTERNATE));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    if (points == nullptr || count < 2) {
        return nullptr;
    }
    std::vector<mvpointd> polygon;
    for (int i = 0; i < count; ++i) {
        polygon.push_back({static_cast<double>(points[i].x), static_cast<double>(points[i].y)});
    }
    return mvgdiregion::Create(mvRegionFromPolygons({polygon}, fillMode));
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    mvgdiregion* found = FindRegion(region);
    if (found == nullptr) {
        return FALSE;
    }
    found->data.SetRect({left, top, right, bottom});
    return TRUE;
}

int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode) {
    mvgdiregion* target = FindRegion(destination);
    mvgdiregion* first = FindRegion(a);
    mvgdiregion* second = FindRegion(b);
    if (target == nullptr || first == nullptr || (mode != RGN_COPY && second == nullptr)) {
        return ERROR;
    }
    mvregiondata result = first->data;
    switch (mode) {
    case RGN_AND:
        result.Intersect(second->data);
        break;
    case RGN_OR:
        result.Unite(second->data);
        break;
    case RGN_XOR:
        result.Xor(second->data);
        break;
    case RGN_DIFF:
        result.Subtract(second->data);
        break;
    case RGN_COPY:
        break;
    default:
        return ERROR;
    }
    target->data = std::move(result);
    return target->data.Kind();
}

int OffsetRgn(HRGN region, int dx, int dy) {
    mvgdiregion* found = FindRegion(region);
    if (found == nullptr) {
        return ERROR;
    }
    found->data.Translate(dx, dy);
    return found->data.Kind();
}

BOOL PtInRegion(HRGN region, int x, int y) {
    mvgdiregion* found = FindRegion(region);
    return found != nullptr && found->data.Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
    mvgdiregion* found = FindRegion(region);
    return found != nullptr && rect != nullptr && found->data.Overlaps(*rect) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN a, HRGN b) {
    mvgdiregion* first = FindRegion(a);
    mvgdiregion* second = FindRegion(b);
    return first != nullptr && second != nullptr && first->data.Equals(second->data) ? TRUE : FALSE;
}

int GetRgnBox(HRGN region, RECT* box) {
    mvgdiregion* found = FindRegion(region);
    if (found == nullptr || box == nullptr) {
        return ERROR;
    }
    *box = found->data.Bounds();
    return found->data.Kind();
}

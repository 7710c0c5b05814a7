#include "platform/win/mvraster.h"

#include <algorithm>
#include <array>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <numeric>

namespace {

int Width(const RECT& r) {
    return r.right - r.left;
}

int Height(const RECT& r) {
    return r.bottom - r.top;
}

// The covered part of the pattern at a device pixel: its colour, or false for a transparent gap.
bool PatternPixel(const mvpaintsource& source, int x, int y, uint32_t* pixel) {
    if (source.hatch == nullptr) {
        *pixel = mvPixelFromColor(source.color);
        return true;
    }
    BYTE row = source.hatch[static_cast<unsigned>(y - source.hatchOrigin.y) & 7];
    bool foreground = (row & (0x80 >> (static_cast<unsigned>(x - source.hatchOrigin.x) & 7))) != 0;
    if (foreground) {
        *pixel = mvPixelFromColor(source.color);
        return true;
    }
    *pixel = mvPixelFromColor(source.background);
    return !source.backgroundTransparent;
}

// Which of P, S and D a ternary operation reads.
bool UsesSource(BYTE rop) {
    return ((rop >> 2) & 0x33) != (rop & 0x33);
}

// Calls visit(deviceY, left, right, row) for each run of target pixels of
// the area that exists on the surface; row[x] is the pixel of device x.
template <typename Visit>
void ForEachTargetRun(mvrastertarget& target, const mvregiondata& area, Visit visit) {
    if (target.surface == nullptr || area.IsEmpty()) {
        return;
    }
    cairo_surface_flush(target.surface);
    unsigned char* data = cairo_image_surface_get_data(target.surface);
    int stride = cairo_image_surface_get_stride(target.surface);
    RECT surfaceBox{-target.origin.x, -target.origin.y,
                    cairo_image_surface_get_width(target.surface) - target.origin.x,
                    cairo_image_surface_get_height(target.surface) - target.origin.y};
    mvregiondata pixels = area;
    pixels.Intersect(surfaceBox);
    for (const RECT& rect : pixels.Rectangles()) {
        for (int y = rect.top; y < rect.bottom; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y + target.origin.y) * stride);
            visit(y, rect.left, rect.right, row + target.origin.x);
        }
    }
    RECT bounds = pixels.Bounds();
    cairo_surface_mark_dirty_rectangle(target.surface, bounds.left + target.origin.x,
                                       bounds.top + target.origin.y, Width(bounds), Height(bounds));
}

// The innermost loops of the two operations every paint makes over the
// whole page (its background filled, its back buffer shown). Their runs lie
// on the surfaces (the callers clip them), so the address sanitizer's check
// of every pixel, which cost more than the painting under test, is left out.
__attribute__((no_sanitize("address"))) void MaskAndFlipRun(uint32_t* row, int left, int right, uint32_t kept,
                                                            uint32_t flipped) {
    for (int x = left; x < right; ++x) {
        row[x] = (row[x] & kept) ^ flipped;
    }
}

// row[x] takes source[x + shift] for x in [begin, end), keeping its top byte
// (the general road's rule, whatever the source's top byte holds).
__attribute__((no_sanitize("address"))) void CopyRun(uint32_t* row, const uint32_t* source, int64_t shift,
                                                     int64_t begin, int64_t end) {
    for (int64_t x = begin; x < end; ++x) {
        row[x] = (row[x] & 0xFF000000) | (source[x + shift] & 0x00FFFFFF);
    }
}

// Calls visit(deviceX, deviceY, pixel&) for each target pixel of the area that exists on the surface.
template <typename Visit>
void ForEachTargetPixel(mvrastertarget& target, const mvregiondata& area, Visit visit) {
    ForEachTargetRun(target, area, [&](int y, int left, int right, uint32_t* row) {
        for (int x = left; x < right; ++x) {
            visit(x, y, row[x]);
        }
    });
}

// Mask buffers given back, for the next masks to reuse: allocating and
// clearing a fresh one per shape cost more than drawing most shapes. Only
// a few moderate buffers are kept, so that a huge one made for printing is
// not held on to.
class maskstore {
public:
    std::vector<unsigned char> Take(size_t size) {
        std::vector<unsigned char> bytes;
        if (!kept_.empty()) {
            bytes = std::move(kept_.back());
            kept_.pop_back();
        }
        bytes.assign(size, 0);
        return bytes;
    }

    void Give(std::vector<unsigned char>&& bytes) {
        if (bytes.capacity() > 0 && kept_.size() < MaxKept && bytes.capacity() <= MaxKeptBytes) {
            kept_.push_back(std::move(bytes));
        }
    }

private:
    static constexpr size_t MaxKept = 4;
    static constexpr size_t MaxKeptBytes = size_t{4} << 20;
    std::vector<std::vector<unsigned char>> kept_;
};

maskstore& MaskStore() {
    thread_local maskstore store;
    return store;
}

enum class mvcoverage { None, All, Mixed };

// How eight coverage bytes cover their pixels (a mask covers with 0xFF).
mvcoverage EightCoverage(const unsigned char* coverage) {
    uint64_t eight = 0;
    std::memcpy(&eight, coverage, sizeof eight);
    if (eight == 0) {
        return mvcoverage::None;
    }
    return eight == ~uint64_t{0} ? mvcoverage::All : mvcoverage::Mixed;
}

// The centres of the box's corner pixels.
std::array<mvpointd, 4> CornerCentres(const RECT& box) {
    return {{{double(box.left), double(box.top)},
             {double(box.right - 1), double(box.top)},
             {double(box.left), double(box.bottom - 1)},
             {double(box.right - 1), double(box.bottom - 1)}}};
}

// The rectangle swept along a segment and the disc about a point are
// convex: holding the four corner centres, they hold the box.
bool SegmentCoversBox(const mvpointd& a, const mvpointd& b, double reach, const RECT& box) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    const std::array<mvpointd, 4> corners = CornerCentres(box);
    return std::all_of(corners.begin(), corners.end(), [&](const mvpointd& corner) {
        const double along = ((corner.x - a.x) * dx + (corner.y - a.y) * dy) / length;
        const double across = ((corner.y - a.y) * dx - (corner.x - a.x) * dy) / length;
        return along >= 0 && along <= length && std::fabs(across) <= reach;
    });
}

bool DiscCoversBox(const mvpointd& centre, double reach, const RECT& box) {
    const std::array<mvpointd, 4> corners = CornerCentres(box);
    return std::all_of(corners.begin(), corners.end(), [&](const mvpointd& corner) {
        return std::hypot(corner.x - centre.x, corner.y - centre.y) <= reach;
    });
}

bool AllFinite(const std::vector<mvpointd>& points) {
    return std::all_of(points.begin(), points.end(),
                       [](const mvpointd& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

double PointDistanceToBox(const mvpointd& p, const RECT& centres) {
    const double dx = std::max({centres.left - p.x, 0.0, p.x - centres.right});
    const double dy = std::max({centres.top - p.y, 0.0, p.y - centres.bottom});
    return std::hypot(dx, dy);
}

double PointDistanceToSegment(const mvpointd& p, const mvpointd& a, const mvpointd& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    const double t =
        lengthSquared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The distance between a segment and the box's pixel centres: nothing when
// they cross, else the least from an end to them or from a corner centre to
// the segment (both are convex, so one of these is nearest).
double SegmentDistanceToBox(mvpointd a, mvpointd b, const RECT& box) {
    const RECT centres{box.left, box.top, box.right - 1, box.bottom - 1};
    const double toEnds = std::min(PointDistanceToBox(a, centres), PointDistanceToBox(b, centres));
    if (mvClipSegment(a, b, centres)) {
        return 0;
    }
    double nearest = toEnds;
    for (const mvpointd& corner : CornerCentres(box)) {
        nearest = std::min(nearest, PointDistanceToSegment(corner, a, b));
    }
    return nearest;
}

} // namespace

bool mvLineReachesBox(const std::vector<mvpointd>& points, bool closed, double reach, const RECT& box) {
    if (box.right <= box.left || box.bottom <= box.top) {
        return false;
    }
    if (!AllFinite(points)) {
        return true;
    }
    const size_t count = points.size();
    if (count <= 1) {
        return count == 1 && SegmentDistanceToBox(points[0], points[0], box) <= reach;
    }
    for (size_t i = 0; i < (closed ? count : count - 1); ++i) {
        if (SegmentDistanceToBox(points[i], points[(i + 1) % count], box) <= reach) {
            return true;
        }
    }
    return false;
}

mvrastermask::mvrastermask(const RECT& box) : box_(box) {
    if (Width(box) <= 0 || Height(box) <= 0) {
        box_ = {};
        return;
    }
    // One column more than the box, never read: cairo's aliased rasteriser
    // may cover the last column of its surface for rows where another part
    // of the path lies beyond the right edge, which would paint pixels the
    // same shape drawn through a wider clip leaves alone.
    stride_ = cairo_format_stride_for_width(CAIRO_FORMAT_A8, Width(box) + 1);
    bytes_ = MaskStore().Take(static_cast<size_t>(stride_) * static_cast<size_t>(Height(box)));
    data_ = bytes_.data();
}

mvrastermask::~mvrastermask() {
    if (cairo_ != nullptr) {
        cairo_destroy(cairo_);
    }
    if (surface_ != nullptr) {
        cairo_surface_destroy(surface_);
    }
    MaskStore().Give(std::move(bytes_));
}

void mvrastermask::Flush() const {
    if (cairoPending_) {
        cairo_surface_flush(surface_);
        cairoPending_ = false;
    }
}

bool mvrastermask::Covers(int x, int y) const {
    if (x < box_.left || x >= box_.right || y < box_.top || y >= box_.bottom) {
        return false;
    }
    return data_[static_cast<ptrdiff_t>(y - box_.top) * stride_ + (x - box_.left)] != 0;
}

const unsigned char* mvrastermask::CoverageRow(int y) const {
    return data_ + static_cast<ptrdiff_t>(y - box_.top) * stride_;
}

void mvrastermask::Plot(int x, int y) {
    if (x < box_.left || x >= box_.right || y < box_.top || y >= box_.bottom) {
        return;
    }
    Flush();
    data_[static_cast<ptrdiff_t>(y - box_.top) * stride_ + (x - box_.left)] = 0xFF;
    directWrites_ = true;
}

void mvrastermask::CoverAll() {
    Flush();
    std::fill(bytes_.begin(), bytes_.end(), 0xFF);
    directWrites_ = true;
}

cairo_t* mvrastermask::Cairo() {
    // Made on first use: cosmetic lines and covered boxes write the bytes
    // directly.
    if (surface_ == nullptr && data_ != nullptr) {
        surface_ = cairo_image_surface_create_for_data(data_, CAIRO_FORMAT_A8, Width(box_) + 1, Height(box_),
                                                       stride_);
    }
    if (surface_ == nullptr) {
        // An empty box: render into a throw-away surface so callers need no test.
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        data_ = cairo_image_surface_get_data(surface_);
        stride_ = cairo_image_surface_get_stride(surface_);
        box_ = {};
    }
    if (cairo_ == nullptr) {
        cairo_ = cairo_create(surface_);
        cairo_translate(cairo_, -box_.left, -box_.top);
        cairo_set_antialias(cairo_, CAIRO_ANTIALIAS_NONE);
        cairo_set_source_rgba(cairo_, 0, 0, 0, 1);
    }
    if (directWrites_) {
        cairo_surface_mark_dirty(surface_);
        directWrites_ = false;
    }
    cairoPending_ = true;
    return cairo_;
}

void mvrastermask::Subtract(const mvrastermask& other) {
    Flush();
    other.Flush();
    for (int y = box_.top; y < box_.bottom; ++y) {
        unsigned char* row = data_ + static_cast<ptrdiff_t>(y - box_.top) * stride_;
        for (int x = box_.left; x < box_.right; ++x) {
            if (row[x - box_.left] != 0 && other.Covers(x, y)) {
                row[x - box_.left] = 0;
            }
        }
    }
    directWrites_ = true;
}

bool mvStrokeCoversBox(const std::vector<mvpointd>& points, bool closed, double width, bool roundJoins,
                       const RECT& box) {
    // No band or disc a pixel inside its edges holds a box whose shorter
    // side is wider than the pen less two pixels.
    if (points.size() < 2 || !(width - 2 >= std::min(box.right - box.left, box.bottom - box.top)) ||
        !AllFinite(points)) {
        return false;
    }
    const double reach = width / 2 - 1;
    const size_t count = points.size();
    // Round joins are where the line turns, not where it starts or ends: a
    // point of a closed line, or one an open line reaches from elsewhere,
    // on a segment of some length.
    bool reached = closed;
    for (size_t i = 0; i < (closed ? count : count - 1); ++i) {
        const mvpointd& a = points[i];
        const mvpointd& b = points[(i + 1) % count];
        if (a.x == b.x && a.y == b.y) {
            continue;
        }
        if (SegmentCoversBox(a, b, reach, box) || (roundJoins && reached && DiscCoversBox(a, reach, box))) {
            return true;
        }
        reached = true;
    }
    return false;
}

void mvPlotCosmeticLine(POINT a, POINT b, const std::vector<double>& dashes, double& phase, mvrastermask& pen,
                        mvrastermask* gaps) {
    double period = std::accumulate(dashes.begin(), dashes.end(), 0.0);
    int dx = std::abs(b.x - a.x);
    int dy = -std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1;
    int sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    int steps = std::max(dx, -dy);
    int x = a.x;
    int y = a.y;
    for (int i = 0; i < steps; ++i) {
        bool on = true;
        if (period > 0) {
            double position = std::fmod(phase, period);
            size_t index = 0;
            while (index < dashes.size() && position >= dashes[index]) {
                position -= dashes[index];
                ++index;
            }
            on = index % 2 == 0;
            phase += 1;
        }
        if (on) {
            pen.Plot(x, y);
        } else if (gaps != nullptr) {
            gaps->Plot(x, y);
        }
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

bool mvClipSegment(mvpointd& a, mvpointd& b, const RECT& box) {
    double t0 = 0;
    double t1 = 1;
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    mvpointd start{a.x + t0 * dx, a.y + t0 * dy};
    mvpointd end{a.x + t1 * dx, a.y + t1 * dy};
    a = start;
    b = end;
    return true;
}

void mvForEachClippedRun(const std::vector<mvpointd>& points, bool closed, const RECT& box,
                         const std::function<void(const mvpointd& p, bool startsRun)>& visit) {
    const auto inBox = [&](const mvpointd& p) {
        return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
    };
    const size_t count = points.size();
    const size_t segments = closed ? count : (count == 0 ? 0 : count - 1);
    size_t first = 0;
    if (closed) {
        const auto outside = std::find_if_not(points.begin(), points.end(), inBox);
        first = outside == points.end() ? 0 : static_cast<size_t>(outside - points.begin());
    }
    bool running = false;
    for (size_t k = 0; k < segments; ++k) {
        const size_t i = (first + k) % count;
        mvpointd a = points[i];
        mvpointd b = points[(i + 1) % count];
        const bool endsInside = inBox(b);
        if (!mvClipSegment(a, b, box)) {
            running = false;
            continue;
        }
        // A run goes on from an end inside the box, which clipping left where it was.
        if (!running) {
            visit(a, true);
        }
        visit(b, false);
        running = endsInside;
    }
}

namespace {

// One pass of mvThinStraightRuns over the points that share `along` (x or
// y), ordered by `across`; runs of up to six points are already thin. The
// points kept move down in place: none is written past one still to be read.
template <class Along, class Across> void ThinRuns(std::vector<mvpointd>& line, Along along, Across across) {
    constexpr size_t Kept = 6;
    size_t written = 0;
    size_t start = 0;
    while (start < line.size()) {
        size_t end = start + 1;
        while (end < line.size() && along(line[end]) == along(line[start])) {
            ++end;
        }
        if (end - start <= Kept) {
            for (size_t i = start; i < end; ++i) {
                line[written++] = line[i];
            }
        } else {
            size_t lowest = start;
            size_t highest = start;
            for (size_t i = start + 1; i < end; ++i) {
                lowest = across(line[i]) < across(line[lowest]) ? i : lowest;
                highest = across(line[i]) > across(line[highest]) ? i : highest;
            }
            std::array<size_t, Kept> kept{start, start + 1, lowest, highest, end - 2, end - 1};
            std::sort(kept.begin(), kept.end());
            for (size_t k = 0; k < Kept; ++k) {
                if (k == 0 || kept[k] != kept[k - 1]) {
                    line[written++] = line[kept[k]];
                }
            }
        }
        start = end;
    }
    line.resize(written);
}

} // namespace

void mvThinStraightRuns(std::vector<mvpointd>& line) {
    ThinRuns(
        line, [](const mvpointd& p) { return p.x; }, [](const mvpointd& p) { return p.y; });
    ThinRuns(
        line, [](const mvpointd& p) { return p.y; }, [](const mvpointd& p) { return p.x; });
}

namespace {

double Cross(const mvpointd& a, const mvpointd& b) {
    return a.x * b.y - a.y * b.x;
}

// The directions from a kept point along which a segment passes within the
// tolerance of every point since: a wedge from `low` counterclockwise to
// `high`, narrower than a half turn. Empty (everything fits) until a point
// farther than the tolerance narrows it.
class mvdirectionwedge {
public:
    explicit mvdirectionwedge(double tolerance) : tolerance_(tolerance) {}

    bool Holds(const mvpointd& v) const {
        return !narrowed_ || (Cross(low_, v) >= 0 && Cross(v, high_) >= 0);
    }

    // Keeps the directions that pass within the tolerance of the point v
    // away (the directions of v turned either way by asin(tolerance / |v|)).
    void Narrow(const mvpointd& v) {
        const double squared = v.x * v.x + v.y * v.y;
        if (squared <= tolerance_ * tolerance_) {
            return;
        }
        const double sine = tolerance_ / std::sqrt(squared);
        const double cosine = std::sqrt(1 - sine * sine);
        const mvpointd right{v.x * cosine + v.y * sine, v.y * cosine - v.x * sine};
        const mvpointd left{v.x * cosine - v.y * sine, v.y * cosine + v.x * sine};
        if (!narrowed_) {
            low_ = right;
            high_ = left;
            narrowed_ = true;
            return;
        }
        if (Cross(low_, right) > 0) {
            low_ = right;
        }
        if (Cross(high_, left) < 0) {
            high_ = left;
        }
    }

    void Reset() { narrowed_ = false; }

private:
    double tolerance_;
    bool narrowed_ = false;
    mvpointd low_;
    mvpointd high_;
};

} // namespace

void mvSimplifyLine(std::vector<mvpointd>& line, double tolerance) {
    if (line.size() < 3 || !(tolerance > 0)) {
        return;
    }
    mvdirectionwedge wedge(tolerance);
    size_t written = 1;
    mvpointd kept = line.front();
    double reach = 0; // the squared distance of the last point from the kept one
    for (size_t i = 1; i < line.size(); ++i) {
        mvpointd v{line[i].x - kept.x, line[i].y - kept.y};
        double squared = v.x * v.x + v.y * v.y;
        if (squared < reach || !wedge.Holds(v)) {
            // The point before is the end of the segment, and the next start.
            kept = line[i - 1];
            line[written++] = kept;
            wedge.Reset();
            v = {line[i].x - kept.x, line[i].y - kept.y};
            squared = v.x * v.x + v.y * v.y;
        }
        wedge.Narrow(v);
        reach = squared;
    }
    line[written++] = line.back();
    line.resize(written);
}

std::vector<mvpointd> mvClipPolygon(const std::vector<mvpointd>& polygon, const RECT& box) {
    struct mvedge {
        bool (*inside)(const mvpointd&, const RECT&);
        mvpointd (*cross)(const mvpointd&, const mvpointd&, const RECT&);
    };
    static const mvedge Edges[] = {
        {[](const mvpointd& p, const RECT& r) { return p.x >= r.left; },
         [](const mvpointd& a, const mvpointd& b, const RECT& r) {
             return mvpointd{static_cast<double>(r.left), a.y + (r.left - a.x) * (b.y - a.y) / (b.x - a.x)};
         }},
        {[](const mvpointd& p, const RECT& r) { return p.x <= r.right; },
         [](const mvpointd& a, const mvpointd& b, const RECT& r) {
             return mvpointd{static_cast<double>(r.right), a.y + (r.right - a.x) * (b.y - a.y) / (b.x - a.x)};
         }},
        {[](const mvpointd& p, const RECT& r) { return p.y >= r.top; },
         [](const mvpointd& a, const mvpointd& b, const RECT& r) {
             return mvpointd{a.x + (r.top - a.y) * (b.x - a.x) / (b.y - a.y), static_cast<double>(r.top)};
         }},
        {[](const mvpointd& p, const RECT& r) { return p.y <= r.bottom; },
         [](const mvpointd& a, const mvpointd& b, const RECT& r) {
             return mvpointd{a.x + (r.bottom - a.y) * (b.x - a.x) / (b.y - a.y),
                             static_cast<double>(r.bottom)};
         }},
    };
    std::vector<mvpointd> result = polygon;
    for (const mvedge& edge : Edges) {
        std::vector<mvpointd> input;
        input.swap(result);
        for (size_t i = 0; i < input.size(); ++i) {
            const mvpointd& current = input[i];
            const mvpointd& previous = input[(i + input.size() - 1) % input.size()];
            bool currentIn = edge.inside(current, box);
            bool previousIn = edge.inside(previous, box);
            if (currentIn != previousIn) {
                result.push_back(edge.cross(previous, current, box));
            }
            if (currentIn) {
                result.push_back(current);
            }
        }
    }
    return result;
}

void mvApplyRop2(mvrastertarget& target, const mvrastermask& mask, const mvpaintsource& source, int rop2) {
    mask.Flush();
    mvregiondata area = target.clip;
    area.Intersect(mask.Box());
    if (source.hatch == nullptr) {
        // One colour for every pixel: each bit of the result is 0, 1, the
        // target's bit or its inverse, so the operation is a mask and an
        // exclusive or. The mask's rows are read eight bytes at a time.
        const uint32_t color = mvPixelFromColor(source.color);
        const uint32_t onBlack = mvRop2(rop2, color, 0);
        const uint32_t kept = 0xFF000000 | (onBlack ^ mvRop2(rop2, color, 0x00FFFFFF));
        const int maskLeft = mask.Box().left;
        ForEachTargetRun(target, area, [&](int y, int left, int right, uint32_t* row) {
            const unsigned char* coverage = mask.CoverageRow(y);
            int x = left;
            while (x < right) {
                const mvcoverage eight =
                    right - x >= 8 ? EightCoverage(coverage + (x - maskLeft)) : mvcoverage::Mixed;
                if (eight == mvcoverage::None) {
                    x += 8;
                    continue;
                }
                if (eight == mvcoverage::All) {
                    for (const int end = x + 8; x < end; ++x) {
                        row[x] = (row[x] & kept) ^ onBlack;
                    }
                    continue;
                }
                for (const int end = std::min(right, x + 8); x < end; ++x) {
                    if (coverage[x - maskLeft] != 0) {
                        row[x] = (row[x] & kept) ^ onBlack;
                    }
                }
            }
        });
        return;
    }
    ForEachTargetPixel(target, area, [&](int x, int y, uint32_t& pixel) {
        uint32_t color;
        if (mask.Covers(x, y) && PatternPixel(source, x, y, &color)) {
            pixel = (pixel & 0xFF000000) | mvRop2(rop2, color, pixel);
        }
    });
}

void mvApplyPatternRop(mvrastertarget& target, const mvregiondata& pixels, const mvpaintsource& pattern,
                       DWORD rop) {
    BYTE code = static_cast<BYTE>((rop >> 16) & 0xFF);
    mvregiondata area = target.clip;
    area.Intersect(pixels);
    if (pattern.hatch == nullptr) {
        // One colour for every pixel: as in mvApplyRop2, each bit of the
        // result is 0, 1, the target's bit or its inverse (a page's whole
        // background is filled so at every paint).
        const uint32_t color = mvPixelFromColor(pattern.color);
        const uint32_t onBlack = mvRop3(code, color, 0, 0);
        const uint32_t kept = 0xFF000000 | (onBlack ^ mvRop3(code, color, 0, 0x00FFFFFF));
        ForEachTargetRun(target, area, [&](int, int left, int right, uint32_t* row) {
            MaskAndFlipRun(row, left, right, kept, onBlack);
        });
        return;
    }
    ForEachTargetPixel(target, area, [&](int x, int y, uint32_t& pixel) {
        uint32_t color;
        if (PatternPixel(pattern, x, y, &color)) {
            pixel = (pixel & 0xFF000000) | mvRop3(code, color, 0, pixel);
        }
    });
}

namespace {

// Visits each clipped target pixel of the target rectangle with the source
// pixel that lands on it (nearest pixel, mirrored where the rectangles run
// opposite ways), or with 0 and no source when source is null. Pixels whose
// source lies off the source surface are left alone.
template <typename Visit>
void ForEachBlitPixel(mvrastertarget& target, const RECT& targetRect, cairo_surface_t* source,
                      const RECT& sourceRect, Visit visit) {
    RECT to = mvNormalizedRect(targetRect);
    RECT from = mvNormalizedRect(sourceRect);
    if (Width(to) == 0 || Height(to) == 0 || (source != nullptr && (Width(from) == 0 || Height(from) == 0))) {
        return;
    }
    bool mirrorX = (targetRect.right < targetRect.left) != (sourceRect.right < sourceRect.left);
    bool mirrorY = (targetRect.bottom < targetRect.top) != (sourceRect.bottom < sourceRect.top);
    // Reading and writing the same surface: read from a copy taken first.
    cairo_surface_t* copy = nullptr;
    if (source != nullptr && source == target.surface) {
        copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(source),
                                          cairo_image_surface_get_height(source));
        cairo_t* cr = cairo_create(copy);
        cairo_set_source_surface(cr, source, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        source = copy;
    }
    const unsigned char* sourceData = nullptr;
    int sourceStride = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;
    if (source != nullptr) {
        cairo_surface_flush(source);
        sourceData = cairo_image_surface_get_data(source);
        sourceStride = cairo_image_surface_get_stride(source);
        sourceWidth = cairo_image_surface_get_width(source);
        sourceHeight = cairo_image_surface_get_height(source);
    }
    mvregiondata area = target.clip;
    area.Intersect(to);
    int64_t tw = Width(to);
    int64_t th = Height(to);
    ForEachTargetPixel(target, area, [&](int x, int y, uint32_t& pixel) {
        uint32_t sourcePixel = 0;
        if (sourceData != nullptr) {
            int64_t u = x - to.left;
            int64_t v = y - to.top;
            if (mirrorX) {
                u = tw - 1 - u;
            }
            if (mirrorY) {
                v = th - 1 - v;
            }
            int64_t sx = from.left + ((2 * u + 1) * Width(from)) / (2 * tw);
            int64_t sy = from.top + ((2 * v + 1) * Height(from)) / (2 * th);
            if (sx < 0 || sy < 0 || sx >= sourceWidth || sy >= sourceHeight) {
                return;
            }
            std::memcpy(&sourcePixel, sourceData + sy * sourceStride + sx * 4, 4);
        }
        visit(x, y, pixel, sourcePixel);
    });
    if (copy != nullptr) {
        cairo_surface_destroy(copy);
    }
}

// One channel of src x alpha + dst x (255 - alpha), over 255, rounded.
uint32_t BlendChannel(uint32_t source, uint32_t destination, uint32_t alpha, int shift) {
    const uint32_t s = (source >> shift) & 0xFF;
    const uint32_t d = (destination >> shift) & 0xFF;
    return ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
}

} // namespace

namespace {

constexpr BYTE SourceCopy = 0xCC;

// A straight copy between two surfaces at one size: what every paint does
// when it shows its back buffer. Row by row, with the arithmetic of the
// general road (source pixel = target pixel shifted) and the same rule that
// pixels whose source lies off the source surface are left alone.
bool CopyOneToOne(mvrastertarget& target, const RECT& targetRect, cairo_surface_t* source,
                  const RECT& sourceRect) {
    const bool sameWay = (targetRect.right < targetRect.left) == (sourceRect.right < sourceRect.left) &&
                         (targetRect.bottom < targetRect.top) == (sourceRect.bottom < sourceRect.top);
    const RECT to = mvNormalizedRect(targetRect);
    const RECT from = mvNormalizedRect(sourceRect);
    if (source == target.surface || !sameWay || Width(to) != Width(from) || Height(to) != Height(from)) {
        return false;
    }
    cairo_surface_flush(source);
    const unsigned char* sourceData = cairo_image_surface_get_data(source);
    const int sourceStride = cairo_image_surface_get_stride(source);
    const int64_t dx = from.left - to.left;
    const int64_t dy = from.top - to.top;
    // The target columns whose source column lies on the source surface.
    const int64_t firstX = -dx;
    const int64_t endX = cairo_image_surface_get_width(source) - dx;
    const int64_t sourceHeight = cairo_image_surface_get_height(source);
    mvregiondata area = target.clip;
    area.Intersect(to);
    ForEachTargetRun(target, area, [&](int y, int left, int right, uint32_t* row) {
        const int64_t sy = y + dy;
        const int64_t begin = std::max<int64_t>(left, firstX);
        const int64_t end = std::min<int64_t>(right, endX);
        if (sy < 0 || sy >= sourceHeight || begin >= end) {
            return;
        }
        const auto* sourceRow = reinterpret_cast<const uint32_t*>(sourceData + sy * sourceStride);
        CopyRun(row, sourceRow, dx, begin, end);
    });
    return true;
}

} // namespace

void mvApplyBlit(mvrastertarget& target, const RECT& targetRect, cairo_surface_t* source,
                 const RECT& sourceRect, const mvpaintsource& pattern, DWORD rop) {
    BYTE code = static_cast<BYTE>((rop >> 16) & 0xFF);
    if (UsesSource(code) && source == nullptr) {
        return;
    }
    if (code == SourceCopy && CopyOneToOne(target, targetRect, source, sourceRect)) {
        return;
    }
    ForEachBlitPixel(target, targetRect, UsesSource(code) ? source : nullptr, sourceRect,
                     [&](int x, int y, uint32_t& pixel, uint32_t sourcePixel) {
                         uint32_t patternPixel = 0;
                         if (!PatternPixel(pattern, x, y, &patternPixel)) {
                             patternPixel = mvPixelFromColor(pattern.background);
                         }
                         pixel = (pixel & 0xFF000000) | mvRop3(code, patternPixel, sourcePixel, pixel);
                     });
}

void mvApplyAlphaBlit(mvrastertarget& target, const RECT& targetRect, cairo_surface_t* source,
                      const RECT& sourceRect, BYTE alpha) {
    if (source == nullptr) {
        return;
    }
    ForEachBlitPixel(
        target, targetRect, source, sourceRect, [&](int, int, uint32_t& pixel, uint32_t sourcePixel) {
            pixel = (pixel & 0xFF000000) | BlendChannel(sourcePixel, pixel, alpha, 16) |
                    BlendChannel(sourcePixel, pixel, alpha, 8) | BlendChannel(sourcePixel, pixel, alpha, 0);
        });
}

COLORREF mvReadSurfacePixel(cairo_surface_t* surface, int x, int y) {
    if (surface == nullptr || x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
        y >= cairo_image_surface_get_height(surface)) {
        return 0xFFFFFFFF;
    }
    cairo_surface_flush(surface);
    uint32_t pixel;
    std::memcpy(&pixel,
                cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * 4,
                4);
    return mvColorFromPixel(pixel);
}

uint32_t mvPixelFromColor(COLORREF color) {
    return (static_cast<uint32_t>(GetRValue(color)) << 16) | (static_cast<uint32_t>(GetGValue(color)) << 8) |
           GetBValue(color);
}

COLORREF mvColorFromPixel(uint32_t pixel) {
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
}

uint32_t mvRop2(int rop2, uint32_t pen, uint32_t destination) {
    // R2_x - 1 is the truth table: bit 3 pen&dst, bit 2 pen&~dst, bit 1 ~pen&dst, bit 0 ~pen&~dst.
    unsigned table = static_cast<unsigned>(rop2 - 1) & 0xF;
    uint32_t result = 0;
    if ((table & 8) != 0) {
        result |= pen & destination;
    }
    if ((table & 4) != 0) {
        result |= pen & ~destination;
    }
    if ((table & 2) != 0) {
        result |= ~pen & destination;
    }
    if ((table & 1) != 0) {
        result |= ~pen & ~destination;
    }
    return result & 0x00FFFFFF;
}

uint32_t mvRop3(BYTE rop, uint32_t pattern, uint32_t source, uint32_t destination) {
    // Bit (4P + 2S + D) of the code is the result for those input bits.
    uint32_t result = 0;
    for (int term = 0; term < 8; ++term) {
        if ((rop & (1 << term)) == 0) {
            continue;
        }
        uint32_t p = (term & 4) != 0 ? pattern : ~pattern;
        uint32_t s = (term & 2) != 0 ? source : ~source;
        uint32_t d = (term & 1) != 0 ? destination : ~destination;
        result |= p & s & d;
    }
    return result & 0x00FFFFFF;
}

/*
 * Wraps a cairo region so that it can be copied, moved and combined like a plain value. Rectangles
 * come in with their edges in either order and pass through ToCairo, which orders and limits them
 * and turns edges into a corner and a size; FromCairo turns results back into edges. An object
 * keeps a region of its own even after being moved from, so the set operations use region_ without
 * a null check.
 */
#include "platform/win/mvregiondata.h"

#include <algorithm>
#include <cairo.h>

#include "platform/win/wingdi.h"

namespace {

// Region edges stay within 27-bit signed integers, as the platform's own
// regions do: far beyond any device, yet every width, height and edge of a
// region then fits in an int, however far out a mapping put a rectangle.
constexpr LONG RegionMin = -(1 << 27);
constexpr LONG RegionMax = (1 << 27) - 1;
constexpr cairo_rectangle_int_t RegionLimits{RegionMin, RegionMin, RegionMax - RegionMin,
                                             RegionMax - RegionMin};

LONG WithinLimits(LONG edge) {
    return std::clamp(edge, RegionMin, RegionMax);
}

// Orders the edges first, then limits them, so width and height never come out negative. A
// rectangle wholly past a limit collapses to nothing: edges 200000000 and 300000000 both become
// 134217727, a width of 0.
cairo_rectangle_int_t ToCairo(const RECT& rect) {
    const RECT n = mvNormalizedRect(rect);
    const RECT r{WithinLimits(n.left), WithinLimits(n.top), WithinLimits(n.right), WithinLimits(n.bottom)};
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

RECT FromCairo(const cairo_rectangle_int_t& r) {
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

} // namespace

RECT mvNormalizedRect(const RECT& rect) {
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
}

RECT mvOffsetRect(const RECT& rect, POINT by) {
    return {rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y};
}

mvregiondata::mvregiondata() : region_(cairo_region_create()) {}

mvregiondata::mvregiondata(const RECT& rect) : region_(nullptr) {
    cairo_rectangle_int_t r = ToCairo(rect);
    region_ = cairo_region_create_rectangle(&r);
}

mvregiondata::mvregiondata(const mvregiondata& other) : region_(cairo_region_copy(other.region_)) {}

// The source gets a fresh empty region, because its destructor and later calls still use region_.
mvregiondata::mvregiondata(mvregiondata&& other) noexcept : region_(other.region_) {
    other.region_ = cairo_region_create();
}

mvregiondata& mvregiondata::operator=(const mvregiondata& other) {
    if (this != &other) {
        // The copy is taken before the old region is released.
        cairo_region_t* copy = cairo_region_copy(other.region_);
        cairo_region_destroy(region_);
        region_ = copy;
    }
    return *this;
}

mvregiondata& mvregiondata::operator=(mvregiondata&& other) noexcept {
    // Nothing is freed here: the old region passes to other and is destroyed with it. Until then
    // other holds the former pixels of this object, not an empty set.
    std::swap(region_, other.region_);
    return *this;
}

mvregiondata::~mvregiondata() {
    cairo_region_destroy(region_);
}

bool mvregiondata::IsEmpty() const {
    return cairo_region_is_empty(region_);
}

int mvregiondata::Kind() const {
    int count = cairo_region_num_rectangles(region_);
    // Counts the rectangles cairo keeps, not those put in: columns 0 to 10 and 10 to 20 on the
    // same rows merge into one, giving SIMPLEREGION.
    return count == 0 ? NULLREGION : (count == 1 ? SIMPLEREGION : COMPLEXREGION);
}

RECT mvregiondata::Bounds() const {
    if (IsEmpty()) {
        return {};
    }
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(region_, &extents);
    return FromCairo(extents);
}

bool mvregiondata::Contains(int x, int y) const {
    return cairo_region_contains_point(region_, x, y);
}

bool mvregiondata::Overlaps(const RECT& rect) const {
    cairo_rectangle_int_t r = ToCairo(rect);
    // Full and partial cover both count; rectangles that only touch at an edge share no pixel.
    return cairo_region_contains_rectangle(region_, &r) != CAIRO_REGION_OVERLAP_OUT;
}

bool mvregiondata::Equals(const mvregiondata& other) const {
    return cairo_region_equal(region_, other.region_);
}

std::vector<RECT> mvregiondata::Rectangles() const {
    int count = cairo_region_num_rectangles(region_);
    std::vector<RECT> rectangles;
    rectangles.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region_, i, &r);
        rectangles.push_back(FromCairo(r));
    }
    return rectangles;
}

void mvregiondata::Clear() {
    cairo_region_destroy(region_);
    region_ = cairo_region_create();
}

// The temporary receives the old region in the move assignment and destroys it.
void mvregiondata::SetRect(const RECT& rect) {
    *this = mvregiondata(rect);
}

void mvregiondata::Unite(const mvregiondata& other) {
    cairo_region_union(region_, other.region_);
}

void mvregiondata::Unite(const RECT& rect) {
    cairo_rectangle_int_t r = ToCairo(rect);
    cairo_region_union_rectangle(region_, &r);
}

void mvregiondata::Intersect(const mvregiondata& other) {
    cairo_region_intersect(region_, other.region_);
}

void mvregiondata::Intersect(const RECT& rect) {
    cairo_rectangle_int_t r = ToCairo(rect);
    cairo_region_intersect_rectangle(region_, &r);
}

void mvregiondata::Subtract(const mvregiondata& other) {
    cairo_region_subtract(region_, other.region_);
}

void mvregiondata::Subtract(const RECT& rect) {
    cairo_rectangle_int_t r = ToCairo(rect);
    cairo_region_subtract_rectangle(region_, &r);
}

void mvregiondata::Xor(const mvregiondata& other) {
    cairo_region_xor(region_, other.region_);
}

void mvregiondata::Translate(int dx, int dy) {
    cairo_region_translate(region_, dx, dy);
    // Pixels moved past the limits are dropped, as if the region had been
    // made there.
    if (!IsEmpty()) {
        // Columns 0 to 10 moved right by 134217723 keep only the 4 columns before RegionMax.
        cairo_region_intersect_rectangle(region_, &RegionLimits);
    }
}

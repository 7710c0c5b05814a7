// A set of pixels made of rectangles: the data behind region objects,
// window update regions and device-context clipping. A thin owner of a
// cairo region with value semantics.
#pragma once

#include <vector>

#include "platform/win/windef.h"

typedef struct _cairo_region cairo_region_t;

class mvregiondata {
public:
    mvregiondata();
    explicit mvregiondata(const RECT& rect);
    mvregiondata(const mvregiondata& other);
    mvregiondata(mvregiondata&& other) noexcept;
    mvregiondata& operator=(const mvregiondata& other);
    mvregiondata& operator=(mvregiondata&& other) noexcept;
    ~mvregiondata();

    bool IsEmpty() const;
    // The platform's region kind: NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Kind() const;
    RECT Bounds() const;
    bool Contains(int x, int y) const;
    bool Overlaps(const RECT& rect) const;
    bool Equals(const mvregiondata& other) const;
    std::vector<RECT> Rectangles() const;

    void Clear();
    void SetRect(const RECT& rect);
    void Unite(const mvregiondata& other);
    void Unite(const RECT& rect);
    void Intersect(const mvregiondata& other);
    void Intersect(const RECT& rect);
    void Subtract(const mvregiondata& other);
    void Subtract(const RECT& rect);
    void Xor(const mvregiondata& other);
    void Translate(int dx, int dy);

    const cairo_region_t* Native() const { return region_; }

private:
    cairo_region_t* region_;
};

// A rectangle with left <= right and top <= bottom.
RECT mvNormalizedRect(const RECT& rect);
// A rectangle moved by a distance.
RECT mvOffsetRect(const RECT& rect, POINT by);

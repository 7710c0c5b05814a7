// mvaxiskey: the key of a 2D graph page, one row per entry of the page's
// equation list: a swatch in the equation's line colour, then its name and
// description. A short-lived painter: the graph axes make one over their
// list each time they paint the key, lay it out in the key rectangle they
// chose, let it paint and destroy it. Nothing of it is stored.
#pragma once

#include <vector>

#include "core/mvobject.h"
#include "platform/owl/TRect.h"

class mvdoublelist;
class TDC;

class mvaxiskey : public mvobject {
public:
    // The list is not owned and may be null.
    explicit mvaxiskey(const mvdoublelist* equations);
    ~mvaxiskey() override;
    mvaxiskey(const mvaxiskey&) = delete;
    mvaxiskey& operator=(const mvaxiskey&) = delete;

    // Stores the key rectangle (logical units, top above bottom) and divides
    // it into equal rows from the top, one per entry of the list; nothing
    // changes for a missing or empty list.
    void Layout(const TRect& keyRect);
    // Draws the row of every entry that is an equation; other entries
    // leave their row empty.
    void Paint(TDC& dc) const;

    const TRect& GetRect() const { return rect_; }
    const std::vector<TRect>& GetRows() const { return rows_; }

private:
    const mvdoublelist* equations_;
    TRect rect_;
    std::vector<TRect> rows_;
};

// mvplacedpointobject: what the drawn forms of the mean (mvcentroidobject)
// and the mid-point (mvmidpointobject) share: a computed place shown as a
// small filled square (5 by 5 device pixels, only within the page's
// ranges), hit within 5 pixels of it, offered to points and curves as its
// place, and reported with its coordinates. Both store the same record:
// word32 4, the mvaxisobject part (the parents), then x and y as doubles.
#pragma once

#include "core/mvaxisobject.h"

class mvplacedpointobject : public mvaxisobject {
public:
    // Curve kind 5, hit after other objects, no gradient or transparency.
    mvplacedpointobject();
    explicit mvplacedpointobject(StreamableInit);

    // mvaxisobject
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    // The place; returns 0.
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    int EvaluateY(double* out, double x) override;
    // The name and ": " (not with flag 2), x and y, a tab, then the base's.
    mvstring GetDetailsText(int flags) override;

    double GetX() const { return x_; }
    double GetY() const { return y_; }

    // The details of a computed place: the name and ": " (not with flag 2),
    // x, the list separator, " " and y at the page's precision (in brackets
    // when asked), then a tab.
    static mvstring Details(const mvstring& name, int flags, const mvgrid& grid, double x, double y,
                            bool brackets);

protected:
    // Whether the place is drawn: its parents are there.
    virtual bool IsPlaced() const { return true; }
    // The shared record; the reader takes version 1 only.
    void WritePlace(opstream& os) const;
    int ReadPlace(ipstream& is, uint32_t classVersion);

    double x_ = 0.0;
    double y_ = 0.0;
};

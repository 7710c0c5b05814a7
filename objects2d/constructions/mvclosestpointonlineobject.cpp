/*
 * Shows the foot of the perpendicular as a square that is not itself a cursor. Recalculate asks
 * mvclosestpointonlinecursor for the foot and stores it in x_ and y_, which drawing, hit testing
 * and the details text then read. The drawing, hit test and distance text are also borrowed from
 * that class, so a change to its static functions changes both objects. The inherited
 * mvplacedpointobject supplies the square's hit test and the stored record.
 */
#include "objects2d/constructions/mvclosestpointonlineobject.h"

#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "expressions/mvsolverhelpers.h"
#include "objects2d/constructions/mvclosestpointonlinecursor.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgrid.h"

namespace {} // namespace

// Construction

// Hit like any object, not after the others as the other squares are.
mvclosestpointonlineobject::mvclosestpointonlineobject() {
    flags_ &= ~FLAG_FILLED;
}

mvclosestpointonlineobject::mvclosestpointonlineobject(StreamableInit)
    : mvplacedpointobject(streamableInit) {}

// Overridden operations

mvstring mvclosestpointonlineobject::GetName() const {
    return mvstring::LoadLanguageText(mvclosestpointonlinecursor::NameStringId);
}

void mvclosestpointonlineobject::Recalculate() {
    double x = 0.0;
    double y = 0.0;
    int kind = 0;
    // When no foot can be found, the last position and curve kind stay as they were. There is no
    // hidden state here as there is in the cursor.
    if (grid_ != nullptr && mvclosestpointonlinecursor::Foot(line_, point_, x, y, kind)) {
        curveKind_ = kind;
        x_ = x;
        y_ = y;
    }
}

void mvclosestpointonlineobject::Draw(TDC* dc, int, int) {
    if (grid_ != nullptr && dc != nullptr && dc->GetHDC() != nullptr && point_ != nullptr) {
        // The square is asked for because no base class drawing follows that would mark the foot.
        // The two mode arguments are not used; the object's draw options decide the mode.
        mvclosestpointonlinecursor::DrawPerpendicular(*dc, *this, *grid_, point_->GetPoint(),
                                                      mvpoint(x_, y_, 0.0), true);
    }
}

int mvclosestpointonlineobject::HitTest(TPoint* point) {
    // The square is tried first, so it can still be hit when the perpendicular has no length or
    // the point is missing.
    if (mvplacedpointobject::HitTest(point) != 0) {
        return 1;
    }
    if (grid_ == nullptr || point == nullptr || point_ == nullptr) {
        return 0;
    }
    return mvclosestpointonlinecursor::HitTestPerpendicular(*grid_, point_->GetPoint(), mvpoint(x_, y_, 0.0),
                                                            *point);
}

void mvclosestpointonlineobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        line_ = parent;
    } else if (index == 1) {
        // Null for an object that is no mvcursor; with no point nothing is drawn, and Recalculate
        // keeps the old foot.
        point_ = dynamic_cast<mvcursor*>(parent);
    }
}

void mvclosestpointonlineobject::RemoveParent(mvaxisobject* parent, int) {
    // Both slots are tested, whatever the index, so that no pointer to the removed object stays
    // behind.
    if (parent != nullptr && parent == line_) {
        line_ = nullptr;
    }
    if (parent != nullptr && parent == point_) {
        point_ = nullptr;
    }
}

mvaxisobject* mvclosestpointonlineobject::GetParent(int index) const {
    if (index == 0) {
        return line_;
    }
    return index == 1 ? point_ : nullptr;
}

mvstring mvclosestpointonlineobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    const mvgrid& grid = *grid_;
    const mvpoint foot(x_, y_, 0.0);
    // Without a point the foot stands in for it, and the distance reads as zero.
    const mvpoint from = point_ != nullptr ? point_->GetPoint() : foot;
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
    mvstring details = (flags & DETAILS_NO_NAME) == 0 ? GetName() + mvstring(u": ") : mvstring();
    // The separator follows the user's locale. Where it is a semicolon the text takes the form "x;
    // y; Distance = d", without the brackets the cursor puts round its coordinates.
    details += mvstring(x_, grid.precision) + separator + mvstring(y_, grid.precision) + separator +
               mvstring::LoadLanguageText(mvclosestpointonlinecursor::DistanceStringId) + mvstring(u" = ") +
               mvclosestpointonlinecursor::DistanceText(grid, from, foot) + mvstring(u"\t");
    return details + mvaxisobject::GetDetailsText(flags);
}

// Persistence: the record of mvplacedpointobject, version 1 (word32 4, the
// mvaxisobject part with the line and the point, then the foot's x and y).

void mvclosestpointonlineobject::Streamer::Write(opstream& os) const {
    GetObject()->WritePlace(os);
}

int mvclosestpointonlineobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // The version is not tested here but handed on, so ReadPlace has to judge it.
    return GetObject()->ReadPlace(is, classVersion);
}

REGISTER_STREAMABLE(mvclosestpointonlineobject);
REGISTER_OBJECT_TYPE(mvclosestpointonlineobject, mvclosestpointonlineobject::TypeId);

/*
 * Counts the parents' points by their position about the two mean lines, then draws, hit-tests,
 * describes and stores the result. Recalculate takes the sums and places from parents_ and fills
 * the means, T1, T2 and r. Draw, HitTest, GetDetailsText and the streamer use these fields as they
 * stand. SetParent and RemoveParent change the parents alone, so the figures follow at the next
 * Recalculate.
 */
#include "statistics/data/mvquadrantstestobject.h"

#include <cmath>
#include <vector>

#include "core/mvpoint.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "objects2d/constructions/mvstraightline.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/locale.h"
#include "platform/win/wingdi.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvline.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// In screen pixels; HitTest converts it to page units for each axis.
constexpr int HitPixels = 5;

} // namespace

// Construction

mvquadrantstestobject::mvquadrantstestobject() {
    flags_ |= FLAG_NO_POINTS;
    curveKind_ = CURVE_THETA;
}

mvquadrantstestobject::mvquadrantstestobject(StreamableInit) : mvaxisobject(streamableInit) {}

// Overridden operations

mvstring mvquadrantstestobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvquadrantstestobject::Recalculate() {
    mvbivariatesums sums;
    // Leaving here also keeps the divisions by sums.n from running without sums.
    if (!parents_.Sums(sums)) {
        return;
    }
    const double meanX = sums.x / sums.n;
    const double meanY = sums.y / sums.n;
    // The points (1,1), (2,3), (3,2) and (6,6) have both means at 3. (1,1) and (6,6) count in T1,
    // as does (2,3) on the horizontal line; (3,2) on the vertical line counts in T2. So T1 = 3, T2
    // = 1 and r = 2/4 = 0.5.
    int32_t t1 = 0;
    int32_t t2 = 0;
    for (const mvpoint& p : parents_.Places()) {
        const bool first =
            (p.x > meanX && p.y >= meanY) || (p.x < meanX && p.y <= meanY) || (p.x == meanX && p.y == meanY);
        (first ? t1 : t2) += 1;
    }
    meanX_ = meanX;
    meanY_ = meanY;
    t1_ = t1;
    t2_ = t2;
    if (t1 + t2 > 0) {
        // The casts prevent integer division, which would cut r to -1, 0 or 1.
        r_ = static_cast<double>(t1 - t2) / static_cast<double>(t1 + t2);
    }
}

int mvquadrantstestobject::Edit(TWindow*, mvstring&) {
    return 1;
}

void mvquadrantstestobject::Draw(TDC* dc, int, int) {
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    const TColor colour = selected_ != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const bool smooth = drawOptions_.drawingMode == DrawingModeSmooth;
    // Outside smooth drawing the pen itself makes the dots. In smooth drawing it is solid, and the
    // dash style goes to mvline::Draw instead.
    const TPen pen(colour, static_cast<int>(drawOptions_.lineThickness * 100.0), smooth ? PS_SOLID : PS_DOT);
    dc->SelectObject(pen);
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    // With this raster mode, drawing the same lines a second time restores what was beneath them.
    // The former mode is kept so that it can be put back.
    const int previous = exclusive ? dc->SetROP2(R2_NOTXORPEN) : 0;
    const int y = grid_->WorldToPixelY(meanY_);
    const int x = grid_->WorldToPixelX(meanX_);
    const mvline lines[] = {
        mvline(grid_->WorldToPixelX(grid_->xMin), y, grid_->WorldToPixelX(grid_->xMax), y),
        mvline(x, grid_->WorldToPixelY(grid_->yMin), x, grid_->WorldToPixelY(grid_->yMax)),
    };
    for (const mvline& line : lines) {
        line.Draw(*dc, smooth ? drawOptions_.dashStyle : 0, smooth ? mvline::DRAW_GDIPLUS : 0);
    }
    if (exclusive) {
        dc->SetROP2(previous);
    }
    // The pen is a local object, so it must leave the device context before it is destroyed at the
    // end of the method.
    dc->RestorePen();
}

int mvquadrantstestobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    const double x = grid_->PixelToWorldX(point->x);
    const double y = grid_->PixelToWorldY(point->y);
    // The size of a pixel can be negative on an axis that runs against the screen's, hence fabs.
    // At 0.02 units per pixel the line is hit within 0.1 units.
    const bool nearX = std::fabs(x - meanX_) <= HitPixels * std::fabs(grid_->GetXPixelWorld());
    const bool nearY = std::fabs(y - meanY_) <= HitPixels * std::fabs(grid_->GetYPixelWorld());
    return nearX || nearY ? 1 : 0;
}

void mvquadrantstestobject::SetParent(mvaxisobject* parent, int) {
    parents_.Set(parent);
}

void mvquadrantstestobject::RemoveParent(mvaxisobject* parent, int) {
    parents_.Remove(parent);
}

int mvquadrantstestobject::GetParentCount() const {
    return parents_.GetCount();
}

mvaxisobject* mvquadrantstestobject::GetParent(int index) const {
    return parents_.Get(index);
}

mvstring mvquadrantstestobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    const int precision = grid_->precision;
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT);
    return DetailsPrefix(GetName(), flags) + mvstring(u"T1=") +
           mvstring(static_cast<double>(t1_), precision) + separator + mvstring(u" T2=") +
           mvstring(static_cast<double>(t2_), precision) + separator + mvstring(u" r=") +
           mvstring(r_, precision) + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// Persistence
//
// Record, version 1:
//   word32 4, the mvaxisobject part (the parents: the shape, or each point)
//   double mean x, double mean y, word32 T1, word32 T2, double r
// The counts are shown as read, before any recalculation.

void mvquadrantstestobject::Streamer::Write(opstream& os) const {
    // Read takes the fields in this same order; a change to either side needs the same change in
    // the other and a new version.
    const mvquadrantstestobject& test = *GetObject();
    WriteBaseObject<mvaxisobject>(&test, os);
    os.writeDouble(test.meanX_);
    os.writeDouble(test.meanY_);
    os.writeWord32(static_cast<uint32_t>(test.t1_));
    os.writeWord32(static_cast<uint32_t>(test.t2_));
    os.writeDouble(test.r_);
}

int mvquadrantstestobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvquadrantstestobject& test = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&test, is) != PS_OK) {
        return is.result();
    }
    // The values go into locals first, so a stream that fails partway leaves this class's fields
    // as they were.
    const double meanX = is.readDouble();
    const double meanY = is.readDouble();
    const auto t1 = static_cast<int32_t>(is.readWord32());
    const auto t2 = static_cast<int32_t>(is.readWord32());
    const double r = is.readDouble();
    if (is.good()) {
        test.meanX_ = meanX;
        test.meanY_ = meanY;
        test.t1_ = t1;
        test.t2_ = t2;
        test.r_ = r;
    }
    return is.result();
}

REGISTER_STREAMABLE(mvquadrantstestobject);
REGISTER_OBJECT_TYPE(mvquadrantstestobject, mvquadrantstestobject::TypeId);

/*
 * Counts the values of a raw data set into columns and draws, hit-tests, measures and describes
 * the resulting stacks of dots. Recalculate fills columns_ from the source and the x spacing, and
 * the other methods only read them, so it has to run again after the data, the width or the grid
 * changes. Draw and HitTest go through the same walk over the visible dots and the same square
 * around a centre. The source is not owned: SetParent sets the pointer and RemoveParent clears it
 * together with the columns.
 */
#include "statistics/data/mvdotplotobject.h"

#include <cmath>

#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/locale.h"
#include "platform/win/numberformat.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvdotplotdialog.h"
#include "statistics/data/mvrawdatasetobject.h"

namespace {

// Details flags.
constexpr int RangeStringId = 16312;
// A dot reaches 2 pixels before its centre and 3 after: 5 x 5 pixels.
constexpr int DotBefore = 2;
constexpr int DotAfter = 3;
// The extent leaves a tenth above the highest column.
constexpr double ExtentHeadroom = 1.1;
constexpr int UpperBound = 0;
constexpr int LowerBound = 1;

// A spacing typed in the dialog: a plain decimal number, 0 for anything else.
double TypedSpacing(const char16_t* text) {
    double value = 0.0;
    // A spacing of 0 is accepted here and has its effect later: as a column width it makes
    // Recalculate leave the plot without columns.
    return ScanDouble(text, GetUserDecimalSeparator(), value) ? value : 0.0;
}

// Cuts the text to size - 1 characters and always ends it with a null: a size of 255 keeps at most
// 254. The size must be at least 1, since size - 1 would wrap around at 0.
void CopyText(const std::u16string& text, char16_t* destination, size_t size) {
    const size_t length = std::min(text.size(), size - 1);
    std::copy_n(text.begin(), length, destination);
    destination[length] = u'\0';
}

} // namespace

// Construction

mvdotplotobject::mvdotplotobject(StreamableInit) : mvaxisobject(streamableInit), snap_(streamableInit) {}

mvdotplotobject::~mvdotplotobject() = default;

// Overridden operations

mvstring mvdotplotobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

// The old columns go first, so each early return leaves an empty plot and not the dots of former
// data.
void mvdotplotobject::Recalculate() {
    columns_.clear();
    if (source_ == nullptr) {
        return;
    }
    const double width = snap_.xSpacing;
    const double minimum = source_->GetMinimum();
    // Data from 1 to 3 with width 1 give ceil(2 + 0.5) + 1 = 4 columns, indexes 0 to 3. The spare
    // one leaves room for a value that the snap moves up to half a width above the maximum.
    const double count = std::ceil((source_->GetMaximum() - minimum) / width + 0.5) + 1;
    // Both tests are negated so that a NaN fails them too, as 0 / 0 gives for equal values and
    // width 0. They must precede the cast to an integer size, which has no defined result for NaN
    // or infinity.
    if (!(width > 0) || !(count <= MaxColumns)) {
        return;
    }
    columns_.resize(static_cast<size_t>(count));
    for (int i = 0; i < source_->GetCount(); ++i) {
        if (!source_->IsValid(i)) {
            continue;
        }
        // The snap works on a point, so y is only a placeholder.
        double x = source_->GetValue(i);
        double y = 0.0;
        snap_.SnapCartesian(&x, &y);
        // The minimum need not be a multiple of the width, so the index is rounded to the nearest
        // column: with minimum 1.3, width 1 and a value snapped to 2, floor(0.7 + 0.5) gives
        // column 1.
        const double k = std::floor((x - minimum) / width + 0.5);
        if (k >= 0 && k < count) {
            mvcolumn& column = columns_[static_cast<size_t>(k)];
            ++column.count;
            column.value = x;
        }
    }
}

// Cancel returns the dialog's result and leaves the object as it was. OK stores the settings only;
// the columns keep the old width until Recalculate runs.
int mvdotplotobject::Edit(TWindow* parent, mvstring& /*caption*/) {
    mvdotplotdialog::mvtransfer transfer;
    transfer.plotUp = IsDown() ? 0 : 1;
    transfer.plotDown = IsDown() ? 1 : 0;
    CopyText(std::u16string(mvstring(snap_.xSpacing).View()), transfer.xSpacing, mvdotplotdialog::TextLimit);
    CopyText(std::u16string(mvstring(snap_.ySpacing).View()), transfer.ySpacing, mvdotplotdialog::TextLimit);
    mvdotplotdialog dialog(parent, &transfer);
    const int result = dialog.Execute();
    if (result != IDOK) {
        return result;
    }
    // The two radio buttons exclude each other, so the "up" field alone decides the direction.
    directionFlags = transfer.plotUp != 0 ? 0 : PLOT_DOWN;
    snap_.xSpacing = TypedSpacing(transfer.xSpacing);
    snap_.ySpacing = TypedSpacing(transfer.ySpacing);
    return IDOK;
}

// Binding can change the snap's spacings, so columns counted before it no longer match the width
// until the next recalculation.
void mvdotplotobject::SetAxis(mvgrid* grid) {
    mvaxisobject::SetAxis(grid);
    snap_.SetAxis(grid);
}

// Without a source the four outputs keep the caller's values.
void mvdotplotobject::GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) {
    if (source_ == nullptr) {
        return;
    }
    const mvnumericutilities numbers;
    *xFrom = numbers.NiceAxisBound(source_->GetMinimum(), LowerBound);
    *xTo = numbers.NiceAxisBound(source_->GetMaximum(), UpperBound);
    int32_t highest = 0;
    for (const mvcolumn& column : columns_) {
        highest = std::max(highest, column.count);
    }
    // Four dots of height 1 give 4 * 1 * 1.1 = 4.4, which is then rounded to a nice bound. Without
    // columns the height is 0.
    const double height = highest * snap_.ySpacing * ExtentHeadroom;
    if (IsDown()) {
        *yFrom = numbers.NiceAxisBound(-height, LowerBound);
        *yTo = 0.0;
    } else {
        *yFrom = 0.0;
        *yTo = numbers.NiceAxisBound(height, UpperBound);
    }
}

void mvdotplotobject::Draw(TDC* dc, int, int) {
    if (source_ == nullptr || columns_.empty() || grid_ == nullptr || dc == nullptr ||
        dc->GetHDC() == nullptr) {
        return;
    }
    // Holds the clip region from before the plot area was set, to be put back at the end.
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    const TColor colour = selected_ != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    // The scaling comes before the cut to a whole number, so a thickness of 0.25 gives 25 and not
    // 0.
    const TPen pen(colour, static_cast<int>(drawOptions_.lineThickness * 100.0));
    const TBrush brush(colour);
    dc->SelectObject(pen);
    dc->SelectObject(brush);
    ForEachVisibleDot(dc, [&](const TPoint& centre) {
        const TRect square = DotRect(centre);
        dc->Rectangle(square.left, square.top, square.right, square.bottom);
    });
    // The pen and brush are locals, so they must be out of the device context before they are
    // destroyed on return.
    dc->RestorePen();
    dc->RestoreBrush();
    dc->SelectClipRgn(saved);
}

int mvdotplotobject::HitTest(TPoint* point) {
    if (source_ == nullptr || columns_.empty() || grid_ == nullptr || point == nullptr) {
        return 0;
    }
    int hit = 0;
    // No device context is at hand here, so the centres are not rounded to device pixels as they
    // are in Draw.
    ForEachVisibleDot(nullptr, [&](const TPoint& centre) {
        // DotRect gives a top larger than its bottom where y grows upwards; the comparisons below
        // need the edges in ascending order. All four edges count as inside.
        const TRect square = DotRect(centre).Normalized();
        hit |= point->x >= square.left && point->x <= square.right && point->y >= square.top &&
                       point->y <= square.bottom
                   ? 1
                   : 0;
    });
    return hit;
}

void mvdotplotobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        // A parent of another type gives null, which the other methods treat as having no source.
        source_ = dynamic_cast<mvrawdatasetobject*>(parent);
    }
}

void mvdotplotobject::RemoveParent(mvaxisobject* parent, int /*index*/) {
    if (parent != nullptr && parent == source_) {
        source_ = nullptr;
        columns_.clear();
    }
}

mvaxisobject* mvdotplotobject::GetParent(int index) const {
    return index == 0 ? source_ : nullptr;
}

mvstring mvdotplotobject::GetDetailsText(int flags) {
    if (source_ == nullptr || grid_ == nullptr) {
        return {};
    }
    const bool rightToLeft = (flags & DETAILS_RIGHT_TO_LEFT) != 0;
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
    mvstring text;
    if ((flags & DETAILS_NO_NAME) == 0) {
        text = GetName() + mvstring(u" - ") + source_->GetName() + mvstring(u": ");
    }
    // The right-to-left form uses the Arabic letter noon for n and puts a right-to-left mark after
    // m.
    text += mvstring(rightToLeft ? u"\u0646=" : u"n=") + mvstring(source_->GetCount()) + separator;
    text += mvstring(rightToLeft ? u"m\u200F=" : u"m=") + mvstring(source_->GetMean(), grid_->precision) +
            separator;
    text += mvstring::LoadLanguageText(RangeStringId) + mvstring(u"=") +
            mvstring(source_->GetMaximum() - source_->GetMinimum(), grid_->precision) + mvstring(u"\t");
    return text + mvaxisobject::GetDetailsText(flags);
}

// Helpers

template <class Dot> void mvdotplotobject::ForEachVisibleDot(TDC* dc, Dot dot) const {
    const double sign = IsDown() ? -1.0 : 1.0;
    for (const mvcolumn& column : columns_) {
        for (int32_t k = 0; k < column.count; ++k) {
            const double x = column.value;
            // The first dot is centred one spacing away from the axis, not on it: with spacing 0.5
            // the centres lie at 0.5, 1.0 and 1.5, or at their negatives when plotting down.
            const double y = (k + 1) * snap_.ySpacing * sign;
            // The centre alone decides: a dot centred just outside the range is left out whole,
            // while one centred just inside may reach over the edge, where Draw's clipping cuts
            // it.
            if (x < grid_->xMin || x > grid_->xMax || y < grid_->yMin || y > grid_->yMax) {
                continue;
            }
            TPoint centre(grid_->WorldToPixelX(x), grid_->WorldToPixelY(y));
            if (dc != nullptr) {
                // Going to device units and back rounds the centre to a whole pixel, so that the
                // squares do not vary in size with the position of their centre.
                dc->LPtoDP(&centre);
                dc->DPtoLP(&centre);
            }
            dot(centre);
        }
    }
}

// With pixels of 10 units both ways, a centre at (100, 100) gives left 80, right 130, top 120 and
// bottom 70.
TRect mvdotplotobject::DotRect(const TPoint& centre) const {
    const int ux = grid_->GetXPixel();
    const int uy = grid_->GetYPixel();
    return TRect(centre.x - DotBefore * ux, centre.y + DotBefore * uy, centre.x + DotAfter * ux,
                 centre.y - DotAfter * uy);
}

// Persistence
//
// Record, version 1:
//   word32 4, the mvaxisobject part (the raw data set as its parent)
//   the snap: mvgridsnap, embedded
//   direction flags: word32
// The columns are not stored: they come back with the next recalculation.
// Any other version fails with PS_UNKNOWN_VERSION and changes nothing.

void mvdotplotobject::Streamer::Write(opstream& os) const {
    const mvdotplotobject& plot = *GetObject();
    WriteBaseObject<mvaxisobject>(&plot, os);
    WriteEmbeddedObject(os, plot.snap_);
    os.writeWord32(static_cast<uint32_t>(plot.directionFlags));
}

int mvdotplotobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvdotplotobject& plot = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&plot, is) != PS_OK) {
        return is.result();
    }
    // The parts must be read in the order in which Write puts them out.
    ReadEmbeddedObject(is, plot.snap_);
    const auto direction = static_cast<int32_t>(is.readWord32());
    // A word read from a failed stream means nothing, so the direction is then left alone.
    if (is.good()) {
        plot.directionFlags = direction;
    }
    return is.result();
}

REGISTER_STREAMABLE(mvdotplotobject);
REGISTER_OBJECT_TYPE(mvdotplotobject, mvdotplotobject::TypeId);

/*
 * Keeps a mean and a standard deviation taken from the parent and turns them into seven vertical
 * strokes on the grid. Recalculate fetches the two numbers, Marks converts them to end points with
 * the grid's current scale, and both Draw and HitTest work from Marks, so a click is tested
 * against the lines that are drawn. The numbers are a cache: after a change of parent they keep
 * their old values until Recalculate runs. Marks uses the grid without a test, so its callers have
 * to test it first.
 */
#include "statistics/diagrams/mvmeanplusminusthreestdsobject.h"

#include <algorithm>
#include <cmath>

#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "core/mvwholenumbers.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvline.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/distributions/mvdistributionbaseobject.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// The marks reach a twentieth of the visible height above the axis and
// half that below it.
constexpr double MarkHeightShare = 1.0 / 20.0;
// Index of the middle mark, so that k - MeanMark runs from -3 to 3; it has to stay equal to
// MarkCount / 2, from which GetExtent takes its reach.
constexpr int MeanMark = 3;

} // namespace

// Construction

mvmeanplusminusthreestdsobject::mvmeanplusminusthreestdsobject(StreamableInit)
    : mvaxisobject(streamableInit) {}

// Overridden operations

mvstring mvmeanplusminusthreestdsobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvmeanplusminusthreestdsobject::Recalculate() {
    if (auto* data = dynamic_cast<mvgroupeddatasetobject*>(parent_)) {
        // Data grouped from raw values takes the raw set's own figures instead of the grouped
        // ones. If the data set's parent 0 is then not a raw data set, nothing is assigned and the
        // old numbers stay.
        if (data->GetSourceMode() != mvgroupeddatasetobject::SOURCE_RAW_DATA) {
            mean_ = data->GetMean();
            standardDeviation_ = data->GetStandardDeviation();
        } else if (auto* raw = dynamic_cast<mvrawdatasetobject*>(data->GetParent(0))) {
            mean_ = raw->GetMean();
            standardDeviation_ = raw->GetStandardDeviation();
        }
    } else if (auto* distribution = dynamic_cast<mvdistributionbaseobject*>(parent_)) {
        mean_ = distribution->GetMean();
        standardDeviation_ = distribution->GetStandardDeviation();
    }
}

void mvmeanplusminusthreestdsobject::GetExtent(double* xFrom, double* xTo, double*, double*) {
    constexpr int Lower = 1;
    constexpr int Upper = 0;
    // The division is in whole numbers, 7 / 2 = 3: a mean of 50 and a deviation of 4 give a reach
    // of 12, and the bounds are made from 38 and 62.
    const double reach = (MarkCount / 2) * standardDeviation_;
    // Leaves the caller's values untouched, so they must be set before the call. A deviation still
    // at its initial 0 ends here too.
    if (!std::isfinite(mean_) || !std::isfinite(reach) || reach <= 0.0) {
        return;
    }
    const mvnumericutilities numbers;
    *xFrom = numbers.NiceAxisBound(mean_ - reach, Lower);
    *xTo = numbers.NiceAxisBound(mean_ + reach, Upper);
}

// Always plain GDI with flat-ended pens, whatever the drawing mode but for
// its exclusive-or.
void mvmeanplusminusthreestdsobject::Draw(TDC* dc, int, int) {
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    const TColor colour = selected_ != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const LOGBRUSH solid{BS_SOLID, colour, 0};
    const double width = drawOptions_.lineThickness * 100.0;
    const DWORD style = PS_GEOMETRIC | PS_ENDCAP_FLAT;
    // Held to 0 before the cast, because a negative width would become a huge DWORD.
    const TPen plain(style, static_cast<DWORD>(std::max(0, mvTruncateToInt(width))), solid);
    // The mean's pen is at least two grid x pixels wide, so it stands out even when the lines are
    // very thin. A line thickness of 0.5 gives 50 for the plain pen and 100 here, unless two x
    // pixels are more.
    const TPen thick(style,
                     static_cast<DWORD>(std::max(
                         0, mvTruncateToInt(std::max(2.0 * std::abs(grid_->GetXPixel()), 2.0 * width)))),
                     solid);
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    // With this mode, drawing the same marks a second time restores the pixels beneath them.
    const int previous = exclusive ? dc->SetROP2(R2_NOTXORPEN) : 0;
    const auto marks = Marks();
    for (size_t k = 0; k < marks.size(); ++k) {
        dc->SelectObject(k == MeanMark ? thick : plain);
        dc->MoveTo(marks[k].first);
        dc->LineTo(marks[k].second);
        // The pen is deselected after each mark, since GDI pens must not be selected in a DC when
        // they are destroyed at the end of the function.
        dc->RestorePen();
    }
    if (exclusive) {
        dc->SetROP2(previous);
    }
    dc->SelectClipRgn(saved);
}

int mvmeanplusminusthreestdsobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    for (const auto& [foot, top] : Marks()) {
        if (mvline(foot, top).HitTest(*point) != 0) {
            return 1;
        }
    }
    return 0;
}

void mvmeanplusminusthreestdsobject::SetParent(mvaxisobject* parent, int index) {
    // The type is not checked here; Recalculate finds out by casts what the parent can give.
    if (index == 0) {
        parent_ = parent;
    }
}

void mvmeanplusminusthreestdsobject::RemoveParent(mvaxisobject* parent, int) {
    // Matched by pointer, the index being ignored. The last mean and deviation stay, so Draw can
    // still show marks without a parent.
    if (parent != nullptr && parent == parent_) {
        parent_ = nullptr;
    }
}

mvaxisobject* mvmeanplusminusthreestdsobject::GetParent(int index) const {
    return index == 0 ? parent_ : nullptr;
}

mvstring mvmeanplusminusthreestdsobject::GetDetailsText(int flags) {
    if (parent_ == nullptr) {
        return {};
    }
    return GetName() + mvstring(u" - ") + parent_->GetName() + mvstring(u"\t") +
           mvaxisobject::GetDetailsText(flags);
}

// Helpers

std::vector<std::pair<TPoint, TPoint>> mvmeanplusminusthreestdsobject::Marks() const {
    // For y from 0 to 40, h is 2: the marks run from y = -1 up to y = 2, whatever the parent's own
    // heights are.
    const double h = (grid_->yMax - grid_->yMin) * MarkHeightShare;
    const int foot = grid_->WorldToPixelY(-h / 2.0);
    const int top = grid_->WorldToPixelY(h);
    std::vector<std::pair<TPoint, TPoint>> marks;
    for (int k = 0; k < MarkCount; ++k) {
        // With a mean of 50 and a deviation of 4, k = 0 stands at 38, k = 3 at 50 and k = 6 at 62.
        const int x = grid_->WorldToPixelX(mean_ + (k - MeanMark) * standardDeviation_);
        marks.push_back({TPoint(x, foot), TPoint(x, top)});
    }
    return marks;
}

// Persistence
//
// Record, version 1:
//   word32 4, the mvaxisobject part (its parent list holds the data set or
//   distribution)
// The mean and standard deviation are recalculated.

void mvmeanplusminusthreestdsobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvaxisobject>(GetObject(), os);
}

int mvmeanplusminusthreestdsobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvaxisobject>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mvmeanplusminusthreestdsobject);
REGISTER_OBJECT_TYPE(mvmeanplusminusthreestdsobject, mvmeanplusminusthreestdsobject::TypeId);

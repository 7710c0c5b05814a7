/*
 * Builds the running-total points of a grouped data set, draws them as one GDI+ curve with square
 * markers, and hit-tests the same curve. Recalculate turns the source's classes into points_,
 * which the drawing, extent and hit-test code then reads, so it has to run after a change of
 * source or of percentiles. The linear-fit and tension settings are different: they are looked up
 * through DrawnTension at each draw or hit test and need no new points. LogicalPoints converts
 * through the grid every time, so a changed scale is followed without recalculating. RemoveParent
 * drops source and points together.
 */
#include "statistics/data/mvcumulativefrequencyobject.h"

#include <algorithm>

#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvcumulativefrequencydialog.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvaxisobjectdrawoptionsdialog.h"
#include "ui/mvgdipluscurrentpen.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// Details flags.
constexpr int UpperBound = 0;
constexpr int LowerBound = 1;
// Keeps the last point below the top edge: a total of 40 asks for an axis bound from 44, and 100
// percent for one from 110.
constexpr double ExtentHeadroom = 1.1;
constexpr double Percent = 100.0;
// Markers reach at least this many pixels from their centre; wider pens
// make them half as large again as the pen is wide.
constexpr int MinMarkerSize = 3;
constexpr double MarkerPerPenWidth = 1.5;
// The band around the curve that hits it is at least this many pixels wide.
constexpr int MinHitWidthPixels = 6;
// The largest distance allowed between the true curve and the line segments that replace it when
// the hit path is widened.
constexpr Gdiplus::REAL HitFlatness = 0.25f;

// Line width in logical units: a thickness of 0.05 gives 5. The drawn pen, the markers and the hit
// band all start from this value, so they grow together.
double PenWidthOf(const mvaxisobjectdrawoptions& options) {
    return options.lineThickness * 100.0;
}

} // namespace

// Construction

mvcumulativefrequencyobject::mvcumulativefrequencyobject() {
    drawOptions_.lineColour = TColor::LtRed;
}

// A diagram made for reading starts from the same defaults.
mvcumulativefrequencyobject::mvcumulativefrequencyobject(StreamableInit) : mvaxisobject(streamableInit) {
    drawOptions_.lineColour = TColor::LtRed;
}

mvcumulativefrequencyobject::~mvcumulativefrequencyobject() = default;

// Overridden operations

mvstring mvcumulativefrequencyobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

// Without a source the old points stay as they are. Otherwise classes 0 to 10 with frequency 4 and
// 10 to 20 with frequency 6 give (0, 0), (10, 4), (20, 10), or heights 0, 40 and 100 as
// percentages.
void mvcumulativefrequencyobject::Recalculate() {
    if (source_ == nullptr) {
        return;
    }
    // Cleared before the test for classes, so that a data set which has lost its classes leaves no
    // old curve behind.
    points_.clear();
    const std::vector<mvgroupeddataclass>& classes = source_->GetClasses();
    if (classes.empty()) {
        return;
    }
    const double total = source_->GetTotalFrequency();
    // With unit 1 the shift is 0.5, so an upper bound of 10 is plotted at 9.5. The starting point
    // at the first lower bound is not shifted.
    const double shift = source_->discrete != 0 ? source_->unit / 2.0 : 0.0;
    points_.reserve(classes.size() + 1);
    points_.emplace_back(classes.front().lower, 0.0, 0.0);
    double running = 0.0;
    // The classes have to come in ascending order: GetExtent takes the first and last points as
    // the ends of the x range.
    for (const mvgroupeddataclass& c : classes) {
        running += c.frequency;
        // Percentages of no data at all are 0 rather than undefined.
        const double y = percentiles == 0 ? running : total != 0 ? running / total * Percent : 0.0;
        points_.emplace_back(c.upper - shift, y, 0.0);
    }
}

// Each choice is a pair of opposite flags in the transfer record. The points are not rebuilt here,
// so after a change of percentiles they keep the old scale until Recalculate runs.
int mvcumulativefrequencyobject::Edit(TWindow* parent, mvstring& /*caption*/) {
    mvcumulativefrequencydialog::mvtransfer transfer;
    transfer.frequency = percentiles == 0 ? 1 : 0;
    transfer.percentiles = percentiles == 0 ? 0 : 1;
    transfer.curveFit = linearFit == 0 ? 1 : 0;
    transfer.linearFit = linearFit == 0 ? 0 : 1;
    // The dialog shows the opposite of tension: 0.4 appears as "60 %", and 60 read back gives (100
    // - 60) / 100 = 0.4.
    const mvstring tightness = mvstring(Percent - Percent * tension) + mvstring(u" %");
    // Leaves one place for the terminator, which the copy below does not write itself.
    const std::u16string_view text = tightness.View().substr(0, mvcumulativefrequencydialog::TextLength - 1);
    std::copy(text.begin(), text.end(), transfer.tightness);
    mvcumulativefrequencydialog dialog(parent, &transfer);
    const int result = dialog.Execute();
    if (result != IDOK) {
        return result;
    }
    // Only one flag of each pair is read back; the other is taken to be its opposite.
    percentiles = transfer.frequency != 0 ? 0 : 1;
    linearFit = transfer.curveFit != 0 ? 0 : 1;
    tension = (Percent - mvaxisobjectdrawoptionsdialog::NumberOfText(transfer.tightness)) / Percent;
    return IDOK;
}

// Without points the four outputs are left untouched, so the caller must give them values
// beforehand.
void mvcumulativefrequencyobject::GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) {
    if (points_.empty()) {
        return;
    }
    const mvnumericutilities numbers;
    *xFrom = numbers.NiceAxisBound(points_.front().x, LowerBound);
    *xTo = numbers.NiceAxisBound(points_.back().x, UpperBound);
    *yFrom = 0.0;
    *yTo = numbers.NiceAxisBound(ExtentHeadroom * points_.back().y, UpperBound);
}

// The curve goes through GDI+ in whatever drawing mode, with the pen the
// context holds; the markers are plain squares on whole pixels.
void mvcumulativefrequencyobject::Draw(TDC* dc, int, int) {
    if (source_ == nullptr || grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr ||
        points_.empty()) {
        return;
    }
    // Takes the clip region to be put back at the end, once curve and markers have been confined
    // to the plot area.
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    const TColor colour = selected_ != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const TPen pen(colour, static_cast<int>(PenWidthOf(drawOptions_)));
    // Must come before CurrentPenOf, which takes the colour and width of the GDI+ pen from the pen
    // selected here.
    dc->SelectObject(pen);
    {
        // The block ends the Graphics object before the markers are drawn, because GDI and GDI+
        // calls should not be mixed on one device context while a Graphics is still alive.
        Gdiplus::Graphics graphics(dc->GetHDC());
        ScaleForPrinterDC(graphics, *dc);
        if (drawOptions_.drawingMode == DrawingModeSmooth) {
            graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        }
        const mvcurrentpen current = CurrentPenOf(*dc);
        Gdiplus::Pen smoothPen(current.Opaque(), static_cast<Gdiplus::REAL>(current.width));
        SetGdiplusPenLineStyle(smoothPen, drawOptions_.dashStyle);
        const std::vector<Gdiplus::PointF> logical = LogicalPoints();
        // There are at least two points here, since Recalculate adds the starting point and one
        // more for each class. A tension of 0 makes the spline a chain of straight segments.
        graphics.DrawCurve(&smoothPen, logical.data(), static_cast<INT>(logical.size()),
                           static_cast<Gdiplus::REAL>(DrawnTension()));
    }
    // Drawn after the curve so that the squares lie on top of the line.
    DrawMarkers(*dc, TBrush(colour));
    // The local pen has to leave the context before it goes out of scope.
    dc->RestorePen();
    dc->SelectClipRgn(saved);
}

int mvcumulativefrequencyobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr || points_.size() < 2) {
        return 0;
    }
    const std::vector<Gdiplus::PointF> logical = LogicalPoints();
    Gdiplus::GraphicsPath path;
    path.AddCurve(logical.data(), static_cast<INT>(logical.size()),
                  static_cast<Gdiplus::REAL>(DrawnTension()));
    // The pixel minimum is converted to logical units: at 2 units a pixel it is 12, so a pen 5
    // wide still gets a band reaching 6 units to either side.
    const double width =
        std::max(PenWidthOf(drawOptions_), MinHitWidthPixels * std::abs(grid_->GetXPixelExact()));
    const Gdiplus::Pen band(Gdiplus::Color(0, 0, 0), static_cast<Gdiplus::REAL>(width));
    // Replaces the curve by the outline of its stroke. Without this, IsVisible would test the area
    // enclosed by the curve and its closing chord.
    path.Widen(&band, nullptr, HitFlatness);
    return path.IsVisible(point->x, point->y) != FALSE ? 1 : 0;
}

void mvcumulativefrequencyobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        // A parent of another type gives null here, which leaves the diagram without a source.
        source_ = dynamic_cast<mvgroupeddatasetobject*>(parent);
    }
}

void mvcumulativefrequencyobject::RemoveParent(mvaxisobject* parent, int /*index*/) {
    if (parent != nullptr && parent == source_) {
        source_ = nullptr;
        // GetExtent and HitTest look at the points without asking for a source, so the points must
        // go too.
        points_.clear();
    }
}

mvaxisobject* mvcumulativefrequencyobject::GetParent(int index) const {
    return index == 0 ? source_ : nullptr;
}

mvstring mvcumulativefrequencyobject::GetDetailsText(int flags) {
    if (grid_ == nullptr || source_ == nullptr) {
        return {};
    }
    const bool rightToLeft = (flags & DETAILS_RIGHT_TO_LEFT) != 0;
    mvstring text;
    if ((flags & DETAILS_NO_NAME) == 0) {
        text = GetName() + mvstring(u" ");
    }
    // U+200F is the right-to-left mark; it is invisible and only steers the order in which
    // neighbouring characters are shown.
    const char16_t* kind = percentiles != 0 ? u"%" : rightToLeft ? u"F\u200F" : u"F";
    text += mvstring(u"(") + mvstring(kind) + mvstring(u") - ") + source_->GetName() + mvstring(u": ");
    text += mvstring(rightToLeft ? u"m\u200F=" : u"m=") + mvstring(source_->GetMean(), grid_->precision);
    text += GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
    text += mvstring(rightToLeft ? u"\u0639=" : u"s=") +
            mvstring(source_->GetStandardDeviation(), grid_->precision);
    return text + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// New operations

double mvcumulativefrequencyobject::GetTotalFrequency() const {
    return points_.empty() ? 0.0 : points_.back().y;
}

// Helpers

std::vector<Gdiplus::PointF> mvcumulativefrequencyobject::LogicalPoints() const {
    // Needs a grid; both callers check for one first.
    std::vector<Gdiplus::PointF> logical;
    logical.reserve(points_.size());
    for (const mvpoint& p : points_) {
        logical.emplace_back(static_cast<Gdiplus::REAL>(grid_->WorldToPixelX(p.x)),
                             static_cast<Gdiplus::REAL>(grid_->WorldToPixelY(p.y)));
    }
    return logical;
}

// A pen 8 units wide at 2 units a pixel gives 8 * 1.5 / 2 = 6 pixels; one 2 units wide gives 1,
// which is raised to the minimum of 3.
int mvcumulativefrequencyobject::MarkerSize() const {
    // The lower limit of 1 prevents a division by zero when a pixel is less than one logical unit.
    const int ux = std::max(1, std::abs(grid_->GetXPixel()));
    return std::max(MinMarkerSize, static_cast<int>(PenWidthOf(drawOptions_) * MarkerPerPenWidth / ux));
}

// Each visible point's square, its centre on a device pixel: s - 1 pixels
// before the centre and s after, which the fill leaves out.
void mvcumulativefrequencyobject::DrawMarkers(TDC& dc, const TBrush& brush) const {
    const int s = MarkerSize();
    const int ux = grid_->GetXPixel();
    const int uy = grid_->GetYPixel();
    for (const mvpoint& p : points_) {
        // The centre decides: a point on the border is still drawn, and the clip region cuts off
        // what sticks out.
        if (p.x < grid_->xMin || p.x > grid_->xMax || p.y < grid_->yMin || p.y > grid_->yMax) {
            continue;
        }
        TPoint centre(grid_->WorldToPixelX(p.x), grid_->WorldToPixelY(p.y));
        // The trip to device units and back rounds the centre to a whole pixel, so that the
        // squares do not differ in size by a pixel.
        dc.LPtoDP(&centre);
        dc.DPtoLP(&centre);
        // With s = 3 the square covers two pixels on either side of the centre pixel, five in all.
        dc.FillRect(
            TRect(centre.x - ux * (s - 1), centre.y + uy * (s - 1), centre.x + ux * s, centre.y - uy * s),
            brush);
    }
}

// Persistence
//
// Record, version 2:
//   word32 4, the mvaxisobject part (the grouped data set as its parent)
//   percentiles: word32 (0 frequencies, 1 percentages)
//   linear fit: word32 (0 curve, 1 straight segments)
//   tension: double
// Version 1 ends after the percentiles; linear fit and tension keep their
// defaults. The points are not stored: they come back with the next
// recalculation. Any other version fails with PS_UNKNOWN_VERSION.

void mvcumulativefrequencyobject::Streamer::Write(opstream& os) const {
    // The order of these writes is the record format; Read must take the values in the same order.
    const mvcumulativefrequencyobject& diagram = *GetObject();
    WriteBaseObject<mvaxisobject>(&diagram, os);
    os.writeWord32(static_cast<uint32_t>(diagram.percentiles));
    os.writeWord32(static_cast<uint32_t>(diagram.linearFit));
    os.writeDouble(diagram.tension);
}

int mvcumulativefrequencyobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1 && classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvcumulativefrequencyobject& diagram = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&diagram, is) != PS_OK) {
        return is.result();
    }
    // Values are collected in locals and assigned only if the stream is still good, so a record
    // that breaks off here leaves the three fields unchanged.
    const auto percentiles = static_cast<int32_t>(is.readWord32());
    int32_t linearFit = 0;
    double tension = DefaultTension;
    if (classVersion >= 2) {
        linearFit = static_cast<int32_t>(is.readWord32());
        tension = is.readDouble();
    }
    if (is.good()) {
        diagram.percentiles = percentiles;
        diagram.linearFit = linearFit;
        diagram.tension = tension;
    }
    return is.result();
}

REGISTER_STREAMABLE(mvcumulativefrequencyobject);
REGISTER_OBJECT_TYPE(mvcumulativefrequencyobject, mvcumulativefrequencyobject::TypeId);

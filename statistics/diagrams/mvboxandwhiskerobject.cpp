/*
 * Derives, draws, drags and stores a five-number summary laid out along the x axis of a grid.
 * Recalculate fills the numbers from the attached data set, using raw values or classes, while a
 * manual summary gets them through Edit. Draw converts them to pixels and leaves the outer
 * rectangle in drawn_ and in the tracker; HitTest and HandleMouse work from that, so they follow
 * the box as it was last drawn. A drop turns the tracked rectangle back into a vertical position.
 * Drawing, extent and dragging need a grid from SetAxis first.
 */
#include "statistics/diagrams/mvboxandwhiskerobject.h"

#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/TWindow.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/diagrams/mvboxandwhiskerdialog.h"
#include "statistics/diagrams/mvdiagramsupport.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

constexpr int RawDataNameId = 15083;
constexpr int GroupedDataNameId = 15084;
constexpr int MedianId = 16307;
constexpr int SemiInterquartileId = 16308;
// Flags that GetExtent passes to NiceAxisBound: 1 for the low end of a range, 0 for the high end.
constexpr int LowerBound = 1;
constexpr int UpperBound = 0;
// The box is a tenth of the visible y range tall.
constexpr double HalfHeightPart = 20.0;
constexpr TColor DefaultLineColour(192, 255, 255);
constexpr double DefaultTransparency = 40.0;

} // namespace

// Construction

mvboxandwhiskerobject::mvboxandwhiskerobject() {
    // Raw data is the starting source although no parent is attached yet; until one is,
    // Recalculate returns early and the member defaults 0, 1, 2, 3 and 4 stand.
    constructionVariant_ = SOURCE_RAW_DATA;
    flags_ |= FLAG_FILLED;
    drawOptions_.lineColour = DefaultLineColour;
    drawOptions_.transparent = true;
    drawOptions_.transparency = DefaultTransparency;
    tracker_.SetOptions(mvmovablerectangle::VerticalOnly);
}

mvboxandwhiskerobject::mvboxandwhiskerobject(StreamableInit) : mvaxisobject(streamableInit) {
    // The tracker options are not part of the stored record, so the streaming constructor has to
    // set them as well; without this a loaded box would lack the vertical-only option.
    tracker_.SetOptions(mvmovablerectangle::VerticalOnly);
}

mvboxandwhiskerobject::~mvboxandwhiskerobject() = default;

// Overridden operations

mvstring mvboxandwhiskerobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

// Takes the numbers from raw values when both this object and its data set use them, and otherwise
// from the classes. A raw data source whose data set is not raw therefore falls through to the
// class branch.
void mvboxandwhiskerobject::Recalculate() {
    if (constructionVariant_ == SOURCE_MANUAL || data_ == nullptr) {
        return;
    }
    if (FromRawData()) {
        // The raw values belong to the parent of the data set, not to the data set itself. If that
        // parent is of another type, all five numbers stay as they were.
        const auto* raw = dynamic_cast<const mvrawdatasetobject*>(data_->GetParent(0));
        if (raw == nullptr) {
            return;
        }
        minimum = raw->GetMinimum();
        maximum = raw->GetMaximum();
        lowerQuartile = raw->GetQuartile(mvrawdatasetobject::LOWER_QUARTILE);
        median = raw->GetQuartile(mvrawdatasetobject::MEDIAN);
        upperQuartile = raw->GetQuartile(mvrawdatasetobject::UPPER_QUARTILE);
        return;
    }
    const std::vector<mvgroupeddataclass>& classes = data_->GetClasses();
    // Empty classes at either end do not stretch the whiskers: with frequencies 0, 3, 5, 0 the
    // minimum comes from the second class and the maximum from the third. If every class is empty,
    // both keep their old values.
    const auto first =
        std::find_if(classes.begin(), classes.end(), [](const auto& c) { return c.frequency > 0; });
    if (first != classes.end()) {
        const auto last =
            std::find_if(classes.rbegin(), classes.rend(), [](const auto& c) { return c.frequency > 0; });
        // For discrete data both ends move down by half a unit. With unit 1, a first lower bound
        // of 10 and a last upper bound of 20, the whiskers end at 9.5 and 19.5.
        const double shift = data_->discrete != 0 ? data_->unit / 2.0 : 0.0;
        minimum = first->lower - shift;
        maximum = last->upper - shift;
    }
    lowerQuartile = data_->GetPercentile(25);
    median = data_->GetPercentile(50);
    upperQuartile = data_->GetPercentile(75);
}

// A manual box edits its numbers and any other box edits only its source; neither dialog switches
// between manual and data-driven. Cancel returns before a member is touched.
int mvboxandwhiskerobject::Edit(TWindow* parent, mvstring& /*caption*/) {
    if (constructionVariant_ == SOURCE_MANUAL) {
        // This order, ascending along the diagram, is that of the dialog's edits. It differs from
        // the order of the stored record, where the maximum comes second, so the two lists cannot
        // be swapped for each other.
        double* members[] = {&minimum, &lowerQuartile, &median, &upperQuartile, &maximum};
        mvfiveequationstrings texts;
        for (int k = 0; k < 5; ++k) {
            // Each number is turned into text and then into the internal equation form before the
            // dialog gets it, because the edits work on equation strings.
            texts.texts[k] = mvequationstring(mvstring(*members[k]));
            texts.texts[k].ToInternalForm();
        }
        mvmanualboxandwhiskerdialog dialog(parent, &texts);
        if (dialog.Execute() != IDOK) {
            return IDCANCEL;
        }
        for (int k = 0; k < 5; ++k) {
            EvaluateTypedInto(texts.texts[k], *members[k]);
        }
        return IDOK;
    }
    mvboxandwhiskerdialog::mvtransfer transfer;
    transfer.rawData = constructionVariant_ == SOURCE_RAW_DATA ? BST_CHECKED : BST_UNCHECKED;
    transfer.groupedData = constructionVariant_ == SOURCE_GROUPED_DATA ? BST_CHECKED : BST_UNCHECKED;
    mvboxandwhiskerdialog dialog(parent, &transfer, SourceRestriction());
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    // Only the source changes here. The five numbers still belong to the old source until
    // Recalculate runs.
    constructionVariant_ = transfer.rawData == BST_CHECKED ? SOURCE_RAW_DATA : SOURCE_GROUPED_DATA;
    return IDOK;
}

void mvboxandwhiskerobject::SetAxis(mvgrid* grid) {
    mvaxisobject::SetAxis(grid);
    if (grid_ != nullptr) {
        // Each call with a grid replaces the position, including one the user has dragged to. A y
        // range of 0 to 10 puts the box at 5.
        position = (grid_->yMin + grid_->yMax) / 2.0;
    }
}

// Reports the range the diagram would like to have visible, rounded outwards by NiceAxisBound.
// With y from 0 to 10 and position 5, half is 10 / 20 = 0.5, so the y values before rounding are
// 4.5 and 5.5. Without a grid the outputs are left unset, so callers must initialise them.
void mvboxandwhiskerobject::GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) {
    if (grid_ == nullptr) {
        return;
    }
    const mvnumericutilities numbers;
    const double half = (grid_->yMax - grid_->yMin) / HalfHeightPart;
    *xFrom = numbers.NiceAxisBound(minimum, LowerBound);
    *xTo = numbers.NiceAxisBound(maximum, UpperBound);
    *yFrom = numbers.NiceAxisBound(position - half, LowerBound);
    *yTo = numbers.NiceAxisBound(position + half, UpperBound);
}

const mvaxisobjectdrawoptions& mvboxandwhiskerobject::SetDrawOptions(const mvaxisobjectdrawoptions& options,
                                                                     int mask) {
    // This runs before the base class receives the new options, so the helper is given
    // drawOptions_ as it stood before that call.
    SetSelectionGreys(drawOptions_, options, mask);
    return mvaxisobject::SetDrawOptions(options, mask);
}

// The mode arguments are ignored; the drawing mode comes from the options. The caller's clip
// region is kept in saved and put back at the end, so whatever is drawn next on the same device
// context is not cut to the plot area.
void mvboxandwhiskerobject::Draw(TDC* dc, int, int) {
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    const bool selected = selected_ != 0;
    const TColor line = selected ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const TColor fill = selected ? drawOptions_.fifthColour : drawOptions_.fillColour1;
    const double half = (grid_->yMax - grid_->yMin) / HalfHeightPart;
    const int top = grid_->WorldToPixelY(position + half);
    const int middle = grid_->WorldToPixelY(position);
    const int bottom = grid_->WorldToPixelY(position - half);
    // The rectangle spans the whiskers as well as the box, from minimum to maximum. It is stored
    // as calculated, without ordering its corners, so users of it normalise it where that matters.
    drawn_ = TRect(grid_->WorldToPixelX(minimum), top, grid_->WorldToPixelX(maximum), bottom);
    // The tracker must get the new rectangle on every drawing, or the next drag would start from
    // an outdated place.
    tracker_.SetBox(drawn_);
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        DrawSmooth(*dc, line, fill, top, middle, bottom);
    } else {
        DrawPlain(*dc, line, fill, top, middle, bottom);
    }
    dc->SelectClipRgn(saved);
}

// Each message goes to the tracker first, and only a button release with a non-null box counts as
// a drop. Until then the position is unchanged, so the moving outline is the tracker's business
// alone.
int mvboxandwhiskerobject::HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys, TPoint* point) {
    if (grid_ == nullptr || dc == nullptr || point == nullptr) {
        return 0;
    }
    tracker_.Track(window, *dc, message, keys, *point);
    const TRect& box = tracker_.GetBox();
    if (message != WM_LBUTTONUP || box.IsNull()) {
        return 0;
    }
    // The centre of the tracked box becomes the position: pixel edges 100 and 140 give the world y
    // value of pixel 120.
    position = grid_->PixelToWorldY((box.top + box.bottom) / 2);
    const auto width = static_cast<int>(100.0 * drawOptions_.lineThickness);
    TRect old = drawn_;
    // Widens the old rectangle by the line thickness so that the outline is repainted too. The
    // negative y amount enlarges a rectangle whose top value is greater than its bottom value.
    old.Inflate(width, -width);
    TPoint corners[2] = {TPoint(old.left, old.top), TPoint(old.right, old.bottom)};
    // InvalidateRect expects device pixels, while drawn_ holds the logical coordinates used for
    // drawing. The corners are converted first and then put in order, since the conversion can
    // reverse them.
    dc->LPtoDP(corners, 2);
    if (window != nullptr && window->GetHandle() != nullptr) {
        RECT area = TRect(corners[0], corners[1]).Normalized();
        InvalidateRect(window->GetHandle(), &area, TRUE);
    }
    Recalculate();
    if (drawOptions_.drawingMode == DrawingModeXor) {
        Draw(dc, 0, DrawingModeXor);
        return 1;
    }
    return 3;
}

int mvboxandwhiskerobject::HitTest(TPoint* point) {
    // The whole rectangle counts as a hit, including the empty space above and below the whiskers.
    return point != nullptr && drawn_.Normalized().Contains(*point) ? 1 : 0;
}

void mvboxandwhiskerobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        // A parent of another type, or null, clears the link. Other indexes are ignored, as there
        // is a single parent slot.
        data_ = dynamic_cast<mvgroupeddatasetobject*>(parent);
    }
}

void mvboxandwhiskerobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent != nullptr && parent == data_) {
        // Only the link is dropped. The numbers remain, and Recalculate leaves them alone while
        // there is no data set.
        data_ = nullptr;
    }
}

mvaxisobject* mvboxandwhiskerobject::GetParent(int index) const {
    return index == 0 ? data_ : nullptr;
}

// Builds the name, the source with its data set, the median and half the distance between the
// quartiles, then the count if known, followed by a tab and the base class text. Quartiles 1 and 3
// give (3 - 1) / 2 = 1.
mvstring mvboxandwhiskerobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return {};
    }
    const bool named = (flags & DETAILS_NO_NAME) == 0;
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT);
    const int p = grid_->precision;
    mvstring text;
    if (named) {
        text = GetName();
    }
    if (data_ != nullptr) {
        const int kind = FromRawData() ? RawDataNameId : GroupedDataNameId;
        text += mvstring(named ? u" (" : u"(") + mvstring::LoadLanguageText(kind) + mvstring(u") - ") +
                data_->GetName();
    }
    text += mvstring(u": ");
    text += mvstring::LoadLanguageText(MedianId) + mvstring(u"=") + mvstring(median, p) + separator +
            mvstring(u" ") + mvstring::LoadLanguageText(SemiInterquartileId) + mvstring(u"=") +
            mvstring((upperQuartile - lowerQuartile) / 2.0, p);
    // Data entered directly as classes shows no count. For the others, -1 marks a count that could
    // not be found and keeps the "n=" part out, whereas a real count of 0 is shown.
    if (data_ != nullptr && data_->GetSourceMode() != mvgroupeddatasetobject::SOURCE_CLASSES) {
        int count = -1;
        if (!FromRawData()) {
            count = data_->GetTotalFrequency();
        } else if (const mvrawdatasetobject* raw = data_->GetRawDataSet()) {
            count = raw->GetValidCount();
        }
        if (count >= 0) {
            text += separator + mvstring(u" ") +
                    mvstring((flags & DETAILS_RIGHT_TO_LEFT) != 0 ? u"\u0646=" : u"n=") + mvstring(count);
        }
    }
    return text + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// New operations

int mvboxandwhiskerobject::SourceRestriction() const {
    // Without a data set both sources stay on offer (there is nothing to read).
    if (data_ == nullptr) {
        return mvboxandwhiskerdialog::RESTRICT_NONE;
    }
    int restriction = mvboxandwhiskerdialog::RESTRICT_NONE;
    if (data_->GetSourceMode() != mvgroupeddatasetobject::SOURCE_RAW_DATA) {
        restriction = mvboxandwhiskerdialog::RESTRICT_RAW;
    }
    // This test comes last and overrides the one above, so a data set with ungrouped raw data
    // always has the grouped choice removed.
    if (data_->HasUngroupedRawData()) {
        restriction = mvboxandwhiskerdialog::RESTRICT_GROUPED;
    }
    return restriction;
}

// Helpers

bool mvboxandwhiskerobject::FromRawData() const {
    // The data set's own mode is checked too, because the stored source can still say raw after a
    // data set built from classes has been attached.
    return constructionVariant_ == SOURCE_RAW_DATA && data_ != nullptr &&
           data_->GetSourceMode() == mvgroupeddatasetobject::SOURCE_RAW_DATA;
}

// Both halves filled (solid or a gradient across the whole box, at the fill
// transparency) and outlined, then the end bars and whiskers.
void mvboxandwhiskerobject::DrawSmooth(TDC& dc, TColor line, TColor fill, int top, int middle, int bottom) {
    Gdiplus::Graphics graphics(dc.GetHDC());
    ScaleForPrinterDC(graphics, dc);
    // The alpha applies to the fill only; the outline pen below is built without it and is opaque.
    const BYTE alpha = FillAlpha(drawOptions_);
    const TColor end = drawOptions_.fillColour2;
    const Gdiplus::Color first(alpha, fill.Red(), fill.Green(), fill.Blue());
    const Gdiplus::Color second(alpha, end.Red(), end.Green(), end.Blue());
    const int xMin = grid_->WorldToPixelX(minimum);
    const int xLower = grid_->WorldToPixelX(lowerQuartile);
    const int xMedian = grid_->WorldToPixelX(median);
    const int xUpper = grid_->WorldToPixelX(upperQuartile);
    const int xMax = grid_->WorldToPixelX(maximum);
    // GDI+ fills nothing for a negative width or height, so each half is put in order first.
    const TRect left = TRect(xLower, top, xMedian, bottom).Normalized();
    const TRect right = TRect(xMedian, top, xUpper, bottom).Normalized();
    Gdiplus::Pen pen(Gdiplus::Color(line.Red(), line.Green(), line.Blue()),
                     static_cast<Gdiplus::REAL>(drawOptions_.lineThickness * 100.0));
    SetGdiplusPenLineStyle(pen, drawOptions_.dashStyle);
    // Both halves share one brush. With halves 30 and 50 wide, the gradient rectangle is 80 wide
    // and the colours run on across the median instead of starting again there.
    const auto fillBoth = [&](const Gdiplus::Brush& brush) {
        graphics.FillRectangle(&brush, left.left, left.top, left.Width(), left.Height());
        graphics.FillRectangle(&brush, right.left, right.top, right.Width(), right.Height());
    };
    if (drawOptions_.gradientFill) {
        Gdiplus::LinearGradientBrush brush(
            Gdiplus::Rect(left.left, left.top, left.Width() + right.Width(), left.Height()), first, second,
            static_cast<Gdiplus::REAL>(-drawOptions_.gradientAngle), FALSE);
        brush.SetGammaCorrection(TRUE);
        fillBoth(brush);
    } else {
        fillBoth(Gdiplus::SolidBrush(first));
    }
    // The outlines follow both fills, so the second fill cannot cover the median line drawn by the
    // first outline.
    graphics.DrawRectangle(&pen, left.left, left.top, left.Width(), left.Height());
    graphics.DrawRectangle(&pen, right.left, right.top, right.Width(), right.Height());
    graphics.DrawLine(&pen, xMin, bottom, xMin, top);
    graphics.DrawLine(&pen, xMin, middle, xLower, middle);
    graphics.DrawLine(&pen, xMax, bottom, xMax, top);
    graphics.DrawLine(&pen, xMax, middle, xUpper, middle);
}

void mvboxandwhiskerobject::DrawPlain(TDC& dc, TColor line, TColor fill, int top, int middle, int bottom) {
    // The thickness is scaled by 100 and cut to a whole number: 0.25 gives a pen 25 units wide.
    const TPen pen(line, static_cast<int>(drawOptions_.lineThickness * 100.0));
    const TBrush brush(fill);
    dc.SelectObject(pen);
    dc.SelectObject(brush);
    const int xMin = grid_->WorldToPixelX(minimum);
    const int xLower = grid_->WorldToPixelX(lowerQuartile);
    const int xMedian = grid_->WorldToPixelX(median);
    const int xUpper = grid_->WorldToPixelX(upperQuartile);
    const int xMax = grid_->WorldToPixelX(maximum);
    // Rectangle fills with the selected brush and outlines with the selected pen in one call,
    // without the transparency or gradient of the smooth mode.
    dc.Rectangle(xLower, top, xMedian, bottom);
    dc.Rectangle(xMedian, top, xUpper, bottom);
    dc.MoveTo(xMin, bottom);
    dc.LineTo(xMin, top);
    dc.MoveTo(xMin, middle);
    dc.LineTo(xLower, middle);
    dc.MoveTo(xMax, bottom);
    dc.LineTo(xMax, top);
    dc.MoveTo(xMax, middle);
    dc.LineTo(xUpper, middle);
    // The pen and brush are local objects, so they must be out of the device context before they
    // are destroyed on return.
    dc.RestorePen();
    dc.RestoreBrush();
}

// Persistence
//
// Record, version 2:
//   word32 4, the mvaxisobject part (its construction variant is the data
//     source, its parent the data set)
//   minimum, maximum, lower quartile, median, upper quartile, vertical
//     position: doubles
// Version 1 has the same fields; its line colour is darkened when read and
// the object marked filled. Any other version fails with PS_UNKNOWN_VERSION.

void mvboxandwhiskerobject::Streamer::Write(opstream& os) const {
    const mvboxandwhiskerobject& box = *GetObject();
    WriteBaseObject<mvaxisobject>(&box, os);
    // Read relies on exactly this order, and a change to it would need a new version number.
    for (double value :
         {box.minimum, box.maximum, box.lowerQuartile, box.median, box.upperQuartile, box.position}) {
        os.writeDouble(value);
    }
}

int mvboxandwhiskerobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvboxandwhiskerobject& box = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&box, is) != PS_OK) {
        return is.result();
    }
    double values[6] = {};
    // The values go into a local array first, so a stream that ends early leaves the object's
    // numbers and position untouched, although the base part has been read by then.
    for (double& value : values) {
        value = is.readDouble();
    }
    if (!is.good()) {
        return is.result();
    }
    box.minimum = values[0];
    box.maximum = values[1];
    box.lowerQuartile = values[2];
    box.median = values[3];
    box.upperQuartile = values[4];
    box.position = values[5];
    if (classVersion == 1) {
        // The line colour belongs to the base part, so this correction can only follow its
        // reading.
        UpdateFirstVersion(box);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvboxandwhiskerobject);
REGISTER_OBJECT_TYPE(mvboxandwhiskerobject, mvboxandwhiskerobject::TypeId);

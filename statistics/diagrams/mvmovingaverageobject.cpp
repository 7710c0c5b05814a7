/*
 * Computes a moving average over the nodes of the parent line graph and shows it as a joined line.
 * Recalculate fills averages_ from the graph; GetExtent, Draw and HitTest read only that list, so
 * a new period leaves the picture as it was until Recalculate has run. The period arrives from the
 * edit dialog, the animation window, SetPeriod or the stream, and each of these keeps it at 1 or
 * more, because Recalculate divides by it. The animation window shares animationTexts_ with the
 * object: EditAnimation fills the texts and ApplyAnimationTexts reads them back.
 */
#include "statistics/diagrams/mvmovingaverageobject.h"

#include <algorithm>
#include <cmath>

#include "app/mvpageclientdc.h"
#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "core/mvwholenumbers.h"
#include "expressions/mvevaluator.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvline.h"
#include "statistics/diagrams/mvlinegraphobject.h"
#include "statistics/diagrams/mvmovingaveragedialog.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvaxisobjectdrawoptionsdialog.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

constexpr int AdjustUnitStringId = 16095;
constexpr int UnitStringId = 16226;
constexpr int UpperBound = 0;
constexpr int LowerBound = 1;
constexpr double ExtentHeadroom = 1.1;
constexpr TColor DefaultLineColour(152, 251, 152);

// The whole part of a typed number; 0 when it is none.
int32_t WholePartOf(const mvstring& typed) {
    double value = 0.0;
    // The 0 for unreadable text is refused as a period by ApplyAnimationTexts but accepted as a
    // step, which then moves nothing.
    return EvaluateTypedNumber(typed, value) ? mvTruncateToInt(value) : 0;
}

mvequationstring TypedWhole(int32_t value) {
    mvequationstring text{mvstring(static_cast<int>(value))};
    text.ToInternalForm();
    return text;
}

} // namespace

// Construction

mvmovingaverageobject::mvmovingaverageobject() {
    flags_ |= FLAG_ANIMATABLE;
    drawOptions_.lineColour = DefaultLineColour;
}

// An object made for reading starts from the same defaults.
mvmovingaverageobject::mvmovingaverageobject(StreamableInit) : mvaxisobject(streamableInit) {
    flags_ |= FLAG_ANIMATABLE;
    drawOptions_.lineColour = DefaultLineColour;
}

mvmovingaverageobject::~mvmovingaverageobject() = default;

// Overridden operations

mvstring mvmovingaverageobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

// Average k covers nodes k to k + p - 1 and stands midway between their
// first and last x.
void mvmovingaverageobject::Recalculate() {
    if (graph_ == nullptr) {
        return;
    }
    averages_.clear();
    const int nodes = graph_->GetNodeCount();
    // Kept in 64 bits so that adding up many int frequencies does not overflow.
    int64_t sum = 0;
    for (int i = 0; i < nodes; ++i) {
        sum += graph_->GetNodeFrequency(i);
        // The sum slides along the nodes: the new one is added and the one that leaves the run is
        // taken off. With period 3 and frequencies 2, 4, 6, 8, node 2 has sum 12 and average 4,
        // and node 3 has 20 - 2 = 18 and average 6.
        if (i >= period_) {
            sum -= graph_->GetNodeFrequency(i - period_);
        }
        // True once a full run has been added. With a period above the node count this never
        // happens, the list stays empty and nothing is drawn.
        if (i >= period_ - 1) {
            const double x = (graph_->GetNodeX(i - period_ + 1) + graph_->GetNodeX(i)) / 2.0;
            averages_.emplace_back(x, static_cast<double>(sum) / period_, 0.0);
        }
    }
}

int mvmovingaverageobject::Edit(TWindow* parent, mvstring& /*caption*/) {
    mvmovingaveragedialog::mvtransfer transfer;
    const mvstring text(static_cast<int>(period_));
    // At most ten characters are copied, so the last element of the zeroed record remains as the
    // terminator.
    std::copy_n(text.View().begin(),
                std::min<size_t>(text.View().size(), mvmovingaveragedialog::TextLength - 1), transfer.unit);
    const int32_t span = GetSpan();
    mvmovingaveragedialog dialog(parent, &transfer, 1, span);
    const int result = dialog.Execute();
    if (result != IDOK) {
        return result;
    }
    const int typed = mvTruncateToInt(mvaxisobjectdrawoptionsdialog::NumberOfText(transfer.unit));
    // The inner max keeps the upper limit from falling below the lower one, for which std::clamp
    // is undefined. With a span of 9, a typed 12 becomes 9 and a typed 0 becomes 1. Only the
    // period changes here; the averages follow at the next Recalculate.
    period_ = std::clamp(typed, 1, std::max(span, 1));
    return IDOK;
}

int mvmovingaverageobject::EditAnimation(TWindow* window, mvstring& /*caption*/) {
    if (grid_ == nullptr) {
        return 0;
    }
    // The window is built on a pointer to these texts, so they get the current numbers before it
    // is shown.
    animationTexts_.first = TypedWhole(period_);
    animationTexts_.second = TypedWhole(step_);
    mvparameteranimationdialog* adjust = animation_.Ensure([this] { return MakeAnimationWindow(); });
    if (adjust == nullptr) {
        return 0;
    }
    adjust->SetCaption(mvstring::LoadLanguageText(AdjustUnitStringId).GetText());
    adjust->parameterName = mvstring::LoadLanguageText(UnitStringId);
    return animation_.Show(window) != 0 ? 1 : 0;
}

void mvmovingaverageobject::ApplyAnimationTexts() {
    const int32_t period = WholePartOf(animationTexts_.first);
    // A period out of range is dropped and the old one stays, whereas the step below is taken
    // unchecked, even when 0 or negative.
    if (period > 0 && GetSpan() >= period) {
        period_ = period;
    }
    step_ = WholePartOf(animationTexts_.second);
}

// Steps that would leave 1 to the span change nothing.
void mvmovingaverageobject::AdjustStep(TWindow* window, int action, double value, int) {
    const int32_t span = GetSpan();
    // 64 bits keep a large typed step from wrapping round. Both limits are tested in either
    // direction because the step may be negative: period 4 and step -5 make up equal to -1, which
    // is refused.
    const int64_t up = int64_t{period_} + step_;
    const int64_t down = int64_t{period_} - step_;
    switch (action) {
    case ANIMATE_STEP_UP:
        if (up >= 1 && up <= span) {
            period_ = static_cast<int32_t>(up);
        }
        break;
    case ANIMATE_STEP_DOWN:
        if (down >= 1 && down <= span) {
            period_ = static_cast<int32_t>(down);
        }
        break;
    case ANIMATE_SET_VALUE:
        // Tested before the fraction is cut off: 0.9 is refused and 4.7 gives 4. A NaN fails both
        // comparisons and changes nothing.
        if (value >= 1 && value <= span) {
            period_ = mvTruncateToInt(value);
        }
        break;
    default:
        ApplyAnimationTexts();
        break;
    }
    // The averages are renewed before the dependants, which may build on them.
    Recalculate();
    mvpageclientdc context(window);
    RecalculateDependents(context.Get(), 0);
    if (window != nullptr && window->GetHandle() != nullptr) {
        window->Invalidate(true);
    }
}

void mvmovingaverageobject::GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) {
    *xFrom = *xTo = *yFrom = *yTo = 0.0;
    if (averages_.empty()) {
        return;
    }
    const mvnumericutilities numbers;
    // The y range starts at 0 and rises to the largest magnitude plus a tenth: a highest average
    // of 20 gives 22 before rounding. The averages are in node order, so the first and last supply
    // the x range.
    double highest = 0.0;
    for (const mvpoint& average : averages_) {
        highest = std::max(highest, std::fabs(average.y));
    }
    *xFrom = numbers.NiceAxisBound(averages_.front().x, LowerBound);
    *xTo = numbers.NiceAxisBound(averages_.back().x, UpperBound);
    *yTo = numbers.NiceAxisBound(ExtentHeadroom * highest, UpperBound);
}

void mvmovingaverageobject::Draw(TDC* dc, int, int) {
    // One average makes no segment; the test also ensures that pixels.front() below exists.
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr || averages_.size() < 2) {
        return;
    }
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    const TColor colour = selected_ != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const std::vector<TPoint> pixels = Pixels();
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        Gdiplus::Graphics graphics(dc->GetHDC());
        ScaleForPrinterDC(graphics, *dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Pen pen(Gdiplus::Color(colour.Red(), colour.Green(), colour.Blue()),
                         static_cast<Gdiplus::REAL>(drawOptions_.lineThickness * 100.0));
        SetGdiplusPenLineStyle(pen, drawOptions_.dashStyle);
        // Each segment is a separate line, so a dash pattern starts afresh at every average.
        for (size_t i = 1; i < pixels.size(); ++i) {
            graphics.DrawLine(&pen, pixels[i - 1].x, pixels[i - 1].y, pixels[i].x, pixels[i].y);
        }
    } else {
        // The chosen dash style applies only to smooth drawing; this pen is dotted, and GDI shows
        // the dots only while it is no more than one device unit wide.
        const TPen pen(colour, static_cast<int>(drawOptions_.lineThickness * 100.0), PS_DOT);
        dc->SelectObject(pen);
        const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
        const int previous = exclusive ? dc->SetROP2(R2_NOTXORPEN) : 0;
        dc->MoveTo(pixels.front());
        for (size_t i = 1; i < pixels.size(); ++i) {
            dc->LineTo(pixels[i]);
        }
        if (exclusive) {
            dc->SetROP2(previous);
        }
        // Must precede the end of this block, where the pen that was selected is destroyed.
        dc->RestorePen();
    }
    dc->SelectClipRgn(saved);
}

int mvmovingaverageobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr || averages_.size() < 2) {
        return 0;
    }
    const std::vector<TPoint> pixels = Pixels();
    for (size_t i = 1; i < pixels.size(); ++i) {
        if (mvline(pixels[i - 1], pixels[i]).HitTest(*point) != 0) {
            return 1;
        }
    }
    return 0;
}

void mvmovingaverageobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        // A parent of another type leaves graph_ null, which the other methods treat as having no
        // parent.
        graph_ = dynamic_cast<mvlinegraphobject*>(parent);
    }
}

void mvmovingaverageobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent != nullptr && parent == graph_) {
        graph_ = nullptr;
        // Cleared here because Recalculate returns early without a graph and would leave the old
        // line in place.
        averages_.clear();
    }
}

mvaxisobject* mvmovingaverageobject::GetParent(int index) const {
    return index == 0 ? graph_ : nullptr;
}

mvstring mvmovingaverageobject::GetDetailsText(int) {
    return GetName();
}

// New operations

bool mvmovingaverageobject::SetPeriod(int32_t period) {
    // Only the lower limit is checked; the span is not consulted, so a larger period is stored as
    // given.
    if (period < 1) {
        return false;
    }
    period_ = period;
    return true;
}

int32_t mvmovingaverageobject::GetSpan() const {
    const int nodes = graph_ != nullptr ? graph_->GetNodeCount() : 0;
    if (nodes == 0) {
        return 1;
    }
    // Counted in units of x, not in nodes: first and last x of 10.5 and 50.5 give 50 - 10 + 1 =
    // 41, however many nodes lie between.
    const int64_t span =
        int64_t{mvTruncateToInt(graph_->GetNodeX(nodes - 1))} - mvTruncateToInt(graph_->GetNodeX(0)) + 1;
    return mvClampToInt(span);
}

// Helpers

std::vector<TPoint> mvmovingaverageobject::Pixels() const {
    std::vector<TPoint> pixels;
    pixels.reserve(averages_.size());
    for (const mvpoint& average : averages_) {
        // Relies on the caller having tested grid_, as Draw and HitTest do.
        pixels.emplace_back(grid_->WorldToPixelX(average.x), grid_->WorldToPixelY(average.y));
    }
    return pixels;
}

mvparameteranimationdialog* mvmovingaverageobject::MakeAnimationWindow() {
    // Used both by EditAnimation and by reading, so a restored window works on the same texts as a
    // new one.
    return new mvparameteranimationdialog(this, nullptr, &animationTexts_);
}

// Persistence
//
// Record, version 2:
//   word32 4, the mvaxisobject part (the line graph as its parent)
//   period: word32
//   the "Adjust Unit" window: word32 1 and its record, or word32 0
// Version 1 ends after the period. A stored period below 1 reads as 1. The
// step and the averages are not stored. Any other version fails with
// PS_UNKNOWN_VERSION.

void mvmovingaverageobject::Streamer::Write(opstream& os) const {
    const mvmovingaverageobject& average = *GetObject();
    WriteBaseObject<mvaxisobject>(&average, os);
    os.writeWord32(static_cast<uint32_t>(average.period_));
    average.animation_.Write(os);
}

int mvmovingaverageobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1 && classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvmovingaverageobject& average = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&average, is) != PS_OK) {
        return is.result();
    }
    const auto period = static_cast<int32_t>(is.readWord32());
    // Tested before the value is stored, so a record that ends early leaves the period at its
    // default.
    if (!is.good()) {
        return is.result();
    }
    average.period_ = std::max(period, 1);
    // A version 1 record has no window part; reading one would consume data that follows the
    // record.
    if (classVersion >= 2) {
        average.animation_.Read(is, [&average] { return average.MakeAnimationWindow(); });
    }
    return is.result();
}

REGISTER_STREAMABLE(mvmovingaverageobject);
REGISTER_OBJECT_TYPE(mvmovingaverageobject, mvmovingaverageobject::TypeId);

/*
 * Turns limits into a probability and back for a continuous distribution. Recalculate integrates
 * the density with Simpson's rule, while FindLimitForProbability walks in from an end of the range
 * until the wanted area is used up. Both work on the same limits and probability, which Edit fills
 * from the dialog and which a mouse drag changes step by step through DragAction. Drawing and hit
 * testing derive their lines and handles afresh from those limits, so the limits must not change
 * between erasing an old picture and the draw that erases it.
 */
#include "statistics/distributions/mvcontinuouspdfcalcsobject.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "core/mvwholenumbers.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TModule.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRadioButton.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvline.h"
#include "statistics/data/mvtypedlists.h"
#include "statistics/distributions/mvdistributionbaseobject.h"
#include "statistics/distributions/mvnormaldistributionobject.h"
#include "statistics/distributions/mvprobabilityhandles.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// The limit search starts with steps of a twentieth of a standard
// deviation and refines them tenfold at each overshoot.
constexpr double SearchStepsPerDeviation = 20.0;
constexpr double SearchRefinement = 10.0;
// However a search is led astray (steps lost in a huge x, a density that
// is nowhere positive), it ends after this many steps.
constexpr int MaxSearchSteps = 100000;
// Handles are drawn this far (a share of the visible width) off the plot.
constexpr double HandleMargin = 0.2;
// Strings.
constexpr int PdfVariableId = 16253;    // "r"
constexpr int AndId = 16315;            // "and"
constexpr int ArabicVariableId = 19081; // "x" of right-to-left texts

bool IsIn(int32_t kind, std::initializer_list<int32_t> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvcontinuouspdfcalcsdialog, mvdialog)
    EV_BN_CLICKED(mvcontinuouspdfcalcsdialog::BetweenId, UpdateControls),
    EV_BN_CLICKED(mvcontinuouspdfcalcsdialog::AtMostId, UpdateControls),
    EV_BN_CLICKED(mvcontinuouspdfcalcsdialog::AtLeastId, UpdateControls),
    EV_BN_CLICKED(mvcontinuouspdfcalcsdialog::FindAtLeastId, UpdateControls),
    EV_BN_CLICKED(mvcontinuouspdfcalcsdialog::FindAtMostId, UpdateControls),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvcontinuouspdfcalcsobject::mvcontinuouspdfcalcsobject(StreamableInit)
    : mvprobabilitycalcsobject(streamableInit) {}

// Overridden operations

mvstring mvcontinuouspdfcalcsobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

// The closing parenthesis and the result are added once at the end for every kind. Two tails with
// d = -1.96, a = 1.96 and probability 0.05 give "P(X≤-1.96) and P(X≥1.96) = 0.05 = 5%", with the
// digits subject to the page's precision.
mvstring mvcontinuouspdfcalcsobject::GetDescription() const {
    if (grid_ == nullptr) {
        return {};
    }
    const bool rightToLeft = IsRightToLeftInterface();
    const mvstring p(rightToLeft ? u"\u0644(" : u"P(");
    const mvstring variable(rightToLeft ? u"\uFC18\u200F" : u"X");
    const int precision = grid_->precision;
    const auto number = [precision](double value) { return mvstring(value, precision); };
    mvstring text;
    if (kind == KIND_BETWEEN) {
        // Equal limits leave a single point, so the text names one value instead of an interval,
        // and that value is written without the page's precision.
        if (a != b) {
            const mvstring x = rightToLeft ? mvstring::LoadLanguageText(ArabicVariableId) : mvstring(u"x");
            text = p + number(a) + mvstring(u"\u2264") + x + mvstring(u"\u2264") + number(b);
        } else {
            text = p + mvstring::LoadLanguageText(PdfVariableId) + mvstring(u"=") + mvstring(a);
        }
    } else if (kind == KIND_AT_MOST || kind == KIND_FIND_AT_MOST) {
        text = p + variable + mvstring(u"\u2264") + number(b);
    } else {
        if (twoTailed != 0) {
            text = p + variable + mvstring(u"\u2264") + number(d) + mvstring(u") ") +
                   mvstring::LoadLanguageText(AndId) + mvstring(u" ");
        }
        text += p + variable + mvstring(u"\u2265") + number(a);
    }
    return text + mvstring(u") = ") + number(probability) + mvstring(u" = ") + number(100.0 * probability) +
           mvstring(u"%");
}

// Composite Simpson's rule over the limits. With a = -2 and b = 1 the width w is 0.1, and the
// fifteen panels start at -2, -1.8 and so on up to 0.8, each covering two widths. Equal limits
// give zero.
void mvcontinuouspdfcalcsobject::Recalculate() {
    if (distribution_ == nullptr) {
        return;
    }
    // In these kinds the probability is the input and the limit the result. During a drag the
    // roles change: a search here would overwrite the limit the user is just moving.
    if ((kind == KIND_FIND_AT_LEAST || kind == KIND_FIND_AT_MOST) && dragging_ == 0) {
        FindLimitForProbability();
        return;
    }
    const double w = (b - a) / Intervals;
    double sum = 0.0;
    // Each panel takes two intervals, so Intervals must stay even; with an odd count the last
    // panel would reach past b.
    for (int i = 0; i < Intervals; i += 2) {
        const double x = a + i * w;
        double f[3] = {};
        // EvaluateY answers 0 when it has a value. If one of the three points fails, the whole
        // panel counts as zero and the others still add up.
        if (distribution_->EvaluateY(&f[0], x) == 0 && distribution_->EvaluateY(&f[1], x + w) == 0 &&
            distribution_->EvaluateY(&f[2], x + 2 * w) == 0) {
            sum += f[0] + 4.0 * f[1] + f[2];
        }
    }
    // The integral covers the tail between a and b alone. Doubling it for two tails relies on the
    // other tail being its mirror image, which is why the dialog enables that choice just for a
    // normal distribution.
    probability = w / 3.0 * sum * (twoTailed != 0 ? 2.0 : 1.0);
}

// The object stays unchanged unless the dialog ends with IDOK. The edits are filled from the
// present limits whatever the kind, so switching kind in the dialog starts from the current
// values.
int mvcontinuouspdfcalcsobject::Edit(TWindow* parent, mvstring&) {
    mvcontinuouspdfcalcsdialog::mvtransfer transfer;
    transfer.between = kind == KIND_BETWEEN ? 1 : 0;
    transfer.atMost = kind == KIND_AT_MOST ? 1 : 0;
    transfer.atLeast = kind == KIND_AT_LEAST ? 1 : 0;
    transfer.findAtLeast = kind == KIND_FIND_AT_LEAST ? 1 : 0;
    transfer.findAtMost = kind == KIND_FIND_AT_MOST ? 1 : 0;
    using mvtypedlists::CopyToBuffer;
    CopyToBuffer(transfer.lower, mvstring(a));
    CopyToBuffer(transfer.atLeastX, mvstring(a));
    CopyToBuffer(transfer.upper, mvstring(b));
    CopyToBuffer(transfer.atMostX, mvstring(b));
    // Percentages in the dialog, a share of the whole in the object: 0.1 appears as 10 and is
    // divided by 100 again on the way back.
    CopyToBuffer(transfer.atLeastPercent, mvstring(100.0 * probability));
    CopyToBuffer(transfer.atMostPercent, mvstring(100.0 * probability));
    transfer.oneTail = twoTailed != 0 ? 0 : 1;
    transfer.twoTails = twoTailed != 0 ? 1 : 0;
    const bool normal =
        distribution_ != nullptr && distribution_->GetTypeId() == mvnormaldistributionobject::TypeId;
    mvcontinuouspdfcalcsdialog dialog(parent, &transfer, normal);
    const int result = dialog.Execute();
    if (result != IDOK) {
        // A negative result means that the dialog did not run, and the caller sees it as a cancel.
        return result < 0 ? IDCANCEL : result;
    }
    const auto number = [](const WCHAR* text) {
        return mvtypedlists::LeadingNumber(std::u16string_view(text));
    };
    // Cleared first, so that the choice of two tails survives just in the find-at-least branch;
    // the other kinds have one region.
    twoTailed = 0;
    if (transfer.between != 0) {
        a = number(transfer.lower);
        b = number(transfer.upper);
        kind = KIND_BETWEEN;
    } else if (transfer.atMost != 0) {
        // The open side is put at the end of the distribution's range, so the same integral from a
        // to b serves a one-sided question. Without a distribution the old limit stays.
        a = distribution_ != nullptr ? distribution_->GetRangeMin() : a;
        b = number(transfer.atMostX);
        kind = KIND_AT_MOST;
    } else if (transfer.atLeast != 0) {
        a = number(transfer.atLeastX);
        b = distribution_ != nullptr ? distribution_->GetRangeMax() : b;
        kind = KIND_AT_LEAST;
    } else if (transfer.findAtLeast != 0) {
        probability = number(transfer.atLeastPercent) / 100.0;
        kind = KIND_FIND_AT_LEAST;
        twoTailed = transfer.twoTails != 0 ? 1 : 0;
    } else if (transfer.findAtMost != 0) {
        probability = number(transfer.atMostPercent) / 100.0;
        kind = KIND_FIND_AT_MOST;
    }
    // The typed probability must be clamped before the search takes it as a target: 150 percent
    // becomes 1.5 and then 1.
    ClampLimits();
    FindLimitForProbability();
    ClampLimits();
    return IDOK;
}

// The hatch is clipped to the plot area, but the handles are drawn after the old clip region is
// back, so they can show beyond the plot's edge. In XOR mode a second call with the same limits
// removes the picture.
void mvcontinuouspdfcalcsobject::Draw(TDC* dc, int, int) {
    if (distribution_ == nullptr || grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    TRegion saved;
    grid_->ClipToPlotArea(saved, *dc);
    DrawHatch(*dc);
    dc->SelectClipRgn(saved);
    DrawHandles(*dc);
}

// A press picks a handle, moving beyond the threshold turns the press into a drag, and from then
// on moves and the release go to DragAction. The return value carries the redraw and status flags
// for the caller.
int mvcontinuouspdfcalcsobject::HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys,
                                            TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    HWND owner = window != nullptr ? window->GetHandle() : nullptr;
    if (message == WM_LBUTTONDOWN) {
        // Drops the handle of an earlier press, so a press beside the handles cannot move the old
        // one.
        dragPart_ = PART_NONE;
        const int px = grid_->GetXPixel();
        const int py = grid_->GetYPixel();
        // The first handle that contains the point wins, so where two coincide the order of
        // Handles decides.
        for (const handle& h : Handles()) {
            if (IsOnProbabilityHandle(*point, HandlePoint(h.x), px, py)) {
                dragPart_ = h.part;
                dragStart_ = *point;
                // With the capture held, the moves and the release still arrive when the pointer
                // leaves the window.
                if (owner != nullptr) {
                    SetCapture(owner);
                }
                break;
            }
        }
        return 0;
    }
    if (message == WM_MOUSEMOVE && (keys & MK_LBUTTON) != 0 && dragPart_ != PART_NONE && dc != nullptr) {
        // The point is in logical units but the threshold is in device pixels. An extent of 2600
        // logical units over 100 pixels gives gx = 26, so the drag starts beyond 78 units. A zero
        // viewport extent is caught before the division.
        const TSize logical = dc->GetWindowExt();
        const TSize device = dc->GetViewportExt();
        const int gx = device.cx != 0 ? logical.cx / device.cx : 0;
        const int gy = device.cy != 0 ? logical.cy / device.cy : 0;
        // Either direction is enough. Once set, dragging_ stays set until the release, so coming
        // back near the start still moves the handle.
        if (std::abs(point->x - dragStart_.x) > DragThresholdPixels * std::abs(gx) ||
            std::abs(point->y - dragStart_.y) > DragThresholdPixels * std::abs(gy)) {
            dragging_ = 1;
        }
    }
    // The release runs through the drag step too, so the handle ends where the button was let go.
    if ((message == WM_MOUSEMOVE || message == WM_LBUTTONUP) && dragging_ != 0) {
        return DragAction(window, dc, message, *point);
    }
    // A press on a handle let go without a drag gives the mouse back.
    if (message == WM_LBUTTONUP && dragPart_ != PART_NONE && owner != nullptr && GetCapture() == owner) {
        ReleaseCapture();
    }
    return 0;
}

// Hatch lines are tried before handles. A point close to both, such as the foot of the line at a
// limit, is reported as hatch.
int mvcontinuouspdfcalcsobject::HitTest(TPoint* point) {
    if (distribution_ == nullptr || grid_ == nullptr || point == nullptr) {
        return HIT_NONE;
    }
    for (const auto& [foot, top] : AllHatchLines()) {
        if (mvline(foot, top).HitTest(*point) != 0) {
            return HIT_HATCH;
        }
    }
    for (const handle& h : HitHandles()) {
        if (IsOnProbabilityHandle(*point, HandlePoint(h.x), grid_->GetXPixel(), grid_->GetYPixel())) {
            return HIT_HANDLE;
        }
    }
    return HIT_NONE;
}

mvstring mvcontinuouspdfcalcsobject::GetDetailsText(int flags) {
    return ResultDetails(flags);
}

// New operations

void mvcontinuouspdfcalcsobject::ClampLimits() {
    if (distribution_ == nullptr) {
        return;
    }
    const double low = distribution_->GetRangeMin();
    const double high = distribution_->GetRangeMax();
    // Nested min and max remain defined even when low exceeds high, which std::clamp does not
    // allow; the result is then high.
    for (double* limit : {&a, &b, &c, &d}) {
        *limit = std::min(std::max(*limit, low), high);
    }
    probability = std::min(std::max(probability, 0.0), 1.0);
}

// For a standard normal with two tails and probability 0.05 the target is 0.025 for each tail: a
// is walked down from the top to about 1.96 and d up from the bottom to about -1.96. The regions
// are then [a, high] and [c, d] with c at the low end.
void mvcontinuouspdfcalcsobject::FindLimitForProbability() {
    // The page is needed as well as the distribution, because its precision decides when the walk
    // stops.
    if (distribution_ == nullptr || grid_ == nullptr) {
        return;
    }
    if (kind != KIND_FIND_AT_LEAST && kind != KIND_FIND_AT_MOST) {
        ClampLimits();
        return;
    }
    const double low = distribution_->GetRangeMin();
    const double high = distribution_->GetRangeMax();
    // The whole range is the starting point, so the limit that is not searched already stands at
    // its outer end.
    a = low;
    b = high;
    const double sigma = distribution_->GetStandardDeviation();
    // Without a spread the walk could not move: the limits stay at the ends.
    if (low == high || !(sigma > 0) || !std::isfinite(sigma)) {
        ClampLimits();
        return;
    }
    const double target = twoTailed != 0 ? probability / 2.0 : probability;
    // The step follows the spread: a deviation of 1 starts with 0.05, one of 15 with 0.75.
    const double step = sigma / SearchStepsPerDeviation;
    if (kind == KIND_FIND_AT_LEAST) {
        // Walking down from the top adds up the upper tail directly, so no total area has to be
        // known or subtracted.
        a = WalkToArea(high, -step, target, low);
        if (twoTailed != 0) {
            c = low;
            d = WalkToArea(low, step, target, high);
        }
    } else {
        b = WalkToArea(low, step, target, high);
        if (twoTailed != 0) {
            d = high;
            c = WalkToArea(high, -step, target, low);
        }
    }
    // Adding a step and taking it back need not restore x to the last bit, so a result at an end
    // of the range may lie slightly outside it until clamped.
    ClampLimits();
}

// Helpers

// Simpson panels of one step each; on an overshoot (or at the range end)
// the walk steps back, keeps the area up to there and goes on with a step
// ten times smaller, until the kept area passes the target or the step is
// below the page's precision. The other tail of a two-tailed search is
// walked the same way; its range end only keeps a probability above the
// whole from walking for ever.
double mvcontinuouspdfcalcsobject::WalkToArea(double start, double step, double target, double end) const {
    // With precision 3 this is 0.001. Starting at 0.05, the walk refines to 0.005 and goes on,
    // then to 0.0005, which is below the limit and ends it.
    const double smallest = std::pow(10.0, -grid_->precision);
    double x = start;
    double committed = 0.0;
    double panels = 0.0;
    for (int steps = 0; steps < MaxSearchSteps; ++steps) {
        double f[3] = {};
        double last = 0.0;
        // One Simpson panel from x to x + step with its midpoint. If a point fails, last stays
        // zero, so the step back below takes nothing off for it.
        if (distribution_->EvaluateY(&f[0], x) == 0 && distribution_->EvaluateY(&f[1], x + step / 2.0) == 0 &&
            distribution_->EvaluateY(&f[2], x + step) == 0) {
            last = f[0] + 4.0 * f[1] + f[2];
            panels += last;
        }
        // The absolute step keeps the area positive when the walk goes downwards. The panels share
        // one step size, so the factor can be applied to their sum.
        const double running = panels * std::fabs(step) / 6.0;
        x += step;
        // The end lies below the start for a negative step and above it for a positive one, so the
        // comparison turns with the direction.
        const bool inside = step < 0 ? x >= end : x <= end;
        if (inside && committed + running <= target) {
            continue;
        }
        // Undoes the step that went too far. With density 1, start 0, step 0.1 and target 0.25,
        // the walk accepts 0.1 and 0.2, overshoots at 0.3 and returns to 0.2 with area 0.2 kept;
        // steps of 0.01 then bring it to about 0.25.
        x -= step;
        // Must come before the step is divided, since these panels were measured with the old
        // width. The last one is left out because its step was taken back.
        committed += std::fabs(step) / 6.0 * (panels - last);
        panels = 0.0;
        step /= SearchRefinement;
        if (committed > target || std::fabs(step) < smallest) {
            break;
        }
    }
    return x;
}

// A and B bound the main region, C and D the other tail. D goes with A because both are the inner
// ends of their tails in a two-tailed search for a lower limit; C goes with B in the same way.
std::vector<mvcontinuouspdfcalcsobject::handle> mvcontinuouspdfcalcsobject::Handles() const {
    std::vector<handle> handles;
    const bool lower = IsIn(kind, {KIND_BETWEEN, KIND_AT_LEAST, KIND_FIND_AT_LEAST});
    const bool upper = IsIn(kind, {KIND_BETWEEN, KIND_AT_MOST, KIND_FIND_AT_MOST});
    if (lower) {
        handles.push_back({PART_A, a});
    }
    if (upper) {
        handles.push_back({PART_B, b});
    }
    if (twoTailed != 0 && upper) {
        handles.push_back({PART_C, c});
    }
    if (twoTailed != 0 && lower) {
        handles.push_back({PART_D, d});
    }
    return handles;
}

// At most one handle per side: a plain interval gives A and B, a two-tailed search for a lower
// limit gives A and D.
std::vector<mvcontinuouspdfcalcsobject::handle> mvcontinuouspdfcalcsobject::HitHandles() const {
    std::vector<handle> handles;
    const bool lower = IsIn(kind, {KIND_BETWEEN, KIND_AT_LEAST, KIND_FIND_AT_LEAST});
    const bool upper = IsIn(kind, {KIND_BETWEEN, KIND_AT_MOST, KIND_FIND_AT_MOST});
    if (twoTailed != 0 && upper) {
        handles.push_back({PART_C, c});
    } else if (lower) {
        handles.push_back({PART_A, a});
    }
    if (twoTailed != 0 && lower) {
        handles.push_back({PART_D, d});
    } else if (upper) {
        handles.push_back({PART_B, b});
    }
    return handles;
}

TPoint mvcontinuouspdfcalcsobject::HandlePoint(double x) const {
    return TPoint(grid_->WorldToPixelX(x), grid_->WorldToPixelY(0.0));
}

std::vector<std::pair<TPoint, TPoint>> mvcontinuouspdfcalcsobject::HatchLines(double from, double to) const {
    std::vector<std::pair<TPoint, TPoint>> lines;
    // Written as a negation so that NaN limits are refused along with equal or reversed ones.
    if (!(to > from)) {
        return lines;
    }
    const double w = (to - from) / Intervals;
    const int foot = grid_->WorldToPixelY(0.0);
    for (int i = 0; i <= Intervals; ++i) {
        const double x = from + i * w;
        double density = 0.0;
        // A place without a density leaves a gap in the hatch and does not end it.
        if (distribution_->EvaluateY(&density, x) == 0) {
            const int column = grid_->WorldToPixelX(x);
            lines.push_back({TPoint(column, foot),
                             TPoint(column, grid_->WorldToPixelY(distribution_->GetScaleCount() * density))});
        }
    }
    return lines;
}

// Shared by drawing and hit testing, so a click is tested against the same lines that are drawn.
// With one tail c and d are ignored, whatever they hold.
std::vector<std::pair<TPoint, TPoint>> mvcontinuouspdfcalcsobject::AllHatchLines() const {
    std::vector<std::pair<TPoint, TPoint>> lines = HatchLines(a, b);
    if (twoTailed != 0) {
        const auto second = HatchLines(c, d);
        lines.insert(lines.end(), second.begin(), second.end());
    }
    return lines;
}

void mvcontinuouspdfcalcsobject::DrawHatch(TDC& dc) {
    const TColor colour = selected_ != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const auto lines = AllHatchLines();
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        Gdiplus::Graphics graphics(dc.GetHDC());
        ScaleForPrinterDC(graphics, dc);
        Gdiplus::Pen pen(Gdiplus::Color(255, colour.Red(), colour.Green(), colour.Blue()),
                         static_cast<Gdiplus::REAL>(drawOptions_.lineThickness * 100.0));
        SetGdiplusPenLineStyle(pen, drawOptions_.dashStyle);
        for (const auto& [foot, top] : lines) {
            graphics.DrawLine(&pen, foot.x, foot.y, top.x, top.y);
        }
        return;
    }
    // The thickness is scaled by 100 as for the GDI+ pen, so both modes agree in width. A width of
    // 0 is GDI's one-pixel line under any mapping.
    const TPen pen(colour, std::max(0, mvTruncateToInt(drawOptions_.lineThickness * 100.0)));
    dc.SelectObject(pen);
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    // Under R2_NOTXORPEN the same line drawn twice restores the pixels beneath it, which lets a
    // drag erase the old hatch without repainting the page.
    const int previous = exclusive ? dc.SetROP2(R2_NOTXORPEN) : 0;
    for (const auto& [foot, top] : lines) {
        dc.MoveTo(foot);
        dc.LineTo(top);
    }
    if (exclusive) {
        dc.SetROP2(previous);
    }
    // The pen has to leave the device context before its local object is destroyed at the end of
    // this function.
    dc.RestorePen();
}

// Handles far outside the view are skipped: an axis from 0 to 10 keeps those from -2 to 12.
void mvcontinuouspdfcalcsobject::DrawHandles(TDC& dc) {
    const double width = grid_->xMax - grid_->xMin;
    const double from = grid_->xMin - HandleMargin * width;
    const double to = grid_->xMax + HandleMargin * width;
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    std::vector<mvprobabilityhandle> handles;
    for (const handle& h : Handles()) {
        if (h.x >= from && h.x <= to) {
            handles.push_back({HandlePoint(h.x), exclusive && (h.part == PART_B || h.part == PART_D)});
        }
    }
    DrawProbabilityHandles(dc, handles, drawOptions_.drawingMode, std::max(1, std::abs(grid_->GetXPixel())),
                           std::max(1, std::abs(grid_->GetYPixel())));
}

// With two tails the partner moves by the same distance the other way, which keeps the tails
// symmetric. Moving a from 1.96 to 1.5 changes d from -1.96 to -1.5.
void mvcontinuouspdfcalcsobject::MoveDraggedHandle(double x) {
    const bool both = twoTailed != 0;
    switch (dragPart_) {
    case PART_A:
        // The partner comes first, because the distance is taken from the old value of a.
        d -= both ? x - a : 0.0;
        a = x;
        break;
    case PART_B:
        c -= both ? x - b : 0.0;
        b = x;
        break;
    case PART_C:
        if (both) {
            b -= x - c;
            c = x;
        }
        break;
    case PART_D:
        if (both) {
            a -= x - d;
            d = x;
        }
        break;
    default:
        break;
    }
}

// The order matters: erase with the old limits, move and clamp, put the limits in order,
// integrate, then draw with the new ones.
int mvcontinuouspdfcalcsobject::DragAction(TWindow* window, TDC* dc, UINT message, const TPoint& point) {
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor && dc != nullptr;
    if (exclusive) {
        Draw(dc, 0, DrawingModeXor);
    }
    ShowHandleDragCursor(window, message == WM_LBUTTONUP);
    // The axis may run either way, and std::clamp needs its bounds in ascending order.
    MoveDraggedHandle(std::clamp(grid_->PixelToWorldX(point.x), std::min(grid_->xMin, grid_->xMax),
                                 std::max(grid_->xMin, grid_->xMax)));
    ClampLimits();
    // A handle pulled past its neighbour swaps roles with it. With a = 1 and b = 2, dragging A to
    // 3 gives a = 2 and b = 3, and the drag goes on with B, so the pointer keeps the handle it
    // holds.
    if (b < a) {
        std::swap(a, b);
        dragPart_ = dragPart_ == PART_A ? PART_B : dragPart_ == PART_B ? PART_A : dragPart_;
    }
    if (d < c) {
        std::swap(c, d);
        dragPart_ = dragPart_ == PART_C ? PART_D : dragPart_ == PART_D ? PART_C : dragPart_;
    }
    // dragging_ must still be set here, also on the release, or the find kinds would search for
    // the limit again instead of integrating up to the dropped handle.
    Recalculate();
    int result = 0;
    if (exclusive) {
        Draw(dc, 0, DrawingModeXor);
    } else {
        // Without XOR the old picture cannot be taken back in place, so the caller is asked to
        // redraw.
        result |= MOUSE_REDRAW;
    }
    RecalculateDependents(dc, RECALCULATE_REDRAW);
    if (message == WM_LBUTTONUP) {
        result |= MOUSE_STATUS;
        dragging_ = 0;
    }
    return result;
}

// The dialog

mvcontinuouspdfcalcsdialog::mvcontinuouspdfcalcsdialog(TWindow* parent, mvtransfer* transfer, bool normal,
                                                       TModule* module)
    : mvdialog(parent, ResourceId, module), normal_(normal) {
    // Made in the transfer record's order.
    kinds_[0] = new TRadioButton(this, BetweenId);
    kinds_[1] = new TRadioButton(this, AtMostId);
    kinds_[2] = new TRadioButton(this, AtLeastId);
    const int xIds[4] = {LowerId, UpperId, AtMostXId, AtLeastXId};
    for (int i = 0; i < 4; ++i) {
        // TextLimit is also the length of the record's text arrays, and the two must agree for the
        // transfer to step over each text correctly.
        edits_[i] = new TEdit(this, xIds[i], TextLimit);
    }
    kinds_[3] = new TRadioButton(this, FindAtLeastId);
    kinds_[4] = new TRadioButton(this, FindAtMostId);
    edits_[4] = new TEdit(this, AtLeastPercentId, TextLimit);
    edits_[5] = new TEdit(this, AtMostPercentId, TextLimit);
    tails_[0] = new TRadioButton(this, OneTailId);
    tails_[1] = new TRadioButton(this, TwoTailsId);
    // OWL pairs controls with the record by order of creation, not by name. A control or a field
    // of mvtransfer moved on its own would shift the values after it. The controls belong to the
    // dialog, which deletes them.
    SetTransferBuffer(transfer);
}

void mvcontinuouspdfcalcsdialog::SetupWindow() {
    // The base class fills the controls from the record, so it must run before UpdateControls
    // reads the radio buttons.
    mvdialog::SetupWindow();
    SetRightToLeftControlFonts({AtLeastPercentSignId, AtMostPercentSignId});
    UpdateControls();
}

void mvcontinuouspdfcalcsdialog::UpdateControls() {
    // The edits of each kind, by index into edits_ (-1: none).
    static constexpr int KindEdits[KindCount][2] = {{0, 1}, {2, -1}, {3, -1}, {4, -1}, {5, -1}};
    int chosen = -1;
    for (int k = 0; k < KindCount && chosen < 0; ++k) {
        if (kinds_[k]->GetCheck() == BST_CHECKED) {
            chosen = k;
        }
    }
    // With no kind checked the controls keep their present state.
    if (chosen < 0) {
        return;
    }
    for (int e = 0; e < 6; ++e) {
        // An unused slot of -1 matches no index, so the find-at-least kind enables edits_[4] and
        // disables the other five.
        edits_[e]->EnableWindow(KindEdits[chosen][0] == e || KindEdits[chosen][1] == e);
    }
    const bool tails = normal_ && kinds_[3]->GetCheck() == BST_CHECKED;
    for (TRadioButton* tail : tails_) {
        tail->EnableWindow(tails);
    }
}

// Persistence
//
// Record, version 4:
//   word32 4, the mvaxisobject part (its parent list holds the distribution)
//   doubles a, b, c, d, probability
//   word32 drag part, word32 kind, word32 two-tailed (0 or 1)
// Version 1 holds a, b and the kind; version 2 a, b, the probability and
// the kind; version 3 is version 4 with one more word32, read and ignored.

void mvcontinuouspdfcalcsobject::Streamer::Write(opstream& os) const {
    // The order of the fields is the file format, and Read must follow it exactly. Whether a drag
    // is in progress is not stored.
    const mvcontinuouspdfcalcsobject& calcs = *GetObject();
    WriteBaseObject<mvaxisobject>(&calcs, os);
    for (double value : {calcs.a, calcs.b, calcs.c, calcs.d, calcs.probability}) {
        os.writeDouble(value);
    }
    os.writeWord32(static_cast<uint32_t>(calcs.dragPart_));
    os.writeWord32(static_cast<uint32_t>(calcs.kind));
    os.writeWord32(calcs.twoTailed);
}

int mvcontinuouspdfcalcsobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvcontinuouspdfcalcsobject& calcs = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&calcs, is) != PS_OK) {
        return is.result();
    }
    // Values are gathered in a default object, so a stream that fails midway leaves the fields
    // declared here untouched, and fields that an older version lacks get their defaults: a
    // version 1 record yields probability 0.1 and one tail.
    mvcontinuouspdfcalcsobject read;
    read.a = is.readDouble();
    read.b = is.readDouble();
    if (classVersion >= 3) {
        read.c = is.readDouble();
        read.d = is.readDouble();
    }
    if (classVersion >= 2) {
        read.probability = is.readDouble();
    }
    if (classVersion >= 3) {
        read.dragPart_ = static_cast<int32_t>(is.readWord32());
    }
    read.kind = static_cast<int32_t>(is.readWord32());
    if (classVersion >= 3) {
        read.twoTailed = is.readWord32() != 0 ? 1 : 0;
    }
    if (classVersion == 3) {
        is.readWord32();
    }
    if (!is.good()) {
        return is.result();
    }
    calcs.a = read.a;
    calcs.b = read.b;
    calcs.c = read.c;
    calcs.d = read.d;
    calcs.probability = read.probability;
    // Numbers outside the enumerations are replaced, so a stored kind of 7 becomes KIND_BETWEEN
    // and an unknown part PART_NONE.
    calcs.dragPart_ = read.dragPart_ >= PART_NONE && read.dragPart_ <= PART_D ? read.dragPart_ : PART_NONE;
    calcs.kind = read.kind >= KIND_BETWEEN && read.kind <= KIND_FIND_AT_MOST ? read.kind : KIND_BETWEEN;
    calcs.twoTailed = read.twoTailed;
    return is.result();
}

REGISTER_STREAMABLE(mvcontinuouspdfcalcsobject);
REGISTER_OBJECT_TYPE(mvcontinuouspdfcalcsobject, mvcontinuouspdfcalcsobject::TypeId);

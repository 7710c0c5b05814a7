/*
 * Moves a driving point through a range of values, has a record made at each, and controls how the
 * records appear over time. Recalculate does the whole sweep at once and puts the point back. For
 * slow plotting, UpdateLocus moves the visible point a little per frame while Draw advances the
 * drawn index and the plot state; derived classes call that Draw first and then paint up to
 * LastDrawnRecord. Edit and SetDefaultRange set the range. A flag shared by all loci stops a sweep
 * from starting another one.
 */
#include "objects2d/calculus/mvdynamiclocusobject.h"

#include <cmath>

#include "app/TMVantaApp.h"
#include "core/mvstreams.h"
#include "core/mvtypeids.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"
#include "objects2d/calculus/mvlinedefinition.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TScreenDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"
#include "ui/mvtableofvaluesdialog.h"

REGISTER_OBJECT_TYPE(mvdynamiclocusobject, mvdynamiclocusobject::TypeId);

// Shared by all loci, because moving one driving point recalculates its dependants and these may
// be loci themselves. While it is set, Recalculate and UpdateLocus return at once.
bool mvdynamiclocusobject::sweeping_ = false;

namespace {

// The first of each kind's three range labels ("x-min", "x-max", "x-step").
enum : int {
    X_LABELS = 16333,
    Y_LABELS = 16336,
    T_LABELS = 16339,
};
constexpr char16_t Theta[] = u"θ";
// Drawing modes of the draw options.
constexpr int32_t DRAWING_MODE_XOR = 1;
constexpr int32_t DRAWING_MODE_SMOOTH = 2;
// Device pixels that a hit reaches from a record.
constexpr int LocusHitPixels = 5;
// Moves of the driving point: recalculate the dependants, leave the axes.
constexpr int SweepMoveFlags = mvcursor::MOVE_RECALCULATE_DEPENDANTS | mvcursor::MOVE_OUTSIDE_AXES;

// Sets the process-wide sweep flag for its lifetime.
class mvsweepscope {
public:
    explicit mvsweepscope(bool& flag) : flag_(flag) { flag_ = true; }
    // Clears the flag instead of restoring an earlier value, so these scopes must not nest. Both
    // users return first when the flag is already set.
    ~mvsweepscope() { flag_ = false; }
    mvsweepscope(const mvsweepscope&) = delete;
    mvsweepscope& operator=(const mvsweepscope&) = delete;

private:
    bool& flag_;
};

// Clears a point's snapping for its lifetime.
class mvnosnapscope {
public:
    // The old snapping is saved before the body clears it, and the destructor puts it back on any
    // way out of the scope.
    explicit mvnosnapscope(mvcursor& point) : point_(point), snapping_(point.GetSnapping()) {
        point_.SetSnapping(0);
    }
    ~mvnosnapscope() { point_.SetSnapping(snapping_); }
    mvnosnapscope(const mvnosnapscope&) = delete;
    mvnosnapscope& operator=(const mvnosnapscope&) = delete;

private:
    mvcursor& point_;
    int32_t snapping_;
};

bool IsDrivenKind(int kind) {
    // Relies on the kinds that can drive a locus standing together in the enumeration, from
    // CURVE_X_OF_Y to CURVE_POLAR.
    return kind >= mvaxisobject::CURVE_X_OF_Y && kind <= mvaxisobject::CURVE_POLAR;
}

// A branch is described by its equation's typed text.
mvstring DescriptionOf(mvaxisobject& curve) {
    auto* branch = dynamic_cast<mvexpression*>(&curve);
    return branch != nullptr && branch->equation != nullptr ? branch->equation->GetDescription()
                                                            : curve.GetDescription();
}

} // namespace

// Construction

mvdynamiclocusobject::mvdynamiclocusobject() {
    flags_ |= FLAG_NO_POINTS | FLAG_REPLOTTABLE;
}

mvdynamiclocusobject::mvdynamiclocusobject(StreamableInit) : mvaxisobject(streamableInit) {
    flags_ |= FLAG_NO_POINTS | FLAG_REPLOTTABLE;
}

// Overridden operations

mvstring mvdynamiclocusobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

// Each value from the minimum by the step up to the maximum (the step
// accumulated by addition), at most one per record.
void mvdynamiclocusobject::Recalculate() {
    // The sweep flag is tested first because the moves below can lead back here through the
    // point's dependants.
    if (sweeping_ || drivingPoint_ == nullptr || traced_ == nullptr) {
        return;
    }
    mvaxisobject* curve = DrivingCurve();
    if (curve == nullptr || !IsDrivenKind(curve->GetCurveKind())) {
        return;
    }
    const int kind = curve->GetCurveKind();
    const int64_t capacity = RecordCapacity();
    const mvsweepscope sweep(sweeping_);
    // The position is kept as x and y, not as a driving value, so the return below works alike for
    // all curve kinds.
    const double homeX = drivingPoint_->GetX();
    const double homeY = drivingPoint_->GetY();
    TScreenDC dc;
    {
        const mvnosnapscope noSnap(*drivingPoint_);
        const double maximum = maximum_.GetValue();
        const double step = step_.GetValue();
        int32_t index = 0;
        // From 0 to 1 by 0.25 this visits 0, 0.25, 0.5, 0.75 and 1, giving five records. The
        // capacity also ends the loop for a step of 0, which would never pass the maximum. A NaN
        // bound fails the comparison, so nothing is visited.
        for (double v = minimum_.GetValue(); v <= maximum && index < capacity; v += step, ++index) {
            // The move recalculates the point's dependants, so the traced object is up to date
            // when RecordStep reads it.
            MoveDrivingPoint(&dc, kind, v);
            RecordStep(index);
        }
        // The values really visited; rounding in the added steps can make this differ from a count
        // worked out by division.
        recordCount_ = index;
        // Goes home while snapping is still off, so the point returns to its exact place, and
        // while the sweep flag is still set. The dependants are recalculated once more and follow
        // it back.
        drivingPoint_->MoveTo(&dc, homeX, homeY, SweepMoveFlags);
    }
}

// Lets the user change the range and then restarts the drawing. Without a driving curve it reports
// a cancel and shows no dialog; any result but IDOK leaves the range and plot state alone.
int mvdynamiclocusobject::Edit(TWindow* parent, mvstring&) {
    mvaxisobject* curve = DrivingCurve();
    if (curve == nullptr) {
        return IDCANCEL;
    }
    mvtableofvaluesdialog::mvtransfer transfer;
    mvstring letter;
    mvtableofvaluesdialog::SetLabels(transfer.labels, RangeLabels(*curve, letter), letter);
    transfer.minimum = mvequationstring(minimum_.GetText());
    transfer.maximum = mvequationstring(maximum_.GetText());
    transfer.step = mvequationstring(step_.GetText());
    mvtableofvaluesdialog dialog(parent, &transfer);
    dialog.SetCaption(mvstring::LoadLanguageText(CaptionStringId).GetText());
    // The limit is in steps, one fewer than the records, because both ends of the range are
    // recorded. PlannedRecordCount applies the same bound.
    dialog.SetLimits({MaxRecords - 1.0, true, MV_BAD_SWEEP_STEP});
    const int result = dialog.Execute();
    if (result != IDOK) {
        return result;
    }
    SetRangeTexts(transfer.minimum, transfer.maximum, transfer.step);
    // Where the point goes back to when the drawing is complete, in fast
    // plotting too.
    savedValue_ = DrivingCoordinate(curve->GetCurveKind());
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr || application->FastPlotting != 0) {
        // With the drawn index already at the last record, the next Draw can mark the plot
        // complete in one call.
        drawnIndex_ = recordCount_ - 1;
        plotState_ = PLOT_ALL_NOW;
    } else {
        // Slow plotting starts at the first record; from here UpdateLocus moves the point and Draw
        // moves the index, frame by frame.
        drawnIndex_ = 0;
        currentValue_ = minimum_.GetValue();
        slowPlotSpeed_ = application->Preferences.SlowPlotSpeed;
        plotState_ = PLOT_START;
    }
    return result;
}

void mvdynamiclocusobject::SetAxis(mvgrid* grid) {
    mvaxisobject::SetAxis(grid);
    AllocateRecords();
}

// Only while the drawing is in progress or finishing: an idle locus leaves
// its point where the user put it.
void mvdynamiclocusobject::UpdateLocus() {
    const int32_t state = plotState_;
    if (drivingPoint_ == nullptr || sweeping_ ||
        (state != PLOT_START && state != PLOT_ALL_NOW && state != PLOT_PLOTTING && state != PLOT_FINISH)) {
        return;
    }
    const double minimum = minimum_.GetValue();
    const double maximum = maximum_.GetValue();
    // The speed is read again at the start, before delta is worked out from it.
    if (state == PLOT_START) {
        currentValue_ = minimum;
        if (const TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
            slowPlotSpeed_ = application->Preferences.SlowPlotSpeed;
        }
    }
    // Range covered per frame, in proportion to the records Draw adds: 0 to 10 with 101 records
    // and speed 2 gives 20 / 101, about 0.198. Without records it is 0, which avoids a division by
    // zero.
    const double delta = recordCount_ > 0 ? (maximum - minimum) * slowPlotSpeed_ / recordCount_ : 0.0;
    mvaxisobject* curve = DrivingCurve();
    if (curve == nullptr || !IsDrivenKind(curve->GetCurveKind())) {
        return;
    }
    const int kind = curve->GetCurveKind();
    if (state == PLOT_START) {
        // Taken before the first move below, while the point is still where the user left it.
        savedValue_ = DrivingCoordinate(kind);
    }
    // The point is home for the frame that completes the drawing: the page
    // stops calling once nothing is left to draw.
    const bool completing =
        state == PLOT_PLOTTING &&
        static_cast<int64_t>(drawnIndex_) + std::max(slowPlotSpeed_, 1) >= recordCount_ - 1;
    // The completing test foresees the advance that Draw makes, so the two formulas must change
    // together. With 11 records and speed 3 the index goes 0, 3, 6, 9, 10; at 9 the sum 12 reaches
    // 10 and the point goes home.
    const bool travelling =
        currentValue_ <= maximum && !completing && state != PLOT_ALL_NOW && state != PLOT_FINISH;
    {
        // The travel moves the point like a sweep: no locus sweeps again.
        const mvsweepscope sweep(sweeping_);
        const mvnosnapscope noSnap(*drivingPoint_);
        TScreenDC dc;
        MoveDrivingPoint(&dc, kind, travelling ? currentValue_ : savedValue_);
    }
    // Advanced after the move, so the first frame shows the point at the minimum itself.
    currentValue_ += delta;
}

// Paints nothing: it only moves the drawn index and the plot state on, for a derived Draw to use.
// Calls with a mode other than 0 neither start slow plotting nor add records to it.
void mvdynamiclocusobject::Draw(TDC*, int mode, int) {
    // Is -1 when there are no records, which the comparisons below treat as already finished.
    const int32_t last = recordCount_ - 1;
    switch (plotState_) {
    case PLOT_START:
        if (mode == 0) {
            drawnIndex_ = 0;
            plotState_ = PLOT_PLOTTING;
        }
        break;
    case PLOT_ALL_NOW:
    case PLOT_FINISH: {
        // Tested before the index is moved, so a jump to the end takes two calls: with last 10 and
        // index 4, the first sets 10 and the second marks the plot complete.
        const bool finished = drawnIndex_ >= last;
        drawnIndex_ = last;
        if (finished) {
            plotState_ = PLOT_COMPLETE;
        }
        break;
    }
    case PLOT_PLOTTING:
        // A speed below 1 (a page read without one) still advances.
        if (drawnIndex_ < last && mode == 0) {
            // Cut off at the last record: index 8 with speed 5 and last 10 becomes 10, not 13, and
            // the test below completes the plot in the same call. The 64-bit sum cannot overflow.
            drawnIndex_ = static_cast<int32_t>(
                std::min<int64_t>(static_cast<int64_t>(drawnIndex_) + std::max(slowPlotSpeed_, 1), last));
        }
        if (drawnIndex_ >= last) {
            plotState_ = PLOT_COMPLETE;
        }
        break;
    default:
        break;
    }
}

void mvdynamiclocusobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        // A parent that is no mvcursor leaves no driving point, and the locus then stays idle. A
        // new driving point also brings a new default range, as its curve may be of another kind.
        drivingPoint_ = dynamic_cast<mvcursor*>(parent);
        SetDefaultRange();
    } else if (index == 1) {
        traced_ = parent;
    }
}

mvaxisobject* mvdynamiclocusobject::GetParent(int index) const {
    if (index == 0) {
        return drivingPoint_;
    }
    return index == 1 ? traced_ : nullptr;
}

mvstring mvdynamiclocusobject::GetDetailsText(int flags) {
    return GetName() + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// New operations

int mvdynamiclocusobject::RecordStep(int) {
    return 1;
}

// Chooses a range that suits the driving curve. Without a grid or curve the old range stays, and
// so it does for a curve that fits none of the cases.
void mvdynamiclocusobject::SetDefaultRange() {
    mvaxisobject* curve = DrivingCurve();
    if (grid_ == nullptr || curve == nullptr) {
        return;
    }
    const int kind = curve->GetCurveKind();
    const int type = curve->GetTypeId();
    auto* branch = dynamic_cast<mvexpression*>(curve);
    if (kind == CURVE_Y_OF_X) {
        minimum_.SetValue(grid_->xMin);
        maximum_.SetValue(grid_->xMax);
        // A tenth of a tick: an axis from -5 to 5 with ticks of 1 gives steps of 0.1, so 100
        // steps.
        step_.SetValue(grid_->xTickStep / 10.0);
    } else if (kind == CURVE_X_OF_Y) {
        minimum_.SetValue(grid_->yMin);
        maximum_.SetValue(grid_->yMax);
        step_.SetValue(grid_->yTickStep / 10.0);
    } else if (kind == CURVE_POLAR && type == TYPE_POLAR_BRANCH && branch != nullptr) {
        // Angles go in as text formatted by the grid, so the range reads as an angle when it is
        // edited.
        mvstring texts[3];
        grid_->FormatCoordinate(texts[0], branch->GetParameterStart(), mvgrid::KIND_ANGLE);
        grid_->FormatCoordinate(texts[1], branch->GetParameterFinish(), mvgrid::KIND_ANGLE);
        grid_->FormatCoordinate(texts[2], branch->GetParameterStep(), mvgrid::KIND_ANGLE);
        minimum_.SetText(texts[0]);
        maximum_.SetText(texts[1]);
        step_.SetText(texts[2]);
    } else if (kind == CURVE_PARAMETRIC && type == TYPE_PARAMETRIC_BRANCH && branch != nullptr) {
        minimum_.SetValue(branch->GetParameterStart());
        maximum_.SetValue(branch->GetParameterFinish());
        step_.SetValue(branch->GetParameterStep());
    } else if (kind == CURVE_PARAMETRIC && (curve->GetFlags() & FLAG_CIRCLE) != 0) {
        // One full turn, with both ends included: 2π by π/50 is 100 steps, and 360 by 4 is 90. The
        // radian values are set as text, which keeps π itself in the range.
        const bool radians = grid_->angleUnit == mvgrid::RADIANS;
        minimum_.SetText(mvstring(u"0"));
        maximum_.SetText(mvstring(radians ? u"2π" : u"360"));
        step_.SetText(mvstring(radians ? u"π/50" : u"4"));
    }
    currentValue_ = minimum_.GetValue();
}

// Returns the first of three label ids, or 0 for a curve without a range. A polar branch shares
// the labels of parametric curves, and θ is handed back as the letter only if its equation's text
// contains it.
int mvdynamiclocusobject::RangeLabels(mvaxisobject& curve, mvstring& firstLetter) {
    firstLetter = mvstring();
    switch (curve.GetCurveKind()) {
    case CURVE_Y_OF_X:
        return X_LABELS;
    case CURVE_X_OF_Y:
        return Y_LABELS;
    case CURVE_PARAMETRIC:
        return T_LABELS;
    case CURVE_POLAR:
        if (curve.GetTypeId() != TYPE_POLAR_BRANCH) {
            return 0;
        }
        if (DescriptionOf(curve).Find(mvstring(Theta), 0) >= 0) {
            firstLetter = mvstring(Theta);
        }
        return T_LABELS;
    default:
        return 0;
    }
}

void mvdynamiclocusobject::SetRangeTexts(const mvstring& minimum, const mvstring& maximum,
                                         const mvstring& step) {
    minimum_.SetText(minimum);
    maximum_.SetText(maximum);
    step_.SetText(step);
    // The texts are set first, so the records are allocated with the new range in place.
    AllocateRecords();
}

// Helpers

int32_t mvdynamiclocusobject::PlannedRecordCount() const {
    // Answers with a count, with 0 for a step that is not positive or a range with too many steps,
    // or with KEEP_RECORDS when a value is NaN or the range runs backwards.
    const double minimum = minimum_.GetValue();
    const double maximum = maximum_.GetValue();
    const double step = step_.GetValue();
    if (std::isnan(minimum) || std::isnan(maximum) || std::isnan(step)) {
        return KEEP_RECORDS;
    }
    if (!(step > 0.0)) {
        return 0;
    }
    const double steps = (maximum - minimum) / step;
    // Written as a negated comparison so that a NaN quotient, as from two infinite bounds, is
    // turned away as well.
    if (!(steps <= MaxRecords - 1.0)) {
        return 0;
    }
    // Both ends count: 0 to 10 by 0.1 is 100 steps and 101 records, and 0 to 1 by 0.3 is 3.33, cut
    // to 3, so 4 records. From 5 to 0 by 1 the result is -4, which keeps the records.
    const double count = std::trunc(steps) + 1.0;
    return count <= 0.0 ? KEEP_RECORDS : static_cast<int32_t>(count);
}

int32_t mvdynamiclocusobject::LastDrawnRecord() const {
    // The drawn index can come from a stream and need not fit the present records, so the count
    // and the capacity both limit it. The result is negative when there is nothing to draw, and
    // loops up to it then do not run.
    const int64_t last = std::min<int64_t>(std::min(drawnIndex_, recordCount_ - 1), RecordCapacity() - 1);
    return static_cast<int32_t>(last);
}

COLORREF mvdynamiclocusobject::RecordColour() const {
    return IsSelected() != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
}

int mvdynamiclocusobject::RecordPenWidth() const {
    // A thickness of 0.5 gives a width of 50; the fraction is cut off.
    return static_cast<int>(drawOptions_.lineThickness * 100.0);
}

double mvdynamiclocusobject::HitToleranceX() const {
    return grid_ != nullptr ? LocusHitPixels * std::fabs(grid_->GetXPixelExact()) : 0.0;
}

double mvdynamiclocusobject::HitToleranceY() const {
    return grid_ != nullptr ? LocusHitPixels * std::fabs(grid_->GetYPixelExact()) : 0.0;
}

void mvdynamiclocusobject::DrawStrokes(TDC& dc, const std::vector<std::vector<TPoint>>& strokes) const {
    DrawStrokes(dc, strokes, RecordColour(), RecordPenWidth(), drawOptions_.dashStyle,
                drawOptions_.drawingMode);
}

void mvdynamiclocusobject::DrawStrokes(TDC& dc, const std::vector<std::vector<TPoint>>& strokes,
                                       COLORREF colour, int width, int dashStyle, int32_t drawingMode) {
    if (drawingMode == DRAWING_MODE_SMOOTH) {
        Gdiplus::Graphics graphics(dc.GetHDC());
        ScaleForPrinterDC(graphics, dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Color penColour;
        penColour.SetFromCOLORREF(colour);
        Gdiplus::Pen pen(penColour, static_cast<Gdiplus::REAL>(width));
        SetGdiplusPenLineStyle(pen, dashStyle);
        std::vector<Gdiplus::Point> points;
        for (const std::vector<TPoint>& stroke : strokes) {
            // One buffer serves all strokes, so it is emptied before the next one is copied in.
            points.clear();
            for (const TPoint& p : stroke) {
                points.emplace_back(p.x, p.y);
            }
            if (points.size() >= 2) {
                graphics.DrawLines(&pen, points.data(), static_cast<INT>(points.size()));
            }
        }
        return;
    }
    const TPen pen(TColor(colour), width);
    dc.SelectObject(pen);
    const bool exclusive = drawingMode == DRAWING_MODE_XOR;
    // Drawing the same stroke twice with R2_NOTXORPEN restores the pixels under it. The previous
    // mode is put back below, so later drawing is not affected.
    const int previous = exclusive ? dc.SetROP2(R2_NOTXORPEN) : 0;
    for (const std::vector<TPoint>& stroke : strokes) {
        if (stroke.size() >= 2) {
            dc.Polyline(stroke.data(), static_cast<int>(stroke.size()));
        }
    }
    if (exclusive) {
        dc.SetROP2(previous);
    }
    // The pen leaves the device context here, before its destructor runs at the end of the
    // function.
    dc.RestorePen();
}

bool mvdynamiclocusobject::VisiblePiece(const mvlinedefinition& record, int segment, TPoint& from,
                                        TPoint& to) const {
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
    // The clipped ends come back with both x values before both y values, unlike the order in
    // which GetSegment takes its arguments.
    if (grid_ == nullptr || record.ClipToRectangle(&x1, &x2, &y1, &y2, grid_->xMin, grid_->xMax, grid_->yMin,
                                                   grid_->yMax, segment) == 0) {
        return false;
    }
    from = TPoint(grid_->WorldToPixelX(x1), grid_->WorldToPixelY(y1));
    to = TPoint(grid_->WorldToPixelX(x2), grid_->WorldToPixelY(y2));
    // Ends that fall on the same pixel count as not visible.
    return from != to;
}

bool mvdynamiclocusobject::HitsPiece(const TPoint& point, const TPoint& from, const TPoint& to,
                                     double toleranceX, double toleranceY) {
    const double x1 = from.x;
    const double y1 = from.y;
    const double x2 = to.x;
    const double y2 = to.y;
    const double length = std::hypot(x2 - x1, y2 - y1);
    // The distance below is divided by the length.
    if (length == 0.0) {
        return false;
    }
    const double px = point.x;
    const double py = point.y;
    // The box stops the endless line through the piece from being hit beyond its ends.
    const bool inBox = std::min(x1, x2) - toleranceX <= px && px <= std::max(x1, x2) + toleranceX &&
                       std::min(y1, y2) - toleranceY <= py && py <= std::max(y1, y2) + toleranceY;
    // The cross product over the length is the distance to the line: from (0, 0) to (10, 0), the
    // point (4, 3) gives 30 / 10 = 3, a hit with tolerances of 5. At (16, 0) the distance is 0,
    // but the box ends at 15.
    return inBox && std::fabs((x2 - x1) * (y1 - py) - (y2 - y1) * (x1 - px)) / length <=
                        (toleranceX + toleranceY) / 2.0;
}

mvaxisobject* mvdynamiclocusobject::DrivingCurve() const {
    // The curve the point runs along is its first parent.
    return drivingPoint_ != nullptr && drivingPoint_->GetParentCount() > 0 ? drivingPoint_->GetParent(0)
                                                                           : nullptr;
}

double mvdynamiclocusobject::DrivingCoordinate(int kind) const {
    // Must pick the same coordinate as MoveDrivingPoint, or a saved value would send the point to
    // the wrong place. Parametric and polar curves both use the angle.
    switch (kind) {
    case CURVE_X_OF_Y:
        return drivingPoint_->GetY();
    case CURVE_Y_OF_X:
        return drivingPoint_->GetX();
    default:
        return drivingPoint_->GetTheta();
    }
}

void mvdynamiclocusobject::MoveDrivingPoint(TDC* dc, int kind, double v) {
    switch (kind) {
    case CURVE_X_OF_Y:
        drivingPoint_->MoveTo(dc, 0.0, v, SweepMoveFlags);
        break;
    case CURVE_Y_OF_X:
        drivingPoint_->MoveTo(dc, v, 0.0, SweepMoveFlags);
        break;
    default:
        drivingPoint_->MoveToPolar(dc, 0.0, v, SweepMoveFlags);
        break;
    }
}

// Persistence
//
// Record, version 1 (the reader knows no other):
//   the mvaxisobject part (word32 4, then its record, with the driving point
//     and the traced object as parents 0 and 1)
//   word32 drawn index
//   minimum, maximum, step: embedded mvevaluatedparameter records
//   saved value: IEEE double
// Each derived class writes word32 1 and this record. Records of the sweep
// are not stored: the next recalculation makes them again.

void mvdynamiclocusobject::Streamer::Write(opstream& os) const {
    const mvdynamiclocusobject& locus = *GetObject();
    WriteBaseObject<mvaxisobject>(&locus, os);
    // An index of -1, for no records, survives the unsigned word and the cast back in Read.
    os.writeWord32(static_cast<uint32_t>(locus.drawnIndex_));
    WriteEmbeddedObject(os, locus.minimum_);
    WriteEmbeddedObject(os, locus.maximum_);
    WriteEmbeddedObject(os, locus.step_);
    os.writeDouble(locus.savedValue_);
}

int mvdynamiclocusobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvdynamiclocusobject& locus = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&locus, is) != PS_OK) {
        return is.result();
    }
    locus.drawnIndex_ = static_cast<int32_t>(is.readWord32());
    // The same order as in Write; the first parameter that fails ends the reading, and those after
    // it keep their values.
    for (mvevaluatedparameter* parameter : {&locus.minimum_, &locus.maximum_, &locus.step_}) {
        if (ReadEmbeddedObject(is, *parameter) != PS_OK) {
            return is.result();
        }
    }
    locus.savedValue_ = is.readDouble();
    return is.result();
}

REGISTER_STREAMABLE(mvdynamiclocusobject);

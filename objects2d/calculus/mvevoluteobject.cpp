/*
 * Draws a family of straight lines along a curve, each crossing it at a right angle or touching
 * it. Recalculate steps t through the range, and LineAt turns the curve's value and gradient at t
 * into a slope and an intercept. The results stay in lines_, which Draw and HitTest walk. The
 * index current_ links the rest: Recalculate sets it to the last line, HitTest to the line hit,
 * and the held-point and evaluation methods work on that line alone. No line can be made until
 * both the grid and the curve are set.
 */
#include "objects2d/calculus/mvevoluteobject.h"

#include <cmath>

#include "core/mvstreams.h"
#include "core/mvtypeids.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvexpression.h"
#include "expressions/mvexpressionresults.h"
#include "objects2d/calculus/mvdynamiclocusobject.h"
#include "objects2d/calculus/mvevoluteobjectdialog.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvtableofvaluesdialog.h"

REGISTER_OBJECT_TYPE(mvevoluteobject, mvevoluteobject::TypeId);

namespace {

// Results of the held-point and line operations without a current line.
constexpr int NoLine = -99;
// A steeper line keeps this intercept.
constexpr double SteepSlope = 1e100;
// Snap modes of a point held on a line: along x, along y.
constexpr int32_t SnapAlongX = 1;
constexpr int32_t SnapAlongY = 2;

// Results at or above EvaluateOk count as usable; only those below it make LineAt give up.
bool Failed(int result) {
    return result < mvexpressionresults::EvaluateOk;
}

// The value of a typed text at x = 0; false when it does not parse.
bool ParsedValue(const mvequationstring& typed, double& value) {
    // The conversion works on a copy, because the typed text is const.
    mvequationstring text(typed);
    text.ToInternalForm();
    mvevaluator evaluator;
    if (evaluator.Parse(text.GetInternalForm()) < 1) {
        return false;
    }
    evaluator.Evaluate(&value, 0.0);
    return true;
}

} // namespace

// Construction

mvevoluteobject::mvevoluteobject() {
    // This base class field holds the kind word, so the mvaxisobject part of the record carries
    // the choice.
    constructionVariant_ = NORMALS;
}

mvevoluteobject::mvevoluteobject(StreamableInit) : mvaxisobject(streamableInit) {
    constructionVariant_ = NORMALS;
}

// Overridden operations

mvstring mvevoluteobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

// One member for each t from the start by the step (added each time) up to
// the finish; a t where the curve cannot be evaluated gets none.
void mvevoluteobject::Recalculate() {
    // The old family goes first, so that each early return below leaves an empty list and no
    // current line.
    lines_.clear();
    current_ = -1;
    // The negated comparisons also turn away a NaN step or ratio. At most 99999 steps fit the
    // range, which with the line at the start makes 100000 lines. The defaults 0, 1 and 0.1 give a
    // ratio of 10, hence up to 11 lines.
    if (grid_ == nullptr || curve_ == nullptr || start_ > finish_ || !(step_ > 0.0) ||
        !((finish_ - start_) / step_ <= MaxLines - 1.0)) {
        return;
    }
    int64_t steps = 0;
    // The count of steps ends the loop even where t is so large that adding the step no longer
    // changes it, as with 1e20 + 1.
    for (double t = start_; t <= finish_ && steps < static_cast<int64_t>(MaxLines); t += step_, ++steps) {
        mvevoluteline line;
        if (LineAt(t, line)) {
            lines_.push_back(line);
            // After the loop this is the kind of the last line made, which for a normal to a level
            // tangent differs from the curve's own kind.
            curveKind_ = line.kind;
        }
    }
    // An empty list gives -1, which CurrentLine takes as no line.
    current_ = static_cast<int64_t>(lines_.size()) - 1;
}

// Changes only the range and the choice of normals or tangents; lines_ stays as it was until
// Recalculate runs.
int mvevoluteobject::Edit(TWindow* parent, mvstring&) {
    if (grid_ == nullptr || curve_ == nullptr) {
        return IDCANCEL;
    }
    const int kind = curve_->GetCurveKind();
    mvevoluteobjectdialog::mvtransfer transfer;
    mvstring letter;
    // With a result of 0 there is no label to set, and the labels in the buffer stay empty.
    const int firstLabel = mvdynamiclocusobject::RangeLabels(*curve_, letter);
    if (firstLabel != 0) {
        mvtableofvaluesdialog::SetLabels(transfer.labels, firstLabel, letter);
    }
    const int format = kind == CURVE_Y_OF_X                              ? mvgrid::KIND_X
                       : kind == CURVE_X_OF_Y                            ? mvgrid::KIND_Y
                       : kind == CURVE_PARAMETRIC || kind == CURVE_POLAR ? mvgrid::KIND_ANGLE
                                                                         : mvgrid::KIND_X;
    // The same three pointers serve both directions: the values are written through them before
    // the dialog runs and read back after OK.
    mvequationstring* texts[3] = {&transfer.texts.first, &transfer.texts.second, &transfer.texts.third};
    const double values[3] = {start_, finish_, step_};
    for (int i = 0; i < 3; ++i) {
        mvstring text;
        *texts[i] = mvequationstring(grid_->FormatCoordinate(text, values[i], format));
    }
    transfer.normals = constructionVariant_ == NORMALS ? 1 : 0;
    transfer.tangents = constructionVariant_ == TANGENTS ? 1 : 0;
    mvevoluteobjectdialog dialog(parent, &transfer);
    const int result = dialog.Execute();
    if (result != IDOK) {
        return result;
    }
    double* targets[3] = {&start_, &finish_, &step_};
    for (int i = 0; i < 3; ++i) {
        // ParsedValue writes to its target only once the text has parsed, so an unreadable text
        // leaves that one value as it was while the others still change.
        ParsedValue(*texts[i], *targets[i]);
    }
    constructionVariant_ = transfer.normals != 0 ? NORMALS : TANGENTS;
    return result;
}

void mvevoluteobject::Draw(TDC* dc, int, int) {
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    for (const mvevoluteline& line : lines_) {
        DrawLine(*dc, line);
    }
}

// Where several lines lie under the point, the one with the lowest t wins. A miss leaves the
// current line unchanged.
int mvevoluteobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].HitTest(*point)) {
            current_ = static_cast<int64_t>(i);
            return 1;
        }
    }
    return 0;
}

int mvevoluteobject::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    const mvevoluteline* line = CurrentLine();
    if (line == nullptr) {
        return NoLine;
    }
    // The line's own variable is the free one: x for y = m·x + c, y for x = m·y + c.
    const bool yOfX = line->kind == mvevoluteline::KIND_Y_OF_X;
    if (snap != nullptr && (flags & 1) != 0) {
        snap->SetSnapMode(yOfX ? SnapAlongX : SnapAlongY);
        snap->SnapCartesian(x, y);
    }
    // The dependent coordinate is worked out after the snap, so the point ends on the line
    // whatever the snap did. With slope 2 and intercept 1, x = 3 gives y = 7.
    if (yOfX) {
        *y = line->slope * *x + line->intercept;
    } else {
        *x = line->slope * *y + line->intercept;
    }
    return 0;
}

// The argument is the line's own variable and the result the other one, so for a line x = m·y + c
// this takes y and gives x.
int mvevoluteobject::EvaluateY(double* out, double v) {
    const mvevoluteline* line = CurrentLine();
    if (line == nullptr) {
        return NoLine;
    }
    *out = line->slope * v + line->intercept;
    return 0;
}

// The inverse of EvaluateY: with slope 2 and intercept 1, w = 7 gives 3.
int mvevoluteobject::EvaluateXAt(double* out, double w) {
    const mvevoluteline* line = CurrentLine();
    if (line == nullptr) {
        return NoLine;
    }
    // A level line has no single answer, so the output becomes the largest double and the result
    // -1, distinct from NoLine.
    if (line->slope == 0.0) {
        *out = 1.7976931348623157e308;
        return -1;
    }
    *out = (w - line->intercept) / line->slope;
    return 0;
}

void mvevoluteobject::SetParent(mvaxisobject* parent, int index) {
    if (index != 0) {
        return;
    }
    // The kinds must be compared before curve_ is replaced. Swapping in a curve of the same kind
    // keeps the range; a null parent counts as new, but SetDefaultRange then returns without
    // touching it.
    const bool newKind =
        curve_ == nullptr || parent == nullptr || parent->GetCurveKind() != curve_->GetCurveKind();
    curve_ = parent;
    if (newKind) {
        SetDefaultRange();
    }
}

mvstring mvevoluteobject::GetDetailsText(int flags) {
    return GetName() + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// New operations

void mvevoluteobject::SetDefaultRange() {
    // Kinds not handled below, and a missing grid or curve, leave the range as it is.
    if (grid_ == nullptr || curve_ == nullptr) {
        return;
    }
    const int kind = curve_->GetCurveKind();
    const int type = curve_->GetTypeId();
    const auto* branch = dynamic_cast<const mvexpression*>(curve_);
    if (kind == CURVE_Y_OF_X) {
        // Ten lines fall on each tick interval: x from -10 to 10 with ticks 1 apart gives a step
        // of 0.1 and about 200 lines.
        SetRange(grid_->xMin, grid_->xMax, grid_->xTickStep / 10.0);
    } else if (kind == CURVE_X_OF_Y) {
        SetRange(grid_->yMin, grid_->yMax, grid_->yTickStep / 10.0);
    } else if (branch != nullptr && ((kind == CURVE_PARAMETRIC && type == TYPE_PARAMETRIC_BRANCH) ||
                                     (kind == CURVE_POLAR && type == TYPE_POLAR_BRANCH))) {
        SetRange(branch->GetParameterStart(), branch->GetParameterFinish(), branch->GetParameterStep());
    }
}

void mvevoluteobject::SetRange(double start, double finish, double step) {
    start_ = start;
    finish_ = finish;
    step_ = step;
}

// Helpers

const mvevoluteline* mvevoluteobject::CurrentLine() const {
    // The pointer goes into lines_ and is good only until Recalculate clears the list.
    return current_ >= 0 && static_cast<size_t>(current_) < lines_.size()
               ? &lines_[static_cast<size_t>(current_)]
               : nullptr;
}

bool mvevoluteobject::LineAt(double t, mvevoluteline& line) const {
    // For the two explicit kinds this value goes into the line unconverted, so CURVE_Y_OF_X and
    // CURVE_X_OF_Y must keep the same numbers as the line kinds.
    int32_t kind = curve_->GetCurveKind();
    double x0 = t;
    double y0 = t;
    double g = 0.0;
    if (kind == CURVE_Y_OF_X) {
        if (Failed(curve_->EvaluateY(&y0, t))) {
            return false;
        }
    } else if (kind == CURVE_X_OF_Y) {
        if (Failed(curve_->EvaluateY(&x0, t))) {
            return false;
        }
    } else if (kind == CURVE_PARAMETRIC || kind == CURVE_POLAR) {
        if (Failed(curve_->EvaluateXAt(&x0, t)) || Failed(curve_->EvaluateYAt(&y0, t))) {
            return false;
        }
        // Here t is a parameter, not a coordinate; both coordinates were evaluated, and the
        // gradient is used as the slope of y against x.
        kind = mvevoluteline::KIND_Y_OF_X;
    } else {
        return false;
    }
    if (Failed(curve_->EvaluateGradient(&g, t))) {
        return false;
    }
    double m = g;
    if (constructionVariant_ != TANGENTS) {
        if (g == 0.0) {
            // The normal of a level tangent is the line across it.
            kind =
                kind == mvevoluteline::KIND_Y_OF_X ? mvevoluteline::KIND_X_OF_Y : mvevoluteline::KIND_Y_OF_X;
            m = 0.0;
        } else {
            // Perpendicular slopes multiply to -1. For y = x² at t = 1 the gradient 2 gives m =
            // -0.5 and c = 1 + 0.5 = 1.5; at t = 0 the branch above gives the line x = 0.
            m = -1.0 / g;
        }
    }
    double c = SteepSlope;
    if (!(m > SteepSlope)) {
        // Chosen so that the line passes through the curve's point (x0, y0).
        c = kind == mvevoluteline::KIND_Y_OF_X ? y0 - m * x0 : x0 - m * y0;
    }
    line = mvevoluteline(grid_, m, c, kind);
    return true;
}

void mvevoluteobject::DrawLine(TDC& dc, const mvevoluteline& line) const {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    if (!line.VisibleEnds(x1, y1, x2, y2)) {
        return;
    }
    // The ends are already limited to the visible ranges, so the conversion to pixels gets no
    // far-off values.
    const TPoint from(grid_->WorldToPixelX(x1), grid_->WorldToPixelY(y1));
    const TPoint to(grid_->WorldToPixelX(x2), grid_->WorldToPixelY(y2));
    const COLORREF colour = IsSelected() != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    mvdynamiclocusobject::DrawStrokes(dc, {{from, to}}, colour,
                                      static_cast<int>(drawOptions_.lineThickness * 100.0),
                                      drawOptions_.dashStyle, drawOptions_.drawingMode);
}

// Persistence
//
// Record, version 1 (the reader knows no other):
//   the mvaxisobject part (word32 4, then its record: the kind word with
//     the choice of normals or tangents, the curve as parent 0)
//   start, finish, step: IEEE doubles
// The lines are not stored: the next recalculation makes them again.

void mvevoluteobject::Streamer::Write(opstream& os) const {
    const mvevoluteobject& evolute = *GetObject();
    WriteBaseObject<mvaxisobject>(&evolute, os);
    os.writeDouble(evolute.start_);
    os.writeDouble(evolute.finish_);
    os.writeDouble(evolute.step_);
}

int mvevoluteobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvevoluteobject& evolute = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&evolute, is) != PS_OK) {
        return is.result();
    }
    // The order must match Write. Reading these after the base part lets the stored range replace
    // a default one that SetParent may have set while the curve was attached.
    evolute.start_ = is.readDouble();
    evolute.finish_ = is.readDouble();
    evolute.step_ = is.readDouble();
    return is.result();
}

REGISTER_STREAMABLE(mvevoluteobject);

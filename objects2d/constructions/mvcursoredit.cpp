// What the user reads and types about a point: the details text of the
// status bar and the results box, the "Co-ordinates" dialogs, and the
// "Adjust Position" window that steps a point along its parent.

#include "app/mvpageclientdc.h"
#include "core/mvequationstring.h"
#include "core/mvstringlocale.h"
#include "core/mvtypeids.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvexpression.h"
#include "expressions/mvexpressionresults.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TDC.h"
#include "platform/win/resource.h"
#include "scenes2d/mvgrid.h"
#include "ui/mventerdoubleparametersdialog.h"
#include "ui/mventersingleparameterdialog.h"

namespace {

// Strings of the language module.
enum : int {
    EnterCoordinateStringId = 16054,
    AdjustPositionStringId = 16087,
    CoordinatesStringId = 16202,
    CoordinateStringId = 16203,
    StepStringId = 16213,
    SnapStringId = 16215,
    PositionStringId = 16222,
    XStringId = 19081,
    YStringId = 19082,
    RStringId = 19093,
    ThetaStringId = 19094,
};
// Trigonometric codes of a branch whose parameter is an angle.
constexpr int32_t TrigDegrees = 1;
constexpr int32_t TrigRadians = 2;
// Details flags: typed formulas, the short form, Arabic letter names.
constexpr int DetailsFormulas = 0x1;
// The window's range for a parameter that is an angle: manual, by step.
constexpr int AngleRangeFlags = 0x29;

// These kinds place their point by the value in theta_, so the dialogs and AdjustStep move it with
// MoveToPolar instead of setting x or y.
bool IsParameterKind(int kind) {
    return kind == mvaxisobject::CURVE_PARAMETRIC || kind == mvaxisobject::CURVE_POLAR;
}

// The names of the coordinates, plain or in Arabic letters.
struct mvcoordinatenames {
    mvstring x;
    mvstring y;
    mvstring r;
    mvstring t;
    mvstring theta;
};

// Both sets keep a Latin t, but the Arabic one appends the invisible right-to-left mark U+200F, so
// the two strings are not equal when compared.
mvcoordinatenames NamesFor(int flags) {
    if ((flags & DETAILS_RIGHT_TO_LEFT) != 0) {
        return {mvstring(u"\u0633"), mvstring(u"\u0635"), mvstring(u"\u0631"), mvstring(u"t\u200F"),
                mvstring(u"\u0647\u0640")};
    }
    return {mvstring(u"x"), mvstring(u"y"), mvstring(u"r"), mvstring(u"t"), mvstring(u"\u03B8")};
}

// The cast gives null for a null object and for a parent that is not an expression, and both count
// as no angle. Circles are therefore tested by their own flag in EditOnParameterCurve.
bool IsAngleBranch(const mvaxisobject* object) {
    const auto* branch = dynamic_cast<const mvexpression*>(object);
    return branch != nullptr &&
           (branch->GetTrigCode() == TrigDegrees || branch->GetTrigCode() == TrigRadians);
}

// Evaluators parse the internal form, so typed or formatted text passes through here before it
// reaches one or is put into windowTexts_.
mvequationstring Typed(const mvstring& text) {
    mvequationstring typed(text);
    typed.ToInternalForm();
    return typed;
}

// The value of a typed step: false when it does not parse; an evaluation
// that fails gives 0.
bool ParseStep(const mvstring& text, double& step) {
    // On false the caller's step is left untouched, which lets both callers keep the old one. A
    // result of 0 is ambiguous: it is either typed or stands for a failed evaluation.
    mvevaluator evaluator;
    if (evaluator.Parse(Typed(text).GetInternalForm()) < mvexpressionresults::ParseOk) {
        return false;
    }
    double value = 0.0;
    step = evaluator.Evaluate(&value, 0.0) == mvexpressionresults::EvaluateOk ? value : 0.0;
    return true;
}

mvstring Text(int id) {
    return mvstring::LoadLanguageText(id);
}

} // namespace

// Details text

mvstring mvcursor::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    const mvgrid& grid = *grid_;
    const bool formulas = (flags & DetailsFormulas) != 0;
    mvstring xText;
    mvstring yText;
    mvstring tText;
    // A parsed formula is kept as a candidate text. It survives to the end only if the flags ask
    // for formulas; otherwise the number replaces it further down.
    if ((x_.state & mvevaluatedparameter::STATE_PARSED) != 0) {
        xText = x_.text;
    }
    if ((y_.state & mvevaluatedparameter::STATE_PARSED) != 0) {
        yText = y_.text;
    }
    double vx = x_.GetValue();
    double vy = y_.GetValue();
    // From here on vx and vy hold radius and angle on a polar grid, converted in place, and the
    // two texts follow them.
    if (IsPolarGrid()) {
        grid.CartesianToPolar(vx, vy);
        xText = r_.text;
        yText = theta_.text;
    }
    // A point that is not on an object gets -1, which matches no curve kind, so the branches that
    // dereference parent_ are skipped.
    const int kind = (state_ & STATE_ON_OBJECT) != 0 ? GetParentKind() : -1;
    // The position is computed afresh from the parameter, replacing the polar conversion above.
    // Both texts become numbers, so with formulas requested only t can still show what was typed.
    if (kind == CURVE_PARAMETRIC) {
        parent_->EvaluateXAt(&vx, theta_.GetValue());
        parent_->EvaluateYAt(&vy, theta_.GetValue());
        xText = mvstring(vx, grid.precision);
        yText = mvstring(vy, grid.precision);
        const double t = grid.ZeroIfNegligible(theta_.GetValue(), mvgrid::KIND_ANGLE);
        if (formulas) {
            // t has three forms: the typed formula, a plain number on an expression whose
            // parameter is no angle, and the angle format for angle branches and for parents that
            // are not expressions.
            tText = theta_.text;
        } else if (!IsAngleBranch(parent_) && dynamic_cast<const mvexpression*>(parent_) != nullptr) {
            tText = mvstring(t, grid.precision);
        } else {
            grid.FormatCoordinate(tText, t, mvgrid::KIND_ANGLE);
        }
    } else if (kind == CURVE_POLAR && parent_->GetTypeId() == TYPE_POLAR_BRANCH) {
        // The radius comes from the curve and the angle is the parameter itself, whatever kind of
        // grid the page has. With formulas requested, the radius therefore shows as a number and
        // the angle as typed.
        parent_->EvaluateRadiusAt(&vx, theta_.GetValue());
        vy = theta_.GetValue();
        xText = mvstring(vx, grid.precision);
        yText = theta_.text;
    }
    vx = grid.ZeroIfNegligible(vx, mvgrid::KIND_X);
    vy = grid.ZeroIfNegligible(vy, mvgrid::KIND_Y);
    // An empty text means there was no formula to show, so the number is used even when formulas
    // were requested.
    if (!formulas || xText.IsEmpty()) {
        if ((grid.options & mvgrid::OPTION_X_IN_PI) != 0) {
            grid.FormatCoordinate(xText, vx, mvgrid::KIND_X);
        } else {
            xText = mvstring(vx, grid.precision);
        }
    }
    if (!formulas || yText.IsEmpty()) {
        // A polar angle in radians takes the angle format ahead of the y option; in other units it
        // falls through to the choices below.
        if (IsPolarGrid() && grid.angleUnit == mvgrid::RADIANS) {
            grid.FormatCoordinate(yText, vy, mvgrid::KIND_ANGLE);
        } else if ((grid.options & mvgrid::OPTION_Y_IN_PI) != 0) {
            grid.FormatCoordinate(yText, vy, mvgrid::KIND_Y);
        } else {
            yText = mvstring(vy, grid.precision);
        }
    }
    const mvcoordinatenames names = NamesFor(flags);
    const bool brief = (flags & DETAILS_NO_NAME) != 0;
    // The separator follows the user's regional settings. With a semicolon, the point 3, 4 reads
    // "x = 3; y = 4", or "(3; 4)" in the short form.
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
    const mvstring equals(u" = ");
    const int parentType = parent_ != nullptr ? parent_->GetTypeId() : -1;
    mvstring details;
    // This test precedes the polar one, so a point on a parametric curve shows x, y and t even on
    // a polar grid. Points on gradient branches drop to the forms below, without a parameter.
    if (kind == CURVE_PARAMETRIC && parentType != TYPE_PARAMETRIC_GRADIENT_BRANCH) {
        details =
            brief ? mvstring(u"(") + xText + separator + yText + mvstring(u") ") + names.t + equals + tText
                  : names.x + equals + xText + separator + names.y + equals + yText + separator + names.t +
                        equals + tText;
    } else if (IsPolarGrid() || (kind == CURVE_POLAR && parentType != TYPE_POLAR_GRADIENT_BRANCH)) {
        // The angle text itself carries no unit, so 45 in degrees gets its sign here, in the short
        // and the long form alike.
        const mvstring degrees = grid.angleUnit == mvgrid::DEGREES ? mvstring(u"\u00B0") : mvstring();
        details = brief ? mvstring(u"(") + xText + separator + yText + degrees + mvstring(u")")
                        : names.r + equals + xText + separator + names.theta + equals + yText + degrees;
    } else {
        details = brief ? mvstring(u"(") + xText + separator + yText + mvstring(u")")
                        : names.x + equals + xText + separator + names.y + equals + yText;
    }
    // The tab is added in every case, so a point owned by a shape ends with a bare tab where other
    // points go on with the text of the base class.
    details += mvstring(u"\t");
    if (owningShape_ == nullptr) {
        details += mvaxisobject::GetDetailsText(flags);
    }
    return details;
}

// The passed value is formatted only if neither FORMAT_VALUE nor FORMAT_STEP is set; with both
// set, FORMAT_VALUE wins and the point's own value is shown.
mvstring mvcursor::FormatValue(double value, int flags, int index) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    double number = value;
    if ((flags & FORMAT_VALUE) != 0) {
        number = GetValue(index);
    } else if ((flags & FORMAT_STEP) != 0) {
        number = GetAltValue(index);
    }
    const int kind = GetParentKind();
    // The || binds tighter than the ?:, so either the flag or a parameter curve selects the angle
    // format. Of the remaining kinds, only a curve of y uses the y format.
    const int format = (flags & FORMAT_ANGLE) != 0 || IsOnParameterCurve() ? mvgrid::KIND_ANGLE
                       : kind == CURVE_X_OF_Y                              ? mvgrid::KIND_Y
                                                                           : mvgrid::KIND_X;
    mvstring text;
    return grid_->FormatCoordinate(text, number, format);
}

// Coordinate dialogs

int mvcursor::Edit(TWindow* parent, mvstring&) {
    // A free point is handled before the parent's kind is asked for. IDCANCEL also covers kinds
    // without a dialog, so for the caller it means that nothing was changed.
    if (grid_ == nullptr) {
        return IDCANCEL;
    }
    if ((state_ & STATE_FREE) != 0) {
        return EditFreePoint(parent);
    }
    const int kind = GetParentKind();
    if (kind == CURVE_Y_OF_X || kind == CURVE_X_OF_Y) {
        return EditOnLine(parent, kind);
    }
    if (IsParameterKind(kind)) {
        return EditOnParameterCurve(parent, kind);
    }
    return IDCANCEL;
}

// x and y, or r and theta on a polar grid; the point moves to the typed
// values unsnapped and keeps the typed formulas.
int mvcursor::EditFreePoint(TWindow* parent) {
    // The references select the pair of parameters once, so the steps below serve both kinds of
    // grid. Only the labels and the final move differ.
    const bool polar = IsPolarGrid();
    mvevaluatedparameter& first = polar ? r_ : x_;
    mvevaluatedparameter& second = polar ? theta_ : y_;
    mvequationstringpair texts{mvequationstring(first.text), mvequationstring(second.text)};
    mventerdoubleparametersdialog dialog(parent, &texts);
    dialog.SetLabels(Text(CoordinatesStringId), Text(polar ? RStringId : XStringId),
                     Text(polar ? ThetaStringId : YStringId));
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    // The constants have to be bound before SetText, which evaluates the formula at once; its
    // result is read from value just below.
    BindConstants(mvstring(texts.first) + mvstring(texts.second));
    const double oldFirst = first.GetValue();
    const double oldSecond = second.GetValue();
    first.SetText(texts.first);
    second.SetText(texts.second);
    const double newFirst = first.value;
    const double newSecond = second.value;
    // SetText has already put the new numbers in place. The old ones are restored so that the move
    // starts from the old position: with x at 1 and "2+3" typed, value becomes 5, returns to 1,
    // and MoveTo then receives 5.
    first.value = oldFirst;
    second.value = oldSecond;
    WithoutSnappingOrEvaluation([&] {
        // The move takes a TDC, but no device context is open while a dialog is being answered, so
        // it gets one built on a null handle.
        TDC noDevice(nullptr);
        if (polar) {
            MoveToPolar(&noDevice, newFirst, newSecond, 0);
        } else {
            MoveTo(&noDevice, newFirst, newSecond, 0);
        }
    });
    return IDOK;
}

// The driving coordinate alone: x on a curve of x, y on a curve of y.
int mvcursor::EditOnLine(TWindow* parent, int kind) {
    mvevaluatedparameter& coordinate = kind == CURVE_Y_OF_X ? x_ : y_;
    mvequationstring text(coordinate.text);
    mventersingleparameterdialog dialog(parent, &text);
    dialog.SetCaption(Text(EnterCoordinateStringId).GetText());
    dialog.SetLabels(Text(CoordinateStringId), Text(kind == CURVE_Y_OF_X ? XStringId : YStringId));
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    BindConstants(text);
    // The same order as for a free point: bind, note the old number, set the text, take the typed
    // number, put the old one back.
    const double old = coordinate.GetValue();
    coordinate.SetText(text);
    const double typed = coordinate.value;
    coordinate.value = old;
    WithoutSnappingOrEvaluation([&] {
        TDC noDevice(nullptr);
        // The coordinate that was not asked for is passed at its present value.
        MoveTo(&noDevice, kind == CURVE_Y_OF_X ? typed : x_.GetValue(),
               kind == CURVE_X_OF_Y ? typed : y_.GetValue(), 0);
    });
    return IDOK;
}

// The parameter and its step; a typed step that does not evaluate to a
// number other than 0 keeps the old one.
int mvcursor::EditOnParameterCurve(TWindow* parent, int kind) {
    mvstring first = theta_.text;
    const bool angle = (parent_->GetFlags() & FLAG_CIRCLE) != 0 || IsAngleBranch(parent_);
    // If the text is just the printed number, no formula was typed, and the number is shown in the
    // angle format instead. A formula such as "pi/3" differs from its printed value and is offered
    // as it was typed.
    if (angle && first.IsEqual(mvstring(theta_.GetValue())) != 0) {
        grid_->FormatCoordinate(first, theta_.GetValue(), mvgrid::KIND_ANGLE);
    }
    mvstring stepText;
    grid_->FormatCoordinate(stepText, step_, mvgrid::KIND_ANGLE);
    mvequationstringpair texts{mvequationstring(first), mvequationstring(stepText)};
    mventerdoubleparametersdialog dialog(parent, &texts);
    const mvstring name = kind == CURVE_PARAMETRIC ? mvstring(u"t") : Text(ThetaStringId);
    const mvstring stepName =
        name + mvstring(u"-") + Text(kind == CURVE_PARAMETRIC ? SnapStringId : StepStringId);
    dialog.SetLabels(Text(CoordinatesStringId), name, stepName);
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    // Only the parameter's text is bound to the constants; the step is evaluated separately by
    // ParseStep.
    BindConstants(texts.first);
    const double old = theta_.GetValue();
    theta_.SetText(texts.first);
    const double typed = theta_.value;
    theta_.value = old;
    double step = 0.0;
    if (ParseStep(texts.second, step) && step != 0.0) {
        step_ = step;
    }
    WithoutSnappingOrEvaluation([&] {
        TDC noDevice(nullptr);
        MoveToPolar(&noDevice, 0.0, typed, 0);
    });
    return IDOK;
}

// All four evaluators point at the one list in constants_, so a constant has the same value in
// each coordinate. They also take the grid's angle unit, which decides how a typed sin(90) is
// read. grid_ must not be null; Edit checks that before any dialog opens.
void mvcursor::BindConstants(const mvstring& text) {
    constants_.UpdateFromText(Typed(text).GetInternalForm(), mvstring(), true);
    for (mvevaluatedparameter* coordinate : {&x_, &y_, &r_, &theta_}) {
        coordinate->evaluator.SetConstantList(&constants_);
        coordinate->evaluator.SetAngleMode(grid_->angleUnit, true);
    }
}

// Snapping is off so that a typed 2.37 is not pulled to a nearby grid value, and evaluateOnSet is
// off so that the numbers set by the move leave the typed formulas alone. Afterwards snapping_
// regains its earlier value, while the flags become true whatever they were before.
template <class Change> void mvcursor::WithoutSnappingOrEvaluation(Change change) {
    const int32_t snapping = snapping_;
    snapping_ = 0;
    mvevaluatedparameter* const coordinates[] = {&x_, &y_, &r_, &theta_};
    for (mvevaluatedparameter* coordinate : coordinates) {
        coordinate->evaluateOnSet = false;
    }
    change();
    for (mvevaluatedparameter* coordinate : coordinates) {
        coordinate->evaluateOnSet = true;
    }
    snapping_ = snapping;
}

// The "Adjust Position" window

int mvcursor::EditAnimation(TWindow* window, mvstring&) {
    if (grid_ == nullptr || (state_ & STATE_ON_OBJECT) == 0 || parent_ == nullptr) {
        return 0;
    }
    // The step has to be up to date before FillWindowTexts, which prints step_. The texts in turn
    // come before the window, which works on windowTexts_ through a pointer.
    UpdateAdjustStep();
    FillWindowTexts();
    // MakeWindow is passed as a callback, so a window is built only when the slot asks for one.
    if (window_.Ensure([this] { return MakeWindow(); }) == nullptr) {
        return 0;
    }
    return window_.Show(window);
}

void mvcursor::ApplyAnimationTexts() {
    // Without a driving coordinate the first text is ignored, but the step is still taken. A step
    // of 0 is accepted here, unlike in EditOnParameterCurve.
    if (mvevaluatedparameter* coordinate = DrivingParameter()) {
        coordinate->SetText(windowTexts_.first);
    }
    double step = 0.0;
    if (ParseStep(windowTexts_.second, step)) {
        step_ = step;
    }
}

// The window's buttons and timer: a step along the parent, a value, or the
// window's texts taken again; the point then goes back onto its parent.
void mvcursor::AdjustStep(TWindow* window, int action, double value, int) {
    mvpageclientdc context(window);
    TDC* dc = context.Get();
    // Drawing a second time in XOR mode erases, so the point and its dependents are drawn once at
    // the old place before anything changes. The calls after Recalculate show them at the new one.
    DrawIfXor(dc);
    DrawDependents(dc);
    // With snapping on, a small step could be rounded back to where it started.
    const int32_t snapping = snapping_;
    snapping_ = 0;
    const int kind = GetParentKind();
    mvevaluatedparameter* coordinate = DrivingParameter();
    const bool alongParameter = IsParameterKind(kind);
    double target = 0.0;
    switch (action) {
    case ANIMATE_STEP_UP:
        // From 2 with a step of 0.5, up gives 2.5 and down gives 1.5. Without a driving coordinate
        // the target is computed but not used.
        target = (coordinate != nullptr ? coordinate->GetValue() : 0.0) + step_;
        break;
    case ANIMATE_STEP_DOWN:
        target = (coordinate != nullptr ? coordinate->GetValue() : 0.0) - step_;
        break;
    case ANIMATE_SET_VALUE:
        target = value;
        break;
    default:
        ApplyAnimationTexts();
        // The texts have already set the coordinate, so clearing the pointer skips both moves
        // below, which would overwrite it with a target of 0.
        coordinate = nullptr;
        break;
    }
    if (coordinate != nullptr && alongParameter) {
        // The dependents are left out of this move because they are recalculated and redrawn once
        // at the end.
        MoveToPolar(dc, r_.GetValue(), target, MOVE_LEAVE_DEPENDANTS);
    } else if (coordinate != nullptr) {
        coordinate->SetValue(target);
    }
    // SetValue changed one coordinate alone, so the point is recalculated first; the dependents
    // build on its final position.
    Recalculate();
    DrawIfXor(dc);
    RecalculateDependents(dc, RECALCULATE_REDRAW);
    snapping_ = snapping;
}

// The window receives the address of windowTexts_, so what the user types there is what
// ApplyAnimationTexts reads later. Only parameter curves get the angle range, in the page's unit.
mvparameteranimationdialog* mvcursor::MakeWindow() {
    auto* window = new mvparameteranimationdialog(this, nullptr, &windowTexts_);
    if (IsOnParameterCurve()) {
        window->SetDefaultRange(AngleRangeFlags, PageAngleUnit());
    }
    window->SetCaption(Text(AdjustPositionStringId).GetText());
    window->parameterName = Text(PositionStringId);
    return window;
}

// Value and step share one format, so they appear in the same notation. Both are stored in
// internal form because ApplyAnimationTexts parses them again. Without a driving coordinate the
// previous texts stay.
void mvcursor::FillWindowTexts() {
    const int kind = GetParentKind();
    const mvevaluatedparameter* coordinate = DrivingParameter();
    if (coordinate == nullptr) {
        return;
    }
    const int format = IsParameterKind(kind)  ? mvgrid::KIND_ANGLE
                       : kind == CURVE_X_OF_Y ? mvgrid::KIND_Y
                                              : mvgrid::KIND_X;
    mvstring value;
    mvstring step;
    grid_->FormatCoordinate(value, coordinate->GetValue(), format);
    grid_->FormatCoordinate(step, step_, format);
    windowTexts_.first = Typed(value);
    windowTexts_.second = Typed(step);
}

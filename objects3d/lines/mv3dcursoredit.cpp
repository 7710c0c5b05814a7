// What the user sees of a 3D point: the co-ordinates dialog of its role,
// the "Position" window of a point on a curve and its details text. Typed values reach the point through
// SetPosition, so that the parent's constraint and the dependants follow.
#include <cmath>
#include <new>

#include "core/mvstringlocale.h"
#include "expressions/mvevaluator.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dstraightlinebaseobject.h"
#include "objects3d/solids/mv3dgroupobject.h"
#include "platform/win/winuser.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "ui/mv3dparameteranimationdialog.h"
#include "ui/mvanimationrange.h"
#include "ui/mventerdoubleparametersdialog.h"
#include "ui/mventerselectableparameterdialog.h"
#include "ui/mventertripleparametersdialog.h"

namespace {

constexpr int CoordinatesStringId = 16202;
constexpr int StepStringId = 16213;
constexpr int XStringId = 19081;
constexpr int YStringId = 19082;
constexpr int ZStringId = 19083;
constexpr int PhiStringId = 19089;
constexpr int ThetaStringId = 19094;
constexpr int PositionStringId = 16222;
// The Position window steps a curve's parameter by hand: its range is a
// turn in the page's angle unit.
constexpr int PositionRangeFlags =
    mvanimationrange::MANUAL | mvanimationrange::BY_STEP | mvanimationrange::ANGLE;

// Details flags.
enum : int { DETAILS_TEXTS = 0x1, DETAILS_BRACKETS = 0x2 };
// The options of the grid that show an axis's numbers through FormatValue.
constexpr uint32_t FormattedAxes[3] = {mvdirectx3dgrid::OPTION_X_IN_PI, mvdirectx3dgrid::OPTION_Y_IN_PI,
                                       mvdirectx3dgrid::OPTION_Z_IN_PI};

// The two values the dialog of a point held on an object asks for, by the
// parent's curve kind (indices into x, y, z, p1, p2; -1 none).
struct mvobjectentry {
    int32_t kind;
    int first, second;
    int firstName, secondName;
    int mode;
};
constexpr mvobjectentry ObjectEntries[] = {
    {mv3dcursor::KIND_Z_SOLVED, 0, 1, XStringId, YStringId, mv3dcursor::MODE_COORDINATES},
    {mv3dcursor::KIND_X_SOLVED, 1, 2, YStringId, ZStringId, mv3dcursor::MODE_COORDINATES},
    {mv3dcursor::KIND_Y_SOLVED, 0, 2, XStringId, ZStringId, mv3dcursor::MODE_COORDINATES},
    {mv3dcursor::KIND_SURFACE, 3, 4, ThetaStringId, PhiStringId, mv3dcursor::MODE_SURFACE},
    {mv3dcursor::KIND_ANGLE_AND_Z, 3, 2, ThetaStringId, ZStringId, mv3dcursor::MODE_ANGLE_AND_Z},
};

mvstring Text(int id) {
    return mvstring::LoadLanguageText(id);
}

mvequationstring Typed(const mvstring& text) {
    mvequationstring typed(text);
    typed.ToInternalForm();
    return typed;
}

mvstring Join(const mvstring& first, const mvstring& second, const mvstring& third = mvstring()) {
    return first + second + third;
}

} // namespace

// The dialog by the point's role: free, on a curve, on a construction
// result (nothing to ask), on a straight line, on any other object.
int mv3dcursor::Edit(TWindow* parent, mvstring&) {
    if (grid3d_ == nullptr) {
        return 2;
    }
    double old[5];
    for (int index = 0; index < 5; ++index) {
        old[index] = parameters_[index]->GetValue();
    }
    if ((state & STATE_FREE) != 0) {
        return EditFree(parent, old);
    }
    if (parent_ == nullptr) {
        return 2;
    }
    if (parent_->GetCurveKind() == KIND_CURVE) {
        return EditOnCurve(parent, old);
    }
    if (parent_->GetCurveKind() == KIND_CONSTRUCTION) {
        ApplyEditedValues(old, MODE_COORDINATES);
        return 1;
    }
    if (parent_->GetTypeId() == mv3dstraightlinebaseobject::TYPE_STRAIGHT_LINE) {
        return EditOnLine(parent, old);
    }
    return EditOnObject(parent, old);
}

int mv3dcursor::EditFree(TWindow* parent, const double old[5]) {
    mvequationstringtriple texts{mvequationstring(x_.GetText()), mvequationstring(y_.GetText()),
                                 mvequationstring(z_.GetText())};
    mventertripleparametersdialog dialog(parent, &texts);
    dialog.SetLabels(Text(CoordinatesStringId), Text(XStringId), Text(YStringId), Text(ZStringId));
    if (dialog.Execute() != IDOK) {
        return 2;
    }
    UpdateConstants(Join(texts.first, texts.second, texts.third));
    BindEvaluators(0x7);
    x_.SetText(texts.first);
    y_.SetText(texts.second);
    z_.SetText(texts.third);
    ApplyEditedValues(old, MODE_COORDINATES);
    return 1;
}

int mv3dcursor::EditOnCurve(TWindow* parent, const double old[5]) {
    mvstring step;
    grid3d_->FormatValue(&step, step_, mvdirectx3dgrid::KIND_ANGLE);
    mvequationstringpair texts{mvequationstring(FormatParameterText(p1_)), mvequationstring(step)};
    mventerdoubleparametersdialog dialog(parent, &texts);
    dialog.SetLabels(Text(CoordinatesStringId), mvstring(u"t"), mvstring(u"t-") + Text(StepStringId));
    if (dialog.Execute() != IDOK) {
        return 2;
    }
    UpdateConstants(texts.first);
    BindEvaluators(0x8);
    p1_.SetText(texts.first);
    TakeStepText(texts.second);
    ApplyEditedValues(old, MODE_CURVE);
    return 1;
}

// Only the chosen co-ordinate is typed; the line works out the others
// along the new driving axis.
int mv3dcursor::EditOnLine(TWindow* parent, const double old[5]) {
    auto* line = dynamic_cast<mv3dstraightlinebaseobject*>(parent_);
    if (line == nullptr) {
        return EditOnObject(parent, old);
    }
    mventerselectableparameterdialog::mvtransfer transfer;
    for (int axis = 0; axis < 3; ++axis) {
        transfer.chosen[axis] = line->GetDrivingAxis() == (1 << axis) ? 1 : 0;
        transfer.values[axis] = mvequationstring(parameters_[axis]->GetText());
    }
    mventerselectableparameterdialog dialog(parent, &transfer);
    dialog.messageText = Text(CoordinatesStringId);
    dialog.flags = ~line->GetDirectionMask() & 0x7;
    if (dialog.Execute() != IDOK) {
        return 2;
    }
    UpdateConstants(Join(transfer.values[0], transfer.values[1], transfer.values[2]));
    BindEvaluators(0x7);
    const int chosen = dialog.chosenIndex;
    if (chosen >= 0 && chosen < 3) {
        parameters_[chosen]->SetText(transfer.values[chosen]);
        line->SetDrivingAxis(1 << chosen);
    }
    ApplyEditedValues(old, MODE_COORDINATES);
    return 1;
}

int mv3dcursor::EditOnObject(TWindow* parent, const double old[5]) {
    const mvobjectentry* entry = nullptr;
    for (const mvobjectentry& candidate : ObjectEntries) {
        if (candidate.kind == parent_->GetCurveKind()) {
            entry = &candidate;
        }
    }
    auto textOf = [this](int index) {
        return index < 3 ? parameters_[index]->GetText() : FormatParameterText(*parameters_[index]);
    };
    mvequationstringpair texts;
    if (entry != nullptr) {
        texts.first = mvequationstring(textOf(entry->first));
        texts.second = mvequationstring(textOf(entry->second));
    }
    mventerdoubleparametersdialog dialog(parent, &texts);
    dialog.messageText = Text(CoordinatesStringId);
    if (entry != nullptr) {
        dialog.SetLabels(Text(CoordinatesStringId), Text(entry->firstName), Text(entry->secondName));
    }
    if (dialog.Execute() != IDOK) {
        return 2;
    }
    UpdateConstants(Join(texts.first, texts.second));
    BindEvaluators(0x1F);
    if (entry != nullptr) {
        parameters_[entry->first]->SetText(texts.first);
        parameters_[entry->second]->SetText(texts.second);
    }
    ApplyEditedValues(old, entry != nullptr ? entry->mode : MODE_COORDINATES);
    return 1;
}

// The typed values are put back to the old ones (keeping their texts) and
// the new ones go in through SetPosition, outside the ranges too.
void mv3dcursor::ApplyEditedValues(const double old[5], int mode) {
    double typed[5];
    for (int index = 0; index < 5; ++index) {
        typed[index] = parameters_[index]->GetValue();
    }
    const int32_t savedSnap = snap;
    snap = 0;
    SetEvaluateOnSet(0x1F, false);
    for (int index = 0; index < 5; ++index) {
        parameters_[index]->SetValue(old[index]);
    }
    SetPosition(nullptr, typed[0], typed[1], typed[2], typed[3], typed[4], POSITION_ANYWHERE | 4, mode);
    SetEvaluateOnSet(0x1F, true);
    snap = savedSnap;
}

// A plain number shows in the grid's parameter format, a formula as typed.
mvstring mv3dcursor::FormatParameterText(const mvevaluatedparameter& parameter) const {
    if (mvstring(parameter.GetValue()) != parameter.text) {
        return parameter.text;
    }
    mvstring text;
    grid3d_->FormatValue(&text, parameter.GetValue(), mvdirectx3dgrid::KIND_ANGLE);
    return text;
}

// A step text that does not parse, or gives no step above 0, keeps the step.
void mv3dcursor::TakeStepText(const mvequationstring& text) {
    mvequationstring typed(text);
    if (typed.GetInternalForm().IsEmpty()) {
        typed.ToInternalForm();
    }
    mvevaluator evaluator;
    double step = 0;
    if (evaluator.Parse(typed.GetInternalForm()) >= 1 && evaluator.Evaluate(&step, 0.0) >= 0) {
        SetStep(step);
    }
}

// Details text

mvstring mv3dcursor::ParameterDetailsText(const mvevaluatedparameter& parameter, int axis, int flags) const {
    if ((flags & DETAILS_TEXTS) != 0 && (parameter.state & mvevaluatedparameter::STATE_PARSED) != 0) {
        return parameter.text;
    }
    const double value = grid3d_->CleanValue(parameter.GetValue(), axis);
    mvstring text;
    if (axis < mvdirectx3dgrid::KIND_ANGLE && (grid3d_->options & FormattedAxes[axis]) != 0) {
        grid3d_->FormatValue(&text, value, axis);
        return text;
    }
    return mvstring(value, grid3d_->precision);
}

// "x = 1, y = 2, z = 3" (or "(1, 2, 3)" with flags 2), the object
// parameters of a point on a curve or surface, a tab, then the details of
// the first dependant unless that is a shape.
mvstring mv3dcursor::GetDetailsText(int flags) {
    if (grid3d_ == nullptr) {
        return mvstring();
    }
    const bool rightToLeft = (flags & DETAILS_RIGHT_TO_LEFT) != 0;
    const mvstring names[5] = {rightToLeft ? mvstring(u"\u0633") : mvstring(u"x"),
                               rightToLeft ? mvstring(u"\u0635") : mvstring(u"y"),
                               rightToLeft ? mvstring(u"\u0639") : mvstring(u"z"),
                               rightToLeft ? mvstring(u"t\u200F") : mvstring(u"t"),
                               rightToLeft ? mvstring(u"\u0647\u0640") : mvstring(u"\u03B8")};
    mvstring texts[5];
    for (int index = 0; index < 5; ++index) {
        texts[index] =
            ParameterDetailsText(*parameters_[index], index < 3 ? index : mvdirectx3dgrid::KIND_ANGLE, flags);
    }
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
    const mvstring equals(u" = ");
    mvstring details;
    if ((flags & DETAILS_BRACKETS) != 0) {
        details = mvstring(u"(") + texts[0] + separator + texts[1] + separator + texts[2] + mvstring(u")");
    } else {
        details = names[0] + equals + texts[0] + separator + names[1] + equals + texts[1] + separator +
                  names[2] + equals + texts[2];
    }
    const int32_t kind = ParentKind();
    if (kind == KIND_CURVE || kind == KIND_SURFACE || kind == KIND_ANGLE_AND_Z) {
        details += separator + names[4] + equals + texts[3];
    }
    if (kind == KIND_SURFACE) {
        details += separator + names[3] + equals + texts[4];
    }
    details += u'\t';
    auto* first = dynamic_cast<mv3daxisobject*>(children_.GetInstance()->GetAt(0));
    if (first == nullptr || first->GetTypeId() != mv3dgroupobject::TYPE_SHAPE) {
        details += mv3daxisobject::GetDetailsText(flags);
    }
    return details;
}

// The "Position" window

int mv3dcursor::EditAnimation3d(IDirect3DDevice9*, TWindow* parent, mvstring&) {
    if (grid3d_ == nullptr) {
        return 0;
    }
    mvstring value, step;
    grid3d_->FormatValue(&value, p1_.GetValue(), mvdirectx3dgrid::KIND_ANGLE);
    grid3d_->FormatValue(&step, step_, mvdirectx3dgrid::KIND_ANGLE);
    positionTexts.first = Typed(value);
    positionTexts.second = Typed(step);
    if (positionWindow_.Ensure([this] { return MakePositionWindow(); }) == nullptr) {
        return 0;
    }
    return positionWindow_.Show(parent);
}

mvparameteranimationdialog* mv3dcursor::MakePositionWindow() {
    auto* window = new (std::nothrow) mv3dparameteranimationdialog(this, nullptr, &positionTexts);
    if (window == nullptr) {
        return nullptr;
    }
    window->SetDefaultRange(PositionRangeFlags, PageAngleUnit() == mvdirectx3dgrid::RADIANS
                                                    ? mvparameteranimationdialog::Radians
                                                    : mvparameteranimationdialog::Degrees);
    window->parameterName = Text(PositionStringId);
    return window;
}

void mv3dcursor::ConvertPositionWindow(int32_t unit) {
    mvparameteranimationdialog* window = positionWindow_.Get();
    if (window == nullptr) {
        return;
    }
    window->ConvertAngleUnits(unit == mvdirectx3dgrid::RADIANS
                                  ? mvparameteranimationdialog::DegreesToRadians
                                  : mvparameteranimationdialog::RadiansToDegrees);
    if (window->GetHandle() != nullptr && window->IsWindowVisible()) {
        window->ShowObjectTexts();
    }
}

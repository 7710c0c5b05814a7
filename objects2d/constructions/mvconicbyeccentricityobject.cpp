/*
 * Turns a focus, a directrix and an eccentricity into the six coefficients of a conic and hands
 * them to the equation it derives from, which plots them. Recalculate is the centre: it takes the
 * directrix in the form Ax + By + C = 0, picks the equation text that suits the curve, then
 * computes, reduces and applies the coefficients. A typed formula, a step or a changed constant
 * alters only e, and Recalculate must follow before the curve agrees with it. The coefficients and
 * the formula's constants share one list, so code that changes one set has to keep the other and
 * point the formula's evaluator at the list again.
 */
#include "objects2d/constructions/mvconicbyeccentricityobject.h"

#include <vector>

#include "app/mvpageclientdc.h"
#include "core/mvequationstring.h"
#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "expressions/mvconstant.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mventersingleparameterdialog.h"

REGISTER_OBJECT_TYPE(mvconicbyeccentricityobject, mvconicbyeccentricityobject::TypeId);

namespace {

// A stepped e this close to a whole number, in steps, becomes it.
constexpr double SnapInSteps = 1e-8;

} // namespace

// Construction

mvconicbyeccentricityobject::mvconicbyeccentricityobject() : eccentricity_(1.0, GetConstantList()) {
    // The implicit text agrees with the initial coefficients, which are all 1: Recalculate takes a
    // nonzero y² coefficient as the sign that this text is in place.
    SetText(mvstring(mvconicequation::ImplicitText));
    flags_ |= FLAG_ANIMATABLE;
}

mvconicbyeccentricityobject::mvconicbyeccentricityobject(StreamableInit)
    : mvequation(streamableInit), eccentricity_(1.0, GetConstantList()) {
    SetText(mvstring(mvconicequation::ImplicitText));
}

// Overridden operations

mvstring mvconicbyeccentricityobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

mvstring mvconicbyeccentricityobject::GetDescription() const {
    return grid_ != nullptr ? mvconicequation::Describe(*grid_, coefficients_) : mvstring();
}

void mvconicbyeccentricityobject::Recalculate() {
    double lineA = 0.0;
    double lineB = 0.0;
    double lineC = 0.0;
    // Without a focus or a straight directrix the last coefficients and the last curve stay.
    if (focus_ == nullptr || !DirectrixLine(lineA, lineB, lineC)) {
        return;
    }
    // The squared distance from the line is (Ax + By + C)² / d. Multiplying the equation through
    // by d avoids the division.
    const double d = lineA * lineA + lineB * lineB;
    const double e = eccentricity_.parameter.GetValue();
    const double e2 = e * e;
    // Exact: a conic without a y² term is a function of x.
    const bool hasYSquared = d - e2 * lineB * lineB != 0.0;
    double* k = coefficients_;
    // k[1] still holds the y² coefficient of the last run and so tells which text is in place;
    // this test has to come before k is overwritten. The text is rebuilt only when that term
    // appears or vanishes, or after loading.
    if ((hasYSquared && k[1] == 0.0) || (!hasYSquared && k[1] != 0.0) || rebuildText_ != 0) {
        ChooseText(hasYSquared ? mvconicequation::ImplicitText : mvconicequation::FunctionText);
        rebuildText_ = 0;
    }
    const double p = focus_->GetX();
    const double q = focus_->GetY();
    // The order is x², y², xy, x, y and the constant, all brought to one side. For the focus (0,
    // 1), the directrix y = -1 and e = 1, the line is A = 0, B = -1, C = -1 and d = 1. This gives
    // 1, 0, 0, 0, -4, 0, which is x² = 4y.
    k[0] = d - e2 * lineA * lineA;
    k[1] = d - e2 * lineB * lineB;
    k[2] = -2 * e2 * lineA * lineB;
    k[3] = -2 * (e2 * lineA * lineC + p * d);
    k[4] = -2 * (e2 * lineB * lineC + q * d);
    k[5] = (p * p + q * q) * d - e2 * lineC * lineC;
    const mvnumericutilities numbers;
    double divisor = k[5];
    for (int i = mvconicequation::CoefficientCount - 2; i >= 0; --i) {
        divisor = numbers.GreatestCommonDivisor(k[i], divisor);
    }
    // Dividing all six by one number leaves the curve as it is. The focus (1, 0), the directrix y
    // = x and e = 2 give -2, -2, 8, -4, 0, 2, which a divisor of 2 turns into -1, -1, 4, -2, 0, 1.
    if (divisor > 1) {
        for (int i = 0; i < mvconicequation::CoefficientCount; ++i) {
            k[i] /= divisor;
        }
    }
    mvconicequation::ApplyCoefficients(*this, coefficients_);
}

int mvconicbyeccentricityobject::Edit(TWindow* parent, mvstring&) {
    // The dialog works on a copy, so leaving it by anything but OK does not touch the
    // eccentricity.
    mvequationstring typed(eccentricity_.parameter.GetText());
    mventersingleparameterdialog dialog(parent, &typed);
    dialog.SetCaption(mvstring::LoadLanguageText(EnterEccentricityStringId).GetText());
    dialog.SetLabels(mvstring::LoadLanguageText(EccentricityStringId), mvstring());
    const int result = dialog.Execute();
    if (result == IDOK) {
        SetEccentricityText(typed);
    }
    return result;
}

void mvconicbyeccentricityobject::SetAxis(mvgrid* grid) {
    mvequation::SetAxis(grid);
    // The text is built again after the base class has taken the grid, in the form it already has.
    // Any text other than the function form becomes the implicit one.
    ChooseText(GetText().View() == mvstring(mvconicequation::FunctionText).View()
                   ? mvconicequation::FunctionText
                   : mvconicequation::ImplicitText);
}

void mvconicbyeccentricityobject::Draw(TDC* dc, int mode, int drawMode) {
    SetPlotState(PLOT_ALL_NOW);
    mvequation::Draw(dc, mode, drawMode);
}

void mvconicbyeccentricityobject::OnConstantChanged(TDC* dc, const mvstring& name, int) {
    // The coefficients are results of Recalculate and do not feed e, and a constant missing from
    // the list is not used by the formula. Neither calls for new work.
    if (mvconicequation::IsCoefficientName(name) || GetConstantList().Find(name) == nullptr) {
        return;
    }
    // The order matters: Recalculate reads the value of e, and the dependents in turn read this
    // conic.
    eccentricity_.parameter.EvaluateIfTextual();
    Recalculate();
    RecalculateDependents(dc, RECALCULATE_REDRAW);
    if (drawOptions_.drawingMode == DrawingModeXor) {
        Draw(dc, 0, 1);
    } else {
        Invalidate(1);
        Prepare(1);
    }
}

void mvconicbyeccentricityobject::GetConstants(mvconstantlist& list) {
    for (const mvdoublelistnode* node = GetConstantList().GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        // The cast gives null for a list entry that is no mvconstant, and such entries are passed
        // over.
        auto* constant = dynamic_cast<mvconstant*>(node->object);
        if (constant != nullptr && !mvconicequation::IsCoefficientName(constant->GetName())) {
            list.GetInstance()->Append(constant);
        }
    }
}

int mvconicbyeccentricityobject::EditAnimation(TWindow* window, mvstring&) {
    return eccentricity_.OpenWindow(*this, window, AdjustEccentricityStringId, EccentricityStringId);
}

void mvconicbyeccentricityobject::ApplyAnimationTexts() {
    eccentricity_.ApplyTexts();
}

void mvconicbyeccentricityobject::AdjustStep(TWindow* window, int action, double value, int) {
    mvpageclientdc context(window);
    TDC& dc = *context.Get();
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    if (exclusive) {
        // In the exclusive mode this drawing erases the old curve, so it must come before e
        // changes. The matching drawing after Recalculate shows the new one.
        Draw(&dc, 0, 1);
    }
    DrawDependents(&dc);
    eccentricity_.Step(action, value);
    // Repeated steps collect rounding errors. With a step of 0.1 the window is 1e-9, so
    // 0.9999999999999999 becomes 1. Recalculate tests the y² term for exact zero, and without this
    // a parabola with a level directrix would be missed. Other actions leave e as Step set it.
    if (action == ANIMATE_STEP_UP || action == ANIMATE_STEP_DOWN || action == ANIMATE_SET_VALUE) {
        mvevaluatedparameter& e = eccentricity_.parameter;
        e.SetValue(mvnumericutilities().SnapToInteger(e.GetValue(), eccentricity_.step * SnapInSteps));
    }
    Recalculate();
    if (exclusive) {
        Draw(&dc, 0, 1);
    } else {
        Invalidate(0);
        Prepare(0);
    }
    // The dependents come last, since they are worked out from the new coefficients.
    RecalculateDependents(&dc, RECALCULATE_REDRAW);
}

void mvconicbyeccentricityobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        directrix_ = parent;
    } else if (index == 1) {
        // An object that is no mvcursor leaves the focus null, and Recalculate then does nothing.
        focus_ = dynamic_cast<mvcursor*>(parent);
    }
}

void mvconicbyeccentricityobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent != nullptr && parent == directrix_) {
        directrix_ = nullptr;
    }
    if (parent != nullptr && parent == focus_) {
        focus_ = nullptr;
    }
}

mvaxisobject* mvconicbyeccentricityobject::GetParent(int index) const {
    return index == 0 ? directrix_ : index == 1 ? focus_ : nullptr;
}

mvstring mvconicbyeccentricityobject::GetDetailsText(int flags) {
    const mvstring name = (flags & DETAILS_NO_NAME) == 0 ? GetName() + mvstring(u": ") : mvstring();
    return name + GetDescription() + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// New operations

// The constants the old text used and the new one does not are removed;
// the coefficients' constants stay whatever the text names.
int mvconicbyeccentricityobject::SetEccentricityText(const mvstring& typedText) {
    mvequationstring typed(typedText);
    typed.ToInternalForm();
    // Constants are looked up in the internal form, not in the text as typed.
    const mvstring form = typed.GetInternalForm();
    if (GetConstantList().UpdateFromText(form, mvstring(), false) != mvconstantlist::NO_CONSTANTS) {
        GetConstantList().GetInstance()->SortByName();
        GetConstantList().GetInstance()->MoveTo(0);
    }
    // Collected first and removed in a second loop, because removing an entry during the walk
    // would pull away the node that the walk continues from.
    std::vector<mvobject*> unused;
    for (const mvdoublelistnode* node = GetConstantList().GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        auto* constant = dynamic_cast<mvconstant*>(node->object);
        if (constant != nullptr && !mvconicequation::IsCoefficientName(constant->GetName()) &&
            form.View().find(constant->letter) == std::u16string_view::npos) {
            unused.push_back(constant);
        }
    }
    for (mvobject* constant : unused) {
        GetConstantList().GetInstance()->RemoveObject(constant, mvdoublelistinstance::DeleteUnreferenced);
    }
    // The evaluator needs the updated list before SetText evaluates the formula with it. The
    // result of SetText is passed on to the caller.
    eccentricity_.parameter.evaluator.SetConstantList(&GetConstantList());
    return eccentricity_.parameter.SetText(typedText);
}

// Helpers

// The slopes are compared with 1 as they are, not their sizes.
bool mvconicbyeccentricityobject::DirectrixLine(double& a, double& b, double& c) const {
    double m = 0.0;
    double k = 0.0;
    if (directrix_ == nullptr || directrix_->GetStraightLine(&m, &k) == 0) {
        return false;
    }
    const int kind = directrix_->GetCurveKind();
    if (kind == CURVE_Y_OF_X) {
        // The form is scaled by 1 / m once m exceeds 1: y = 4x + 8 becomes x - y/4 + 2 = 0, while
        // y = -4x + 8 stays -4x - y + 8 = 0. The scale does not alter the conic, as it multiplies
        // every coefficient alike. A division happens only for m above 1, and A or B is always 1
        // or -1 in size, so d in Recalculate cannot be zero.
        a = m <= 1 ? m : 1;
        b = m <= 1 ? -1 : -1 / m;
        c = m <= 1 ? k : k / m;
        return true;
    }
    if (kind == CURVE_X_OF_Y) {
        // The same for x = my + k: x = 4y + 8 becomes x/4 - y - 2 = 0.
        a = m <= 1 ? 1 : 1 / m;
        b = m <= 1 ? -m : -1;
        c = m <= 1 ? -k : -k / m;
        return true;
    }
    return false;
}

// The equation's rebuild keeps only the text's constants: the
// eccentricity's are taken out first and put back after.
void mvconicbyeccentricityobject::ChooseText(const char16_t* newText) {
    std::vector<mvobject*> kept;
    for (const mvdoublelistnode* node = GetConstantList().GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        auto* constant = dynamic_cast<mvconstant*>(node->object);
        if (constant != nullptr && !mvconicequation::IsCoefficientName(constant->GetName())) {
            kept.push_back(constant);
            // This reference keeps the constant alive while it is in no list. It is released only
            // after the constant has been appended again.
            constant->AddReference();
        }
    }
    for (mvobject* constant : kept) {
        GetConstantList().GetInstance()->RemoveObject(constant, mvdoublelistinstance::KeepObject);
    }
    mvconicequation::BuildText(*this, newText);
    for (mvobject* constant : kept) {
        GetConstantList().GetInstance()->Append(constant);
        constant->ReleaseReference();
    }
    GetConstantList().GetInstance()->SortByName();
    GetConstantList().GetInstance()->MoveTo(0);
    // The formula is parsed again only now, when the list is complete: before the constants were
    // put back it could not have found them.
    eccentricity_.parameter.evaluator.SetConstantList(&GetConstantList());
    eccentricity_.parameter.Reparse();
}

// Persistence
//
// Record, version 4: the mvequation part (word32 3, then its record, with
// the directrix and the focus as parents 0 and 1 and both sets of
// constants), the eccentricity (embedded mvevaluatedparameter), its step,
// a, b, c, d, f and g as IEEE doubles, then the "Adjust Eccentricity"
// window as its slot stores it. Older versions have the mvaxisobject part
// (word32 4, then its record) in place of the equation part:
//   1: e as a bare double, the step and the coefficients
//   2: the eccentricity embedded, the step and the coefficients
//   3: as 2, then the window
// The equation text is chosen again at the next recalculation.

void mvconicbyeccentricityobject::Streamer::Write(opstream& os) const {
    const mvconicbyeccentricityobject& conic = *GetObject();
    WriteBaseObject<mvequation>(&conic, os);
    // Read takes the fields in this same order; a change here needs a new version and a branch
    // there.
    WriteEmbeddedObject(os, conic.eccentricity_.parameter);
    os.writeDouble(conic.eccentricity_.step);
    for (double coefficient : conic.coefficients_) {
        os.writeDouble(coefficient);
    }
    conic.eccentricity_.WriteWindow(os);
}

int mvconicbyeccentricityobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvconicbyeccentricityobject& conic = *GetObject();
    const int base =
        classVersion == 4 ? ReadBaseObject<mvequation>(&conic, is) : ReadBaseObject<mvaxisobject>(&conic, is);
    if (base != PS_OK) {
        return is.result();
    }
    mvevaluatedparameter& e = conic.eccentricity_.parameter;
    // Set before the eccentricity is read, so that its formula is tied to this object's list,
    // which the base record of version 4 has just filled.
    e.evaluator.SetConstantList(&conic.GetConstantList());
    if (classVersion == 1) {
        e.SetValue(is.readDouble());
    } else {
        ReadEmbeddedObject(is, e);
    }
    conic.eccentricity_.step = is.readDouble();
    for (double& coefficient : conic.coefficients_) {
        coefficient = is.readDouble();
    }
    // The loaded y² coefficient may not match the text now in place, and Recalculate would see no
    // change to act on. The flag makes it choose the text once regardless.
    conic.rebuildText_ = 1;
    // Versions 1 and 2 end before the window. The stream is tested as well, so that no window is
    // read after a failed read.
    if (classVersion >= 3 && is.good()) {
        conic.eccentricity_.ReadWindow(is, conic);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvconicbyeccentricityobject);

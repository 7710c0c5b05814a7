/*
 * Keeps a gradient as typed text, value and step, and lets a dialog or a tool window change it.
 * Typed text goes through SetText, which gathers the constants, evaluates the formula and updates
 * the infinite mark. AdjustStep sets a new value between erasing and redrawing the owner, whose
 * Recalculate then picks it up. The tool window and ApplyAnimationTexts share one pair of texts.
 */
#include "objects2d/constructions/mvtypedgradient.h"

#include "app/mvpageclientdc.h"
#include "core/mvaxisobject.h"
#include "core/mvstreams.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvexpressionresults.h"
#include "objects2d/constructions/mvconstructionsupport.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"
#include "ui/mventersingleparameterdialog.h"

namespace {

constexpr int32_t ExclusiveMode = 1;
const mvstring Infinity(u"\u221E");

mvstring Text(int id) {
    return mvstring::LoadLanguageText(id);
}

} // namespace

mvtypedgradient::mvtypedgradient(double initial) : gradient_(initial) {}

mvstring mvtypedgradient::ShownText() const {
    return infinite_ != 0 ? Infinity : gradient_.text;
}

int mvtypedgradient::SetText(const mvstring& text) {
    mvequationstring typed(text);
    typed.ToInternalForm();
    // The constants are gathered from the internal form, and before the text is evaluated, so that
    // names in the formula can be resolved. The parameter itself receives the text as typed.
    constants_.UpdateFromText(typed.GetInternalForm(), mvstring(), true);
    gradient_.evaluator.SetConstantList(&constants_);
    const int result = gradient_.SetText(text);
    MarkInfinite();
    return result;
}

int mvtypedgradient::Edit(TWindow* parent) {
    mvequationstring text(ShownText());
    // The dialog works on a local copy, so any result but IDOK leaves the gradient untouched.
    mventersingleparameterdialog dialog(parent, &text);
    dialog.SetCaption(Text(EnterGradientStringId).GetText());
    dialog.SetLabels(Text(GradientStringId), mvstring());
    const int result = dialog.Execute();
    if (result == IDOK) {
        SetText(text);
    }
    return result;
}

int mvtypedgradient::EditAnimation(mvaxisobject& owner, TWindow* window) {
    // The texts are refreshed before the window is shown, because it is given the address of this
    // pair.
    texts_.first = mvequationstring(ShownText());
    texts_.second = mvequationstring(mvstring(step_));
    mvparameteranimationdialog* adjust =
        window_.Ensure([&] { return new mvparameteranimationdialog(&owner, nullptr, &texts_); });
    if (adjust == nullptr) {
        return 0;
    }
    adjust->SetCaption(Text(AdjustGradientStringId).GetText());
    adjust->parameterName = Text(GradientStringId);
    window_.Show(window);
    return 1;
}

void mvtypedgradient::ApplyAnimationTexts() {
    SetText(texts_.first);
    double step = 0.0;
    // A step text that does not evaluate leaves the former step in force.
    if (EvaluateTypedNumber(texts_.second, step)) {
        step_ = step;
    }
}

void mvtypedgradient::AdjustStep(mvaxisobject& owner, TWindow* window, int action, double value) {
    mvgrid* grid = owner.GetGrid();
    if (grid == nullptr) {
        return;
    }
    mvpageclientdc context(window);
    TDC* dc = context.Get();
    TRegion saved;
    // Clipping is set, and later restored, only when there is a device handle.
    const bool onDevice = dc->GetHDC() != nullptr;
    if (onDevice) {
        grid->ClipToPlotArea(saved, *dc);
    }
    const bool exclusive = owner.GetDrawOptions().drawingMode == ExclusiveMode;
    if (exclusive) {
        // Drawing the same figure twice in exclusive-or mode removes it, so this must happen while
        // the owner still has its old shape.
        owner.Draw(dc, 0, 1);
    }
    owner.DrawDependents(dc);
    // From 1 with a step of 0.1, up gives 1.1 and down gives 0.9.
    double gradient = gradient_.GetValue();
    switch (action) {
    case mvaxisobject::ANIMATE_STEP_UP:
        gradient += step_;
        break;
    case mvaxisobject::ANIMATE_STEP_DOWN:
        gradient -= step_;
        break;
    case mvaxisobject::ANIMATE_SET_VALUE:
        gradient = value;
        break;
    default:
        // Any other action takes the window's texts first, then continues with the value they
        // produced.
        ApplyAnimationTexts();
        gradient = gradient_.GetValue();
        break;
    }
    // Repeated steps gather rounding errors: taking 0.1 from 1 ten times leaves a tiny remainder
    // instead of 0. The grid judges on its y scale what counts as zero.
    gradient_.SetValue(grid->ZeroIfNegligible(gradient, mvgrid::KIND_Y));
    owner.Recalculate();
    if (exclusive) {
        owner.Draw(dc, 0, 1);
    } else {
        // Outside exclusive-or mode the owner is not drawn directly here but invalidated and
        // prepared again.
        owner.Invalidate(1);
        owner.Prepare(1);
    }
    // The dependants come after the owner, since they are computed from its new shape.
    owner.RecalculateDependents(dc, mvaxisobject::RECALCULATE_REDRAW);
    if (onDevice) {
        dc->SelectClipRgn(saved);
    }
}

bool mvtypedgradient::TakeConstantChange(const mvstring& name) {
    if (constants_.Find(name) == nullptr) {
        return false;
    }
    gradient_.EvaluateIfTextual();
    return true;
}

void mvtypedgradient::AppendConstants(mvconstantlist& constants) const {
    constants.AppendAll(constants_);
}

// Persistence

void mvtypedgradient::WriteConstants(opstream& os) const {
    WriteEmbeddedObject(os, constants_);
}

void mvtypedgradient::ReadConstants(ipstream& is) {
    gradient_.evaluator.SetConstantList(&constants_);
    ReadEmbeddedObject(is, constants_);
}

void mvtypedgradient::WriteGradient(opstream& os) const {
    WriteEmbeddedObject(os, gradient_);
}

void mvtypedgradient::ReadGradient(ipstream& is, bool bare) {
    if (bare) {
        gradient_.SetValue(is.readDouble());
    } else {
        ReadEmbeddedObject(is, gradient_);
    }
}

void mvtypedgradient::WriteStep(opstream& os) const {
    os.writeDouble(step_);
}

void mvtypedgradient::ReadStep(ipstream& is) {
    step_ = is.readDouble();
}

void mvtypedgradient::ReadWindow(ipstream& is, mvaxisobject& owner) {
    // A window read back is built on the same owner and text pair as one opened by EditAnimation.
    window_.Read(is, [&] { return new mvparameteranimationdialog(&owner, nullptr, &texts_); });
}

// Helpers

// Infinite while the text last taken parsed and evaluated to infinity.
void mvtypedgradient::MarkInfinite() {
    // Both tests are needed: lastResult counts only when the current text was parsed.
    const bool parsed = (gradient_.state & mvevaluatedparameter::STATE_PARSED) != 0;
    infinite_ = parsed && gradient_.lastResult == mvexpressionresults::EvaluateInfinite ? 1 : 0;
}

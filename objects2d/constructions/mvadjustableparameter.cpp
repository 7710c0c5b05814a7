/*
 * Keeps a formula-valued number, its step and the texts of its tool window in agreement, and
 * redraws an object on the page around a change. Typed text first feeds the constants list and is
 * then parsed over it. The tool window is given the address of texts, so what it edits arrives
 * there and ApplyTexts reads it back. Step changes the value alone; StepOnPage runs the same step
 * inside ChangeOnPage, which handles erasing, recalculation and redrawing.
 */
#include "objects2d/constructions/mvadjustableparameter.h"

#include <new>

#include "app/mvpageclientdc.h"
#include "core/mvaxisobject.h"
#include "core/mvstreams.h"
#include "expressions/mvconstantlist.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mventersingleparameterdialog.h"

namespace {

// The non-throwing new answers null when memory runs out, and OpenWindow turns that into 0.
mvparameteranimationdialog* MakeWindow(mvaxisobject& object, mvequationstringpair* texts) {
    return new (std::nothrow) mvparameteranimationdialog(&object, nullptr, texts);
}

} // namespace

// Construction

mvadjustableparameter::mvadjustableparameter(double initial, mvconstantlist& constants)
    : parameter(initial), makeWindow(MakeWindow), constants_(constants) {
    parameter.evaluator.SetConstantList(&constants_);
}

// Operations

mvstring mvadjustableparameter::ShownText() const {
    const mvstring text = parameter.GetText();
    // A formula such as a/2 is shown as typed, because only a text that is a plain unsigned number
    // is rewritten from the value.
    return textOfValue && text.IsUnsignedNumber() != 0 ? textOfValue(parameter.GetValue()) : text;
}

int mvadjustableparameter::SetText(const mvstring& text) {
    // The constants come first, since the parse on the next line looks names up in that list.
    TakeConstantsFrom(text);
    return parameter.SetText(text);
}

int mvadjustableparameter::Edit(TWindow* parent, int captionId, int messageId, const mvstring& name) {
    // The dialog edits this local copy, so a cancel leaves the parameter as it was.
    mvequationstring text(ShownText());
    mventersingleparameterdialog dialog(parent, &text);
    dialog.SetCaption(mvstring::LoadLanguageText(captionId).GetText());
    dialog.SetLabels(mvstring::LoadLanguageText(messageId), name);
    const int result = dialog.Execute();
    if (result == IDOK) {
        SetText(text);
    }
    return result;
}

int mvadjustableparameter::OpenWindow(mvaxisobject& object, TWindow* page, int captionId, int nameId,
                                      const std::function<void(mvparameteranimationdialog&)>& made) {
    // Both texts are refreshed at every opening, so a window made earlier starts from the current
    // value and step.
    texts.first = mvequationstring(ShownText());
    texts.first.ToInternalForm();
    texts.second = mvequationstring(textOfValue ? textOfValue(step) : mvstring(step));
    // Must be read before Ensure fills the slot; otherwise made would not run for a new window.
    const bool first = window.Get() == nullptr;
    mvparameteranimationdialog* tool = window.Ensure([&] { return makeWindow(object, &texts); });
    if (tool == nullptr) {
        return 0;
    }
    if (first && made) {
        made(*tool);
    }
    if (captionId != 0) {
        tool->SetCaption(mvstring::LoadLanguageText(captionId).GetText());
    }
    tool->parameterName = mvstring::LoadLanguageText(nameId);
    return window.Show(page);
}

void mvadjustableparameter::ApplyTexts() {
    parameter.SetText(texts.first);
    double typedStep = 0.0;
    // A step text that does not evaluate leaves the old step in force.
    if (EvaluateTypedNumber(texts.second, typedStep)) {
        step = typedStep;
    }
}

void mvadjustableparameter::Step(int action, double value) {
    // With step 0.1 a value of 0.5 steps up to 0.6; an action other than up, down or set takes the
    // window's texts instead.
    if (!StepParameterValue(parameter, step, action, value)) {
        ApplyTexts();
        return;
    }
    if (textOfValue) {
        // Only the text is replaced here, so the value is not parsed back from its formatted,
        // possibly rounded, form.
        parameter.text = textOfValue(parameter.GetValue());
    }
}

void mvadjustableparameter::StepOnPage(mvaxisobject& object, TWindow* window, int action, double value,
                                       bool clipToPlot) {
    ChangeOnPage(object, window, clipToPlot, [&] { Step(action, value); });
}

bool StepParameterValue(mvevaluatedparameter& parameter, double step, int action, double value) {
    switch (action) {
    case mvaxisobject::ANIMATE_STEP_UP:
        parameter.SetValue(parameter.GetValue() + step);
        return true;
    case mvaxisobject::ANIMATE_STEP_DOWN:
        parameter.SetValue(parameter.GetValue() - step);
        return true;
    case mvaxisobject::ANIMATE_SET_VALUE:
        parameter.SetValue(value);
        return true;
    default:
        return false;
    }
}

void ZeroNegligibleValues(const mvgrid* grid, std::initializer_list<mvevaluatedparameter*> parameters) {
    if (grid == nullptr) {
        return;
    }
    for (mvevaluatedparameter* parameter : parameters) {
        const double kept = grid->ZeroIfNegligible(parameter->GetValue(), mvgrid::KIND_X);
        // SetValue replaces the text with a number, so it is called only on a real change; a
        // formula whose value stays keeps its text.
        if (kept != parameter->GetValue()) {
            parameter->SetValue(kept);
        }
    }
}

void ChangeOnPage(mvaxisobject& object, TWindow* window, bool clipToPlot,
                  const std::function<void()>& change) {
    mvpageclientdc context(window);
    TDC& dc = *context.Get();
    const bool clip = clipToPlot && object.GetGrid() != nullptr && dc.GetHDC() != nullptr;
    TRegion saved;
    if (clip) {
        object.GetGrid()->ClipToPlotArea(saved, dc);
    }
    const bool exclusive = object.GetDrawOptions().drawingMode == DrawingModeXor;
    if (exclusive) {
        // In exclusive-or mode a second drawing of the same shape erases it, so this must run
        // while the object still has its old geometry.
        object.Draw(&dc, 0, 1);
    }
    object.DrawDependents(&dc);
    change();
    // The object is recalculated before it is drawn again and before its dependants, which compute
    // from it.
    object.Recalculate();
    if (exclusive) {
        object.Draw(&dc, 0, 1);
    }
    object.RecalculateDependents(&dc, mvaxisobject::RECALCULATE_REDRAW);
    if (clip) {
        // Puts back the clip region that ClipToPlotArea saved.
        dc.SelectClipRgn(saved);
    }
}

void mvadjustableparameter::WriteConstants(opstream& os) const {
    WriteEmbeddedObject(os, constants_);
}

int mvadjustableparameter::ReadConstants(ipstream& is, bool stored) {
    if (!stored) {
        // The parameter must have been read already, as its text is the only source of constants
        // here.
        TakeConstantsFrom(parameter.GetText());
    } else if (ReadEmbeddedObject(is, constants_) != PS_OK) {
        return is.result();
    }
    parameter.evaluator.SetConstantList(&constants_);
    // The formula has to be parsed again now that the list holds its constants.
    parameter.Reparse();
    return is.result();
}

int mvadjustableparameter::ReadWindow(ipstream& is, mvaxisobject& object) {
    // The window read back works on the same texts as one made by OpenWindow.
    return window.Read(is, [&] { return makeWindow(object, &texts); });
}

// Helpers

void mvadjustableparameter::TakeConstantsFrom(const mvstring& text) {
    mvequationstring typed(text);
    typed.ToInternalForm();
    // Sorting and returning to the first entry are skipped when the update reports no constants.
    if (constants_.UpdateFromText(typed.GetInternalForm(), mvstring(), true) !=
        mvconstantlist::NO_CONSTANTS) {
        constants_.GetInstance()->SortByName();
        constants_.GetInstance()->MoveTo(0);
    }
    parameter.evaluator.SetConstantList(&constants_);
}

// The table of values of the selected curve, written to the results box,
// and a data set made of the curve's values. Both propose a range by the
// curve's kind (the page's ranges with the snap step, a parameter's range,
// a full turn) which the user confirms or types anew; each of the three
// texts is an expression.
#include <algorithm>
#include <string>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "expressions/mvequation.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvexpression.h"
#include "expressions/mvexpressionresults.h"
#include "platform/owl/TDC.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxisservices.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "ui/mvtableofvaluesdialog.h"

namespace {

// Strings of the language module.
enum : int {
    X_LABELS = 16333,         // "x-min", "x-max", "x-step"
    Y_LABELS = 16336,         // "y-min", ...
    T_LABELS = 16339,         // "t-min", ...
    DATA_SET_CAPTION = 16066, // "Edit Create Data Set Options"
    DATA_SET_NAME = 15080,    // "Data Set"
    THETA_LETTER = 19094,     // "θ"
};

constexpr char16_t Theta[] = u"θ";

using mvtransfer = mvtableofvaluesdialog::mvtransfer;

void SetTexts(mvtransfer& transfer, const mvstring& start, const mvstring& end, const mvstring& step) {
    transfer.minimum = mvequationstring(start);
    transfer.maximum = mvequationstring(end);
    transfer.step = mvequationstring(step);
}

// An entry as the evaluator reads it: 1 with its value, else the code of
// the parse or the evaluation that failed.
int EvaluateEntry(const mvequationstring& typed, double& value) {
    mvequationstring text(typed);
    text.ToInternalForm();
    mvevaluator evaluator;
    const int parsed = evaluator.Parse(text.GetInternalForm());
    if (parsed < 1) {
        return parsed;
    }
    const int evaluated = evaluator.Evaluate(&value, 0.0);
    return evaluated == mvexpressionresults::EvaluateOk ? 1 : evaluated;
}

} // namespace

namespace {

// The labels and texts proposed for the curve; thetaLetter replaces the
// labels' first letter for a polar curve written in θ.
void Propose(const mvgraphaxis& scene, mvaxisobject& curve, const mvstring& thetaLetter,
             mvtransfer& transfer) {
    const int kind = curve.GetCurveKind();
    const int type = curve.GetTypeId();
    auto* branch = dynamic_cast<mvexpression*>(&curve);
    const mvgrid& grid = scene.grid;
    if (kind == mvaxisobject::CURVE_Y_OF_X) {
        mvtableofvaluesdialog::SetLabels(transfer.labels, X_LABELS, mvstring());
        SetTexts(transfer, scene.rangeTexts[mvaxis::X_MIN], scene.rangeTexts[mvaxis::X_MAX],
                 mvstring(scene.gridSnap.xSpacing));
    } else if (kind == mvaxisobject::CURVE_X_OF_Y) {
        mvtableofvaluesdialog::SetLabels(transfer.labels, Y_LABELS, mvstring());
        SetTexts(transfer, scene.rangeTexts[mvaxis::Y_MIN], scene.rangeTexts[mvaxis::Y_MAX],
                 mvstring(scene.gridSnap.ySpacing));
    } else if (kind == mvaxisobject::CURVE_PARAMETRIC && type == TYPE_PARAMETRIC_BRANCH &&
               branch != nullptr) {
        mvtableofvaluesdialog::SetLabels(transfer.labels, T_LABELS, mvstring());
        SetTexts(transfer, mvstring(branch->GetParameterStart()), mvstring(branch->GetParameterFinish()),
                 mvstring(branch->GetParameterStep()));
    } else if (kind == mvaxisobject::CURVE_PARAMETRIC &&
               (curve.GetFlags() & mvaxisobject::FLAG_CIRCLE) != 0) {
        mvtableofvaluesdialog::SetLabels(transfer.labels, T_LABELS, mvstring());
        if (scene.angleUnit == mvgrid::RADIANS) {
            SetTexts(transfer, mvstring(u"0"), mvstring(u"2π"), mvstring(u"π/50"));
        } else {
            SetTexts(transfer, mvstring(u"0"), mvstring(u"360"), mvstring(u"4"));
        }
    } else if (kind == mvaxisobject::CURVE_POLAR && type == TYPE_POLAR_BRANCH && branch != nullptr) {
        // A branch is described by its equation's typed text.
        const mvstring description =
            branch->equation != nullptr ? branch->equation->GetDescription() : curve.GetDescription();
        const bool inTheta = description.Find(thetaLetter, 0) >= 0;
        mvtableofvaluesdialog::SetLabels(transfer.labels, T_LABELS, inTheta ? mvstring(Theta) : mvstring());
        mvstring texts[3];
        grid.FormatCoordinate(texts[0], branch->GetParameterStart(), mvgrid::KIND_ANGLE);
        grid.FormatCoordinate(texts[1], branch->GetParameterFinish(), mvgrid::KIND_ANGLE);
        grid.FormatCoordinate(texts[2], branch->GetParameterStep(), mvgrid::KIND_ANGLE);
        SetTexts(transfer, texts[0], texts[1], texts[2]);
    }
}

// Proposes, runs the dialog and evaluates: 1 with the range, 0 when
// cancelled, else the code of the first entry that failed.
int AskRange(mvgraphaxis& scene, TWindow* parent, mvaxisobject& curve, const mvstring& thetaLetter,
             const mvstring& caption, double range[3]) {
    mvtransfer transfer;
    Propose(scene, curve, thetaLetter, transfer);
    mvtableofvaluesdialog dialog(parent, &transfer);
    if (!caption.IsEmpty()) {
        dialog.SetCaption(caption.GetText());
    }
    if (dialog.Execute() != IDOK) {
        return 0;
    }
    const mvequationstring* texts[3] = {&transfer.minimum, &transfer.maximum, &transfer.step};
    for (int index = 0; index < 3; ++index) {
        const int result = EvaluateEntry(*texts[index], range[index]);
        if (result != 1) {
            return result;
        }
    }
    return 1;
}

} // namespace

int mvgraphaxis::ShowTableOfValues(TWindow* parent) {
    mvaxisobject* curve = GetSelectedObject();
    if (curve == nullptr) {
        return 0;
    }
    double range[3] = {};
    const int asked = AskRange(*this, parent, *curve, mvstring(Theta), mvstring(), range);
    if (asked != 1) {
        return asked;
    }
    AddToResultsBox(curve->GetTableOfValues(range[0], range[1], range[2]));
    return 1;
}

int mvgraphaxis::CreateDataSetFromCurve(TWindow* parent, TDC& dc) {
    mvaxisobject* curve = GetSelectedObject();
    if (curve == nullptr) {
        return 0;
    }
    double range[3] = {};
    const int asked = AskRange(*this, parent, *curve, mvstring::LoadLanguageText(THETA_LETTER),
                               mvstring::LoadLanguageText(DATA_SET_CAPTION), range);
    if (asked != 1) {
        return asked;
    }
    mvdoublelist pairs;
    curve->FillValuePairs(pairs, range[0], range[1], range[2]);
    if (MemberCount(pairs) == 0) {
        return 0;
    }
    mvaxisobject* dataSet =
        NewDataSet(*this, objects.MakeUniqueName(mvstring::LoadLanguageText(DATA_SET_NAME)));
    if (dataSet == nullptr) {
        return 0;
    }
    dataSet->SetAxis(&grid);
    mvaxisobjectdrawoptions colour;
    colour.lineColour = GetNextDataSetColour();
    dataSet->SetDrawOptions(colour, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    SetDataSetPairs(*dataSet, pairs);
    RebuildShapeVertices(dc, dataSet, false);
    dataSet->Recalculate();
    objects.GetInstance()->Append(dataSet);
    UpdateStatusText();
    return 1;
}

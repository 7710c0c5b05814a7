// The area's dialogs and the stepping of its divisions: "Edit Area", the
// "Adjust Number of Divisions" window and ChangeDivisions.
#include <algorithm>
#include <cmath>

#include "core/mvwholenumbers.h"
#include "expressions/mvapplicationlink.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvexpressionresults.h"
#include "objects2d/calculus/mvareaanimationdialog.h"
#include "objects2d/calculus/mvareaobject.h"
#include "objects2d/calculus/mvareaobjectdialog.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "platform/win/commctrl.h"
#include "platform/win/resource.h"
#include "scenes2d/mvgrid.h"

namespace {

constexpr int32_t DrawingModeXor = 1;

template <size_t Size> void CopyToField(WCHAR (&field)[Size], const mvstring& text) {
    const size_t length = std::min(static_cast<size_t>(text.GetLength()), Size - 1);
    std::copy_n(text.GetText(), length, field);
    field[length] = u'\0';
}

// A limit as the dialog shows it ("%lG"), typed text and internal form alike.
mvequationstring LimitText(double value) {
    mvequationstring text{mvstring(value)};
    text.ToInternalForm();
    return text;
}

// The value of a typed limit; false (value unchanged) when the text does not
// parse or its value is no number.
bool EvaluateLimit(const mvequationstring& text, double& value) {
    mvevaluator evaluator;
    double result = 0.0;
    if (evaluator.Parse(text.GetInternalForm()) < mvexpressionresults::ParseOk ||
        evaluator.Evaluate(&result, 0.0) < 0 || !std::isfinite(result)) {
        return false;
    }
    value = result;
    return true;
}

} // namespace

int mvareaobject::Edit(TWindow* parent, mvstring&) {
    mvareaobjectdialog::mvtransfer transfer;
    for (int32_t method = 0; method < 4; ++method) {
        transfer.methods[method] = method == method_ ? BST_CHECKED : BST_UNCHECKED;
    }
    CopyToField(transfer.divisions, mvstring(static_cast<int>(divisions_)));
    transfer.showCentroid = showCentroid_ != 0 ? BST_CHECKED : BST_UNCHECKED;
    if (!HasLimitPoints()) {
        transfer.start = LimitText(start_);
        transfer.end = LimitText(end_);
    } else if (constructionVariant_ >= KIND_ALONG_X && constructionVariant_ <= KIND_POLAR) {
        double a = 0.0;
        double b = 0.0;
        GetLimits(a, b);
        transfer.start = LimitText(a);
        transfer.end = LimitText(b);
    }
    mvareaobjectdialog dialog(parent, &transfer);
    dialog.flags = (HasLimitPoints() ? mvareaobjectdialog::HAS_LIMIT_POINTS : 0) |
                   (constructionVariant_ == KIND_POLAR ? mvareaobjectdialog::POLAR : 0);
    const int result = dialog.Execute();
    if (result != IDOK) {
        return result;
    }
    const auto chosen = std::find(std::begin(transfer.methods), std::end(transfer.methods), BST_CHECKED);
    if (chosen != std::end(transfer.methods)) {
        method_ = static_cast<int32_t>(chosen - std::begin(transfer.methods));
    }
    EvaluateLimit(transfer.start, start_);
    EvaluateLimit(transfer.end, end_);
    int divisions = 0;
    if (mvReadWholeNumber(transfer.divisions, divisions)) {
        divisions_ = HeldDivisions(divisions);
    }
    SetShowCentroid(transfer.showCentroid == BST_CHECKED);
    return result;
}

int mvareaobject::EditAnimation(TWindow* window, mvstring&) {
    divisionsText_ = mvequationstring(mvstring(static_cast<int>(divisions_)));
    divisionsText_.ToInternalForm();
    mvareaanimationdialog* dialog =
        window_.Ensure([&] { return new mvareaanimationdialog(this, window, &divisionsText_); });
    if (dialog == nullptr) {
        return 0;
    }
    return window_.Show(window);
}

// Erases the area (exclusive-or drawing) and its dependants, changes the
// count, recalculates, and draws them again, clipped to the plot area.
void mvareaobject::ChangeDivisions(TDC* dc, int mode, int value) {
    if (grid_ == nullptr || dc == nullptr) {
        return;
    }
    const bool drawable = dc->GetHDC() != nullptr;
    TRegion saved;
    if (drawable) {
        grid_->ClipToPlotArea(saved, *dc);
    }
    const bool exclusive = GetDrawOptions().drawingMode == DrawingModeXor;
    if (exclusive) {
        Draw(dc, 0, 0);
    }
    DrawDependents(dc);
    switch (mode) {
    case DIVISIONS_UP:
        divisions_ = std::min(divisions_ + 1, MostDivisions);
        break;
    case DIVISIONS_DOWN:
        divisions_ = std::max(divisions_ - 1, FewestDivisions);
        break;
    case DIVISIONS_SET:
        divisions_ = HeldDivisions(value);
        break;
    default:
        break;
    }
    Recalculate();
    if (exclusive) {
        Draw(dc, 0, 0);
    }
    RecalculateDependents(dc, RECALCULATE_REDRAW);
    if (drawable) {
        dc->SelectClipRgn(saved);
    }
    if (mvapplicationlink* application = mvapplicationlink::Get()) {
        application->ShowStatusText(GetDetailsText(0), false);
    }
}

/*
 * Carries an area's settings through a transfer buffer of button states and texts, and builds the
 * dialog that edits them. The caller fills the buffer with Fill, sets flags, runs the dialog and
 * after OK reads the buffer with Take. Limits travel as mathematics text and are evaluated on the
 * way back; a method, limit or division count stays as the caller had it when its control gives no
 * usable value.
 */
#include "objects2d/calculus/mvareaobjectdialog.h"

#include <algorithm>
#include <cmath>

#include "core/mvwholenumbers.h"
#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvexpressionresults.h"
#include "objects2d/calculus/mvareaobject.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TRadioButton.h"
#include "platform/owl/TRangeValidator.h"
#include "platform/owl/TUpDown.h"
#include "platform/win/resource.h"

namespace {

template <size_t Size> void CopyToField(WCHAR (&field)[Size], const mvstring& text) {
    // One place is kept for the terminator: a field of ten takes at most nine characters and
    // longer text is cut.
    const size_t length = std::min(static_cast<size_t>(text.GetLength()), Size - 1);
    std::copy_n(text.GetText(), length, field);
    field[length] = u'\0';
}

// A limit as the dialog shows it ("%lG"), typed text and internal form alike.
mvequationstring LimitText(double value) {
    // EvaluateLimit parses the internal form, so a limit left untouched goes back the same way as
    // a typed one.
    mvequationstring text{mvstring(value)};
    text.ToInternalForm();
    return text;
}

// The value of a typed limit; false (value unchanged) when the text does not
// parse or its value is no number.
bool EvaluateLimit(const mvequationstring& text, double& value) {
    mvevaluator evaluator;
    double result = 0.0;
    // Evaluation runs only after a successful parse, and infinity is refused as well as NaN.
    if (evaluator.Parse(text.GetInternalForm()) < mvexpressionresults::ParseOk ||
        evaluator.Evaluate(&result, 0.0) < 0 || !std::isfinite(result)) {
        return false;
    }
    value = result;
    return true;
}

} // namespace

// The transfer buffer

void mvareaobjectdialog::mvtransfer::Fill(int32_t method, const double* startValue, const double* endValue,
                                          int32_t divisionCount, bool centroid) {
    // A method outside 0 to 3 leaves all four buttons unchecked, and Take then keeps the caller's
    // method.
    for (int32_t index = 0; index < 4; ++index) {
        methods[index] = index == method ? BST_CHECKED : BST_UNCHECKED;
    }
    if (startValue != nullptr) {
        start = LimitText(*startValue);
    }
    if (endValue != nullptr) {
        end = LimitText(*endValue);
    }
    CopyToField(divisions, mvstring(static_cast<int>(divisionCount)));
    showCentroid = centroid ? BST_CHECKED : BST_UNCHECKED;
}

void mvareaobjectdialog::mvtransfer::Take(int32_t& method, double& startValue, double& endValue,
                                          int32_t& divisionCount, bool& centroid) const {
    const auto chosen = std::find(std::begin(methods), std::end(methods), BST_CHECKED);
    if (chosen != std::end(methods)) {
        method = static_cast<int32_t>(chosen - std::begin(methods));
    }
    // A failed evaluation leaves its argument alone, so the arguments must hold the current
    // settings on entry.
    EvaluateLimit(start, startValue);
    EvaluateLimit(end, endValue);
    int typed = 0;
    if (mvReadWholeNumber(divisions, typed)) {
        divisionCount = mvareaobject::HeldDivisions(typed);
    }
    centroid = showCentroid == BST_CHECKED;
}

// Construction

// The controls in the transfer buffer's order.
mvareaobjectdialog::mvareaobjectdialog(TWindow* parent, mvtransfer* transfer, TResId resId, TModule* module)
    : mvdialog(parent, resId, module) {
    // OWL copies transfer data in the order of creation, so a control moved here needs its field
    // moved in mvtransfer too. The dialog owns these children and deletes them.
    for (const int id : MethodIds) {
        new TRadioButton(this, id);
    }
    new mvequationeditcontrol(this, StartId, LimitLength);
    new mvequationeditcontrol(this, EndId, LimitLength);
    auto* divisions = new TEdit(this, DivisionsId, DivisionsLength);
    divisions->SetValidator(new TRangeValidator(mvareaobject::FewestDivisions, mvareaobject::MostDivisions));
    upDown_ = new TUpDown(this, DivisionsUpDownId);
    new TCheckBox(this, CentroidId);
    SetTransferBuffer(transfer);
}

// Overridden operations

void mvareaobjectdialog::SetupWindow() {
    mvdialog::SetupWindow();
    SetControlFont(GetDlgItem(StartId));
    SetControlFont(GetDlgItem(EndId));
    // flags is read only here, so it must be set before the window is set up.
    if ((flags & HAS_LIMIT_POINTS) != 0) {
        ::EnableWindow(GetDlgItem(StartId), FALSE);
        ::EnableWindow(GetDlgItem(EndId), FALSE);
    }
    if ((flags & POLAR) != 0) {
        for (const int id : MethodIds) {
            ::EnableWindow(GetDlgItem(id), FALSE);
        }
    }
    upDown_->SetRange(1, UpDownMost);
}

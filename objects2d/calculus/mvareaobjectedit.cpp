// The area's dialogs and the stepping of its divisions: "Edit Area", the
// "Adjust Number of Divisions" window and ChangeDivisions.
#include <algorithm>
#include <cmath>

#include "expressions/mvapplicationlink.h"
#include "objects2d/calculus/mvareaanimationdialog.h"
#include "objects2d/calculus/mvareaobject.h"
#include "objects2d/calculus/mvareaobjectdialog.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "platform/win/commctrl.h"
#include "platform/win/resource.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"

// Runs the area's two dialogs and changes its division count. Edit works on a transfer copy and
// takes the values back only on IDOK, so a cancelled dialog leaves the area as it was. When limit
// points exist, the limits shown come from GetLimits instead of the stored start and end, and for
// kinds outside the along-x to polar range they are withheld as null pointers. EditAnimation hands
// its window a pointer to a text member, while ChangeDivisions alters the count directly and
// redraws.
int mvareaobject::Edit(TWindow* parent, mvstring&) {
    mvareaobjectdialog::mvtransfer transfer;
    double a = start_;
    double b = end_;
    const bool shown =
        !HasLimitPoints() || (constructionVariant_ >= KIND_ALONG_X && constructionVariant_ <= KIND_POLAR);
    if (HasLimitPoints() && shown) {
        GetLimits(a, b);
    }
    transfer.Fill(method_, shown ? &a : nullptr, shown ? &b : nullptr, divisions_, showCentroid_ != 0);
    mvareaobjectdialog dialog(parent, &transfer);
    dialog.flags = (HasLimitPoints() ? mvareaobjectdialog::HAS_LIMIT_POINTS : 0) |
                   (constructionVariant_ == KIND_POLAR ? mvareaobjectdialog::POLAR : 0);
    const int result = dialog.Execute();
    if (result != IDOK) {
        return result;
    }
    bool centroid = false;
    transfer.Take(method_, start_, end_, divisions_, centroid);
    SetShowCentroid(centroid);
    return result;
}

int mvareaobject::EditAnimation(TWindow* window, mvstring&) {
    // The window receives the address of this member, so the text has to live in the object; a
    // local would be gone once this method returns.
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
    // Without a device handle only the clipping is skipped; the count still changes and the area
    // is still recalculated.
    const bool drawable = dc->GetHDC() != nullptr;
    TRegion saved;
    if (drawable) {
        grid_->ClipToPlotArea(saved, *dc);
    }
    const bool exclusive = GetDrawOptions().drawingMode == DrawingModeXor;
    // Exclusive-or drawing erases by repeating the same shape, so this must run while the old
    // count and results are still in place.
    if (exclusive) {
        Draw(dc, 0, 0);
    }
    DrawDependents(dc);
    switch (mode) {
    case DIVISIONS_UP:
        // At either bound a step leaves the count as it is, though the recalculation and redraw
        // below still run.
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

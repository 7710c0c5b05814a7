#include "objects3d/solids/mv3duserdefinedplanedialog.h"

#include <cmath>

#include "expressions/mvequationeditcontrol.h"
#include "platform/win/wingdi.h"
#include "ui/mvparameterentry.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mv3duserdefinedplanedialog, mvdialog)
    EV_WM_DRAWITEM,
END_RESPONSE_TABLE;
// clang-format on

namespace {

// The points of a bracket's curve, top to bottom.
constexpr int BracketSteps = 16;
constexpr double HalfTurn = 3.141592654;

} // namespace

// Construction

mv3duserdefinedplanedialog::mv3duserdefinedplanedialog(TWindow* parent, mvtransfer* transfer, TModule* module)
    : mvdialog(parent, ResourceId, module) {
    for (int i = 0; i < 9; ++i) {
        edits_[i] = new mvequationeditcontrol(this, EditIds[i]);
    }
    SetTransferBuffer(transfer);
}

// Overridden operations

void mv3duserdefinedplanedialog::SetupWindow() {
    mvdialog::SetupWindow();
    FocusFirstParameter(*edits_[0]);
}

// Event handlers

void mv3duserdefinedplanedialog::EvDrawItem(UINT controlId, DRAWITEMSTRUCT& drawInfo) {
    DrawBracket(controlId, drawInfo);
}

// A bracket as tall as its static: the curve bows out to the static's
// far side at the middle.
void mv3duserdefinedplanedialog::DrawBracket(UINT controlId, DRAWITEMSTRUCT& drawInfo) {
    if (controlId != OpeningBracketId && controlId != ClosingBracketId) {
        return;
    }
    const RECT& box = drawInfo.rcItem;
    FillRect(drawInfo.hDC, &box, GetSysColorBrush(COLOR_BTNFACE));
    const int width = box.right - box.left - 1;
    const int height = box.bottom - box.top - 1;
    POINT curve[BracketSteps + 1];
    for (int i = 0; i <= BracketSteps; ++i) {
        const double bow = std::sin(HalfTurn * i / BracketSteps) * width;
        const int x = controlId == OpeningBracketId ? box.right - 1 - static_cast<int>(bow)
                                                    : box.left + static_cast<int>(bow);
        curve[i] = {x, box.top + height * i / BracketSteps};
    }
    HGDIOBJ previous = SelectObject(drawInfo.hDC, GetStockObject(BLACK_PEN));
    Polyline(drawInfo.hDC, curve, BracketSteps + 1);
    SelectObject(drawInfo.hDC, previous);
}

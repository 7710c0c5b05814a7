#include "statistics/distributions/mvprobabilitycalcsobject.h"

#include "platform/owl/TModule.h"
#include "platform/owl/TWindow.h"
#include "platform/win/winuser.h"
#include "statistics/distributions/mvdistributionbaseobject.h"

namespace {

constexpr int DETAILS_NO_NAME = 0x2;

} // namespace

void mvprobabilitycalcsobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        distribution_ = dynamic_cast<mvdistributionbaseobject*>(parent);
    }
}

mvaxisobject* mvprobabilitycalcsobject::GetParent(int index) const {
    return index == 0 ? distribution_ : nullptr;
}

mvstring mvprobabilitycalcsobject::ResultDetails(int flags) const {
    mvstring text;
    if ((flags & DETAILS_NO_NAME) == 0) {
        text = GetName() + mvstring(u": ");
    }
    return text + GetDescription() + mvstring(u"\t");
}

void mvprobabilitycalcsobject::ShowDragCursor(TWindow* window, bool released) {
    if (released) {
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        ReleaseCapture();
        return;
    }
    const TModule* module = window != nullptr ? window->GetModule() : nullptr;
    if (HCURSOR cursor =
            LoadCursorW(module != nullptr ? module->GetHandle() : nullptr, MAKEINTRESOURCEW(DragCursorId))) {
        SetCursor(cursor);
    }
}

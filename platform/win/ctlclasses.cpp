// The registration of the standard control classes: one table of class
// name, procedure, class style and cursor, registered once as the library
// loads (and again on demand by InitCommonControlsEx), for every module.
#include <iterator>

#include "platform/win/ctlshared.h"
#include "platform/win/spread.h"

namespace {

struct mvcontrolclass {
    LPCWSTR name;
    WNDPROC procedure;
    UINT style;
    LPCWSTR cursor;
};

constexpr UINT Redraws = CS_HREDRAW | CS_VREDRAW;

const mvcontrolclass ControlClasses[] = {
    {WC_BUTTONW, mvButtonProcedure, CS_DBLCLKS | Redraws | CS_GLOBALCLASS, IDC_ARROW},
    {WC_STATICW, mvStaticProcedure, CS_DBLCLKS | Redraws | CS_GLOBALCLASS, IDC_ARROW},
    {WC_EDITW, mvEditProcedure, CS_DBLCLKS | CS_GLOBALCLASS, IDC_IBEAM},
    {WC_LISTBOXW, mvListBoxProcedure, CS_DBLCLKS | CS_GLOBALCLASS, IDC_ARROW},
    {WC_COMBOLBOXW, mvListBoxProcedure, CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS, IDC_ARROW},
    {WC_COMBOBOXW, mvComboBoxProcedure, CS_DBLCLKS | Redraws | CS_GLOBALCLASS, IDC_ARROW},
    {WC_SCROLLBARW, mvScrollBarProcedure, CS_DBLCLKS | Redraws | CS_GLOBALCLASS, IDC_ARROW},
    {UPDOWN_CLASSW, mvUpDownProcedure, Redraws | CS_GLOBALCLASS, IDC_ARROW},
    {TRACKBAR_CLASSW, mvTrackBarProcedure, Redraws | CS_GLOBALCLASS, IDC_ARROW},
    {SPREAD_CLASSW, mvSpreadProcedure, CS_DBLCLKS | CS_GLOBALCLASS, IDC_ARROW},
};

// Registered as the library loads, so every window layer user finds them.
const bool Registered = mvRegisterControlClasses();

} // namespace

bool mvRegisterControlClasses() {
    bool all = true;
    for (const mvcontrolclass& entry : ControlClasses) {
        WNDCLASSEXW existing;
        if (GetClassInfoExW(nullptr, entry.name, &existing) && existing.lpfnWndProc == entry.procedure) {
            continue;
        }
        WNDCLASSEXW description;
        description.style = entry.style;
        description.lpfnWndProc = entry.procedure;
        description.hCursor = LoadCursorW(nullptr, entry.cursor);
        description.lpszClassName = entry.name;
        all = RegisterClassExW(&description) != 0 && all;
    }
    return all;
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    if (init == nullptr || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
        return FALSE;
    }
    return Registered && mvRegisterControlClasses() ? TRUE : FALSE;
}

void InitCommonControls() {
    mvRegisterControlClasses();
}

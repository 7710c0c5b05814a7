// The grid's settings dialog: what it shows and what OK applies.
#include "core/mvstring.h"
#include "platform/win/commctrl.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvgriddialog.h"

// Operations

int mvgrid::Edit(TWindow* parent, mvstring& caption) {
    LoadDialogTransfer();
    mvgriddialog dialog(parent, dialogTransfer);
    if (!caption.IsEmpty()) {
        dialog.SetCaption(caption.GetText());
    }
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    ApplyDialogTransfer();
    return IDOK;
}

// "Show Grid" is checked for either kind of grid.
void mvgrid::LoadDialogTransfer() {
    dialogTransfer.showGrid =
        (options & (OPTION_GRID_LINES | OPTION_POLAR_GRID)) != 0 ? BST_CHECKED : BST_UNCHECKED;
    dialogTransfer.polarGrid = (options & OPTION_POLAR_GRID) != 0 ? BST_CHECKED : BST_UNCHECKED;
}

// "Polar Grid" wins over "Show Grid": the polar grid takes the place of the
// grid lines.
void mvgrid::ApplyDialogTransfer() {
    options &= ~(OPTION_GRID_LINES | OPTION_POLAR_GRID);
    if (dialogTransfer.polarGrid == BST_CHECKED) {
        options |= OPTION_POLAR_GRID;
    } else if (dialogTransfer.showGrid == BST_CHECKED) {
        options |= OPTION_GRID_LINES;
    }
}

// mvdesettingstransfer: what the settings dialogs of first- and
// second-order differential equations share: the three radio words of the
// start-point mode in their transfer records, and the run of a dialog over
// its options (record filled, dialog over the options' page, record
// applied on OK).
#pragma once

#include <cstdint>

#include "core/mvstring.h"
#include "platform/win/windialog.h"

class mvdestartupoptions;
class TWindow;

// The radio words of "Manual", "Point" and "Point Set", in this order.
struct mvdestartmodewords {
    void Fill(int32_t mode);
    // The mode checked (the options keep theirs when none is); "Manual"
    // also makes the start-point tool the page's tool, so that the next
    // clicks place start points.
    void Apply(mvdestartupoptions& options) const;

    uint16_t manual = 0;
    uint16_t point = 0;
    uint16_t pointSet = 0;
};

// Runs the Dialog (constructed on the parent and a transfer record) over
// the options: a non-empty caption replaces its title. The dialog's result.
template <class Dialog, class Options>
int RunDESettingsDialog(Options& options, TWindow* parent, const mvstring& caption) {
    typename Dialog::TTransfer transfer;
    transfer.Fill(options);
    Dialog dialog(parent, transfer);
    if (!caption.IsEmpty()) {
        dialog.SetCaption(caption.GetText());
    }
    dialog.page = options.grid;
    const int result = dialog.Execute();
    if (result == IDOK) {
        transfer.Apply(options);
    }
    return result;
}

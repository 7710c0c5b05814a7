// mvapplicationoptionsdialog: the modal "Preferences" sheet over the
// application's preferences record: the Plotting, General, Whiteboard and
// 3D Graphing pages, no Apply button, help from the page shown. Each page
// that was shown writes its controls into the record when the sheet closes
// with OK. An OK refused by a page's check changes nothing: every page
// shown is checked before any of them writes. Execute answers 1 for OK and
// 2 for Cancel.
#pragma once

#include "ui/mvpropertysheet.h"

class mvapplicationoptions;
class mvplottingpreferencespage;
class mvgeneralpreferencespage;
class mvwhiteboardpreferencespage;
class mv3dgraphingpreferencespage;

class mvapplicationoptionsdialog : public mvpropertysheet {
public:
    static constexpr int CaptionStringId = 16076;
    static constexpr uint32_t SheetFlags = PSH_NOAPPLYNOW | PSH_HASHELP;

    // The pages are children of the sheet, which deletes them with itself.
    mvapplicationoptionsdialog(mvapplicationoptions& options, TWindow* parent, TModule* module = nullptr);

    mvplottingpreferencespage* GetPlottingPage() const { return plotting_; }
    mvgeneralpreferencespage* GetGeneralPage() const { return general_; }
    mvwhiteboardpreferencespage* GetWhiteboardPage() const { return whiteboard_; }
    mv3dgraphingpreferencespage* Get3dGraphingPage() const { return graphing3d_; }

    void CmOk() override;

private:
    mvplottingpreferencespage* plotting_;
    mvgeneralpreferencespage* general_;
    mvwhiteboardpreferencespage* whiteboard_;
    mv3dgraphingpreferencespage* graphing3d_;
};

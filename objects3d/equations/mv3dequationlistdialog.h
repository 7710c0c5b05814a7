// mv3dequationlistdialog: the 3D page's "View Equation List" dialog
// (template 5001) over a working list that shares the page's 3D equations.
// Editing, adding, duplicating, pasting from the history and hiding or
// showing texts change the page's equations at once; Remove only takes
// items out of the list box, and the equations leave the list on OK (or,
// while the list's option is set, go to its deleted list for the page to
// remove with their dependants). Cancel keeps every equation removed in
// the dialog.
#pragma once

#include <vector>

#include "core/mvcommandids.h"
#include "ui/mvdialog.h"

class mv3dequation;
class mv3dequationlist;
class mvdoublelistcontrol;
class mvobject;
class TButton;

class mv3dequationlistdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5001;
    static constexpr int ListId = 5210;
    static constexpr int EditId = 5211;
    static constexpr int RemoveId = 5212;
    static constexpr int AddId = 5213;
    static constexpr int PasteFromHistoryId = 5214;
    static constexpr int DuplicateId = 5215;
    static constexpr int HideId = 5216;
    static constexpr int UnhideId = 5217;

    // The list is not owned; new equations take its grid.
    mv3dequationlistdialog(mv3dequationlist& working, TWindow* parent, TModule* module = nullptr);

    void SetupWindow() override;
    // OK: the equations whose items were removed leave the list (or go to
    // its deleted list); the page refreshes.
    void CloseWindow(int retVal = IDCANCEL) override;

    void CmEditEquation();
    void CmAddEquation();
    void CmRemoveSelected();
    void CmDuplicateSelected();
    void CmPasteFromHistory();
    void CmHideEquations();
    void CmUnhideEquations();
    void EvListSelChange();

    mvdoublelistcontrol* GetListBox() const { return listBox_; }

private:
    // The equations of the selected items, in ascending order.
    std::vector<mv3dequation*> SelectedEquations() const;
    // Refills the box, leaving out the items removed so far.
    void RefillList();
    void SetHiddenText(bool hidden);

    mv3dequationlist* equations_;
    mvdoublelistcontrol* listBox_;
    TButton* editButton_;
    // Equations whose items the user removed; they leave the list on OK.
    std::vector<const mvobject*> removed_;

    DECLARE_RESPONSE_TABLE(mv3dequationlistdialog);
};

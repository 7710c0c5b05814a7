// mvequationlistdialog: the "View Equation List" dialog (template 5001) over
// a working copy of the page's equation list that shares the page's
// equations. Editing, adding, duplicating, pasting from the history and
// hiding or showing texts change the page's equations at once; deleting
// only takes items out of the list box, and the equations leave the page on
// OK (released, or kept in removedEquations while the list defers
// removals). Cancel keeps every equation deleted in the dialog.
#pragma once

#include <vector>

#include "core/mvcommandids.h"
#include "ui/mvdialog.h"

class mvdoublelistcontrol;
class mvequation;
class mvequationlist;
class mvgrid;
class mvobject;
class mvstring;
class TButton;

class mvequationlistdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5001;
    static constexpr int ListId = 5210;
    static constexpr int EditId = 5211;
    static constexpr int DeleteId = 5212;
    static constexpr int AddId = 5213;
    static constexpr int PasteFromHistoryId = 5214;
    static constexpr int DuplicateId = 5215;
    static constexpr int HideId = 5216;
    static constexpr int UnhideId = 5217;

    mvequationlistdialog(mvequationlist& working, mvgrid* grid, TWindow* parent,
                         void* transferBuffer = nullptr, TModule* module = nullptr);

    void SetupWindow() override;
    // OK: the equations whose items were deleted leave the list; the page
    // refreshes.
    void CloseWindow(int retVal = IDCANCEL) override;

    // Runs the dialog over the working list: 1 on OK, 2 on cancel or when
    // it cannot be made. A caption that is not empty replaces the template's.
    static int Run(TWindow* parent, mvequationlist& working, const mvstring& caption);

    void CmEditEquation();
    void CmAddEquation();
    void CmDeleteSelected();
    void CmDuplicateSelected();
    void CmPasteFromHistory();
    void CmHideEquations();
    void CmUnhideEquations();
    void EvListSelChange();

    mvdoublelistcontrol* GetListBox() const { return listBox; }

    mvequationlist* equations;
    mvgrid* grid;
    mvdoublelistcontrol* listBox;
    TButton* editButton;
    TButton* addButton;
    TButton* deleteButton;
    TButton* duplicateButton;

private:
    // The equations of the selected items, in ascending order.
    std::vector<mvequation*> SelectedEquations() const;
    // Refills the box, leaving out the items deleted so far.
    void RefillList();
    // A copy of source on the grid with branches, or null.
    mvequation* NewCopy(const mvequation& source) const;
    void SetHiddenText(bool hidden);
    void ShowIcons();

    // Equations whose items the user deleted; they leave the list on OK.
    std::vector<const mvobject*> deleted_;

    DECLARE_RESPONSE_TABLE(mvequationlistdialog);
};

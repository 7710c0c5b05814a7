// mvhistorydialog: the modal "View History" dialog (template 5014). It lists
// the equations entered earlier while the application runs (the
// application's equation history) in an object list box and lets the user
// choose some of them; after the dialog the caller reads the chosen ones.
// A double click on an entry closes the dialog with OK.
//
// The page's equation list pastes from the history through this dialog,
// installed as its history runner as the library loads.
#pragma once

#include "core/mvdoublelist.h"
#include "ui/mvdialog.h"

class mvdoublelistcontrol;

class mvhistorydialog : public mvdialog {
public:
    static constexpr int ResourceId = 5014;
    static constexpr int ListId = 5700;
    static constexpr int HelpTopic = 3014;

    // history is shared with the caller; listFlags are the object list box's
    // style flags (mvdoublelistcontrol::ExtendedSelection lets several
    // entries be chosen, and the template must say so too).
    mvhistorydialog(const mvdoublelist& history, TWindow* parent, int listFlags, TResId resId = ResourceId,
                    TModule* module = nullptr);

    // Takes the selection as the chosen list, whatever the result (OK,
    // Cancel, Escape and the double click all end here), then ends the
    // dialog with it.
    void Destroy(int retVal = IDCANCEL) override;

    // The entries selected when the dialog closed, in list order; it shares
    // the objects with the history.
    mvdoublelist GetChosenList() const { return chosen; }

    // Tells the user that chosen entries the page cannot take (the history
    // holds the equations of 2D and 3D pages alike) were not added.
    // "One or more of the selected equations are not valid 3D (2D) equations
    // and have not been added".
    static constexpr int NotThreeDStringId = 5002;
    static constexpr int NotTwoDStringId = 5003;
    static constexpr int InformationCaptionStringId = 5000;
    static void ReportLeftOut(TWindow* parent, int textStringId);
    // The name of a copy pasted into a list: the entry's own unless an
    // object of the list has it, else the list's next name of the prefix
    // ("Equation 2" on a page that has "Equation 1").
    static mvstring NameForCopy(const mvdoublelist& list, const mvstring& name, const mvstring& prefix);
    mvdoublelistcontrol* GetListControl() const { return listControl; }

protected:
    // The history's cursor follows the selection.
    void EvSelChange();
    void EvDoubleClick();
    void CmHelp();

private:
    void TakeSelection();

    mvdoublelist history;
    mvdoublelist chosen;
    mvdoublelistcontrol* listControl;

    DECLARE_RESPONSE_TABLE(mvhistorydialog);
};

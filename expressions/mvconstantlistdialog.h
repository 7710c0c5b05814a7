// mvconstantlistdialog: the "View Constant List" dialog (template 5010). It
// shows the constants of one equation or object in a list box and lets the
// user type a new value for the selected one in a maths edit, so that 2π or
// ½ may be typed. A typed value is taken when the edit loses the focus and
// is stamped with the tick count, so the constant controller takes it for
// the whole letter. Only the value changes; family settings stay. The
// dialog has no transfer buffer: values are set on the constants as they
// are typed (the list shows them), and Cancel puts the old ones back.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/owl/TResId.h"
#include "ui/mvdialog.h"

class mvconstant;
class mvconstantlist;
class mvconstantlistcontrol;
class mvequationeditcontrol;

class mvconstantlistdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5010;
    static constexpr int ListId = 5550;
    static constexpr int ValueId = 5551;
    static constexpr int LetterId = 5552;
    static constexpr int OwnerTextId = 5553;
    static constexpr int HelpTopic = 5010;

    // Sorts the list by name (the caller's list itself is reordered). The
    // list is not owned and must outlive the dialog.
    mvconstantlistdialog(mvconstantlist* list, TWindow* parent, TResId resId = ResourceId,
                         TModule* module = nullptr);

    // Runs the dialog; any result but OK gives every constant back the
    // value it had when the dialog opened.
    int Execute() override;
    bool EvInitDialog(HWND focus) override;
    void SetupWindow() override;
    // OK takes a value still being typed before the dialog ends.
    void CloseWindow(int retVal = IDCANCEL) override;

protected:
    void EvListSelChange();
    void EvListDoubleClick();
    void EvValueKillFocus();
    void CmHelp();

private:
    // A constant's value as the dialog found it.
    struct savedvalue {
        mvconstant* constant;
        double value;
        int32_t changeTime;
    };

    mvconstant* SelectedConstant() const;
    // The typed value, when the user changed the text and it evaluates, for
    // the selected constant.
    void ApplyTypedValue();
    void RestoreValues();
    // The selected constant's description into the emptied edit, its name into the label.
    void ShowSelectedConstant();
    void FocusValue();

    mvconstantlist* list_;
    mvconstantlistcontrol* listBox_;
    mvequationeditcontrol* valueEdit_;
    std::vector<savedvalue> saved_;

    DECLARE_RESPONSE_TABLE(mvconstantlistdialog);
};

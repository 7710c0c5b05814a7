// mvcomplextransformationobjectdialog: "Edit Complex Transformation"
// (template 5145): a preset chosen from a list, or a function of z typed.
// OK applies the record to the object before the dialog closes; a function
// the evaluator refuses shows "Invalid User-Defined Transformation" and
// keeps the dialog open with the focus on the expression. Help shows topic
// 3140.
#pragma once

#include "ui/mvdialog.h"

class mvcomplextransformationobject;
struct mvcomplextransformationtransfer;
class mvequationeditcontrol;
class TComboBox;
class TRadioButton;

class mvcomplextransformationobjectdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5145;
    static constexpr int HelpTopic = 3140;
    // "Invalid User-Defined Transformation".
    static constexpr int InvalidTransformationCode = -329;
    enum : int { ID_PRESET = 8260, ID_EXPRESSION = 8261, ID_PRESETS = 8262, ID_EXPRESSION_TEXT = 8263 };

    mvcomplextransformationobjectdialog(mvcomplextransformationobject* object, TWindow* parent,
                                        mvcomplextransformationtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;
    void CloseWindow(int result) override;
    // The enabling rule: the list for a preset, the edit for a function.
    void EvModeClicked();
    void CmHelp();

private:
    mvcomplextransformationobject* object_;
    mvcomplextransformationtransfer* transfer_;
    TRadioButton* preset_;
    TRadioButton* expression_;
    TComboBox* presets_;
    mvequationeditcontrol* edit_;

    DECLARE_RESPONSE_TABLE(mvcomplextransformationobjectdialog);
};

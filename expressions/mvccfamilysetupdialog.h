// mvccfamilysetupdialog: the "Edit Constant Options" dialog (template 5035)
// of one letter of a page: how its values vary (a range by step, a range by
// number of steps, or a typed list; numbers typed in maths edits) and how it
// is played (by hand, as a family of plots, or as an animation that repeats
// or runs up and down, with a speed 1 to 10). The caller owns the transfer
// record, fills it before Execute and applies it after OK
// (mvcontrolledconstant::Edit); the dialog only keeps its controls usable as
// the choices allow.
#pragma once

#include <cstdint>

#include "expressions/mvccfamilysetuptransfer.h"
#include "platform/owl/TResId.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;
class TRadioButton;
class THSlider;

class mvccfamilysetupdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5035;
    static constexpr int HelpTopic = 3035;
    // Controls, in the order of the transfer record.
    static constexpr int TextIds[mvccfamilysetuptransfer::TextCount] = {6008, 6009, 6010, 6011,
                                                                        6012, 6013, 6014};
    static constexpr int RadioIds[mvccfamilysetuptransfer::RadioCount] = {6005, 6006, 6007, 6001,
                                                                          6002, 6003, 6015};
    static constexpr int SpeedId = 6004;
    static constexpr int TextLimit = 255;

    mvccfamilysetupdialog(TWindow* parent, mvccfamilysetuptransfer& transfer, TResId resId = ResourceId,
                          TModule* module = nullptr);

    void SetupWindow() override;
    // Enables the fields and choices that the checked radio buttons leave usable.
    void UpdateControls();

    // The controlled constant's option flags: the choices left out
    // (mvcontrolledconstant::NoFamilyPlot, NoAnimation).
    int32_t optionFlags = 0;

protected:
    void CmHelp();

private:
    bool IsChecked(int radio) const;
    void EnableRadios(int first, int last, bool enable);

    mvequationeditcontrol* texts_[mvccfamilysetuptransfer::TextCount] = {};
    TRadioButton* radios_[mvccfamilysetuptransfer::RadioCount] = {};
    THSlider* speed_ = nullptr;

    DECLARE_RESPONSE_TABLE(mvccfamilysetupdialog);
};

// mvdistributionanimationdialog: the "Adjust Parameter" tool window
// (template 5073) of a probability distribution with several parameters
// (the binomial's n and p). It is the parameter animation window with a
// combo box of the parameter names in place of the name label: choosing a
// name makes it the distribution's animated parameter, and the value edit
// then shows that parameter. The buttons, timer, typed texts and keys are
// the parameter animation window's; the set-up dialog names the parameter
// in its caption and takes the range as typed (no sign correction of the
// step, no whole-number truncation).
//
// Its record is the parameter animation window's without the name (the
// distribution stores which parameter is animated).
#pragma once

#include "core/mvequationstring.h"
#include "platform/owl/TComboBoxData.h"
#include "ui/mvparameteranimationdialog.h"

class mvdistributionbaseobject;
class TComboBox;

// The window's transfer record, in the order of its controls: the value
// and step texts, then the parameter names with the selected one.
struct mvdistributionanimationtransfer {
    mvequationstring valueText;
    mvequationstring stepText;
    TComboBoxData names;
};

class mvdistributionanimationdialog : public mvparameteranimationdialog {
public:
    static constexpr int ResourceId = 5073;
    static constexpr int ParameterListId = 7289;
    static constexpr int SetupCaptionId = 16082; // "Animation Setup"

    mvdistributionanimationdialog(mvdistributionbaseobject* object, TWindow* parent,
                                  mvdistributionanimationtransfer* transfer, TResId resId = ResourceId,
                                  TModule* module = nullptr);
    // For reading: no object, no page.
    explicit mvdistributionanimationdialog(StreamableInit);

    // The combo box chose a parameter: the distribution animates it and the
    // value edit shows it.
    void SelectParameter();
    // "Animate": the set-up dialog captioned with the parameter's name.
    void CmAnimateParameter();

    DECLARE_STREAMER(mvdistributionanimationdialog, 1);

private:
    mvdistributionbaseobject* distribution_;
    TComboBox* names_;

    DECLARE_RESPONSE_TABLE(mvdistributionanimationdialog);
};

// mvanimationsetupdialog: the "Animation Setup" dialog (template 5074) of
// the animation windows: manual stepping or one of two automatic modes
// (repeat, up and down), the range by start, finish and step or by start,
// finish and a number of steps (typed mathematics), and the speed 1 to 10.
// The caller fills the record (mvanimationrange::Describe), runs the dialog
// and applies the record after OK (mvanimationrange::Apply); the dialog only
// keeps usable what the choices allow.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "platform/owl/TResId.h"
#include "platform/owl/TScrollBarData.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;
class TRadioButton;
class THSlider;

// The dialog's transfer record, in the order of its controls: the six texts
// (start, finish, step; start, finish, number), the five radio states (by
// step, by number; manual, repeat, up and down) and the speed slider.
struct mvanimationsetuptransfer {
    enum textplace : int { TEXT_START, TEXT_FINISH, TEXT_STEP, TEXT_START2, TEXT_FINISH2, TEXT_NUMBER };
    enum radioplace : int { RADIO_BY_STEP, RADIO_BY_NUMBER, RADIO_MANUAL, RADIO_REPEAT, RADIO_UP_AND_DOWN };
    static constexpr int TextCount = TEXT_NUMBER + 1;
    static constexpr int RadioCount = RADIO_UP_AND_DOWN + 1;

    mvequationstring texts[TextCount];
    uint16_t radios[RadioCount] = {};
    TScrollBarData speed;
};

class mvanimationsetupdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5074;
    static constexpr int CaptionStringId = 16082;
    // Controls, in the order of the transfer record.
    static constexpr int TextIds[mvanimationsetuptransfer::TextCount] = {7297, 7298, 7299, 7300, 7301, 7294};
    static constexpr int RadioIds[mvanimationsetuptransfer::RadioCount] = {7295, 7296, 7290, 7291, 7292};
    static constexpr int SpeedId = 7293;
    static constexpr int TextLimit = 255;

    mvanimationsetupdialog(TWindow* parent, mvanimationsetuptransfer& transfer, TResId resId = ResourceId,
                           TModule* module = nullptr);

    void SetupWindow() override;
    // Manual leaves nothing to set; otherwise the row of the chosen range
    // form, both range forms and the speed are usable.
    void UpdateControls();

    // Runs the dialog over the record, captioned by caption when it is not
    // empty: 1 after OK, 2 after Cancel.
    static int Run(TWindow* parent, mvanimationsetuptransfer& transfer, const mvstring& caption = mvstring());

private:
    bool IsChecked(int radio) const;

    mvequationeditcontrol* texts_[mvanimationsetuptransfer::TextCount] = {};
    TRadioButton* radios_[mvanimationsetuptransfer::RadioCount] = {};
    THSlider* speed_ = nullptr;

    DECLARE_RESPONSE_TABLE(mvanimationsetupdialog);
};

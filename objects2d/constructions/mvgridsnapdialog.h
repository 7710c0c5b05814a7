// mvgridsnapdialog: the "Edit Snap Settings" dialog (template 5046) of a
// page's grid snap. For each of x, y and r a group of five factor buttons
// and "Custom" with its factor typed in a maths edit; the theta step typed
// in a maths edit. The snap fills the transfer record before the dialog
// runs and applies it after OK (mvgridsnap::Edit); the dialog keeps each
// custom field usable only while its "Custom" button is chosen.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "platform/owl/TResId.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;
class TRadioButton;

// The transfer record, in the order of the dialog's controls.
struct mvgridsnaptransfer {
    // The buttons of a group: the five factors, then "Custom".
    static constexpr int ButtonCount = 6;
    static constexpr int CustomButton = 5;
    static constexpr double Factors[ButtonCount - 1] = {0.1, 0.5, 1, 2, 10};
    // The groups.
    enum : int { AXIS_X = 0, AXIS_Y = 1, AXIS_R = 2, AxisCount = 3 };

    struct mvaxisfields {
        uint16_t buttons[ButtonCount] = {};
        mvequationstring customFactor;
    } axes[AxisCount];
    mvequationstring thetaStep;
};

class mvgridsnapdialog : public mvdialog {
public:
    // Where a snap dialog keeps its controls: the first button of each
    // group (the group's six buttons and its edit follow in order) and the
    // step's edit; whether the third group and the step wait for the
    // Advanced level.
    struct mvlayout {
        int resourceId;
        int firstButtonIds[mvgridsnaptransfer::AxisCount];
        int stepEditId;
        bool advancedThirdGroup;
    };
    static constexpr mvlayout Layout = {5046, {7010, 7017, 7024}, 7032, true};
    static constexpr int TextLimit = 255;

    mvgridsnapdialog(TWindow* parent, mvgridsnaptransfer& transfer, TModule* module = nullptr);

    void SetupWindow() override;

protected:
    mvgridsnapdialog(TWindow* parent, mvgridsnaptransfer& transfer, const mvlayout& layout, TModule* module);
    void ButtonClicked(UINT id);

private:
    // Enables the group's edit, and gives it the focus, while "Custom" is chosen.
    void UpdateCustomField(int axis, bool focus);
    bool IsAdvancedLevel() const;

    const mvlayout& layout_;

    TRadioButton* buttons_[mvgridsnaptransfer::AxisCount][mvgridsnaptransfer::ButtonCount] = {};
    mvequationeditcontrol* customFields_[mvgridsnaptransfer::AxisCount] = {};
    mvequationeditcontrol* thetaField_ = nullptr;

    DECLARE_RESPONSE_TABLE(mvgridsnapdialog);
};

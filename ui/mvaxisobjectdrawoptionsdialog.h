// mvaxisobjectdrawoptionsdialog: the "Edit Draw Options" dialog of lines
// and areas (template 5118): line colour, thickness and dash style; fill
// colours, gradient and transparency. mvaxisobjectdrawoptions::Edit fills
// its transfer record, runs it and reads the record back.
//
// The option bits say which groups the user may change; the controls of the
// others are disabled.
#pragma once

#include <cstdint>

#include "platform/owl/TColor.h"
#include "platform/owl/TComboBoxData.h"
#include "platform/owl/TScrollBarData.h"
#include "ui/CColorButton.h"
#include "ui/mvdialog.h"

class TCheckBox;
class TEdit;
class TSlider;
class TUpDown;
class mvlinedashstyleselectorcombobox;
class mvlineselectorcombobox;

// The record the dialogs exchange with their caller.
struct mvdrawoptionstransfer {
    static constexpr int TextLength = 32;

    // The colour buttons' colours: not class-library controls, so the
    // dialog shows these at set-up and stores each colour the user picks.
    TColor lineColour;
    TColor fillColour1;
    TColor fillColour2;
    // The control slots, in the order the dialogs make their controls.
    struct slots {
        double thickness = 0.0; // points
        int32_t dashStyle = 0;
        uint16_t gradientFill = 0;
        WCHAR gradientAngle[TextLength] = {};
        TScrollBarData transparency;
        WCHAR transparencyText[TextLength] = {};
        // The cursor dialog's.
        TComboBoxData pointTypes;
        WCHAR pointSize[TextLength] = {};
    } controls;
};

class mvaxisobjectdrawoptionsdialog : public mvdialog {
public:
    static constexpr int TemplateId = 5118;
    static constexpr int HelpTopic = 3118;
    // Option bits.
    static constexpr int OptionLine = 0x1;
    static constexpr int OptionDashStyle = 0x2;
    static constexpr int OptionFill = 0x4;
    static constexpr int OptionTransparency = 0x8;
    static constexpr int OptionGradient = 0x10;
    static constexpr int OptionPoint = 0x20;
    // Controls.
    static constexpr int IdThickness = 7920;
    static constexpr int IdDashStyle = 7921;
    static constexpr int IdLineColour = 7922;
    static constexpr int IdFillColour1 = 7923;
    static constexpr int IdFillColour2 = 7924;
    static constexpr int IdGradientFill = 7925;
    static constexpr int IdGradientAngle = 7926;
    static constexpr int IdGradientAngleUpDown = 7927;
    static constexpr int IdTransparency = 7928;
    static constexpr int IdTransparencyText = 7929;
    static constexpr int IdTransparencyUpDown = 7930;

    mvaxisobjectdrawoptionsdialog(TWindow* parent, mvdrawoptionstransfer& transfer, int options,
                                  TResId resId = TemplateId, TModule* module = nullptr);
    ~mvaxisobjectdrawoptionsdialog() override;

    void SetupWindow() override;
    INT_PTR DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) override;

    int GetOptions() const { return options_; }
    CColorButton& GetLineColourButton() { return lineColour_; }
    CColorButton& GetFillColourButton(int which) { return which == 1 ? fillColour1_ : fillColour2_; }

    // The colour shown for a fill colour at a transparency percentage.
    static TColor TransparencyPreviewColour(TColor base, int percent);
    // The number a text starts with (after blanks), in the user's decimal
    // notation; 0 when it starts with none.
    static double NumberOfText(const WCHAR* text);

protected:
    void EvHScroll(UINT scrollCode, UINT thumbPos, HWND control);
    void EnTransparencyKillFocus();
    bool UdnTransparencyDeltaPos(NMUPDOWN& change);
    bool UdnAngleDeltaPos(NMUPDOWN& change);
    void BnGradientFillClicked();
    LRESULT CpnLineColourChosen(NMCOLORBUTTON& notification);
    LRESULT CpnFillColour1Chosen(NMCOLORBUTTON& notification);
    LRESULT CpnFillColour2Chosen(NMCOLORBUTTON& notification);
    void CmHelp();

private:
    // Writes the transparency into the edit, the slider and the up-down
    // (skipping the control it came from) and recolours the previews.
    void ShowTransparency(int percent, HWND from);
    void RecolourPreviews();
    void EnableGradientControls();
    void EnableGroups();

    mvdrawoptionstransfer& transfer_;
    int options_;
    int transparency_ = 0;
    CColorButton lineColour_;
    CColorButton fillColour1_;
    CColorButton fillColour2_;
    mvlineselectorcombobox* thickness_;
    mvlinedashstyleselectorcombobox* dashStyle_;
    TCheckBox* gradientFill_;
    TEdit* gradientAngle_;
    TUpDown* gradientAngleUpDown_;
    TSlider* transparencySlider_;
    TEdit* transparencyText_;
    TUpDown* transparencyUpDown_;

    DECLARE_RESPONSE_TABLE(mvaxisobjectdrawoptionsdialog);
};

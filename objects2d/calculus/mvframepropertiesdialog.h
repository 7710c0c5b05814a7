// mvframepropertiesdialog: "Edit Frame Properties" (template 5071) of a
// text box's style: the frame's thickness (points), colour and presence,
// the margin, and the background's two colours, gradient and
// transparency. The fill colour buttons show the colours as the
// transparency lets them through; the record keeps them unblended.
// EditStyle fills the record from a style, runs the dialog and, on OK,
// writes the record back.
#pragma once

#include <cstdint>

#include "platform/owl/TColor.h"
#include "platform/owl/TScrollBarData.h"
#include "ui/CColorButton.h"
#include "ui/mvdialog.h"

class TCheckBox;
class TEdit;
class TSlider;
class TUpDown;
class mvlineselectorcombobox;
class mvtextboxdrawoptions;

struct mvframetransfer {
    static constexpr int MarginLength = 256;
    static constexpr int NumberLength = 11; // ten characters

    // The colour buttons' colours, which are no class-library controls.
    TColor frameColour;
    TColor fillColour;
    TColor secondFillColour;
    struct slots {
        double thickness = 0.0; // points
        WCHAR margin[MarginLength] = {};
        uint16_t noFrame = 0;
        uint16_t gradientFill = 0;
        WCHAR angle[NumberLength] = {};
        TScrollBarData transparency{0, 100, 0};
        WCHAR transparencyText[NumberLength] = {};
    } controls;

    void LoadFrom(const mvtextboxdrawoptions& style);
    void StoreInto(mvtextboxdrawoptions& style) const;
};

class mvframepropertiesdialog : public mvdialog {
public:
    static constexpr int TemplateId = 5071;
    static constexpr int IdThickness = 7255;
    static constexpr int IdMargin = 7256;
    static constexpr int IdFrameColour = 7257;
    static constexpr int IdNoFrame = 7258;
    static constexpr int IdFillColour = 7259;
    static constexpr int IdSecondFillColour = 7260;
    static constexpr int IdGradientFill = 7261;
    static constexpr int IdAngle = 7262;
    static constexpr int IdAngleUpDown = 7263;
    static constexpr int IdTransparency = 7264;
    static constexpr int IdTransparencyText = 7265;
    static constexpr int IdTransparencyUpDown = 7266;

    mvframepropertiesdialog(TWindow* parent, mvframetransfer& transfer, TResId resId = TemplateId,
                            TModule* module = nullptr);
    ~mvframepropertiesdialog() override;

    void SetupWindow() override;
    INT_PTR DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) override;
    void CloseWindow(int returnValue) override;

    CColorButton& GetColourButton(int id);
    // A colour as the fill shows it at the transparency (per cent): each
    // channel blended towards white.
    static TColor PreviewColour(TColor colour, int percent);
    // Runs the dialog over the style: 1 on OK, the style then changed.
    static int EditStyle(TWindow* parent, mvtextboxdrawoptions& style);

protected:
    void EvHScroll(UINT scrollCode, UINT thumbPos, HWND control);
    void EnTransparencyKillFocus();
    bool UdnTransparencyDeltaPos(NMUPDOWN& change);
    bool UdnAngleDeltaPos(NMUPDOWN& change);
    void BnNoFrameClicked();
    void BnGradientFillClicked();
    LRESULT CpnFillColourChosen(NMCOLORBUTTON& notification);
    LRESULT CpnSecondFillColourChosen(NMCOLORBUTTON& notification);

private:
    void ShowTransparency(int percent, HWND from);
    void EnableControls();

    mvframetransfer& transfer_;
    int transparency_ = 0;
    CColorButton frameColour_;
    CColorButton fillColour_;
    CColorButton secondFillColour_;
    mvlineselectorcombobox* thickness_;
    TEdit* margin_;
    TCheckBox* noFrame_;
    TCheckBox* gradientFill_;
    TEdit* angle_;
    TUpDown* angleUpDown_;
    TSlider* transparencySlider_;
    TEdit* transparencyText_;
    TUpDown* transparencyUpDown_;

    DECLARE_RESPONSE_TABLE(mvframepropertiesdialog);
};

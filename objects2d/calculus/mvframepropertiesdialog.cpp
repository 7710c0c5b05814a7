/*
 * Carries a text box style through an editable record and back. LoadFrom turns the style into
 * control values, the transfer buffer moves the controls' part of the record to and from the
 * window, and StoreInto converts the result back. The colours travel outside that buffer:
 * SetupWindow and ShowTransparency put them on the buttons, and the handlers and CloseWindow bring
 * them back. Slider, edit and up-down all show one transparency, so their events meet in
 * ShowTransparency, which also repaints the fill previews from the unblended colours in the
 * record.
 */
#include "objects2d/calculus/mvframepropertiesdialog.h"

#include <algorithm>
#include <cmath>

#include "core/mvstring.h"
#include "core/mvwholenumbers.h"
#include "objects2d/calculus/mvtextboxdrawoptions.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TSlider.h"
#include "platform/owl/TUpDown.h"
#include "platform/win/resource.h"
#include "ui/mvaxisobjectdrawoptionsdialog.h"
#include "ui/mvlineselectorcombobox.h"

namespace {

constexpr int UnitsTextId = 16395;
constexpr int MaxAngle = 360;
constexpr int MaxTransparency = 100;
constexpr UINT LastScrollCode = 8; // SB_ENDSCROLL
constexpr std::u16string_view DegreeSuffix = u" \u00B0";
constexpr std::u16string_view PercentSuffix = u" %";

// Text that does not fit is cut to Size - 1 characters, and the rest of the array is zeroed, so
// the result is terminated whatever its length: an array of 11 keeps ten characters.
template <size_t Size> void CopyText(WCHAR (&target)[Size], const mvstring& text) {
    const std::u16string_view view = text.View().substr(0, Size - 1);
    std::fill(std::begin(target), std::end(target), u'\0');
    std::copy(view.begin(), view.end(), target);
}

double NumberOf(const WCHAR* text) {
    return mvaxisobjectdrawoptionsdialog::NumberOfText(text);
}

// The fill buttons need a real colour to blend. A style without one therefore enters the record as
// white.
TColor WhiteForNone(TColor colour) {
    return colour.IsNone() ? TColor::White : colour;
}

} // namespace

// The transfer record

void mvframetransfer::LoadFrom(const mvtextboxdrawoptions& style) {
    // The style keeps the thickness in millimetres and the record in points; StoreInto multiplies
    // by the same constant to get back.
    controls.thickness = style.frameThickness / mvtextboxdrawoptions::PointInMillimetres;
    CopyText(controls.margin, mvstring(style.margin));
    frameColour = style.frameColour;
    fillColour = WhiteForNone(style.fillColour);
    secondFillColour = WhiteForNone(style.secondFillColour);
    // The check box says the opposite of the style's flag: a shown frame leaves it unchecked.
    controls.noFrame = style.frameShown != 0 ? BST_UNCHECKED : BST_CHECKED;
    controls.gradientFill = style.gradientFill ? BST_CHECKED : BST_UNCHECKED;
    CopyText(controls.angle, mvstring(style.gradientAngle) + mvstring(DegreeSuffix));
    // The slider takes whole per cents from 0 to 100 only, so the value is cut to an integer and
    // clamped to its range.
    controls.transparency = {0, MaxTransparency,
                             std::clamp(mvTruncateToInt(style.transparency), 0, MaxTransparency)};
    CopyText(controls.transparencyText, mvstring(style.transparency) + mvstring(PercentSuffix));
}

// Full transparency leaves no background at all.
void mvframetransfer::StoreInto(mvtextboxdrawoptions& style) const {
    style.frameThickness = controls.thickness * mvtextboxdrawoptions::PointInMillimetres;
    style.margin = NumberOf(controls.margin);
    style.frameColour = frameColour;
    style.fillColour = fillColour;
    style.secondFillColour = secondFillColour;
    style.gradientFill = controls.gradientFill == BST_CHECKED;
    style.frameShown = controls.noFrame == BST_CHECKED ? 0 : 1;
    style.gradientAngle = NumberOf(controls.angle);
    style.transparency = NumberOf(controls.transparencyText);
    // No control stands for this flag; it follows from the number, so a transparency of 0 switches
    // it off.
    style.transparencyOn = style.transparency > 0;
    if (style.transparencyOn && style.transparency == 100) {
        style.fillColour = TColor::None;
        style.secondFillColour = TColor::None;
    }
}

// clang-format off
DEFINE_RESPONSE_TABLE1(mvframepropertiesdialog, mvdialog)
    EV_WM_HSCROLL,
    EV_EN_KILLFOCUS(mvframepropertiesdialog::IdTransparencyText, EnTransparencyKillFocus),
    EV_UDN_DELTAPOS(mvframepropertiesdialog::IdTransparencyUpDown, UdnTransparencyDeltaPos),
    EV_UDN_DELTAPOS(mvframepropertiesdialog::IdAngleUpDown, UdnAngleDeltaPos),
    EV_BN_CLICKED(mvframepropertiesdialog::IdNoFrame, BnNoFrameClicked),
    EV_BN_CLICKED(mvframepropertiesdialog::IdGradientFill, BnGradientFillClicked),
    EV_NOTIFY(mvframepropertiesdialog::IdFillColour, CColorButton::ColourChosen, CpnFillColourChosen),
    EV_NOTIFY(mvframepropertiesdialog::IdSecondFillColour, CColorButton::ColourChosen, CpnSecondFillColourChosen),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvframepropertiesdialog::mvframepropertiesdialog(TWindow* parent, mvframetransfer& transfer, TResId resId,
                                                 TModule* module)
    : mvdialog(parent, resId, module), transfer_(transfer),
      thickness_(new mvlineselectorcombobox(this, IdThickness)),
      margin_(new TEdit(this, IdMargin, mvframetransfer::MarginLength)),
      noFrame_(new TCheckBox(this, IdNoFrame)), gradientFill_(new TCheckBox(this, IdGradientFill)),
      angle_(new TEdit(this, IdAngle, mvframetransfer::NumberLength)),
      angleUpDown_(new TUpDown(this, IdAngleUpDown)), transparencySlider_(new TSlider(this, IdTransparency)),
      transparencyText_(new TEdit(this, IdTransparencyText, mvframetransfer::NumberLength)),
      transparencyUpDown_(new TUpDown(this, IdTransparencyUpDown)) {
    mvstring units;
    // When the text cannot be loaded, the combo box keeps the units it was constructed with.
    if (units.LoadString(UnitsTextId, GetLanguageModule()) != mvstring::LoadFailed) {
        thickness_->units = units;
    }
    // The buffer is matched to the child controls in the order of their creation, so the fields of
    // slots must stay in the order of the members that have one. The two up-downs have no slot,
    // and SetupWindow positions them by hand.
    SetTransferBuffer(&transfer_.controls, sizeof transfer_.controls);
}

// Members are destroyed before the base class, so leaving the window to the base destructor would
// be too late.
mvframepropertiesdialog::~mvframepropertiesdialog() {
    // The window goes while the colour buttons that subclass its controls still exist.
    Destroy(IDCANCEL);
}

// Overridden operations

void mvframepropertiesdialog::SetupWindow() {
    // The base call comes first: it creates the controls and fills them from the transfer buffer,
    // and the lines below look up their handles and read the slider's position.
    mvdialog::SetupWindow();
    frameColour_.SubclassWindow(GetDlgItem(IdFrameColour));
    fillColour_.SubclassWindow(GetDlgItem(IdFillColour));
    secondFillColour_.SubclassWindow(GetDlgItem(IdSecondFillColour));
    for (CColorButton* button : {&frameColour_, &fillColour_, &secondFillColour_}) {
        button->SetDefaultText(CColorButton::DefaultTextId);
        button->SetCustomText(CColorButton::CustomTextId);
    }
    // The frame colour is shown as it is, without a preview. The fill buttons get their colours
    // from ShowTransparency below.
    frameColour_.SetColor(transfer_.frameColour);
    angleUpDown_->SetRange(0, MaxAngle);
    angleUpDown_->SetPos(mvTruncateToInt(NumberOf(transfer_.controls.angle)));
    transparencyUpDown_->SetRange(0, MaxTransparency);
    // Gives transparency_ its first value and brings the edit, the up-down and both previews into
    // line with the slider.
    ShowTransparency(transparencySlider_->GetPosition(), transparencySlider_->GetHandle());
    EnableControls();
}

// The colour buttons' messages reach their message map first.
INT_PTR mvframepropertiesdialog::DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (CColorButton::ReflectToButton(message, wParam, lParam, result)) {
        // A command that a button handled is reported as handled even when its result is 0; for
        // other messages a zero result gives FALSE.
        return result != 0 || message == WM_COMMAND ? TRUE : FALSE;
    }
    return mvdialog::DialogFunction(message, wParam, lParam);
}

// The frame colour comes from its button; the fill buttons show previews,
// so the fill colours stay as they were picked.
void mvframepropertiesdialog::CloseWindow(int returnValue) {
    // Without a handle the button was never attached, and the record keeps the colour it had. The
    // colour is stored for any return value; on a cancel EditStyle drops the whole record.
    if (frameColour_.GetHandle() != nullptr) {
        transfer_.frameColour = TColor(frameColour_.GetColor());
    }
    mvdialog::CloseWindow(returnValue);
}

// Any id other than those of the frame and first fill buttons yields the second fill button.
CColorButton& mvframepropertiesdialog::GetColourButton(int id) {
    return id == IdFrameColour ? frameColour_ : id == IdFillColour ? fillColour_ : secondFillColour_;
}

TColor mvframepropertiesdialog::PreviewColour(TColor colour, int percent) {
    if (colour.IsNone()) {
        return colour;
    }
    // At 50 per cent alpha is 127: a channel of 0 becomes 128, 100 becomes 49 - 127 + 255 = 177,
    // and 255 stays 255. At 0 per cent the colour is unchanged, at 100 it is white.
    const int alpha = static_cast<int>(255 - percent / 100.0 * 255);
    const auto channel = [alpha](int c) {
        return static_cast<BYTE>(std::clamp(alpha * c / 255 - alpha + 255, 0, 255));
    };
    return TColor(channel(colour.Red()), channel(colour.Green()), channel(colour.Blue()));
}

int mvframepropertiesdialog::EditStyle(TWindow* parent, mvtextboxdrawoptions& style) {
    // The dialog holds a reference to this local record, so the record is declared first and
    // outlives it. The style is not touched until OK, and any other result is returned as
    // IDCANCEL.
    mvframetransfer transfer;
    transfer.LoadFrom(style);
    mvframepropertiesdialog dialog(parent, transfer);
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    transfer.StoreInto(style);
    return IDOK;
}

// Handlers

void mvframepropertiesdialog::EvHScroll(UINT scrollCode, UINT, HWND control) {
    // Scroll messages from other controls are ignored. The slider is named as the source because
    // it already stands at the new position.
    if (control == transparencySlider_->GetHandle() && scrollCode <= LastScrollCode) {
        ShowTransparency(transparencySlider_->GetPosition(), transparencySlider_->GetHandle());
    }
}

void mvframepropertiesdialog::EnTransparencyKillFocus() {
    WCHAR text[mvframetransfer::NumberLength] = {};
    transparencyText_->GetWindowText(text, mvframetransfer::NumberLength);
    // The edit is named as the source, so the typed text stays while the other controls take its
    // whole, clamped value.
    ShowTransparency(std::clamp(mvTruncateToInt(NumberOf(text)), 0, MaxTransparency),
                     transparencyText_->GetHandle());
}

bool mvframepropertiesdialog::UdnTransparencyDeltaPos(NMUPDOWN& change) {
    // Neither the slider nor the edit caused this change, so a null source has both of them
    // updated.
    ShowTransparency(std::clamp(change.iPos + change.iDelta, 0, MaxTransparency), nullptr);
    return false;
}

bool mvframepropertiesdialog::UdnAngleDeltaPos(NMUPDOWN& change) {
    // iPos is the position before the step: 45 with a delta of 1 shows 46, and 360 stays at 360.
    // Returning false lets the up-down carry out the step.
    const int angle = std::clamp(change.iPos + change.iDelta, 0, MaxAngle);
    angle_->SetWindowText((mvstring(angle) + mvstring(DegreeSuffix)).GetText());
    return false;
}

void mvframepropertiesdialog::BnNoFrameClicked() {
    EnableControls();
}

void mvframepropertiesdialog::BnGradientFillClicked() {
    EnableControls();
}

LRESULT mvframepropertiesdialog::CpnFillColourChosen(NMCOLORBUTTON& notification) {
    // The picked colour is kept unblended, and the refresh then puts its preview on the button.
    // Reading the button back later would blend the colour a second time.
    transfer_.fillColour = TColor(notification.clr);
    ShowTransparency(transparency_, transparencySlider_->GetHandle());
    return 0;
}

LRESULT mvframepropertiesdialog::CpnSecondFillColourChosen(NMCOLORBUTTON& notification) {
    transfer_.secondFillColour = TColor(notification.clr);
    ShowTransparency(transparency_, transparencySlider_->GetHandle());
    return 0;
}

// Helpers

void mvframepropertiesdialog::ShowTransparency(int percent, HWND from) {
    // The control that caused the change is passed in as from and is not written again, which
    // keeps an edit's text as the user typed it. Previews start from the record's colours each
    // time, so repeated changes do not add up.
    transparency_ = percent;
    if (from != transparencyText_->GetHandle()) {
        transparencyText_->SetWindowText((mvstring(percent) + mvstring(PercentSuffix)).GetText());
    }
    if (from != transparencySlider_->GetHandle()) {
        transparencySlider_->SetPosition(percent);
    }
    transparencyUpDown_->SetPos(percent);
    fillColour_.SetColor(PreviewColour(transfer_.fillColour, percent));
    secondFillColour_.SetColor(PreviewColour(transfer_.secondFillColour, percent));
}

// Disabled controls keep their values, and StoreInto still writes them to the style. The first
// fill colour and the transparency stay enabled in every state.
void mvframepropertiesdialog::EnableControls() {
    const bool frame = !noFrame_->IsChecked();
    ::EnableWindow(thickness_->GetHandle(), frame);
    ::EnableWindow(frameColour_.GetHandle(), frame);
    const bool gradient = gradientFill_->IsChecked();
    for (HWND control : {angle_->GetHandle(), angleUpDown_->GetHandle(), secondFillColour_.GetHandle()}) {
        ::EnableWindow(control, gradient);
    }
}

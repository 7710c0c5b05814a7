/*
 * Edits line and fill options through a transfer record that the caller owns. Set-up shows the
 * record's colours on three subclassed buttons and leaves the other values to the class library's
 * transfer buffer. A new transparency from the slider, the edit or the up-down goes to
 * ShowTransparency, which keeps the percentage, brings the other controls into line and recolours
 * the fill buttons. The record holds the fill colours as picked, while the buttons show them
 * faded. The option bits are applied once, at the end of set-up.
 */
#include "ui/mvaxisobjectdrawoptionsdialog.h"

#include <algorithm>

#include "core/mvparsingstring.h"
#include "core/mvstring.h"
#include "core/mvstringlocale.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TSlider.h"
#include "platform/owl/TUpDown.h"
#include "platform/win/locale.h"
#include "platform/win/resource.h"
#include "ui/mvlinedashstyleselectorcombobox.h"
#include "ui/mvlineselectorcombobox.h"

namespace {

constexpr int UnitsTextId = 16395;
constexpr int MaxAngle = 360;
constexpr int MaxTransparency = 100;
// Scroll codes SB_LINEUP (0) to SB_ENDSCROLL (8) move the slider or end its move.
constexpr UINT LastScrollCode = 8;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvaxisobjectdrawoptionsdialog, mvdialog)
    EV_WM_HSCROLL,
    EV_EN_KILLFOCUS(mvaxisobjectdrawoptionsdialog::IdTransparencyText, EnTransparencyKillFocus),
    EV_UDN_DELTAPOS(mvaxisobjectdrawoptionsdialog::IdTransparencyUpDown, UdnTransparencyDeltaPos),
    EV_UDN_DELTAPOS(mvaxisobjectdrawoptionsdialog::IdGradientAngleUpDown, UdnAngleDeltaPos),
    EV_BN_CLICKED(mvaxisobjectdrawoptionsdialog::IdGradientFill, BnGradientFillClicked),
    EV_NOTIFY(mvaxisobjectdrawoptionsdialog::IdLineColour, CColorButton::ColourChosen, CpnLineColourChosen),
    EV_NOTIFY(mvaxisobjectdrawoptionsdialog::IdFillColour1, CColorButton::ColourChosen, CpnFillColour1Chosen),
    EV_NOTIFY(mvaxisobjectdrawoptionsdialog::IdFillColour2, CColorButton::ColourChosen, CpnFillColour2Chosen),
    EV_COMMAND(IDHELP, CmHelp),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvaxisobjectdrawoptionsdialog::mvaxisobjectdrawoptionsdialog(TWindow* parent, mvdrawoptionstransfer& transfer,
                                                             int options, TResId resId, TModule* module)
    : mvdialog(parent, resId, module), transfer_(transfer), options_(options),
      thickness_(new mvlineselectorcombobox(this, IdThickness)),
      dashStyle_(new mvlinedashstyleselectorcombobox(this, IdDashStyle)),
      gradientFill_(new TCheckBox(this, IdGradientFill)),
      gradientAngle_(new TEdit(this, IdGradientAngle, mvdrawoptionstransfer::TextLength)),
      gradientAngleUpDown_(new TUpDown(this, IdGradientAngleUpDown)),
      transparencySlider_(new TSlider(this, IdTransparency)),
      transparencyText_(new TEdit(this, IdTransparencyText, mvdrawoptionstransfer::TextLength)),
      transparencyUpDown_(new TUpDown(this, IdTransparencyUpDown)) {
    mvstring units;
    if (units.LoadString(UnitsTextId, GetLanguageModule()) != mvstring::LoadFailed) {
        thickness_->units = units;
    }
    if (IsRightToLeftLocale(LOCALE_USER_DEFAULT)) {
        thickness_->options = mvlineselectorcombobox::OptionDecimalLabels;
    }
    // The transfer steps through the child controls and this buffer together, so the controls must
    // be created in the order of the slots. Members are initialised in the order the class
    // declares them, so moving a declaration can break the match.
    SetTransferBuffer(&transfer_.controls, sizeof transfer_.controls);
}

mvaxisobjectdrawoptionsdialog::~mvaxisobjectdrawoptionsdialog() {
    // The window goes while the colour buttons that subclass its controls still exist.
    Destroy(IDCANCEL);
}

// Overridden operations

void mvaxisobjectdrawoptionsdialog::SetupWindow() {
    // The base set-up must come first: it attaches the control objects to their windows and copies
    // the transfer buffer into them, and the slider position is read from there below.
    mvdialog::SetupWindow();
    lineColour_.SubclassWindow(GetDlgItem(IdLineColour));
    fillColour1_.SubclassWindow(GetDlgItem(IdFillColour1));
    fillColour2_.SubclassWindow(GetDlgItem(IdFillColour2));
    for (CColorButton* button : {&lineColour_, &fillColour1_, &fillColour2_}) {
        button->SetDefaultText(CColorButton::DefaultTextId);
        button->SetCustomText(CColorButton::CustomTextId);
    }
    lineColour_.SetColor(transfer_.lineColour);
    gradientAngleUpDown_->SetRange(0, MaxAngle);
    gradientAngleUpDown_->SetPos(static_cast<int>(NumberOfText(transfer_.controls.gradientAngle)));
    transparencyUpDown_->SetRange(0, MaxTransparency);
    transparency_ = transparencySlider_->GetPosition();
    transparencyUpDown_->SetPos(transparency_);
    RecolourPreviews();
    // EnableGradientControls can switch controls on, whereas EnableGroups just switches them off,
    // so EnableGroups runs last to have the final word.
    EnableGradientControls();
    EnableGroups();
}

INT_PTR mvaxisobjectdrawoptionsdialog::DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (CColorButton::ReflectToButton(message, wParam, lParam, result)) {
        // A reflected WM_COMMAND counts as handled even when its result is zero; another reflected
        // message does so with a nonzero result.
        return result != 0 || message == WM_COMMAND ? TRUE : FALSE;
    }
    return mvdialog::DialogFunction(message, wParam, lParam);
}

// New operations

TColor mvaxisobjectdrawoptionsdialog::TransparencyPreviewColour(TColor base, int percent) {
    if (base.IsNone()) {
        return base;
    }
    // Blends each channel with white. At 50 percent alpha is 255 - 127 = 128, so a channel of 200
    // becomes 100 - 128 + 255 = 227 and one of 0 becomes 127. At 0 percent the colour is
    // unchanged, and at 100 it is white.
    const int alpha = 255 - percent * 255 / 100;
    auto channel = [alpha](int c) {
        return static_cast<BYTE>(std::clamp(alpha * c / 255 - alpha + 255, 0, 255));
    };
    return TColor(channel(base.Red()), channel(base.Green()), channel(base.Blue()));
}

double mvaxisobjectdrawoptionsdialog::NumberOfText(const WCHAR* text) {
    std::u16string_view view(text);
    while (!view.empty() && (view.front() == u' ' || view.front() == u'\t')) {
        view.remove_prefix(1);
    }
    double value = 0.0;
    // What follows the number does not matter, so the unit that the dialog appends can stay: "45
    // °" gives 45.
    if (mvparsingstring::ScanNumber(view, GetUserDecimalSeparator(), &value) == 0) {
        return 0.0;
    }
    return value;
}

void mvaxisobjectdrawoptionsdialog::EvHScroll(UINT scrollCode, UINT, HWND control) {
    if (control == transparencySlider_->GetHandle() && scrollCode <= LastScrollCode) {
        ShowTransparency(transparencySlider_->GetPosition(), transparencySlider_->GetHandle());
    }
}

void mvaxisobjectdrawoptionsdialog::EnTransparencyKillFocus() {
    std::u16string text(mvdrawoptionstransfer::TextLength, u'\0');
    text.resize(
        static_cast<size_t>(transparencyText_->GetWindowText(text.data(), static_cast<int>(text.size()))));
    // The fraction is dropped before the limits apply, so "12" with any decimals gives 12, and
    // text without a number gives 0.
    const int percent = std::clamp(static_cast<int>(NumberOfText(text.c_str())), 0, MaxTransparency);
    ShowTransparency(percent, transparencyText_->GetHandle());
}

bool mvaxisobjectdrawoptionsdialog::UdnTransparencyDeltaPos(NMUPDOWN& change) {
    // The notification comes before the position moves, so the new value is the sum: 100 with a
    // step of 1 is held at 100. The null origin matches neither control, so both the edit and the
    // slider are updated.
    ShowTransparency(std::clamp(change.iPos + change.iDelta, 0, MaxTransparency), nullptr);
    return false;
}

bool mvaxisobjectdrawoptionsdialog::UdnAngleDeltaPos(NMUPDOWN& change) {
    const int angle = std::clamp(change.iPos + change.iDelta, 0, MaxAngle);
    gradientAngle_->SetWindowText((mvstring(angle) + mvstring(u" \u00B0")).GetText());
    // False lets the up-down take the step itself; nothing in this handler sets its position.
    return false;
}

void mvaxisobjectdrawoptionsdialog::BnGradientFillClicked() {
    EnableGradientControls();
}

LRESULT mvaxisobjectdrawoptionsdialog::CpnLineColourChosen(NMCOLORBUTTON& notification) {
    transfer_.lineColour = TColor(notification.clr);
    return 0;
}

LRESULT mvaxisobjectdrawoptionsdialog::CpnFillColour1Chosen(NMCOLORBUTTON& notification) {
    // The colour must come from the notification and not from the button, which shows the faded
    // one: storing that would fade it again at the next recolouring.
    transfer_.fillColour1 = TColor(notification.clr);
    RecolourPreviews();
    return 0;
}

LRESULT mvaxisobjectdrawoptionsdialog::CpnFillColour2Chosen(NMCOLORBUTTON& notification) {
    transfer_.fillColour2 = TColor(notification.clr);
    RecolourPreviews();
    return 0;
}

void mvaxisobjectdrawoptionsdialog::CmHelp() {
    ShowHelpTopic(*this, HelpTopic);
}

// Helpers

void mvaxisobjectdrawoptionsdialog::ShowTransparency(int percent, HWND from) {
    transparency_ = percent;
    if (from != transparencyText_->GetHandle()) {
        transparencyText_->SetWindowText((mvstring(percent) + mvstring(u" %")).GetText());
    }
    if (from != transparencySlider_->GetHandle()) {
        transparencySlider_->SetPosition(percent);
    }
    // Set whatever the origin, so that the next step starts from this percentage.
    transparencyUpDown_->SetPos(percent);
    RecolourPreviews();
}

void mvaxisobjectdrawoptionsdialog::RecolourPreviews() {
    fillColour1_.SetColor(TransparencyPreviewColour(transfer_.fillColour1, transparency_));
    fillColour2_.SetColor(TransparencyPreviewColour(transfer_.fillColour2, transparency_));
}

void mvaxisobjectdrawoptionsdialog::EnableGradientControls() {
    // The first fill colour is left out because a plain fill uses it too. A click cannot revive
    // controls that EnableGroups disabled, since the check box is disabled along with them.
    const bool gradient = gradientFill_->IsChecked();
    for (HWND control :
         {fillColour2_.GetHandle(), gradientAngle_->GetHandle(), gradientAngleUpDown_->GetHandle()}) {
        ::EnableWindow(control, gradient);
    }
}

void mvaxisobjectdrawoptionsdialog::EnableGroups() {
    const bool line = (options_ & OptionLine) != 0;
    const bool fill = (options_ & OptionFill) != 0;
    struct mvgroup {
        bool allowed;
        std::initializer_list<int> controls;
    };
    // Each finer option also needs its line or fill bit. With options 0x5 the thickness, line
    // colour and first fill colour stay usable, while dash style, transparency and gradient are
    // disabled; 0x10 alone leaves every group disabled.
    const mvgroup groups[] = {
        {line, {IdThickness, IdLineColour}},
        {line && (options_ & OptionDashStyle) != 0, {IdDashStyle}},
        {fill, {IdFillColour1}},
        {fill && (options_ & OptionTransparency) != 0,
         {IdTransparency, IdTransparencyText, IdTransparencyUpDown}},
        {fill && (options_ & OptionGradient) != 0,
         {IdFillColour2, IdGradientFill, IdGradientAngle, IdGradientAngleUpDown}},
    };
    for (const mvgroup& group : groups) {
        if (group.allowed) {
            continue;
        }
        for (int id : group.controls) {
            ::EnableWindow(GetDlgItem(id), FALSE);
        }
    }
}

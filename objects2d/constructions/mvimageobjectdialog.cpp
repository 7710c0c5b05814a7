/*
 * Runs the dialog that adjusts a picture's brightness, contrast and transparency with a live
 * preview. Each adjustment has a slider, an edit and a spin, which the handlers keep in step.
 * ApplyPreview takes its values from the sliders, so a handler has to set the slider before
 * calling it. The preview changes the picture object itself; the transfer record holds the values
 * to store once the dialog has closed.
 */
#include "objects2d/constructions/mvimageobjectdialog.h"

#include <algorithm>

#include "core/mvstring.h"
#include "core/mvwholenumbers.h"
#include "objects2d/constructions/mvimageobject.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TSlider.h"
#include "platform/owl/TUpDown.h"
#include "platform/win/commctrl.h"
#include "platform/win/winuser.h"
#include "ui/mvaxisobjectdrawoptionsdialog.h"
#include "ui/mvrangewithunitsvalidator.h"

namespace {

constexpr UINT LastScrollCode = 8; // SB_ENDSCROLL
constexpr int TickGap = 100;
constexpr std::u16string_view PercentSuffix = u" %";
// Characters of an edit's text read as its whole number.
constexpr size_t WholeNumberDigits = 9;
// Invalidate, erase, update now.
constexpr UINT PreviewRedraw = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

struct mvgroupids {
    int slider;
    int text;
    int spin;
};
// The row order is brightness, contrast, transparency. The same index selects the record's fields
// and the arguments of SetAdjustments, so the order must agree everywhere.
constexpr mvgroupids GroupIds[mvimageobjectdialog::Adjustments] = {
    {mvimageobjectdialog::BrightnessSliderId, mvimageobjectdialog::BrightnessTextId,
     mvimageobjectdialog::BrightnessSpinId},
    {mvimageobjectdialog::ContrastSliderId, mvimageobjectdialog::ContrastTextId,
     mvimageobjectdialog::ContrastSpinId},
    {mvimageobjectdialog::TransparencySliderId, mvimageobjectdialog::TransparencyTextId,
     mvimageobjectdialog::TransparencySpinId},
};

mvstring PercentText(double value) {
    return mvstring(value) + mvstring(PercentSuffix);
}

// Copies at most Size - 1 characters and zeroes the rest, so the target is always terminated and
// keeps nothing of a longer earlier text.
template <size_t Size> void CopyText(WCHAR (&target)[Size], const mvstring& text) {
    const std::u16string_view view = text.View().substr(0, Size - 1);
    std::fill(std::begin(target), std::end(target), u'\0');
    std::copy(view.begin(), view.end(), target);
}

// The whole number at the start of the text (sign and digits), 0 for none.
int WholeNumberOf(std::u16string_view text) {
    // Nine characters hold at most 999999999, which fits an int, so the sum below cannot overflow.
    // Reading stops at the first character that is no digit: "37.5 %" gives 37 and " -12 %" gives
    // -12.
    text = text.substr(0, WholeNumberDigits);
    size_t i = 0;
    while (i < text.size() && text[i] == u' ') {
        ++i;
    }
    const bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        ++i;
    }
    int value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
    }
    return negative ? -value : value;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvimageobjectdialog, mvdialog)
    EV_WM_HSCROLL,
    EV_EN_KILLFOCUS(mvimageobjectdialog::BrightnessTextId, EnBrightnessKillFocus),
    EV_EN_KILLFOCUS(mvimageobjectdialog::ContrastTextId, EnContrastKillFocus),
    EV_EN_KILLFOCUS(mvimageobjectdialog::TransparencyTextId, EnTransparencyKillFocus),
    EV_UDN_DELTAPOS(mvimageobjectdialog::BrightnessSpinId, UdnBrightnessDeltaPos),
    EV_UDN_DELTAPOS(mvimageobjectdialog::ContrastSpinId, UdnContrastDeltaPos),
    EV_UDN_DELTAPOS(mvimageobjectdialog::TransparencySpinId, UdnTransparencyDeltaPos),
END_RESPONSE_TABLE;
// clang-format on

// The transfer record

TScrollBarData& mvimageobjectdialog::mvtransfer::Slider(int group) {
    return group == 0 ? brightness : group == 1 ? contrast : transparency;
}

// Returns a reference to the array, not a pointer, so that CopyText can deduce its size.
WCHAR (&mvimageobjectdialog::mvtransfer::Text(int group))[TextLength] {
    return group == 0 ? brightnessText : group == 1 ? contrastText : transparencyText;
}

void mvimageobjectdialog::mvtransfer::LoadFrom(const mvimageobject& image) {
    const double values[Adjustments] = {image.GetBrightness(), image.GetContrast(), image.GetTransparency()};
    for (int i = 0; i < Adjustments; ++i) {
        // The slider takes whole numbers only, so a value of 37.5 puts it at 37; the text is made
        // from the untruncated value.
        Slider(i) = {0, Highest, mvTruncateToInt(values[i])};
        CopyText(Text(i), PercentText(values[i]));
    }
    scaleWithAxes = image.GetScaleWithAxes() ? BST_CHECKED : BST_UNCHECKED;
}

// Reads the texts and not the slider positions. SetAdjustments also rebuilds the brush, which
// replaces what the preview left there.
void mvimageobjectdialog::mvtransfer::StoreInto(mvimageobject& image) {
    double values[Adjustments];
    for (int i = 0; i < Adjustments; ++i) {
        values[i] = mvaxisobjectdrawoptionsdialog::NumberOfText(Text(i));
    }
    image.SetAdjustments(values[0], values[1], values[2]);
    image.SetTransparent(values[2] > 0);
    image.SetScaleWithAxes(scaleWithAxes == BST_CHECKED);
}

// Construction

// The controls in the order of the transfer record; the spins carry none.
mvimageobjectdialog::mvimageobjectdialog(TWindow* parent, mvimageobject& image, mvtransfer* transfer,
                                         TModule* module)
    : mvdialog(parent, ResourceId, module), image_(image) {
    for (int i = 0; i < Adjustments; ++i) {
        groups_[i].slider = new TSlider(this, GroupIds[i].slider);
        groups_[i].text = new TEdit(this, GroupIds[i].text, TextLength);
        groups_[i].text->SetValidator(new mvrangewithunitsvalidator(0, Highest, mvstring(u"%")));
        groups_[i].spin = new TUpDown(this, GroupIds[i].spin);
    }
    scaleWithAxes_ = new TCheckBox(this, ScaleWithAxesId);
    // The dialog works on the caller's record, which therefore has to outlive it.
    SetTransferBuffer(transfer, sizeof *transfer);
}

// Overridden operations

void mvimageobjectdialog::SetupWindow() {
    // The base class goes first because the controls must exist and hold the transferred values
    // before the slider positions are read.
    mvdialog::SetupWindow();
    for (int i = 0; i < Adjustments; ++i) {
        groups_[i].slider->SetRuler(TickGap, false);
        groups_[i].spin->SetRange(0, Highest);
        ShowSliderPosition(i);
    }
}

// New operations

void mvimageobjectdialog::ApplyPreview() {
    image_.SetAdjustments(groups_[0].slider->GetPosition(), groups_[1].slider->GetPosition(),
                          groups_[2].slider->GetPosition());
    if (GetParentO() != nullptr) {
        RedrawWindow(GetParentO()->GetHandle(), nullptr, nullptr, PreviewRedraw);
    }
}

// Handlers

void mvimageobjectdialog::EvHScroll(UINT scrollCode, UINT, HWND control) {
    if (scrollCode > LastScrollCode) {
        return;
    }
    for (int i = 0; i < Adjustments; ++i) {
        // The message names only the control that sent it, so the group is found by its window
        // handle; a control that is none of the sliders has no effect.
        if (groups_[i].slider->GetHandle() == control) {
            ShowSliderPosition(i);
            ApplyPreview();
        }
    }
}

// Runs when the edit loses the focus, so half-typed numbers are not previewed. The edit's own text
// is left as typed.
void mvimageobjectdialog::TextChanged(int group) {
    WCHAR text[TextLength] = {};
    groups_[group].text->GetWindowText(text, TextLength);
    const int value = WholeNumberOf(text);
    groups_[group].slider->SetPosition(value);
    groups_[group].spin->SetPos(value);
    ApplyPreview();
}

bool mvimageobjectdialog::SpinChanged(int group, NMUPDOWN& change) {
    // The notification arrives before the spin moves, with the old position and the intended step,
    // so the new position is computed here: 0 with a step of -1 is held at 0.
    const int position = std::clamp(change.iPos + change.iDelta, 0, Highest);
    groups_[group].text->SetWindowText(PercentText(position).GetText());
    groups_[group].slider->SetPosition(position);
    ApplyPreview();
    // False lets the spin carry out the step itself, which is why its position is not set here.
    return false;
}

// Helpers

void mvimageobjectdialog::ShowSliderPosition(int group) {
    const int position = groups_[group].slider->GetPosition();
    groups_[group].text->SetWindowText(PercentText(position).GetText());
    groups_[group].spin->SetPos(position);
}

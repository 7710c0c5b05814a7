/*
 * Edits one light through a transfer record that the caller owns. The constructor ties the
 * controls to the record, SetupWindow sets the slider and the first labels, and a click on either
 * kind button runs UpdateLabels again. mvLeadingNumber turns a typed text into a number.
 */
#include "scene3d/mvlightdialog.h"

#include <cwctype>
#include <string>

#include "core/mvparsingstring.h"
#include "core/mvstring.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TRadioButton.h"
#include "platform/owl/TSlider.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"

namespace {

constexpr int AxisLetterIds[3] = {19081, 19082, 19083};
constexpr int DirectionWordId = 16218;
constexpr int PositionWordId = 16219;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvlightdialog, mvdialog)
    EV_BN_CLICKED(mvlightdialog::DirectionalId, UpdateLabels),
    EV_BN_CLICKED(mvlightdialog::PointId, UpdateLabels),
END_RESPONSE_TABLE;
// clang-format on

// The controls in the order of the transfer record.
mvlightdialog::mvlightdialog(TWindow* parent, mvlightdialogtransfer* transfer, TModule* module)
    : mvdialog(parent, ResourceId, module), directional_(new TRadioButton(this, DirectionalId)),
      point_(new TRadioButton(this, PointId)), brightness_(new TSlider(this, BrightnessId)),
      transfer_(transfer) {
    // The edits follow the buttons and the slider, as x, y and z end the record. The earlier
    // controls are created in the order the header declares their fields, so moving a field there
    // changes the transfer order.
    for (const int id : {XId, YId, ZId}) {
        auto* edit = new mvequationeditcontrol(this, id);
        edit->entryMode = mvequationeditcontrol::ENTRY_PLAIN_TEXT;
    }
    SetTransferBuffer(transfer);
}

void mvlightdialog::SetupWindow() {
    mvdialog::SetupWindow();
    brightness_->SetRange(0, SliderMaximum);
    brightness_->SetRuler(1);
    brightness_->SetPosition(transfer_->brightness.Position);
    // Comes after the base setup because it reads which button is checked.
    UpdateLabels();
}

// "Direction" or "Position" over "x-direction:", "y-direction:" and so on.
void mvlightdialog::UpdateLabels() {
    int wordId = 0;
    if (directional_->IsChecked()) {
        wordId = DirectionWordId;
    } else if (point_->IsChecked()) {
        wordId = PositionWordId;
    } else {
        return;
    }
    const std::u16string word(mvstring::LoadLanguageText(wordId).View());
    std::u16string caption = word;
    if (!caption.empty()) {
        caption[0] = static_cast<char16_t>(std::towupper(static_cast<wint_t>(caption[0])));
    }
    SetDlgItemTextW(GetHandle(), GroupId, caption.c_str());
    // Listed one by one because the ids do not run in axis order: z is 8085 and y is 8086.
    const int labelIds[3] = {XLabelId, YLabelId, ZLabelId};
    for (int axis = 0; axis < 3; ++axis) {
        const std::u16string label =
            std::u16string(mvstring::LoadLanguageText(AxisLetterIds[axis]).View()) + u"-" + word + u":";
        SetDlgItemTextW(GetHandle(), labelIds[axis], label.c_str());
    }
}

// Reads with the user's decimal separator: where that is a comma, "2,5" gives 2.5. A result of 0
// can be a typed zero or no number.
double mvLeadingNumber(std::u16string_view text) {
    double value = 0;
    return mvparsingstring::ScanNumber(text, GetUserDecimalSeparator(), &value) > 0 ? value : 0.0;
}

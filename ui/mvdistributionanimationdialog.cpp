/*
 * Lets the user pick which parameter of a distribution is animated and set up the range it runs
 * through. A choice in the combo box goes by name to the distribution, after which the window's
 * texts are shown anew. The animate button copies the range into a transfer record, runs the
 * set-up dialog on it and applies the record only after OK. Both handlers do nothing without an
 * object, as in a window constructed for reading. The streamer's Write and Read must keep the same
 * field order.
 */
#include "ui/mvdistributionanimationdialog.h"

#include "core/mvstreams.h"
#include "platform/owl/TComboBox.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "statistics/distributions/mvdistributionbaseobject.h"
#include "ui/mvanimationsetupdialog.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvdistributionanimationdialog, mvparameteranimationdialog)
    EV_CBN_SELCHANGE(mvdistributionanimationdialog::ParameterListId, SelectParameter),
    EV_BN_CLICKED(mvparameteranimationdialog::AnimateId, CmAnimateParameter),
END_RESPONSE_TABLE;
// clang-format on

// Construction

// The combo box comes after the parameter window's edits, as in the record.
mvdistributionanimationdialog::mvdistributionanimationdialog(mvdistributionbaseobject* object,
                                                             TWindow* parent,
                                                             mvdistributionanimationtransfer* transfer,
                                                             TResId resId, TModule* module)
    : mvparameteranimationdialog(object, parent, nullptr, resId, module), distribution_(object),
      names_(new TComboBox(this, ParameterListId)) {
    // The base constructor is given no transfer, so this window's own record, which ends in the
    // combo box data, is attached here.
    if (transfer != nullptr) {
        SetTransferBuffer(transfer);
    }
}

mvdistributionanimationdialog::mvdistributionanimationdialog(StreamableInit)
    : mvdistributionanimationdialog(nullptr, nullptr, nullptr) {}

// New operations

void mvdistributionanimationdialog::SelectParameter() {
    if (distribution_ == nullptr || object_ == nullptr) {
        return;
    }
    const int selected = names_->GetSelIndex();
    // A negative index means that no name is selected; the animated parameter then stays as it
    // was.
    if (selected < 0) {
        return;
    }
    distribution_->SetAnimatedParameter(mvstring(std::u16string_view(names_->GetString(selected))));
    ShowObjectTexts();
}

void mvdistributionanimationdialog::CmAnimateParameter() {
    if (object_ == nullptr) {
        return;
    }
    mvanimationsetuptransfer transfer;
    range.Describe(
        transfer, [](double x) { return mvstring(x); }, true);
    const int selected = names_->GetSelIndex();
    // With "p" selected the caption ends in " - [p]"; with no selection the name is empty and it
    // ends in " - []".
    const mvstring name(selected >= 0 ? names_->GetString(selected) : std::u16string());
    const mvstring caption =
        mvstring::LoadLanguageText(SetupCaptionId) + mvstring(u" - [") + name + mvstring(u"]");
    // The object is tested again on return, so no range is applied if it was cleared while the
    // dialog was up.
    if (mvanimationsetupdialog::Run(this, transfer, caption) != IDOK || object_ == nullptr) {
        return;
    }
    mvanimationrange::applyoptions options;
    options.fixStepSign = false;
    options.truncateWhole = false;
    range.Apply(transfer, options);
    // A timer left over from a running animation must not go on stepping a range that is now
    // manual. The step edit follows the same test and is enabled only for a manual range.
    if (range.IsManual()) {
        KillTimer(TimerId);
        running = 0;
    }
    ::EnableWindow(GetDlgItem(StepId), range.IsManual());
    UpdateButtonImages();
    Invalidate(true);
}

// Persistence
//
// Record, version 1:
//   the mvdialog part (its version word, then visibility and place)
//   double start, double finish, double step
//   word32 speed, word32 flags, word32 running, word32 direction
// The distribution keeps which parameter is animated; the object and the
// page are not stored.

void mvdistributionanimationdialog::Streamer::Write(opstream& os) const {
    const mvdistributionanimationdialog& window = *GetObject();
    // The direct base's streamer is passed over in favour of mvdialog's, so the inherited range,
    // running and direction are written here.
    WriteBaseObject<mvdialog>(&window, os);
    window.range.Write(os);
    os.writeWord32(static_cast<uint32_t>(window.running));
    os.writeWord32(static_cast<uint32_t>(window.direction));
}

int mvdistributionanimationdialog::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvdistributionanimationdialog& window = *GetObject();
    if (ReadBaseObject<mvdialog>(&window, is) != PS_OK) {
        return is.result();
    }
    window.range.Read(is);
    // Signed values travel as 32-bit patterns: -1 is written as 0xFFFFFFFF and comes back as -1.
    window.running = static_cast<int32_t>(is.readWord32());
    window.direction = static_cast<int32_t>(is.readWord32());
    return is.result();
}

REGISTER_STREAMABLE(mvdistributionanimationdialog);

/*
 * Edits the FTP details of an export and publishes the page with them. Publishing first presses
 * the sheet's Apply button in code, which makes each page that has a window store its fields, and
 * then uploads from the settings. A flag tells this page's apply handler that the press came from
 * publishing, so it stores its fields without starting a preview. The status field is handed to
 * the upload and emptied once the outcome has been shown.
 */
#include "app/mvhtmlexporteruploadpage.h"

#include "app/mvhtmlexportsettings.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TPropertySheet.h"
#include "platform/owl/TStatic.h"
#include "platform/win/windialog.h"
#include "platform/win/winuser.h"

namespace {

// The page file's name as the Filename field shows it: without ".mvg".
mvstring ShownFileName(const mvstring& pageFileName) {
    mvstring name = pageFileName;
    name.Replace(mvstring(mvhtmlexportsettings::PageFileExtension), mvstring());
    return name;
}

// The typed file name without ".html" or ".htm": the page's base name.
mvstring BaseNameOf(const mvstring& typed) {
    // The longer extension goes first: removing ".htm" first would turn "plot.html" into "plotl".
    mvstring name = typed;
    name.Replace(mvstring(u".html"), mvstring());
    name.Replace(mvstring(u".htm"), mvstring());
    return name;
}

// Shows the wait cursor while it lives.
class mvwaitcursor {
public:
    // Tied to a scope, so the earlier cursor returns however the block is left. If there was no
    // earlier cursor, the arrow is set.
    mvwaitcursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~mvwaitcursor() { SetCursor(previous_ != nullptr ? previous_ : LoadCursorW(nullptr, IDC_ARROW)); }
    mvwaitcursor(const mvwaitcursor&) = delete;
    mvwaitcursor& operator=(const mvwaitcursor&) = delete;

private:
    HCURSOR previous_;
};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvhtmlexporteruploadpage, mvhtmlexporterpage)
    EV_BN_CLICKED(mvhtmlexporteruploadpage::AnonymousId, BnClickedAnonymous),
    EV_BN_CLICKED(mvhtmlexporteruploadpage::PublishId, BnClickedPublish),
    EV_NOTIFY(0, PSN_SETACTIVE, EvSetActive),
    EV_NOTIFY(0, PSN_APPLY, EvApply),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvhtmlexporteruploadpage::mvhtmlexporteruploadpage(mvhtmlexportsettings& settings, TPropertySheet* sheet,
                                                   TModule* module)
    : mvhtmlexporterpage(settings, sheet, ResourceId, module), host_(MakeTextField(HostId)),
      remoteDir_(MakeTextField(RemoteDirId)), fileName_(MakeTextField(FileNameId)),
      login_(MakeTextField(LoginId)), password_(new TEdit(this, PasswordId)),
      anonymous_(new TCheckBox(this, AnonymousId)), passiveMode_(new TCheckBox(this, PassiveModeId)),
      status_(new TStatic(this, StatusId, StatusTextLimit)) {}

// Overridden operations

void mvhtmlexporteruploadpage::SetupWindow() {
    mvhtmlexporterpage::SetupWindow();
    host_->SetWindowText(settings_.FtpHost.GetText());
    remoteDir_->SetWindowText(settings_.FtpRemoteDir.GetText());
    ShowFileName();
    login_->SetWindowText(settings_.FtpLogin.GetText());
    password_->SetWindowText(settings_.FtpPassword.GetText());
    // Setting a check box in code sends no click, so EnableLogin has to be called below, after the
    // box has its state.
    anonymous_->SetCheck(settings_.Anonymous ? BST_CHECKED : BST_UNCHECKED);
    passiveMode_->SetCheck(settings_.PassiveMode ? BST_CHECKED : BST_UNCHECKED);
    EnableLogin();
}

// New operations

void mvhtmlexporteruploadpage::StoreFields() {
    // Login and password are stored even while their fields are disabled, so an anonymous choice
    // does not lose them.
    settings_.FtpHost = TextOf(*host_);
    settings_.FtpRemoteDir = TextOf(*remoteDir_);
    settings_.FtpLogin = TextOf(*login_);
    settings_.FtpPassword = mvstring(password_->GetWindowText());
    settings_.FileBaseName = BaseNameOf(TextOf(*fileName_));
    settings_.Anonymous = anonymous_->GetCheck() == BST_CHECKED;
    settings_.PassiveMode = passiveMode_->GetCheck() == BST_CHECKED;
}

// Helpers

void mvhtmlexporteruploadpage::ShowFileName() {
    fileName_->SetWindowText(ShownFileName(settings_.GetPageFileName()).GetText());
}

// Login and password mean nothing to an anonymous login.
void mvhtmlexporteruploadpage::EnableLogin() {
    // Only the enabled state changes. The typed text stays and can be used again when the box is
    // cleared.
    const bool named = anonymous_->GetCheck() != BST_CHECKED;
    login_->EnableWindow(named);
    password_->EnableWindow(named);
}

// Handlers

void mvhtmlexporteruploadpage::BnClickedAnonymous() {
    EnableLogin();
}

// Every page made stores its fields first (none previews or generates:
// this page, the last, sees the publish under way).
void mvhtmlexporteruploadpage::BnClickedPublish() {
    // Set before the button press, because EvApply reads it while the sheet handles that press.
    // The other pages need no flag: this page has a window and comes last in page order, so their
    // FinishApply does nothing.
    publishing_ = true;
    if (GetSheet() != nullptr) {
        GetSheet()->PressButton(PSBTN_APPLYNOW);
    }
    // EvApply clears the flag too, but without a sheet it is never called. A flag left set would
    // make the next Preview or Generate store the fields and do nothing more.
    publishing_ = false;
    {
        // The inner block ends before the message boxes, so they appear with the normal cursor.
        mvwaitcursor wait;
        publishResult_ = settings_.PublishWebPage(status_);
    }
    // Values below 1 are failures and go to the shared error report; others show the success
    // message.
    if (publishResult_ < 1) {
        ReportResult(publishResult_);
    } else {
        MessageBoxW(GetHandle(), mvstring::LoadLanguageText(PublishedStringId).GetText(),
                    mvstring::LoadLanguageText(InformationCaptionId).GetText(), MB_OK | MB_ICONINFORMATION);
    }
    status_->SetWindowText(u"");
}

LRESULT mvhtmlexporteruploadpage::EvSetActive(PSHNOTIFY&) {
    // The name is read again from the settings on each visit, so the field shows the current one.
    ShowFileName();
    return 0;
}

LRESULT mvhtmlexporteruploadpage::EvApply(PSHNOTIFY& notify) {
    // Storing comes before the flag is tested, since both publishing and a normal apply need the
    // fields in the settings.
    StoreFields();
    if (publishing_) {
        publishing_ = false;
        return PSNRET_NOERROR;
    }
    return FinishApply(notify);
}

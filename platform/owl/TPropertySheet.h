// TPropertySheet: a tabbed dialog of the class library whose pages
// (TPropertyPage) are dialogs of their own templates shown one at a time
// inside it. The sheet is made in memory: a tab control with one tab per
// page (the page's title, else its template's caption) above the page
// area, which is as large as the largest page, and OK, Cancel and Help
// below, with Apply Now (id 0x3021, disabled until enabled) between Cancel
// and Help unless PSH_NOAPPLYNOW; the "?" caption button unless
// PSH_NOCONTEXTHELP. A page is made
// when it is first shown.
//
// The pages hear of what happens through WM_NOTIFY (a PSHNOTIFY, sender id
// 0): PSN_SETACTIVE when shown; PSN_KILLACTIVE before another page is shown
// or OK is done (a non-zero answer keeps the page); PSN_APPLY to every page
// made, on OK (PSNRET_INVALID shows that page and keeps the sheet open,
// PSNRET_INVALID_NOCHANGEPAGE keeps it open as it is); PSN_RESET on Cancel;
// PSN_HELP to the current page when Help is pressed (the Help button's
// click, or PressButton(PSBTN_HELP)). Execute runs the sheet modally and
// returns IDOK or IDCANCEL; Create makes it modeless.
//
// Not implemented: wizards (the flag is kept only), PSM_CHANGED, adding or removing pages while the sheet is
// shown, page icons, PSM_ messages, Ctrl+Tab between pages, sheet callbacks.
#pragma once

#include <vector>

#include "platform/owl/TDialog.h"
#include "platform/win/commctrl.h"

class TPropertyPage;
class mvdialogtemplate;

// Sheet flags callers pass: the sheet reads PSH_NOCONTEXTHELP and keeps the others.
constexpr uint32_t PSH_DEFAULT = 0x00000000;
constexpr uint32_t PSH_WIZARD = 0x00000020;
constexpr uint32_t PSH_NOAPPLYNOW = 0x00000080;
constexpr uint32_t PSH_HASHELP = 0x00000200;
constexpr uint32_t PSH_NOCONTEXTHELP = 0x02000000;

// Buttons for PressButton.
constexpr int PSBTN_OK = 3;
constexpr int PSBTN_APPLYNOW = 4;
constexpr int PSBTN_CANCEL = 5;
constexpr int PSBTN_HELP = 6;

// Notifications to the pages.
constexpr UINT PSN_FIRST = 0U - 200U;
constexpr UINT PSN_SETACTIVE = PSN_FIRST - 0;
constexpr UINT PSN_KILLACTIVE = PSN_FIRST - 1;
constexpr UINT PSN_APPLY = PSN_FIRST - 2;
constexpr UINT PSN_RESET = PSN_FIRST - 3;
constexpr UINT PSN_HELP = PSN_FIRST - 5;

// Answers to PSN_APPLY.
constexpr LRESULT PSNRET_NOERROR = 0;
constexpr LRESULT PSNRET_INVALID = 1;
constexpr LRESULT PSNRET_INVALID_NOCHANGEPAGE = 2;

struct PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam = 0;
};

class TPropertySheet : public TDialog {
public:
    // The control ids of the sheet's own controls.
    static constexpr int TabControlId = 0x3020;
    static constexpr int ApplyNowId = 0x3021;

    TPropertySheet(TWindow* parent, LPCWSTR title, UINT startPage = 0, bool isWizard = false,
                   uint32_t flags = PSH_DEFAULT, TModule* module = nullptr);
    ~TPropertySheet() override;

    int Execute() override;
    bool Create() override;
    // Fills the tabs, lays the sheet out around its largest page and shows the start page.
    void SetupWindow() override;

    // Pages join their sheet when they are constructed and leave it when deleted.
    void AddPage(TPropertyPage& page);
    void RemovePage(TPropertyPage& page);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    TPropertyPage* GetPage(int index) const;
    // The page shown, or null.
    TPropertyPage* GetCurrentPage() const;
    int GetCurrentPageIndex() const { return current_; }
    HWND GetTabControl() const;
    uint32_t GetFlags() const { return flags_; }

    // Shows a page as a click on its tab would; false when the current page
    // refused to be left or the page could not be made.
    bool SelectPage(int index);
    // Acts as a press of PSBTN_OK, PSBTN_APPLYNOW, PSBTN_CANCEL or
    // PSBTN_HELP; others do nothing.
    void PressButton(int button);

    // Makes a page's window from its template, as a child of the sheet.
    bool CreatePage(TPropertyPage& page);
    // A page's template from its module (else the current language module).
    static bool LoadPageTemplate(const TPropertyPage& page, mvdialogtemplate& dialog);

    // Applies the pages and closes with IDOK unless one keeps the sheet
    // open; derived sheets may check more first (PressButton comes here too).
    virtual void CmOk();
    void CmCancel();

protected:
    void CmHelpButton();
    void CmApplyNow();
    bool EvTabSelChanging(NMHDR& header);
    LRESULT EvTabSelChange(NMHDR& header);

private:
    template <class T>
    static INT_PTR BindingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::vector<BYTE> BuildTemplate() const;
    void LayOut();
    // Asks the current page to be left and hides it; false when it refuses.
    bool LeaveCurrentPage();
    bool ShowPage(int index);
    LRESULT NotifyPage(TPropertyPage& page, UINT code, LPARAM lParam = 0) const;
    // PSN_APPLY to the pages made, for OK or for Apply Now.
    bool ApplyPages(bool ok);
    bool HasButton(int id) const;
    int ButtonCount() const;
    HINSTANCE Instance() const;

    std::u16string sheetTitle_;
    UINT startPage_;
    uint32_t flags_;
    std::vector<TPropertyPage*> pages_;
    int current_ = -1;

    DECLARE_RESPONSE_TABLE(TPropertySheet);
};

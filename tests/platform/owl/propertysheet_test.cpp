// Property sheets of the class library: tabs from the pages, pages made as
// they are first shown inside the tab control, the page notifications in
// their order, OK with transfer and refusal, Cancel, and Help for the
// current page, and Apply Now.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/owl/TEdit.h"
#include "platform/owl/TModule.h"
#include "platform/owl/TPropertyPage.h"
#include "platform/owl/TPropertySheet.h"
#include "platform/win/ctltab.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

constexpr int FirstPageId = 900;
constexpr int SecondPageId = 901;
// Identifies the edit in the "Ranges" template. The TEdit alias and each GetDlgItem lookup of that
// edit use the same number, so it must change in all of them together.
constexpr int NameId = 201;

mvdialogtemplate PageTemplate(std::u16string caption, RECT place, std::vector<mvdialogitem> items) {
    // The caption style lets the template carry a title, which becomes the tab's text when a page
    // is given none. WS_CAPTION and WS_DISABLED are expected to be gone once the page has its
    // window.
    return DialogTemplate(std::move(caption), place, std::move(items), WS_CHILD | WS_DISABLED | WS_CAPTION);
}

TModule& PageResources() {
    // Built on the first call and kept until the process ends, so sheets and pages of every test
    // can hold a pointer to it. The two templates differ on purpose: the first is wider (170
    // against 120), the second taller (90 against 60), so neither alone gives the size of the page
    // area.
    static TModule module(
        u"owlpages",
        DialogModule("owlpages",
                     {{FirstPageId,
                       PageTemplate(u"Ranges", {0, 0, 170, 60},
                                    {Item(u"Edit", u"", NameId, WS_BORDER | WS_TABSTOP, {8, 8, 80, 12})})},
                      {SecondPageId, PageTemplate(u"Labels", {0, 0, 120, 90},
                                                  {Item(u"Button", u"Show", 202, BS_AUTOCHECKBOX | WS_TABSTOP,
                                                        {8, 8, 80, 10})})}}));
    return module;
}

// The notifications each page received, as "page:code" texts in order.
std::vector<std::string>& Heard() {
    // One list for all pages, because the tests compare the order of notifications across pages.
    // It outlives a single test, which is why SetUp empties it.
    static std::vector<std::string> heard;
    return heard;
}

struct TPageTransfer {
    // Its 16 characters match the length given to the TEdit in MakePages. Change both together,
    // since the edit's text is copied to and from this array.
    WCHAR name[16] = u"start";
};

class TTestPage : public TPropertyPage {
public:
    TTestPage(TPropertySheet* sheet, int resId, std::string name, LPCWSTR title = nullptr)
        : TPropertyPage(sheet, resId, title, TResId(), &PageResources()), name_(std::move(name)) {}

    // The answer to PSN_KILLACTIVE: zero lets the sheet leave the page, TRUE keeps the page
    // current.
    LRESULT keepOnLeave = 0;
    // The answer to PSN_APPLY: PSNRET_NOERROR accepts, while PSNRET_INVALID refuses and keeps the
    // sheet open.
    LRESULT applyAnswer = PSNRET_NOERROR;
    std::vector<LPARAM> applyParams; // TRUE for OK, FALSE for Apply Now

protected:
    LRESULT EvSetActive(PSHNOTIFY&) { return Note("setactive", 0); }
    LRESULT EvKillActive(PSHNOTIFY&) { return Note("killactive", keepOnLeave); }
    LRESULT EvApply(PSHNOTIFY& notify) {
        applyParams.push_back(notify.lParam);
        // The base handler still runs for its own part of the work, but its result is dropped: the
        // sheet gets applyAnswer, so a test can force a refusal whatever the controls hold.
        TPropertyPage::EvApply(notify);
        return Note("apply", applyAnswer);
    }
    LRESULT EvReset(PSHNOTIFY&) { return Note("reset", 0); }
    LRESULT EvHelp(PSHNOTIFY&) { return Note("help", 0); }

private:
    // Records the notification before handing back the answer, so a refused one is logged just
    // like an accepted one.
    LRESULT Note(const char* what, LRESULT answer) {
        Heard().push_back(name_ + ":" + what);
        return answer;
    }

    std::string name_;

    // The table defined below the class ties each PSN_ code to its handler. A handler for a
    // further notification needs an entry there too.
    DECLARE_RESPONSE_TABLE(TTestPage);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TTestPage, TPropertyPage)
    EV_NOTIFY(0, PSN_SETACTIVE, EvSetActive),
    EV_NOTIFY(0, PSN_KILLACTIVE, EvKillActive),
    EV_NOTIFY(0, PSN_APPLY, EvApply),
    EV_NOTIFY(0, PSN_RESET, EvReset),
    EV_NOTIFY(0, PSN_HELP, EvHelp),
END_RESPONSE_TABLE;
// clang-format on

// A page with the base's answers to the sheet, whose own CanClose counts
// its calls and says what the test wants.
class TClosingPage : public TPropertyPage {
public:
    TClosingPage(TPropertySheet* sheet, int resId)
        : TPropertyPage(sheet, resId, nullptr, TResId(), &PageResources()) {}

    bool CanClose() override {
        // Counted before the answer is given, so refusals count as well. The test relies on this
        // to see exactly one call in both of its rounds.
        ++closeCalls;
        return mayClose;
    }

    int closeCalls = 0;
    bool mayClose = true;
};

class PropertySheet : public mvdialogtest {
protected:
    void SetUp() override {
        mvdialogtest::SetUp();
        Heard().clear();
    }

    // A sheet of a "Ranges" page with an edit bound to the transfer record and a "Labels" page.
    void MakePages(TPropertySheet& sheet) {
        // The order of construction fixes the tab indexes: "ranges" is 0 and "labels" is 1. Only
        // the objects are made here; their windows come later, so no control can be reached
        // through GetDlgItem yet.
        first_ = new TTestPage(&sheet, FirstPageId, "ranges");
        new TEdit(first_, NameId, 16);
        // The page works on the fixture's own record. That record outlives the sheet, which is a
        // local of the test body.
        first_->SetTransferBuffer(&transfer_);
        second_ = new TTestPage(&sheet, SecondPageId, "labels", u"Text");
    }

    // Goes through real mouse input rather than SelectPage. The tab's rectangle is in the tab
    // control's client coordinates, as is the click at its middle: a tab from 10 to 50 across and
    // 4 to 20 down is clicked at (30, 12). The pump then lets the sheet handle the messages before
    // the caller checks anything.
    static void ClickTab(TPropertySheet& sheet, int index) {
        RECT rect{};
        SendMessageW(sheet.GetTabControl(), TCM_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&rect));
        mvuserinput::Click(sheet.GetTabControl(),
                           {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        Pump(sheet.GetHandle());
    }

    static std::u16string TabText(const TPropertySheet& sheet, int index) {
        WCHAR text[32] = {};
        TCITEMW item;
        // The mask limits the request to the text, so the fields of item left unset are not used.
        // The zeroed buffer yields an empty string if nothing is written.
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 32;
        SendMessageW(sheet.GetTabControl(), TCM_GETITEMW, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&item));
        return text;
    }

    // Gives the window's whole outer rectangle, borders included, in the client coordinates of
    // parent.
    static RECT ClientRectIn(HWND window, HWND parent) {
        RECT rect;
        GetWindowRect(window, &rect);
        // A null source window means screen coordinates, which is what GetWindowRect returns. The
        // RECT is passed as two points, its top left and bottom right corners.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    TPageTransfer transfer_;
    TTestPage* first_ = nullptr;
    TTestPage* second_ = nullptr;
};

TEST_F(PropertySheet, TheStartPageIsShownInsideTheTabsAndTheOthersWaitToBeMade) {
    // Three buttons fit below the largest page, which then sets the width.
    TPropertySheet sheet(nullptr, u"Axes", 0, false, PSH_NOAPPLYNOW, &PageResources());
    MakePages(sheet);
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);

    EXPECT_EQ(TextOf(sheet.GetHandle()), u"Axes");
    EXPECT_EQ(SendMessageW(sheet.GetTabControl(), TCM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(TabText(sheet, 0), u"Ranges") << "the template's caption";
    EXPECT_EQ(TabText(sheet, 1), u"Text") << "the title given";
    EXPECT_EQ(sheet.GetCurrentPage(), first_);
    EXPECT_TRUE(first_->IsWindowVisible());
    // The page object exists, but it has no window until it is first selected.
    EXPECT_FALSE(second_->IsWindow());
    EXPECT_EQ(Heard(), std::vector<std::string>{"ranges:setactive"});
    EXPECT_EQ(first_->GetStyle() & (WS_CAPTION | WS_POPUP | WS_DISABLED), 0u);
    EXPECT_EQ(TextOf(first_->GetDlgItem(NameId)), u"start") << "filled from the transfer record";

    // The page sits in the tab control's page area, which is as large as the largest page.
    RECT area = ClientRectIn(sheet.GetTabControl(), sheet.GetHandle());
    // FALSE turns the tab control's window rectangle into the area left for a page; TRUE would
    // compute the other way round.
    SendMessageW(sheet.GetTabControl(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    const RECT page = ClientRectIn(first_->GetHandle(), sheet.GetHandle());
    EXPECT_EQ(page.left, area.left);
    EXPECT_EQ(page.top, area.top);
    // The width comes from the first template and the height from the second, in dialog units.
    // Starting at 0, 0 makes right and bottom the size in pixels after mapping.
    RECT largest{0, 0, 170, 90};
    MapDialogRect(sheet.GetHandle(), &largest);
    EXPECT_EQ(area.right - area.left, largest.right);
    EXPECT_EQ(area.bottom - area.top, largest.bottom);

    // The buttons lie below the tabs, inside the sheet.
    const RECT ok = ClientRectIn(sheet.GetDlgItem(IDOK), sheet.GetHandle());
    const RECT help = ClientRectIn(sheet.GetDlgItem(IDHELP), sheet.GetHandle());
    EXPECT_GT(ok.top, ClientRectIn(sheet.GetTabControl(), sheet.GetHandle()).bottom);
    EXPECT_LE(help.right, sheet.GetClientRect().right);
    EXPECT_LE(help.bottom, sheet.GetClientRect().bottom);
}

TEST_F(PropertySheet, ATabClickLeavesOnePageAndShowsTheOther) {
    TPropertySheet sheet(nullptr, u"Axes", 0, false, PSH_DEFAULT, &PageResources());
    MakePages(sheet);
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    // Drops the "ranges:setactive" of the creation, so that only the effects of the click are
    // compared.
    Heard().clear();

    ClickTab(sheet, 1);
    EXPECT_EQ(sheet.GetCurrentPage(), second_);
    EXPECT_TRUE(second_->IsWindowVisible());
    EXPECT_FALSE(first_->IsWindowVisible());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"ranges:killactive", "labels:setactive"}));

    second_->keepOnLeave = TRUE;
    Heard().clear();
    ClickTab(sheet, 0);
    EXPECT_EQ(sheet.GetCurrentPage(), second_) << "the page refused to be left";
    EXPECT_EQ(SendMessageW(sheet.GetTabControl(), TCM_GETCURSEL, 0, 0), 1);
    EXPECT_FALSE(sheet.SelectPage(0));
    // One entry comes from the click and one from SelectPage. No "setactive" follows either, as a
    // refused change never reaches the other page.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"labels:killactive", "labels:killactive"}));
}

TEST_F(PropertySheet, OkAppliesEveryPageMadeAndCopiesTheirControls) {
    TPropertySheet sheet(nullptr, u"Axes", 0, false, PSH_DEFAULT, &PageResources());
    MakePages(sheet);
    mvscripteddialogs script;
    // The steps are queued before Execute because that call returns only when the sheet closes.
    // The edit's window exists only while the sheet is up, so the typing has to happen inside a
    // step.
    script
        .Act([&](HWND) {
            SetWindowTextW(first_->GetDlgItem(NameId), u"typed");
            Heard().clear();
        })
        .Press(IDOK);
    EXPECT_EQ(sheet.Execute(), IDOK);
    EXPECT_EQ(std::u16string(transfer_.name), u"typed");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"ranges:killactive", "ranges:apply"}))
        << "the page never shown is not asked";
}

TEST_F(PropertySheet, APageThatFindsItsValuesInvalidIsShownAndTheSheetStays) {
    TPropertySheet sheet(nullptr, u"Axes", 1, false, PSH_DEFAULT, &PageResources());
    MakePages(sheet);
    mvscripteddialogs script;
    int shownAfterRefusal = -1;
    // The sheet starts on page 1, so page 0 must be shown once to have a window; a page never made
    // would not be asked to apply.
    script.Act([&](HWND) { sheet.SelectPage(0); })
        .Act([&](HWND) {
            first_->applyAnswer = PSNRET_INVALID;
            // Leaves the page that will refuse, so that finding index 0 after OK proves the sheet
            // switched back to it.
            sheet.SelectPage(1);
            sheet.PressButton(PSBTN_OK);
            shownAfterRefusal = sheet.GetCurrentPageIndex();
        })
        .Cancel();
    EXPECT_EQ(sheet.Execute(), IDCANCEL);
    EXPECT_EQ(shownAfterRefusal, 0);
    EXPECT_EQ(std::u16string(transfer_.name), u"start");
    EXPECT_EQ(Heard().back(), "labels:reset");
}

TEST_F(PropertySheet, ApplyNowAppliesEveryPageMadeAndTheSheetStays) {
    TPropertySheet sheet(nullptr, u"Axes", 0, false, PSH_DEFAULT, &PageResources());
    MakePages(sheet);
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    HWND apply = sheet.GetDlgItem(TPropertySheet::ApplyNowId);
    ASSERT_NE(apply, nullptr);
    EXPECT_EQ(TextOf(apply), u"&Apply");
    EXPECT_FALSE(IsWindowEnabled(apply)) << "nothing changed yet";
    const RECT cancel = ClientRectIn(sheet.GetDlgItem(IDCANCEL), sheet.GetHandle());
    const RECT applyPlace = ClientRectIn(apply, sheet.GetHandle());
    const RECT help = ClientRectIn(sheet.GetDlgItem(IDHELP), sheet.GetHandle());
    EXPECT_LT(cancel.right, applyPlace.left);
    EXPECT_LT(applyPlace.right, help.left);

    // No page has reported a change, so the button is still disabled and would ignore the click.
    EnableWindow(apply, TRUE);
    SetWindowTextW(first_->GetDlgItem(NameId), u"applied");
    Heard().clear();
    mvuserinput::Click(apply, {10, 5});
    Pump(sheet.GetHandle());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"ranges:killactive", "ranges:apply"}));
    EXPECT_EQ(first_->applyParams, std::vector<LPARAM>{FALSE});
    EXPECT_EQ(std::u16string(transfer_.name), u"applied");
    EXPECT_TRUE(sheet.IsWindow()) << "Apply Now keeps the sheet open";
    sheet.PressButton(PSBTN_OK);
    // The list was not cleared in between: FALSE is left from Apply Now, and TRUE is added by OK.
    EXPECT_EQ(first_->applyParams, (std::vector<LPARAM>{FALSE, TRUE}));
}

TEST_F(PropertySheet, WithoutApplyNowThereIsNoSuchButton) {
    TPropertySheet sheet(nullptr, u"Axes", 0, false, PSH_NOAPPLYNOW, &PageResources());
    MakePages(sheet);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(sheet.GetDlgItem(TPropertySheet::ApplyNowId), nullptr);
    Heard().clear();
    // Sends the command although the button is absent; the pages must hear nothing of it.
    sheet.PressButton(PSBTN_APPLYNOW);
    EXPECT_TRUE(Heard().empty());
    EXPECT_GT(ClientRectIn(sheet.GetDlgItem(IDHELP), sheet.GetHandle()).left,
              ClientRectIn(sheet.GetDlgItem(IDCANCEL), sheet.GetHandle()).right);
}

TEST_F(PropertySheet, HelpGoesToTheCurrentPage) {
    TPropertySheet sheet(nullptr, u"Axes", 0, false, PSH_DEFAULT, &PageResources());
    MakePages(sheet);
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    EXPECT_NE(sheet.GetExStyle() & WS_EX_CONTEXTHELP, 0u) << "the caption's \"?\"";
    // Moves off the start page, so the log tells the current page from the first one. The click
    // and PressButton then add one entry each.
    sheet.SelectPage(1);
    Heard().clear();
    mvuserinput::Click(sheet.GetDlgItem(IDHELP), {10, 5});
    Pump(sheet.GetHandle());
    sheet.PressButton(PSBTN_HELP);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"labels:help", "labels:help"}));
}

TEST_F(PropertySheet, ThePageComesFirstInTheTabOrderAndOnTopOfTheTabs) {
    TPropertySheet sheet(nullptr, u"Axes", 0, false, PSH_NOCONTEXTHELP, &PageResources());
    MakePages(sheet);
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    Pump(sheet.GetHandle());
    EXPECT_EQ(sheet.GetExStyle() & WS_EX_CONTEXTHELP, 0u);
    EXPECT_EQ(GetFocus(), first_->GetDlgItem(NameId));
    Press(sheet.GetHandle(), VK_TAB);
    EXPECT_EQ(GetFocus(), sheet.GetTabControl());
    Press(sheet.GetHandle(), VK_TAB);
    EXPECT_EQ(GetFocus(), sheet.GetDlgItem(IDOK));

    // The page's edit is painted over the tab control's face.
    const RECT edit = ClientRectIn(first_->GetDlgItem(NameId), sheet.GetHandle());
    HDC dc = GetDC(sheet.GetHandle());
    // Four pixels in from the right edge, at half height, lies inside the border and clear of the
    // short text at the left, so the pixel shows the edit's background.
    EXPECT_EQ(GetPixel(dc, edit.right - 4, (edit.top + edit.bottom) / 2), GetSysColor(COLOR_WINDOW));
    ReleaseDC(sheet.GetHandle(), dc);
}

TEST_F(PropertySheet, APageAsksItsOwnCanCloseOnlyOnOk) {
    for (const bool mayClose : {true, false}) {
        SCOPED_TRACE(mayClose ? "the page closes" : "the page refuses");
        // The accepting round leaves "typed" in the record, which would spoil the check for
        // "start" in the refusing round.
        transfer_ = TPageTransfer{};
        TPropertySheet sheet(nullptr, u"Axes", 0, false, PSH_DEFAULT, &PageResources());
        auto* ranges = new TClosingPage(&sheet, FirstPageId);
        new TEdit(ranges, NameId, 16);
        ranges->SetTransferBuffer(&transfer_);
        new TClosingPage(&sheet, SecondPageId);
        ranges->mayClose = mayClose;
        int callsBeforeOk = -1;
        int shownAfterOk = -1;
        mvscripteddialogs script;
        script.Act([&](HWND) {
            SetWindowTextW(ranges->GetDlgItem(NameId), u"typed");
            // Leaves "Ranges" twice and ends on "Labels". This gives CanClose two chances to be
            // called too early, and makes a refusal on OK bring the other page back.
            ClickTab(sheet, 1);
            ClickTab(sheet, 0);
            ClickTab(sheet, 1);
            callsBeforeOk = ranges->closeCalls;
            sheet.PressButton(PSBTN_OK);
            shownAfterOk = sheet.GetCurrentPageIndex();
        });
        // A refusal keeps the sheet open, so Execute needs a Cancel to return. After an accepted
        // OK the sheet is already closing and no further step is wanted.
        if (!mayClose) {
            script.Cancel();
        }
        EXPECT_EQ(sheet.Execute(), mayClose ? IDOK : IDCANCEL);
        EXPECT_EQ(callsBeforeOk, 0) << "leaving the page checks validators only";
        EXPECT_EQ(ranges->closeCalls, 1);
        EXPECT_EQ(std::u16string(transfer_.name), mayClose ? u"typed" : u"start");
        if (!mayClose) {
            EXPECT_EQ(shownAfterOk, 0) << "the page that refused is shown";
        }
    }
}

} // namespace

// The property-sheet bases: pages from the current language module, the
// common font, help that always comes from the current page, and the
// mirrored sheet under a right-to-left language in a right-to-left locale.
#include <gtest/gtest.h>

#include <string>

#include "mvtestpaths.h"
#include "platform/display/mvwindowimage.h"
#include "platform/win/ctltab.h"
#include "platform/win/locale.h"
#include "support/mvtestlocales.h"
#include "tests/platform/win/dialog_testing.h"
#include "tests/ui/mvuitesting.h"
#include "ui/mvdialog.h"
#include "ui/mvpropertypage.h"
#include "ui/mvpropertysheet.h"

namespace {

// Drives a property sheet whose two test pages come from dialog resources 5090 and 5091 of the
// language module in force. A test puts its language in place first and only then has the fixture
// make the sheet, since the pages' text and the sheet's layout depend on it. The tests then send
// messages, clicks and scripted answers, and read back fonts, help topics, help counts and
// extended styles. The sheet owns its pages, so the fixture's page pointers are good only while
// that sheet lives.
constexpr int RangesId = 5090;
constexpr int LabelsId = 5091;
constexpr int MathsId = 203;

// A page that counts the sheet's help requests and gives its mathematics the common font.
class mvtestpage : public mvpropertypage {
public:
    mvtestpage(TPropertySheet* sheet, int resId) : mvpropertypage(sheet, resId) {}

    int helps = 0;

    // The base goes first, so that the page is set up before its control is given the font.
    void SetupWindow() override {
        mvpropertypage::SetupWindow();
        SetControlFont(GetDlgItem(MathsId));
    }

protected:
    // Reached through the PSN_HELP entry of the response table. The count is kept per page, which
    // lets a test tell which page was asked.
    LRESULT EvHelp(PSHNOTIFY&) {
        ++helps;
        return 0;
    }

    DECLARE_RESPONSE_TABLE(mvtestpage);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(mvtestpage, mvpropertypage)
    EV_NOTIFY(0, PSN_HELP, EvHelp),
END_RESPONSE_TABLE;
// clang-format on

class PropertySheetBase : public mvdialogtest {
protected:
    // Pages are made before Create and in tab order: the ranges page is page 0 and the labels page
    // is page 1. A failed ASSERT here leaves only this function, not the test that called it.
    void MakeSheet() {
        sheet_ = std::make_unique<mvpropertysheet>(nullptr, u"Axes Settings");
        ranges_ = new mvtestpage(sheet_.get(), RangesId);
        labels_ = new mvtestpage(sheet_.get(), LabelsId);
        ASSERT_TRUE(sheet_->Create());
        sheet_->ShowWindow(SW_SHOW);
        Pump(sheet_->GetHandle());
    }

    // The sheet goes before the base's clean-up. The test's locals, its language among them, are
    // already gone by then.
    void TearDown() override {
        sheet_.reset();
        mvdialogtest::TearDown();
    }

    std::unique_ptr<mvpropertysheet> sheet_;
    mvtestpage* ranges_ = nullptr;
    mvtestpage* labels_ = nullptr;
};

TEST_F(PropertySheetBase, PagesComeFromTheLanguageModuleWithTheCommonFont) {
    mvtestuilanguage language(mvtestuilanguage::English());
    ASSERT_NE(language.Handle(), nullptr);
    MakeSheet();
    ASSERT_TRUE(ranges_->IsWindow());
    // U+F112 lies in Unicode's private use area, so what it looks like depends on the font alone;
    // that is why the control's font matters as much as its text.
    EXPECT_EQ(TextOf(ranges_->GetDlgItem(MathsId)), u"\uF112 = 5.2");
    ASSERT_NE(ranges_->GetCommonFont(), nullptr);
    ASSERT_NE(sheet_->GetCommonFont(), nullptr);
    // Compares handles, so a second font that merely looks the same would not pass.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(ranges_->GetDlgItem(MathsId), WM_GETFONT, 0, 0)),
              ranges_->GetCommonFont()->GetHandle());
    // The topic is the page's resource id less 2000: 5090 gives 3090 and 5091 gives 3091.
    EXPECT_EQ(ranges_->GetHelpTopic(), 3090);
    EXPECT_EQ(labels_->GetHelpTopic(), 3091);
    ASSERT_TRUE(mvSaveWindowPng(sheet_->GetHandle(),
                                (std::string(MV_BINARY_DIR) + "/ui-property-sheet.png").c_str()));
}

TEST_F(PropertySheetBase, TheCaptionHelpButtonAsksTheCurrentPageAndTheSheetIgnoresHelp) {
    mvtestuilanguage language(mvtestuilanguage::English());
    MakeSheet();
    sheet_->SendMessage(WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
    EXPECT_EQ(ranges_->helps, 1);

    // The "?" taken from the message loop before it is dispatched.
    MSG message{sheet_->GetHandle(), WM_SYSCOMMAND, SC_CONTEXTHELP, 0, 0, {0, 0}};
    // True tells the message loop that the message is dealt with and must not be dispatched, so
    // one press counts once.
    EXPECT_TRUE(sheet_->PreProcessMsg(message));
    EXPECT_EQ(ranges_->helps, 2);

    // A Help command that reaches the sheet itself asks nobody.
    sheet_->SendMessage(WM_COMMAND, IDHELP, 0);
    EXPECT_EQ(ranges_->helps, 2);

    // From here page 1 is current: both requests below must raise its count, while page 0 stays at
    // the 2 it has.
    ASSERT_TRUE(sheet_->SelectPage(1));
    sheet_->SendMessage(WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
    mvuserinput::Click(sheet_->GetDlgItem(IDHELP), {10, 5});
    Pump(sheet_->GetHandle());
    EXPECT_EQ(labels_->helps, 2) << "the caption's \"?\" and the Help button";
    EXPECT_EQ(ranges_->helps, 2);
}

TEST_F(PropertySheetBase, OnlyARightToLeftLanguageInARightToLeftLocaleMirrorsTheSheet) {
    struct Case {
        bool rightToLeftLanguage;
        LCID locale;
        bool mirrored;
    };
    const Case cases[] = {
        {true, Arabic, true},
        {true, English, false},
        {false, Arabic, false},
        {false, English, false},
    };
    // Both bits are tested together, so a window with only one of them counts as not mirrored.
    constexpr DWORD Mirrored = WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "RTL language " << c.rightToLeftLanguage << ", locale " << c.locale);
        mvscopedlocale locale(c.locale);
        mvtestuilanguage language(c.rightToLeftLanguage ? mvtestuilanguage::Arabic()
                                                        : mvtestuilanguage::English());
        MakeSheet();
        const DWORD tabStyle = static_cast<DWORD>(GetWindowLongPtrW(sheet_->GetTabControl(), GWL_EXSTYLE));
        EXPECT_EQ((sheet_->GetExStyle() & Mirrored) == Mirrored, c.mirrored);
        EXPECT_EQ((tabStyle & Mirrored) == Mirrored, c.mirrored);
        EXPECT_EQ(ranges_->GetExStyle() & WS_EX_LAYOUTRTL, 0u) << "the pages take the sheet's layout";
        if (c.mirrored) {
            RECT first{};
            SendMessageW(sheet_->GetTabControl(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
            RECT tab;
            GetClientRect(sheet_->GetTabControl(), &tab);
            // In a tab control 400 wide, say, the first tab must start beyond 200.
            EXPECT_GT(first.left, tab.right / 2) << "the first tab at the right";
            ASSERT_TRUE(mvSaveWindowPng(sheet_->GetHandle(),
                                        (std::string(MV_BINARY_DIR) + "/ui-property-sheet-rtl.png").c_str()));
        }
        // Ends the sheet while its language and locale are still in force. Left to the next
        // MakeSheet, it would go only after the new sheet was built.
        sheet_.reset();
    }
}

TEST_F(PropertySheetBase, ExecuteGivesOneForOkAndTwoForCancel) {
    mvtestuilanguage language(mvtestuilanguage::English());
    for (const auto& [answer, expected] : {std::pair{IDOK, 1}, std::pair{IDCANCEL, 2}}) {
        mvpropertysheet sheet(nullptr, u"Axes Settings");
        new mvtestpage(&sheet, RangesId);
        mvscripteddialogs script;
        // The answer has to be scripted before Execute, which is modal and returns only once the
        // sheet is closed.
        script.Press(answer);
        EXPECT_EQ(sheet.Execute(), expected);
    }
}

} // namespace

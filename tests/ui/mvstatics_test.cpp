// The statics that fill their template text: the formatted static with two
// texts at set-up, the numeric static with each page number the printer
// sends, and template texts that are never taken as printf formats.
#include <gtest/gtest.h>

#include <string>

#include "platform/owl/TDialog.h"
#include "platform/owl/TModule.h"
#include "tests/platform/win/dialog_testing.h"
#include "ui/mvformattedstatic.h"
#include "ui/mvnumericstatic.h"

namespace {

// Builds a dialog template in memory, opens it with OWL control objects attached to its statics
// and checks the texts and visibility that result. The ids tie three places together: the
// template's items, the controls made in the dialog's constructor and the lookups in the tests.
// The fixture creates and shows the dialog before each test body, so the texts are already filled
// when the checks begin. The last test needs no window and calls the substitution directly.
constexpr int AbortDialogId = 32599;
constexpr int TitleId = 101;
constexpr int DeviceId = 102;
constexpr int PageId = 104;
constexpr int UnsafeId = 106;

mvdialogitem Static(std::u16string text, int id, RECT place, bool visible = true) {
    mvdialogitem item = Item(u"Static", std::move(text), id, SS_LEFT | SS_NOPREFIX, place);
    if (!visible) {
        // Takes the visible bit back out, so that the page line starts hidden and a test can watch
        // it appear.
        item.style &= ~WS_VISIBLE;
    }
    return item;
}

// The module is a local static, built on the first call and kept until the program ends, so
// dialogs can refer to it by address. Items -1 and PageId share one rectangle; the tests expect
// the second to replace the first.
TModule& PrintingResources() {
    static TModule module(
        u"printingdialogs",
        DialogModule("printingdialogs",
                     {{AbortDialogId,
                       DialogTemplate(u"Printing", {0, 0, 200, 100},
                                      {
                                          Static(u"Now printing", -1, {8, 8, 180, 10}),
                                          Static(u"'%s' on the", TitleId, {8, 20, 180, 10}),
                                          Static(u"%s on %s", DeviceId, {8, 32, 180, 10}),
                                          Static(u"Now printing Page %d of", PageId, {8, 8, 180, 10}, false),
                                          Static(u"%d%% of %x: %s%n", UnsafeId, {8, 44, 180, 10}),
                                          Item(u"Button", u"Cancel", IDCANCEL, BS_DEFPUSHBUTTON | WS_TABSTOP,
                                               {75, 80, 50, 14}),
                                      })}}));
    return module;
}

class mvtestabortdialog : public TDialog {
public:
    mvtestabortdialog() : TDialog(nullptr, AbortDialogId, &PrintingResources()) {
        new mvformattedstatic(this, TitleId, u"Graph %s 1");
        new mvformattedstatic(this, DeviceId, u"LaserJet", u"LPT1:");
        page = new mvnumericstatic(this, PageId, 0);
        // This template text has a single %s, so the null second text has no place to fill.
        new mvformattedstatic(this, UnsafeId, u"%s%s", nullptr);
    }
    mvnumericstatic* page;
};

class TemplateStatics : public mvdialogtest {
protected:
    // The dialog must really be shown, because IsWindowVisible is false for the child of a hidden
    // window. If Create fails, the fatal assertion skips the test body.
    void SetUp() override {
        mvdialogtest::SetUp();
        ASSERT_TRUE(dialog_.Create());
        dialog_.ShowWindow(SW_SHOW);
        Pump(dialog_.GetHandle());
    }

    std::u16string Text(int id) const { return TextOf(dialog_.GetDlgItem(id)); }
    bool Visible(int id) const { return IsWindowVisible(dialog_.GetDlgItem(id)) != FALSE; }

    mvtestabortdialog dialog_;
};

TEST_F(TemplateStatics, TheFormattedStaticPutsItsTextsIntoTheTemplateText) {
    EXPECT_EQ(Text(DeviceId), u"LaserJet on LPT1:");
    EXPECT_EQ(Text(TitleId), u"'Graph %s 1' on the") << "a text's own % stays as it is";
    // The inserted text is itself "%s%s" and survives whole, so inserted text is not scanned for
    // placeholders again.
    EXPECT_EQ(Text(UnsafeId), u"%d% of %x: %s%s%n") << "only %s takes a text, %% is one %";
}

TEST_F(TemplateStatics, TheNumericStaticShowsEachPageNumberInItsTemplateText) {
    EXPECT_FALSE(Visible(PageId));
    dialog_.page->SendMessage(mvnumericstatic::SetNumberMessage, 0);
    EXPECT_FALSE(Visible(PageId));
    EXPECT_TRUE(Visible(-1));
    EXPECT_EQ(dialog_.page->GetNumber(), 0);

    dialog_.page->SendMessage(mvnumericstatic::SetNumberMessage, 3);
    EXPECT_EQ(Text(PageId), u"Now printing Page 3 of");
    EXPECT_TRUE(Visible(PageId));
    EXPECT_FALSE(Visible(-1));

    // The 4 has to go into the template text: the text now showing, "Page 3 of", has no %d left to
    // fill.
    dialog_.page->SendMessage(mvnumericstatic::SetNumberMessage, 4);
    EXPECT_EQ(Text(PageId), u"Now printing Page 4 of");
    // WPARAM is unsigned, so -2 must come back negative from GetNumber. The number is stored, yet
    // the text stays at page 4.
    dialog_.page->SendMessage(mvnumericstatic::SetNumberMessage, static_cast<WPARAM>(-2));
    EXPECT_EQ(Text(PageId), u"Now printing Page 4 of");
    EXPECT_EQ(dialog_.page->GetNumber(), -2);
}

TEST(TemplateSubstitution, ValuesFillOnlyTheirOwnPlaceholders) {
    struct Case {
        std::u16string_view text;
        std::u16string expected;
    };
    // With only two texts, a third %s becomes empty, which leaves "a b " with its last space. A
    // lone % at the end stays.
    const Case cases[] = {
        {u"%s on %s", u"a on b"}, {u"%s", u"a"},           {u"%s %s %s", u"a b "},
        {u"100%% %s", u"100% a"}, {u"%d %s %", u"%d a %"}, {u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mvformattedstatic::Substitute(c.text, {u"a", u"b"}, u"s"), c.expected)
            << std::string(c.text.begin(), c.text.end());
    }
}

} // namespace

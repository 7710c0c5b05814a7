// The page's equation key: each equation drawn as a swatch of its colour
// (a chequer when it has none) with its name and text, read back from the
// painted window; its texts, its width, the double click, the Duplicate
// and Paste commands, the context menu and the record.
#include "expressions/mvequationlistcontrol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/TMVantaApp.h"
#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"
#include "mvtestpaths.h"
#include "platform/display/mvwindowimage.h"
#include "platform/owl/TFont.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvuserinput.h"
#include "tests/expressions/mvequationlistuitesting.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

// Puts equations into one list and reads the key that shows them from outside: by pixels of its
// window, by its measured width and by what the page hears. The key is given the list's address,
// so a test changes the list directly and asks the key afterwards. Pixel reads, text measuring and
// mouse input need Show first, because they use the key's window handle. Commands are sent
// straight to the key, and their results are read from the list, the key's count and the page's
// counters.
constexpr int KeyId = 4100;

// A page window holding a key over its equation list.
class EquationKey : public mvwindowtest {
protected:
    // The key attaches itself to the page as its parent, so it must be made before Show creates
    // the page window and its children.
    void SetUp() override {
        mvwindowtest::SetUp();
        key = new mvequationlistcontrol(&list, &page, KeyId, 10, 10, 300, 200, 0);
    }
    // The windows go while the list still exists; the members themselves are destroyed only after
    // this.
    void TearDown() override {
        page.Destroy();
        mvwindowtest::TearDown();
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The pump lets the
    // waiting messages, painting among them, run before pixels are read.
    void Show() {
        ASSERT_TRUE(page.Create());
        mvmessagepump::PumpPending();
    }

    int ItemHeight() const { return key->GetItemHeight(); }
    COLORREF Pixel(int x, int y) const { return mvReadWindowPixel(key->GetHandle(), {x, y}); }
    // Pixels of the text colour in a row, from x = 0 to x = last.
    int TextColouredPixels(int y, int last) const {
        // The last column is included: last = 9 looks at ten pixels, 0 to 9.
        int count = 0;
        for (int x = 0; x <= last; ++x) {
            count += Pixel(x, y) == GetSysColor(COLOR_WINDOWTEXT) ? 1 : 0;
        }
        return count;
    }
    // Dark pixels where an item's text goes.
    int InkInText(int item) const {
        // Counts a pixel as ink when its three channels sum to less than 300, out of 765 for
        // white. Pure red or blue sums to 255 and would count too, so the columns start at 24,
        // past the swatch's right edge at 18. The rows assume that the list is not scrolled.
        int count = 0;
        for (int y = item * ItemHeight(); y < (item + 1) * ItemHeight(); ++y) {
            for (int x = 24; x < 290; ++x) {
                const COLORREF colour = Pixel(x, y);
                count += GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 300 ? 1 : 0;
            }
        }
        return count;
    }

    // Fixes the locale so that the expected texts carry no direction marks; the Arabic case below
    // shows the marks appearing.
    const mvscopedlocale english{0x0409};
    // Declared before the page and so destroyed after it, since the page's key was given this
    // list's address.
    mvequationlist list;
    mvtestpagewindow page;
    mvequationlistcontrol* key = nullptr; // the page owns it
};

TEST_F(EquationKey, ShowsEachEquationAsASwatchOfItsColourBeforeItsText) {
    AppendEquation(list, u"y=x");
    AppendEquation(list, u"y=2x");
    AppendEquation(list, u"y=x\u00B2");
    mvequation& uncoloured = AppendEquation(list, u"y=3");
    mvaxisobjectdrawoptions none;
    none.lineColour = TColor::None;
    // The flag names the line colour as the option meant to change; the rest of the default
    // options in none are not being asked for.
    uncoloured.SetDrawOptions(none, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    Show();
    ASSERT_EQ(key->GetCount(), 4);
    ASSERT_TRUE(
        mvSaveWindowPng(key->GetHandle(), (std::string(MV_BINARY_DIR) + "/equation-key.png").c_str()));

    // The pixel positions below are worked out from this height, so the test stops here if it
    // differs.
    ASSERT_EQ(ItemHeight(), 18);
    // Swatches from (3, top + 3) to (18, bottom - 3); their middles hold the colours.
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(192, 0, 192)};
    for (int item = 0; item < 3; ++item) {
        // The middles of the first three rows are y = 9, 27 and 45, and x = 10 lies well inside
        // the swatch.
        EXPECT_EQ(Pixel(10, item * 18 + 9), colours[item]) << "item " << item;
        EXPECT_GT(InkInText(item), 20) << "item " << item;
    }
    // The chequer in 2-pixel squares inside the frame of the uncoloured one.
    const int top = 3 * 18;
    // The row starts at 54, its swatch at (3, 57) and the area inside the one-pixel frame at (4,
    // 58). The first square covers x 4 to 5 and y 58 to 59, so steps of two to x = 6 or y = 60
    // land in the neighbouring squares and the colours must alternate.
    EXPECT_EQ(Pixel(4, top + 4), RGB(192, 192, 192));
    EXPECT_EQ(Pixel(6, top + 4), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(6, top + 6), RGB(192, 192, 192));
    EXPECT_EQ(Pixel(4, top + 6), RGB(255, 255, 255));
    EXPECT_GT(InkInText(3), 20);
    // The frame in the text colour is two pixels wide on the selected item.
    EXPECT_EQ(key->GetSelIndex(), 0);
    // Looking from x = 0 to 9 meets just the left side of the frame, at x = 3 and 4 when selected
    // and x = 3 when not. The right side and the text lie beyond column 9.
    EXPECT_EQ(TextColouredPixels(9, 9), 2);
    EXPECT_EQ(TextColouredPixels(18 + 9, 9), 1);
    // Nothing is drawn past the text.
    EXPECT_EQ(Pixel(295, 9), GetSysColor(COLOR_WINDOW));
}

TEST_F(EquationKey, TextsAreNameAndTextWithHiddenTextsLeftOut) {
    mvequation& named = AppendEquation(list, u"y=x");
    EXPECT_EQ(mvequationlistcontrol::KeyTextOf(named), u"Equation 1: y=x");
    // Without a name the separator goes as well, leaving the bare text.
    named.SetName(mvstring());
    EXPECT_EQ(mvequationlistcontrol::KeyTextOf(named), u"y=x");
    named.SetName(mvstring(u"Line"));
    named.SetFlags(named.GetFlags() | mvequation::FLAG_HIDE_DESCRIPTION);
    // The name keeps its colon and space even when the hidden text leaves nothing after them.
    EXPECT_EQ(mvequationlistcontrol::KeyTextOf(named), u"Line: ");
    named.SetFlags(named.GetFlags() & ~mvequation::FLAG_HIDE_DESCRIPTION);
    // A right-to-left locale under a left-to-right interface keeps the
    // mathematics left to right.
    const mvscopedlocale arabic{1025};
    // U+202D forces left to right and U+202C ends that; they enclose the mathematics alone, while
    // the name and colon stay outside.
    EXPECT_EQ(mvequationlistcontrol::KeyTextOf(named), u"Line: \u202Dy=x\u202C");
}

TEST_F(EquationKey, WidestItemIsTheLongestTextAndThirtyPixels) {
    Show();
    // An empty key has no text to measure, so the allowance for the swatch is all that is left.
    EXPECT_EQ(key->GetWidestItemWidth(), 30);
    AppendEquation(list, u"y=x");
    AppendEquation(list, u"y=x+100000000");
    HDC dc = GetDC(key->GetHandle());
    // A window's device context starts with the system font, so the key's own font must be
    // selected for the widths to match. The old font goes back before the context is released.
    HGDIOBJ old = SelectObject(dc, key->GetFont()->GetHandle());
    const std::u16string longest = u"Equation 2: y=x+100000000";
    SIZE extent{};
    GetTextExtentPoint32W(dc, longest.c_str(), static_cast<int>(longest.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(key->GetHandle(), dc);
    // Guards against a failed measurement: an extent left at zero could otherwise agree with a key
    // that measured nothing.
    EXPECT_GT(extent.cx, 50);
    EXPECT_EQ(key->GetWidestItemWidth(), extent.cx + 30);
}

// The key remembers the widths it measured: after a rename, a new
// equation or another font the width is the one measured afresh.
TEST_F(EquationKey, TheWidestItemFollowsRenamesAndTheFont) {
    Show();
    mvequation& first = AppendEquation(list, u"y=x+100000000");
    AppendEquation(list, u"y=x");
    // Asks for the key's font at each call, so the same lambda gives the right width after SetFont
    // further down.
    const auto widthOf = [&](const std::u16string& text) {
        HDC dc = GetDC(key->GetHandle());
        HGDIOBJ old = SelectObject(dc, key->GetFont()->GetHandle());
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, old);
        ReleaseDC(key->GetHandle(), dc);
        return static_cast<int>(extent.cx) + mvequationlistcontrol::SwatchAllowance;
    };
    EXPECT_EQ(key->GetWidestItemWidth(), widthOf(u"Equation 1: y=x+100000000"));
    // The longest text gets shorter here, so a remembered maximum that could only grow would fail
    // the next check.
    first.SetName(mvstring(u"E"));
    EXPECT_EQ(key->GetWidestItemWidth(), widthOf(u"E: y=x+100000000"));
    first.SetName(mvstring(u"A much longer name for the first equation"));
    EXPECT_EQ(key->GetWidestItemWidth(),
              widthOf(u"A much longer name for the first equation: y=x+100000000"));
    // The rename freed the name Equation 1, yet the new equation is expected as Equation 3.
    AppendEquation(list, u"y=x+100000000000000000000000000000000000000000000000000");
    EXPECT_EQ(key->GetWidestItemWidth(),
              widthOf(u"Equation 3: y=x+100000000000000000000000000000000000000000000000000"));
    const int before = key->GetWidestItemWidth();
    // No text changes here, so the font change by itself has to make the remembered widths out of
    // date.
    key->SetFont(new TFont(u"Arial", -24, 0, 0, 0, FW_BOLD), true);
    EXPECT_EQ(key->GetWidestItemWidth(),
              widthOf(u"Equation 3: y=x+100000000000000000000000000000000000000000000000000"));
    // The equality above would also hold if SetFont had done nothing, as both sides use the key's
    // current font; this check shows that the font really changed.
    EXPECT_GT(key->GetWidestItemWidth(), before) << "measured again in the larger font";
}

// The key keeps each entry's width from one layout to the next: after each
// kind of change it still answers what measuring every entry afresh gives.
TEST_F(EquationKey, TheKeptWidestItemIsTheOneMeasuredAfresh) {
    Show();
    // Builds the texts itself instead of calling KeyTextOf, which keeps the comparison
    // independent. This form fits because the entries here are named; a hidden description comes
    // back empty and leaves the name with its colon. An empty list gives the bare allowance.
    const auto measuredAfresh = [&] {
        HDC dc = GetDC(key->GetHandle());
        HGDIOBJ old = SelectObject(dc, key->GetFont()->GetHandle());
        int widest = 0;
        for (int index = 0; index < list.GetInstance()->GetCount(); ++index) {
            const mvobject& entry = *list.GetInstance()->GetAt(index);
            const mvstring text = entry.GetName() + mvstring(u": ") + entry.GetDescription();
            SIZE extent{};
            GetTextExtentPoint32W(dc, text.GetText(), text.GetLength(), &extent);
            widest = std::max(widest, static_cast<int>(extent.cx));
        }
        SelectObject(dc, old);
        ReleaseDC(key->GetHandle(), dc);
        return widest + mvequationlistcontrol::SwatchAllowance;
    };
    const auto equationAt = [&](int index) -> mvequation& {
        return *dynamic_cast<mvequation*>(list.GetInstance()->GetAt(index));
    };
    const auto remove = [&](int index) {
        // RemoveCurrent acts on the list's cursor, so the cursor has to be moved to the entry
        // first.
        list.GetInstance()->MoveTo(index);
        list.GetInstance()->RemoveCurrent(mvdoublelistinstance::RemoveByFlag);
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on one another, so their order matters. After entry 0 is removed, index 1
    // is Equation 3, which is then hidden, shown and later given the longest text; removing index
    // 1 therefore takes the widest entry away again.
    const Change changes[] = {
        {"three equations",
         [&] {
             AppendEquation(list, u"y=x+100000000000");
             AppendEquation(list, u"y=x");
             AppendEquation(list, u"y=x^2+100");
         }},
        {"the widest, first, removed", [&] { remove(0); }},
        {"a text hidden",
         [&] { equationAt(1).SetFlags(equationAt(1).GetFlags() | mvequation::FLAG_HIDE_DESCRIPTION); }},
        {"the text shown again",
         [&] { equationAt(1).SetFlags(equationAt(1).GetFlags() & ~mvequation::FLAG_HIDE_DESCRIPTION); }},
        {"one appended", [&] { AppendEquation(list, u"y=sin(x)+100000000000000"); }},
        {"the first renamed", [&] { equationAt(0).SetName(mvstring(u"A longer name than any other here")); }},
        {"a text made the longest",
         [&] { equationAt(1).SetText(mvstring(u"y=x+1000000000000000000000000000000000000000")); }},
        {"the middle removed", [&] { remove(1); }},
        {"all removed", [&] { list.GetInstance()->RemoveAll(mvdoublelistinstance::RemoveByFlag); }},
        {"one appended to the empty key", [&] { AppendEquation(list, u"y=1"); }},
    };
    for (const Change& change : changes) {
        change.apply();
        // Asking after each change gives the key a kept width that the next change can make out of
        // date; one question at the end would miss that.
        EXPECT_EQ(key->GetWidestItemWidth(), measuredAfresh()) << change.what;
    }
}

TEST_F(EquationKey, ADoubleClickEditsTheEquationAndRefreshesThePage) {
    AppendEquation(list, u"y=x");
    mvequation& second = AppendEquation(list, u"y=2x");
    Show();
    // Takes the place of the real equation dialog, so it must exist before the double click opens
    // one.
    mvscriptedequationdialog dialog;
    dialog.text = u"y=3x";
    // With rows 18 pixels high, y = 27 is the middle of the second item.
    mvuserinput::DoubleClick(key->GetHandle(), {100, 18 + 9});
    mvmessagepump::PumpPending();
    EXPECT_EQ(dialog.runs, 1);
    EXPECT_EQ(second.GetText(), u"y=3x");
    EXPECT_EQ(list.GetInstance()->GetCurrentIndex(), 1) << "the press moved the list's cursor";
    EXPECT_EQ(page.refreshes, 1);

    // With any result but 1 the script returns before it touches the equation, as a cancelled
    // dialog would.
    dialog.result = 2;
    mvuserinput::DoubleClick(key->GetHandle(), {100, 9});
    mvmessagepump::PumpPending();
    EXPECT_EQ(dialog.runs, 2);
    EXPECT_EQ(page.refreshes, 1) << "a cancelled edit changes nothing";
}

TEST_F(EquationKey, DuplicateAndPasteAppendToThePageAndRefillTheKey) {
    TMVantaApp application;
    AppendEquation(list, u"y=x");
    AppendEquation(list, u"y=2x");
    Show();
    // Duplicate copies the selected item, so the copy's text must be y=2x and not y=x.
    key->SetSelIndex(1);
    key->SendMessage(WM_COMMAND, CmDuplicateId);
    ASSERT_EQ(list.GetInstance()->GetCount(), 3);
    auto* copy = dynamic_cast<mvequation*>(list.GetInstance()->GetAt(2));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), u"Equation 3");
    EXPECT_EQ(copy->GetText(), u"y=2x");
    // The copy takes the third colour of the cycle instead of its source's blue.
    EXPECT_EQ(copy->GetDrawOptions().lineColour, TColor(192, 0, 192));
    EXPECT_EQ(key->GetCount(), 3);
    EXPECT_EQ(page.refreshes, 1);

    application.EquationHistory.GetInstance()->Append(new mvequation());
    // Stands in for the history dialog by choosing all its entries and answering OK. The runner is
    // shared static state, so the previous one is put back right after the command.
    const auto previous = mvequationlist::SetHistoryDialogRunner(
        [](TWindow*, const mvdoublelist& history, mvdoublelist& chosen) {
            chosen.AppendAll(history);
            return 1;
        });
    key->SendMessage(WM_COMMAND, CmPasteFromHistoryId);
    mvequationlist::SetHistoryDialogRunner(previous);
    EXPECT_EQ(list.GetInstance()->GetCount(), 4);
    EXPECT_EQ(key->GetCount(), 4);
    EXPECT_EQ(page.refreshes, 2);

    // The counter belongs to the page, so the message sent to the key must have travelled up to
    // its parent.
    key->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(key->GetHandle()), MAKELPARAM(20, 20));
    EXPECT_EQ(page.contextMenus, 1) << "the page offers the key's menu";
}

TEST_F(EquationKey, StylesMakeABorderedOwnerDrawnBoxOutsideTheTabOrder) {
    const DWORD style = key->Attr.Style;
    EXPECT_NE(style & WS_BORDER, 0u);
    EXPECT_NE(style & WS_HSCROLL, 0u);
    EXPECT_NE(style & LBS_OWNERDRAWFIXED, 0u);
    // An owner-drawn list box stores no strings of its own without this style.
    EXPECT_NE(style & LBS_HASSTRINGS, 0u);
    EXPECT_EQ(style & WS_TABSTOP, 0u);
    EXPECT_EQ(key->Attr.ExStyle & WS_EX_CLIENTEDGE, 0u);
    EXPECT_FALSE(key->IsFlagSet(TWindow::wfTransfer));
    Show();
    // The checks above read the attributes wanted before creation; these read the style of the
    // window that was really made.
    EXPECT_NE(key->GetStyle() & LBS_OWNERDRAWFIXED, 0u);
    EXPECT_EQ(key->GetStyle() & WS_TABSTOP, 0u);
}

TEST_F(EquationKey, RecordKeepsTheListBoxPartAndItsFont) {
    key->SetFont(new TFont(u"Arial", -16, 0, 0, 0, FW_BOLD), true);
    key->SetBackgroundColor(TColor(250, 250, 200));
    std::stringbuf buffer;
    {
        // The inner block ends the writer before the buffer's contents are copied for reading.
        mvmemoryoutstream os(&buffer, false);
        ASSERT_EQ(WriteEmbeddedObject(os, *key), PS_OK);
    }
    mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
    mvequationlistcontrol read(streamableInit);
    ASSERT_EQ(ReadEmbeddedObject(is, read), PS_OK);
    LOGFONTW font{};
    ASSERT_TRUE(read.GetFont()->GetObject(font));
    EXPECT_EQ(font.lfHeight, -16);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    // The 16-unit font gives rows of 24 instead of the default 18, so the height must follow the
    // font that was read.
    EXPECT_EQ(read.GetItemHeight(), 24);

    // The first reader has used up its copy of the bytes, so the version check starts from a fresh
    // one.
    mvmemoryinstream again(new std::stringbuf(buffer.str()), true);
    mvequationlistcontrol other(streamableInit);
    // Asking for version 2 must be refused with an error, not read as if it were the current
    // layout.
    EXPECT_EQ(mvequationlistcontrol::Streamer(&other).Read(again, 2), PS_UNKNOWN_VERSION);
}

} // namespace

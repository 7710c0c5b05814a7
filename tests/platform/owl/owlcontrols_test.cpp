// Control classes of the class library made in code in a plain window:
// the list operations and their transfer (sorted and multiple-selection
// boxes), scroll bars that follow their scroll messages, owner drawing and
// background colours answered by the control objects, statics and edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/mvwindowimage.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TComboBox.h"
#include "platform/owl/TComboBoxData.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TFilterValidator.h"
#include "platform/owl/THSlider.h"
#include "platform/owl/TListBox.h"
#include "platform/owl/TListBoxData.h"
#include "platform/owl/TScrollBar.h"
#include "platform/owl/TUpDown.h"
#include "platform/win/mvuserinput.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

// A top-level parent that notes what position its scroll bar had when the parent heard of a scroll.
class THost : public TWindow {
public:
    THost() : TWindow(static_cast<TWindow*>(nullptr), u"host") {
        Attr.Style = WS_POPUP | WS_VISIBLE;
        Attr.X = Attr.Y = 20;
        Attr.W = 400;
        Attr.H = 300;
    }
    std::vector<int> positionsSeen;

protected:
    void EvHScroll(UINT, UINT, HWND control) {
        // Read inside the handler, so the value shows whether the bar had already moved when the
        // parent was told. The cast is unchecked: a host using this handler may have only
        // TScrollBar objects sending WM_HSCROLL, which is why TChooser, with its slider, brings
        // its own.
        positionsSeen.push_back(static_cast<TScrollBar*>(GetWindowPtr(control))->GetPosition());
    }
    DECLARE_RESPONSE_TABLE(THost);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(THost, TWindow)
    EV_WM_HSCROLL,
END_RESPONSE_TABLE;
// clang-format on

using OwlControls = mvwindowtest;

TEST_F(OwlControls, ASortedListBoxTransfersItsItemsWithTheirData) {
    THost host;
    // Controls are constructed with the host as parent before host.Create(), which then makes
    // their windows too. No test creates a control by itself.
    auto* list = new TListBox(&host, 10, 10, 10, 150, 100);
    ASSERT_TRUE(host.Create());
    TListBoxData data;
    data.AddStringItem(u"pear", 10);
    data.AddStringItem(u"apple", 20);
    // The third argument marks the item as selected. It is added at index 2, but sorting gives
    // apple 0, fig 1, pear 2, so selection and item data have to move along with the strings.
    data.AddStringItem(u"fig", 30, true);
    list->Transfer(&data, tdSetData);
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetString(0), u"apple");
    EXPECT_EQ(list->GetString(2), u"pear");
    EXPECT_EQ(list->GetSelIndex(), 1) << "the selection follows its string";
    EXPECT_EQ(list->GetItemData(2), 10) << "the data follow their strings";
    EXPECT_EQ(list->FindExactString(u"fig"), 1);

    // A prefix is enough: "pe" finds "pear" at index 2, the selection read back below.
    list->SetSelString(u"pe");
    TListBoxData back;
    // The result is the size of the record, not the number of items or strings.
    EXPECT_EQ(list->Transfer(&back, tdGetData), sizeof(TListBoxData));
    EXPECT_EQ(back.GetStrings(), (std::vector<std::u16string>{u"apple", u"fig", u"pear"}));
    // In the order of the sorted box, not in the order of adding, which was 10, 20, 30.
    EXPECT_EQ(back.GetItemDatas(), (std::vector<LPARAM>{20, 30, 10}));
    EXPECT_EQ(back.GetSelIndices(), std::vector<int>{2});
}

TEST_F(OwlControls, AMultipleSelectionBoxKeepsEverySelectedItem) {
    THost host;
    auto* list = new TListBox(&host, 10, 10, 10, 150, 100);
    // The style has to be changed before the window is created. Without LBS_SORT the items keep
    // the order in which they were added, so the indices below can be read off the list of texts.
    list->Attr.Style = (list->Attr.Style & ~LBS_SORT) | LBS_EXTENDEDSEL;
    ASSERT_TRUE(host.Create());
    ASSERT_TRUE(list->IsMultipleSel());
    TListBoxData data;
    for (const char16_t* text : {u"a", u"b", u"c", u"d"}) {
        data.AddString(text);
    }
    // Selected as 3, then 1, but the box reports them in ascending order.
    data.Select(3);
    data.Select(1);
    list->Transfer(&data, tdSetData);
    EXPECT_EQ(list->GetSelIndexes(), (std::vector<int>{1, 3}));
    EXPECT_EQ(list->GetSelCount(), 2);
    // Replaces the selection instead of adding to it: {1, 3} becomes {0}.
    list->SetSelIndex(0);
    EXPECT_EQ(list->GetSelIndexes(), std::vector<int>{0});
    const int more[] = {2, 3};
    // Adds to what is selected, so {0} becomes {0, 2, 3}. The result counts the two items of this
    // call, not the three now selected.
    EXPECT_EQ(list->SetSelIndexes(more, 2, true), 2);
    TListBoxData back;
    list->Transfer(&back, tdGetData);
    EXPECT_EQ(back.GetSelIndices(), (std::vector<int>{0, 2, 3}));
    WCHAR first[4];
    // The last argument counts within the selection and not within the items: entry 1 of {0, 2, 3}
    // is item 2, "c". The result is the length of the copied text.
    EXPECT_EQ(back.GetSelString(first, 4, 1), 1);
    EXPECT_EQ(std::u16string(first), u"c");
}

TEST_F(OwlControls, AScrollBarMovesBeforeItsParentHears) {
    THost host;
    auto* bar = new TScrollBar(&host, 20, 10, 200, 200, 16, true);
    ASSERT_TRUE(host.Create());
    TScrollBarData data{0, 100, 50};
    bar->Transfer(&data, tdSetData);
    // Each row starts where the one before it ended: 50 goes a line down to 51, a page of 10 up to
    // 41, to the thumb's 90, a page down to 100, and to the top at 0, where a further line up
    // stays at 0.
    const struct {
        WORD code;
        WORD thumb;
        int expected;
    } scrolls[] = {{SB_LINEDOWN, 0, 51},  {SB_PAGEUP, 0, 41}, {SB_THUMBTRACK, 90, 90},
                   {SB_PAGEDOWN, 0, 100}, {SB_TOP, 0, 0},     {SB_LINEUP, 0, 0}};
    for (const auto& scroll : scrolls) {
        // Sent to the parent, as a real bar would do it, with the bar's handle in lParam to say
        // which control scrolled. The call returns after the handler has run, so the newest entry
        // in positionsSeen belongs to this row.
        host.SendMessage(WM_HSCROLL, MAKEWPARAM(scroll.code, scroll.thumb),
                         reinterpret_cast<LPARAM>(bar->GetHandle()));
        EXPECT_EQ(host.positionsSeen.back(), scroll.expected) << scroll.code;
    }
    // Moved by the program this time; the transfer has to give the current position and not the 50
    // set at the start.
    bar->SetPosition(73);
    TScrollBarData back;
    bar->Transfer(&back, tdGetData);
    EXPECT_EQ(back.LowValue, 0);
    EXPECT_EQ(back.HighValue, 100);
    EXPECT_EQ(back.Position, 73);
}

// Counts what the parent's owner-draw messages asked of it.
class TCountingList : public TListBox {
public:
    TCountingList(TWindow* parent) : TListBox(parent, 30, 10, 10, 150, 100) {
        // Set in the constructor, before the window exists. LBS_OWNERDRAWFIXED makes the box ask
        // its parent for measuring and drawing, and LBS_HASSTRINGS lets it still keep the strings
        // that AddString gives it.
        Attr.Style = (Attr.Style & ~LBS_SORT) | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    }
    int drawn = 0;
    int selected = 0;
    int measured = 0;
    // Fills the whole item with one colour, so the test can check a single pixel for it.
    void ODADrawEntire(DRAWITEMSTRUCT& item) override {
        ++drawn;
        TDC dc(item.hDC);
        dc.FillRect(item.rcItem, TBrush(TColor::LtRed));
    }
    // Only counts, and does not go on to ODADrawEntire, so the test can tell the two actions
    // apart.
    void ODASelect(DRAWITEMSTRUCT&) override { ++selected; }
    void MeasureItem(MEASUREITEMSTRUCT& measure) override {
        ++measured;
        // With items 20 high, the pixel the test reads at y = 5 lies in the first one.
        measure.itemHeight = 20;
    }
};

TEST_F(OwlControls, OwnerDrawingIsAnsweredByTheControl) {
    THost host;
    auto* list = new TCountingList(&host);
    ASSERT_TRUE(host.Create());
    list->AddString(u"one");
    list->AddString(u"two");
    // Painting waits for the message queue, so it has to be pumped before drawn or a pixel can be
    // looked at.
    mvmessagepump::PumpPending();
    EXPECT_GT(list->measured, 0);
    EXPECT_GT(list->drawn, 0);
    EXPECT_EQ(mvReadWindowPixel(*list, {20, 5}), TColor::LtRed.GetValue());
    // A selection change as the platform may report it.
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_LISTBOX;
    item.CtlID = 30;
    // The action decides which method of the control is called: ODA_SELECT has to end in ODASelect
    // alone.
    item.itemAction = ODA_SELECT;
    item.hwndItem = *list;
    // The earlier painting has already raised the count, so the check compares with this value and
    // not with zero.
    const int drawnBefore = list->drawn;
    // The message goes to the host, which has no entry of its own for it; the raised count shows
    // that it was passed on to the list with id 30.
    EXPECT_EQ(host.SendMessage(WM_DRAWITEM, 30, reinterpret_cast<LPARAM>(&item)), TRUE);
    EXPECT_EQ(list->selected, 1);
    EXPECT_EQ(list->drawn, drawnBefore);
}

TEST_F(OwlControls, AControlsBackgroundColourAnswersItsParent) {
    THost host;
    auto* list = new TListBox(&host, 10, 10, 10, 150, 100);
    ASSERT_TRUE(host.Create());
    // Only the list is told the colour. The platform asks the parent for a control's background,
    // so the pixel shows that the host passed the question on to the list.
    list->SetBkgndColor(TColor::LtYellow);
    mvmessagepump::PumpPending();
    // The list is empty, so this point inside its 150 by 100 area shows bare background.
    EXPECT_EQ(mvReadWindowPixel(*list, {100, 80}), TColor::LtYellow.GetValue());
}

TEST_F(OwlControls, AnEditFiltersTypingThroughItsValidator) {
    THost host;
    // The last argument is the size of the text with its terminator: 6 leaves room for five
    // characters.
    auto* edit = new TEdit(&host, 40, u"", 10, 150, 120, 20, 6);
    ASSERT_TRUE(host.Create());
    edit->SetValidator(new TFilterValidator(TCharSet(u"0-9")));
    mvmessagepump::PumpPending();
    // Typed text goes to the window with the focus.
    edit->SetFocus();
    // The validator refuses a and b, the digits 1 to 5 fill the edit, and 6 to 9 are over the
    // limit.
    mvuserinput::TypeText(u"1a2b3456789");
    mvmessagepump::PumpPending();
    EXPECT_EQ(edit->GetText(), u"12345") << "letters refused, five characters under a limit of six";
    EXPECT_EQ(edit->GetCurrentPosition(), 5);
    // Positions 1 to 3 cover "23", which the insertion replaces: "12345" becomes "1x45".
    edit->SetSelection(1, 3);
    edit->Insert(u"x");
    EXPECT_EQ(edit->GetText(), u"1x45") << "an insertion by the program is not filtered";
    WCHAR slot[6];
    // The size is that of the whole slot, six characters, although the text has only four.
    EXPECT_EQ(edit->Transfer(slot, tdGetData), 6 * sizeof(WCHAR));
    EXPECT_EQ(std::u16string(slot), u"1x45");
}

TEST_F(OwlControls, AStaticTransfersOnlyWhenEnabledAndWithinItsLimit) {
    THost host;
    // The limit of 4 counts the terminator, so three characters can pass in either direction.
    auto* label = new TStatic(&host, 50, u"label", 10, 200, 100, 20, 4);
    ASSERT_TRUE(host.Create());
    // The flag is off for a static, yet the direct calls of Transfer below still work.
    EXPECT_FALSE(label->IsFlagSet(TWindow::wfTransfer));
    // An unterminated slot is read no further than its limit.
    WCHAR slot[4] = {u'a', u'b', u'c', u'd'};
    // All four characters are letters, so the fourth gives way to the terminator: "abcd" arrives
    // as "abc".
    EXPECT_EQ(label->Transfer(slot, tdSetData), 4 * sizeof(WCHAR));
    EXPECT_EQ(label->GetText(), u"abc");
    label->SetText(u"longer");
    // The same limit on the way out: "longer" is cut to "lon" and terminated within the slot.
    label->Transfer(slot, tdGetData);
    EXPECT_EQ(std::u16string(slot), u"lon");
}

} // namespace

namespace {

constexpr int ComboId = 60;
constexpr int SliderId = 61;
constexpr int SpinId = 62;
constexpr int BuddyId = 63;

// Hears of the combo box's selection changes, the slider's moves and the spin's steps.
class TChooser : public THost {
public:
    std::vector<int> sliderPositions;
    int selectionChanges = 0;
    // Far above the positions used here, so no step is refused until a test lowers it.
    int refuseAbove = 1000;

protected:
    void EvSelChange() { ++selectionChanges; }
    void EvHScroll(UINT, UINT, HWND control) {
        // WM_HSCROLL says only which window sent it, so the id picks out the slider. Its position
        // is asked for at once, which shows where the thumb stood when the parent was told.
        if (GetDlgCtrlID(control) == SliderId) {
            sliderPositions.push_back(static_cast<int>(::SendMessageW(control, TBM_GETPOS, 0, 0)));
        }
    }
    // True refuses the step. iPos is still the position before it, so the sum is where the spin
    // would go: with a limit of 4, 3 + 1 is allowed and 4 + 1 is not.
    bool EvSpinDelta(NMUPDOWN& change) { return change.iPos + change.iDelta > refuseAbove; }

    DECLARE_RESPONSE_TABLE(TChooser);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TChooser, THost)
    EV_CBN_SELCHANGE(ComboId, EvSelChange),
    EV_WM_HSCROLL,
    EV_UDN_DELTAPOS(SpinId, EvSpinDelta),
END_RESPONSE_TABLE;
// clang-format on

TEST_F(OwlControls, ADropDownListTransfersItsItemsAndSelection) {
    TChooser host;
    auto* combo = new TComboBox(&host, ComboId, 10, 10, 150, 120, CBS_DROPDOWNLIST);
    ASSERT_TRUE(host.Create());
    TComboBoxData data;
    data.AddString(u"Lines");
    data.AddString(u"Dots");
    // Selected as the last of three, so the key press below has an item above it to move to.
    data.AddStringItem(u"Bars", 7, true);
    EXPECT_EQ(combo->Transfer(&data, tdSetData), sizeof(TComboBoxData));
    EXPECT_EQ(combo->GetCount(), 3);
    EXPECT_EQ(combo->GetSelIndex(), 2);
    EXPECT_EQ(combo->GetItemData(2), 7);
    EXPECT_EQ(combo->GetText(), u"Bars");

    combo->SetFocus();
    // Moves the selection from 2, "Bars", to 1, "Dots". Only the user's change is notified:
    // selecting by transfer did not count, so the total is 1.
    mvuserinput::PressKey(VK_UP);
    mvmessagepump::PumpPending();
    EXPECT_EQ(host.selectionChanges, 1) << "the arrow key's CBN_SELCHANGE reached the parent's entry";
    TComboBoxData back;
    combo->Transfer(&back, tdGetData);
    EXPECT_EQ(back.GetSelIndex(), 1);
    EXPECT_EQ(back.GetSelection(), u"Dots");
    WCHAR name[3];
    // Room for three characters is two and the terminator, and the result counts the two.
    EXPECT_EQ(back.GetSelString(name, 3), 2) << "cut to the buffer";
    EXPECT_EQ(std::u16string(name), u"Do");
}

TEST_F(OwlControls, ADropDownComboKeepsTextThatIsNoItem) {
    TChooser host;
    auto* combo = new TComboBox(&host, ComboId, 10, 10, 150, 120, CBS_DROPDOWN, 8);
    ASSERT_TRUE(host.Create());
    TComboBoxData data;
    data.AddString(u"one");
    data.AddString(u"two");
    // False says that no item has this text. The record keeps it all the same, and the transfer
    // puts it into the edit field with no item selected.
    EXPECT_FALSE(data.SelectString(u"custom"));
    combo->Transfer(&data, tdSetData);
    EXPECT_EQ(combo->GetSelIndex(), -1);
    EXPECT_EQ(combo->GetText(), u"custom");
    // Set as plain text, yet it equals item 1, so reading back has to report that index as well as
    // the text.
    combo->SetText(u"two");
    TComboBoxData back;
    combo->Transfer(&back, tdGetData);
    EXPECT_EQ(back.GetSelIndex(), 1);
    EXPECT_EQ(back.GetSelection(), u"two");
}

TEST_F(OwlControls, ASnappingSliderStopsOnItsTicksBeforeItsParentLooks) {
    TChooser host;
    auto* slider = new THSlider(&host, SliderId, 10, 50, 200, 30);
    ASSERT_TRUE(host.Create());
    TScrollBarData data{0, 100, 40};
    slider->Transfer(&data, tdSetData);
    // A tick at every 5, with snapping switched on.
    slider->SetRuler(5, true);
    // A line of 3 makes the arrow key miss the ticks: 40 + 3 is 43, and the nearest tick is 45. A
    // line of 5 would land on one and show nothing about snapping.
    slider->SendMessage(TBM_SETLINESIZE, 0, 3);
    slider->SetFocus();
    mvuserinput::PressKey(VK_RIGHT);
    mvmessagepump::PumpPending();
    // Has to stop the test here, as front() may not be called on an empty vector.
    ASSERT_FALSE(host.sliderPositions.empty());
    // The first position the parent saw is already the snapped one, so the slider corrects itself
    // before the parent's handler runs.
    EXPECT_EQ(host.sliderPositions.front(), 45) << "43 is put on the tick at 45";
    EXPECT_EQ(slider->GetPosition(), 45);
    // Snapping also holds for positions set by the program, and goes to the nearer tick: 52 is 2
    // from 50 and 3 from 55.
    slider->SetPosition(52);
    EXPECT_EQ(slider->GetPosition(), 50);
    TScrollBarData back;
    slider->Transfer(&back, tdGetData);
    EXPECT_EQ(back.LowValue, 0);
    EXPECT_EQ(back.HighValue, 100);
    EXPECT_EQ(back.Position, 50);
}

TEST_F(OwlControls, AnUpDownStepsItsBuddyAndItsParentMayRefuse) {
    TChooser host;
    // Made before the spin, whose constructor takes it as its buddy.
    auto* buddy = new TEdit(&host, BuddyId, u"", 10, 100, 60, 20);
    auto* spin = new TUpDown(&host, SpinId, 70, 100, 16, 20, buddy);
    ASSERT_TRUE(host.Create());
    EXPECT_EQ(spin->GetBuddy(), buddy->GetHandle());
    spin->SetRange(1, 10);
    int low = 0;
    int high = 0;
    spin->GetRange(low, high);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 10);
    // Setting the position also writes it into the buddy as text.
    spin->SetPos(3);
    EXPECT_EQ(buddy->GetText(), u"3");
    host.refuseAbove = 4;
    const TRect arrows = spin->GetClientRect();
    // Two pixels from the top is on the upper arrow, which steps up. The parent is asked first: 3
    // + 1 is not above 4, so the step is made.
    mvuserinput::Click(*spin, {arrows.Width() / 2, 2});
    mvmessagepump::PumpPending();
    EXPECT_EQ(spin->GetPos(), 4);
    // The same click from 4 would give 5, which is above refuseAbove, so both the position and the
    // buddy's text stay as they are.
    mvuserinput::Click(*spin, {arrows.Width() / 2, 2});
    mvmessagepump::PumpPending();
    EXPECT_EQ(spin->GetPos(), 4) << "the parent refused the step past 4";
    EXPECT_EQ(buddy->GetText(), u"4");
}

} // namespace

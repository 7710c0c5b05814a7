// Frames, layout and tool bars of the class library: a layout window
// solving its children's metrics (siblings, the parent, a child's own size,
// right to left), a decorated frame placing its bar and client, and a
// control bar's gadgets: their layout, their states from the frame's
// command enablers and their commands to the frame.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "platform/owl/TApplication.h"
#include "platform/owl/TButtonGadget.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TControlBar.h"
#include "platform/owl/TDecoratedFrame.h"
#include "platform/owl/TLayoutWindow.h"
#include "platform/owl/TMDIChild.h"
#include "platform/owl/TMDIClient.h"
#include "platform/owl/TMDIFrame.h"
#include "platform/owl/TTextGadget.h"
#include "platform/win/mvuserinput.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

// Builds real windows, drives them with calls, clicks and new sizes, and compares the resulting
// rectangles, button states and command lists with expected values. Two fixtures carry most of it:
// a layout window with two pages whose metrics refer to each other, and a frame whose bar holds
// buttons, a separator and a text. The frame logs its commands in a vector, so a test can tell a
// click that was passed on from one that was not. Styles and sizes go into Attr before Create, and
// positions are read after it. The last tests put documents into MDI children and follow
// activation and focus to them.
constexpr int CmFirst = 301;
constexpr int CmSecond = 302;
constexpr int CmDisabled = 303;
constexpr int TextId = 304;

// A client rectangle in its parent's client coordinates.
TRect PlaceOf(const TWindow& window) {
    // The window rectangle is in screen coordinates, so both corners are converted to the parent's
    // client area. This gives where the window really is, whatever the layout code believes.
    TRect rect = window.GetWindowRect();
    TPoint topLeft = rect.TopLeft();
    TPoint bottomRight = rect.BottomRight();
    ScreenToClient(window.GetParentH(), &topLeft);
    ScreenToClient(window.GetParentH(), &bottomRight);
    return TRect(topLeft, bottomRight);
}

class TTopLayout : public TLayoutWindow {
public:
    explicit TTopLayout(DWORD exStyle = 0) : TLayoutWindow(nullptr) {
        // A popup without a border has a client area as large as the window, so the metrics are
        // solved against exactly 300 by 200.
        Attr = {WS_POPUP | WS_VISIBLE, exStyle, 10, 10, 300, 200};
    }
};

// Two pages as the print preview lays them out: the first against the
// parent's edges, its width a share of its own height; the second beside
// it, as large.
void SetPageMetrics(TLayoutWindow& layout, TWindow& first, TWindow& second) {
    // In a 300 by 200 parent this gives left 15, top 15 and bottom 200 - 15 = 185. The height is
    // then 170 and the width half of it, 85, so the right edge is 100.
    TLayoutMetrics one;
    one.SetMeasurementUnits(lmPixels);
    one.X.Set(lmLeft, lmRightOf, lmParent, lmLeft, 15);
    one.Y.Set(lmTop, lmBelow, lmParent, lmTop, 15);
    one.Height.Set(lmBottom, lmAbove, lmParent, lmBottom, 15);
    // The width refers to the window's own height, which must therefore be solved before it.
    one.Width.PercentOf(&first, 50, lmHeight);
    TLayoutMetrics two;
    two.SetMeasurementUnits(lmPixels);
    // The left edge is the first page's right edge plus the gap, 100 + 30 = 130. With the same
    // width of 85 the right edge is 215.
    two.X.Set(lmLeft, lmRightOf, &first, lmRight, 30);
    two.Y.SameAs(&first, lmTop);
    two.Width.SameAs(&first, lmWidth);
    // The height is given through the bottom edge: the tops are equal, so sharing the bottom makes
    // the heights equal too.
    two.Height.SameAs(&first, lmBottom);
    // The second first: the order the metrics come in does not matter.
    layout.SetChildLayoutMetrics(second, two);
    // Metrics are kept for each child, and this one is referred to by the other, so the solver
    // can't simply work through them in the order they were set.
    layout.SetChildLayoutMetrics(first, one);
}

class Frames : public mvwindowtest {};

TEST_F(Frames, ALayoutWindowSolvesItsChildrensMetrics) {
    TTopLayout layout;
    // The children live on the heap because their parent deletes them; the layout itself may be a
    // local.
    auto* first = new TWindow(&layout);
    auto* second = new TWindow(&layout);
    ASSERT_TRUE(layout.Create());
    SetPageMetrics(layout, *first, *second);
    layout.Layout();
    EXPECT_EQ(PlaceOf(*first), TRect(15, 15, 100, 185));
    EXPECT_EQ(PlaceOf(*second), TRect(130, 15, 215, 185));
    // No call to Layout follows, so the resize itself has to trigger it. With a height of 100 the
    // bottom is 85, the height 70 and the width 35, which puts the right edge at 50.
    layout.MoveWindow(10, 10, 300, 100, true);
    EXPECT_EQ(PlaceOf(*first), TRect(15, 15, 50, 85)) << "a new size lays out again";
    // The result tells whether there were metrics to remove, so the second call for the same child
    // gives false.
    EXPECT_TRUE(layout.RemoveChildLayoutMetrics(*second));
    EXPECT_FALSE(layout.RemoveChildLayoutMetrics(*second));
}

TEST_F(Frames, LayoutUnitsAreEighthsOfTheFontHeightAndRightToLeftMirrors) {
    TTopLayout layout(WS_EX_LAYOUTRTL);
    auto* first = new TWindow(&layout);
    auto* second = new TWindow(&layout);
    ASSERT_TRUE(layout.Create());
    SetPageMetrics(layout, *first, *second);
    layout.Layout();
    // The solver's own rectangle stays unmirrored; only the placed window is mirrored. In a width
    // of 300, left 15 and right 100 become 300 - 100 = 200 and 300 - 15 = 285.
    EXPECT_EQ(layout.GetChildRect(*first), TRect(15, 15, 100, 185));
    EXPECT_EQ(PlaceOf(*first), TRect(200, 15, 285, 185)) << "shown from the right edge";
    EXPECT_EQ(PlaceOf(*second), TRect(85, 15, 170, 185));
    TEXTMETRICW metrics{};
    HDC dc = GetDC(layout.GetHandle());
    GetTextMetricsW(dc, &metrics);
    ReleaseDC(layout.GetHandle(), dc);
    // Eight units make one font height, so the expected value is measured from the window's own
    // context instead of being written as a number.
    EXPECT_EQ(layout.LayoutUnitsToPixels(8), metrics.tmHeight);
}

// A frame that answers the bar's enablers and counts its commands.
class TBarFrame : public TDecoratedFrame {
public:
    // The cast picks the constructor that takes a parent. TWindow can also be made from a window
    // handle, and a bare nullptr would fit both.
    TBarFrame() : TDecoratedFrame(nullptr, u"Frame", new TWindow(static_cast<TWindow*>(nullptr))) {
        Attr = {WS_POPUP | WS_VISIBLE, 0, 20, 20, 400, 300};
        bar = new TControlBar(this);
        // The two exclusive buttons stand next to each other and form one row; the first starts
        // down, so a click on the second has a state to change.
        bar->Insert(
            *new TButtonGadget(CmFirst, CmFirst, TButtonGadget::Exclusive, true, TButtonGadget::Down));
        bar->Insert(*new TButtonGadget(CmSecond, CmSecond, TButtonGadget::Exclusive, true));
        bar->Insert(*new TSeparatorGadget(12));
        bar->Insert(*new TButtonGadget(CmDisabled, CmDisabled, TButtonGadget::Command, true));
        bar->Insert(*new TTextGadget(TextId, TGadget::Recessed, TTextGadget::Left, 10, u"Page 1"));
        // Being the frame's child does not place the bar. Inserting it at the top gives it the
        // frame's width and leaves the client the space below.
        Insert(*bar, Top);
    }
    TControlBar* bar;
    std::vector<int> commands;

protected:
    void CmOne() { commands.push_back(CmFirst); }
    void CmTwo() { commands.push_back(CmSecond); }
    void CmThree() { commands.push_back(CmDisabled); }
    // This command has a handler as well as an enabler. The handler alone would leave its button
    // enabled, so a disabled button shows that the enabler was asked.
    void CeThree(TCommandEnabler& enabler) { enabler.Enable(false); }

    DECLARE_RESPONSE_TABLE(TBarFrame);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TBarFrame, TDecoratedFrame)
    EV_COMMAND(CmFirst, CmOne),
    EV_COMMAND(CmSecond, CmTwo),
    EV_COMMAND(CmDisabled, CmThree),
    EV_COMMAND_ENABLE(CmDisabled, CeThree),
END_RESPONSE_TABLE;
// clang-format on

TButtonGadget& Button(TControlBar& bar, int id) {
    // The id must belong to a button; for the text gadget's id the cast gives null.
    return *dynamic_cast<TButtonGadget*>(bar.GadgetWithId(id));
}

// Clicks the middle of the gadget's bounds, which are in the bar's client coordinates. Pending
// messages are pumped before returning, so the caller can check states and commands at once.
void Click(TControlBar& bar, int id) {
    const TRect bounds = bar.GadgetWithId(id)->GetBounds();
    mvuserinput::Click(bar.GetHandle(), {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
    mvmessagepump::PumpPending();
}

TEST_F(Frames, TheActiveFrameGetsTheApplicationsIdleWork) {
    TApplication application(u"Idle");
    TBarFrame frame;
    ASSERT_TRUE(frame.Create());
    // Idle work goes to the active frame, so the frame is activated explicitly and not left to
    // whatever its creation did.
    SetActiveWindow(frame.GetHandle());
    // Sets the state the enabler would not give, so that only a fresh question to it can bring the
    // button back to disabled.
    Button(*frame.bar, CmDisabled).SetEnabled(true);
    application.IdleAction(0);
    EXPECT_FALSE(Button(*frame.bar, CmDisabled).GetEnabled()) << "its bar asked the enablers again";
}

TEST_F(Frames, ADecoratedFrameStacksItsBarAboveItsClient) {
    TBarFrame frame;
    ASSERT_TRUE(frame.Create());
    // The height depends on the gadgets and the font, so it is asked of the bar; the client's top
    // must agree with it.
    const int barHeight = frame.bar->GetDesiredSize().cy;
    EXPECT_EQ(PlaceOf(*frame.bar), TRect(0, 0, 400, barHeight));
    EXPECT_EQ(PlaceOf(*frame.GetClientWindow()), TRect(0, barHeight, 400, 300));
    // The bar keeps its height while the client takes up the change in both directions.
    frame.MoveWindow(20, 20, 250, 200, true);
    EXPECT_EQ(PlaceOf(*frame.GetClientWindow()), TRect(0, barHeight, 250, 200));
}

TEST_F(Frames, GadgetsLineUpFromTheLeadingEdge) {
    TBarFrame frame;
    // The style must be set before Create, which makes the bar's window along with the frame.
    frame.bar->Attr.ExStyle = WS_EX_LAYOUTRTL;
    ASSERT_TRUE(frame.Create());
    const TRect first = frame.bar->GadgetWithId(CmFirst)->GetBounds();
    const TRect second = frame.bar->GadgetWithId(CmSecond)->GetBounds();
    const TRect third = frame.bar->GadgetWithId(CmDisabled)->GetBounds();
    // Each button is 22 wide. From the right edge of 400 the first spans 376 to 398, the second
    // 354 to 376, and the third ends at 354 - 12 = 342.
    EXPECT_EQ(first.Width(), 16 + 6);
    EXPECT_EQ(first.right, 400 - 2) << "right to left, the first gadget is at the right";
    EXPECT_EQ(second.right, first.left);
    EXPECT_EQ(third.right, second.left - 12) << "after the separator";
}

TEST_F(Frames, ButtonsTakeTheirStateFromEnablersAndSendTheirCommands) {
    TBarFrame frame;
    ASSERT_TRUE(frame.Create());
    EXPECT_FALSE(Button(*frame.bar, CmDisabled).GetEnabled()) << "the frame's enabler disables it";
    EXPECT_TRUE(Button(*frame.bar, CmFirst).GetEnabled()) << "a command with a handler";
    // The frame would record this command if it came through, so an empty list shows that the
    // disabled button sent nothing.
    Click(*frame.bar, CmDisabled);
    EXPECT_TRUE(frame.commands.empty());
    Click(*frame.bar, CmSecond);
    EXPECT_EQ(frame.commands, std::vector<int>{CmSecond});
    EXPECT_EQ(Button(*frame.bar, CmSecond).GetButtonState(), TButtonGadget::Down);
    EXPECT_EQ(Button(*frame.bar, CmFirst).GetButtonState(), TButtonGadget::Up) << "one of the row is down";
    auto* text = dynamic_cast<TTextGadget*>(frame.bar->GadgetWithId(TextId));
    text->SetText(u"Page 2");
    EXPECT_EQ(std::u16string(text->GetText()), u"Page 2");
    // A text longer than the ten characters asked for widens its gadget to
    // the text's width in the bar's own font.
    const std::u16string longer = u"Standard level, eight significant figures";
    text->SetText(longer.c_str());
    // The width is measured with the bar's font on a screen context. The old font is selected back
    // before the context is released, as a context must not be given back with a borrowed font in
    // it.
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, frame.bar->GetFont().GetHandle());
    SIZE extent{};
    GetTextExtentPoint32W(screen, longer.c_str(), static_cast<int>(longer.size()), &extent);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    EXPECT_GT(text->GetBounds().Width(), extent.cx);
}

// A document that keeps the activations it hears: (previous, activated).
class TActivationLog : public TWindow {
public:
    TActivationLog() : TWindow(static_cast<TWindow*>(nullptr)) {}
    std::vector<std::pair<HWND, HWND>> activations;

protected:
    // For a child window, wParam is the window being deactivated and lParam the one being
    // activated; they are stored in that order.
    LRESULT EvMDIActivate(WPARAM wParam, LPARAM lParam) {
        activations.emplace_back(reinterpret_cast<HWND>(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    }
    DECLARE_RESPONSE_TABLE(TActivationLog);
};
// clang-format off
DEFINE_RESPONSE_TABLE1(TActivationLog, TWindow)
    EV_MESSAGE(WM_MDIACTIVATE, EvMDIActivate),
END_RESPONSE_TABLE;
// clang-format on

TEST_F(Frames, ADocumentHearsThatItsChildWasActivatedNotThatItWasLeft) {
    auto* client = new TMDIClient();
    TMDIFrame frame(u"Frame", TResId(0), *client);
    frame.Attr = {WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 0, 400, 300};
    ASSERT_TRUE(frame.Create());
    auto* firstDocument = new TActivationLog();
    auto* secondDocument = new TActivationLog();
    auto* first = new TMDIChild(*client, u"First", firstDocument);
    auto* second = new TMDIChild(*client, u"Second", secondDocument);
    ASSERT_TRUE(first->Create());
    ASSERT_TRUE(second->Create());
    // Creating the children activates them too. Those entries are dropped so that only the calls
    // below are counted.
    firstDocument->activations.clear();
    secondDocument->activations.clear();

    // The second child, created last, is the active one here, so it is the window being left in
    // the recorded pair.
    client->ActivateChild(first);
    EXPECT_EQ(firstDocument->activations,
              (std::vector<std::pair<HWND, HWND>>{{second->GetHandle(), first->GetHandle()}}));
    EXPECT_TRUE(secondDocument->activations.empty()) << "the page left hears nothing";
    client->ActivateChild(first);
    EXPECT_EQ(firstDocument->activations.size(), 1U) << "no second activation of the active child";
}

// The focus the frame or its client is given goes on to the active child's
// document (whichever child is active), as keys typed then are the
// document's; with no child the client keeps it.
TEST_F(Frames, TheFrameAndTheClientPassTheFocusOnToTheActiveChildsDocument) {
    auto* client = new TMDIClient();
    TMDIFrame frame(u"Frame", TResId(0), *client);
    frame.Attr = {WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 0, 400, 300};
    ASSERT_TRUE(frame.Create());
    for (TWindow* given : std::initializer_list<TWindow*>{&frame, client}) {
        given->SetFocus();
        EXPECT_EQ(GetFocus(), client->GetHandle()) << "no child: the client keeps it";
    }

    auto* first = new TMDIChild(*client, u"First", new TWindow(static_cast<TWindow*>(nullptr)));
    auto* second = new TMDIChild(*client, u"Second", new TWindow(static_cast<TWindow*>(nullptr)));
    ASSERT_TRUE(first->Create());
    ASSERT_TRUE(second->Create());
    for (TMDIChild* active : {first, second}) {
        client->ActivateChild(active);
        for (TWindow* given : std::initializer_list<TWindow*>{&frame, client}) {
            // Clears the focus first, so that a focus left over from the previous round can't make
            // this one pass.
            SetFocus(nullptr);
            given->SetFocus();
            EXPECT_EQ(GetFocus(), active->GetClientWindow()->GetHandle())
                << (given == client ? "the client" : "the frame") << " given the focus";
        }
    }
}

} // namespace

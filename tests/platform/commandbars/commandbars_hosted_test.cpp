// Custom controls (type 7) that show a window of the program's own, and
// labels (type 8): a docked toolbar places the window in its row while the
// bar shows and gives it back hidden when it does not; a popup shows it in
// its row, sends it the mouse over it, and closes on ClosePopups; what the
// window tells its parent reaches the window it came from.
#include "tests/platform/commandbars/commandbars_testing.h"

#include "platform/commandbars/mvcommandbarpaint.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvuserinput.h"

namespace {

using mvcommandbarpaint::RowHeight;

constexpr const char16_t* HostingLayout = uR"(<?xml version="1.0"?>
<commandbars>
  <section name="DesignerFile">
    <bar title="Menu" kind="menubar">
      <control type="button" id="2001" caption="Open"/>
    </bar>
    <bar title="Speed" kind="toolbar">
      <control type="button" id="2101" caption="Enter"/>
    </bar>
  </section>
</commandbars>)";

class CommandBarsHosted : public mvcommandbarstest {
protected:
    void SetUp() override {
        mvcommandbarstest::SetUp();
        ASSERT_EQ(Load(HostingLayout), 1);
        home_ = Child(container_, 900, {0, 150, 10, 160}, WS_CHILD);
        hosted_ = Child(home_, 901, {0, 0, 60, 16});
    }

    // Adds a control of that type and id to a bar's (or popup's) controls.
    static mvcomptr<IDispatch> Add(IDispatch* controls, LONG type, LONG id, std::u16string_view caption) {
        mvvariant added;
        EXPECT_EQ(mvdispatchdriver(controls).Call(
                      DispidControlsAdd, {mvvariant(type), mvvariant(id), mvvariant(caption)}, &added),
                  S_OK);
        return added.vt == VT_DISPATCH ? mvcomptr<IDispatch>(added.pdispVal) : nullptr;
    }
    static void GiveWindow(IDispatch* control, HWND window) {
        ASSERT_EQ(mvdispatchdriver(control).Put(
                      DispidControlWindow, mvvariant(static_cast<LONG>(reinterpret_cast<LONG_PTR>(window)))),
                  S_OK);
    }
    mvcomptr<IDispatch> SpeedBar() const { return Item(bars_.Get(), 2); }

    HWND home_ = nullptr;
    HWND hosted_ = nullptr;
};

TEST_F(CommandBarsHosted, ADockedCustomControlHoldsItsWindowWhileItsBarShows) {
    const mvcomptr<IDispatch> controls = Object(SpeedBar().Get(), DispidBarControls);
    const mvcomptr<IDispatch> label = Add(controls.Get(), ControlTypeLabel, 2900, u"Speed:");
    const mvcomptr<IDispatch> custom = Add(controls.Get(), ControlTypeCustom, 2901, u"Slider");
    GiveWindow(custom.Get(), hosted_);
    EXPECT_EQ(Long(custom.Get(), DispidControlWindow),
              static_cast<LONG>(reinterpret_cast<LONG_PTR>(hosted_)));

    ASSERT_EQ(GetParent(hosted_), Dock());
    EXPECT_TRUE(IsWindowVisible(hosted_));
    RECT place;
    GetWindowRect(hosted_, &place);
    MapWindowPoints(nullptr, Dock(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.right - place.left, 60) << "the window keeps its own size";
    EXPECT_EQ(place.bottom - place.top, 16);
    EXPECT_GE(place.top, RowHeight) << "in the second row";
    EXPECT_LE(place.bottom, 2 * RowHeight);
    EXPECT_GT(place.left,
              mvcommandbarpaint::CaptionWidth(u"Enter") + mvcommandbarpaint::CaptionWidth(u"Speed:"))
        << "after the button and the label";

    // The label and the window take no click: nothing is executed.
    events_.clear();
    mvuserinput::Click(Dock(), {place.left - 10, RowHeight + RowHeight / 2});
    EXPECT_TRUE(Executed().empty());

    // What the window tells its parent reaches the window it came from.
    RecordedMessages().clear();
    SendMessageW(Dock(), WM_COMMAND, MAKEWPARAM(901, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hosted_));
    ASSERT_EQ(::CountOf(WM_COMMAND, home_), 1u);

    mvdispatchdriver(SpeedBar().Get()).Put(DispidBarVisible, mvvariant(false));
    EXPECT_EQ(GetParent(hosted_), home_) << "given back";
    EXPECT_FALSE(IsWindowVisible(hosted_));
    mvdispatchdriver(SpeedBar().Get()).Put(DispidBarVisible, mvvariant(true));
    EXPECT_EQ(GetParent(hosted_), Dock());
    mvdispatchdriver(controls.Get()).Call(DispidControlsRemoveAll, {});
    EXPECT_EQ(GetParent(hosted_), home_) << "a deleted control gives its window back too";
    EXPECT_FALSE(IsWindowVisible(hosted_));
}

TEST_F(CommandBarsHosted, APopupShowsItsWindowSendsItTheMouseAndClosesOnClosePopups) {
    mvvariant added;
    ASSERT_EQ(mvdispatchdriver(bars_.Get())
                  .Call(DispidBarsAdd, {mvvariant(u"List Popup"), mvvariant(BarPositionPopup)}, &added),
              S_OK);
    const mvcomptr<IDispatch> popup(added.pdispVal);
    // Filled as it opens, as the frame fills its thickness popup.
    sink_.SetHandler(DispidEventInitPopup, [&](std::span<VARIANT> arguments) {
        EXPECT_EQ(Text(arguments[0].pdispVal, DispidBarTitle), u"List Popup");
        const mvcomptr<IDispatch> controls = Object(arguments[0].pdispVal, DispidBarControls);
        mvdispatchdriver(controls.Get()).Call(DispidControlsRemoveAll, {});
        GiveWindow(Add(controls.Get(), ControlTypeCustom, 0, u"List").Get(), hosted_);
        return S_OK;
    });
    bool closedByChoice = false;
    TestHandler() = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (window == hosted_ && message == WM_LBUTTONDOWN) {
            EXPECT_TRUE(IsWindowVisible(hosted_));
            EXPECT_NE(GetParent(hosted_), home_) << "shown in the popup";
            // A choice made in the window closes every popup.
            mvdispatchdriver(bars_.Get()).Call(DispidBarsClosePopups, {});
            closedByChoice = true;
        }
        return std::nullopt;
    };
    // Queued before the popup runs at (300, 300): a click on its window.
    mvuserinput::MoveMouse({300 + 20, 300 + 8});
    mvuserinput::PressButton(VK_LBUTTON);
    mvuserinput::ReleaseButton(VK_LBUTTON);
    mvuserinput::MoveMouse({300, 300});
    ASSERT_EQ(
        mvdispatchdriver(popup.Get())
            .Call(DispidBarShowPopup, {mvvariant::Missing(), mvvariant::Missing(), mvvariant::Missing()}),
        S_OK);
    TestHandler() = nullptr;
    EXPECT_TRUE(closedByChoice) << "the click reached the window under the popup's hold of the mouse";
    EXPECT_EQ(GetParent(hosted_), home_) << "given back when the popup closed";
    EXPECT_FALSE(IsWindowVisible(hosted_));
    mvmessagepump::PumpPending();
}

} // namespace

// The buttons' Ctrl and Alt shortcuts: read from their shortcut texts, used
// from the keyboard while the focus is in the container (not in a dialog
// there), asked about first (Update) and refused when disabled. The menu
// bar from the keyboard: F10, a lone Alt, Alt with a title's letter, the
// arrows, letters, Return and Escape in it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/commandbars/mvcommandbardock.h"
#include "platform/commandbars/mvcommandbarkeys.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/unicode.h"
#include "platform/win/winmessages.h"
#include "tests/platform/commandbars/commandbars_testing.h"

namespace {

using CommandBarKeys = mvcommandbarstest;
using mvshortcut = mvcommandbarkeys::mvshortcut;

// The flags after the key stand for Ctrl, Shift and Alt in that order, as the first three cases
// show. A text that gives no usable shortcut parses to nullopt.
TEST(CommandBarShortcuts, TextsNameAKeyWithCtrlOrAlt) {
    struct mvcase {
        const char16_t* text;
        std::optional<mvshortcut> shortcut;
    };
    // Letter case does not matter, and Shift counts only together with Ctrl or Alt. A modifier
    // without a key, two keys in one text and a function key past F24 are refused.
    const mvcase cases[] = {
        {u"Ctrl+Z", mvshortcut{'Z', true, false, false}},
        {u"ctrl+shift+f5", mvshortcut{VK_F5, true, true, false}},
        {u"Alt+Del", mvshortcut{VK_DELETE, false, false, true}},
        {u"Ctrl+1", mvshortcut{'1', true, false, false}},
        {u"Enter", std::nullopt},   // a plain key belongs to the focus window
        {u"Shift+A", std::nullopt}, // so does a typed capital
        {u"Ctrl+", std::nullopt},
        {u"Ctrl+Z+Y", std::nullopt},
        {u"Ctrl+F25", std::nullopt},
        {u"Sbr", std::nullopt},
        {u"", std::nullopt},
    };
    for (const mvcase& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        EXPECT_EQ(mvcommandbarkeys::Parse(c.text), c.shortcut);
    }
}

TEST_F(CommandBarKeys, AShortcutUsesItsButtonWhileTheFocusIsInTheContainer) {
    ASSERT_EQ(Load(TestLayout), 1);
    const mvcomptr<IDispatch> undo = ControlOf(2, 3);
    // The shortcut is set through dispatch after the layout was loaded, so it has to take effect
    // without a reload. The button is the toolbar's third control, id 2184.
    ASSERT_EQ(mvdispatchdriver(undo.Get()).Put(DispidControlShortcut, mvvariant(u"Ctrl+Z")), S_OK);
    HWND inside = Child(container_, 7, {0, 100, 100, 200});
    SetFocus(inside);
    // The messages caused by creating and focusing the window are handled first. Otherwise they
    // could end up among the records counted below.
    mvmessagepump::PumpPending();
    RecordedMessages().clear();
    events_.clear();
    // The four key events are queued while Ctrl is held around Z, and the pump then delivers them
    // together. Counts are meaningful only after it returns.
    auto pressCtrlZ = [] {
        mvuserinput::KeyDown(VK_CONTROL);
        mvuserinput::PressKey('Z');
        mvuserinput::KeyUp(VK_CONTROL);
        mvmessagepump::PumpPending();
    };
    pressCtrlZ();
    EXPECT_EQ(Executed(), std::vector<LONG>{2184});
    EXPECT_EQ(CountOf(DispidEventUpdate), 1u) << "asked first";
    EXPECT_EQ(::CountOf(WM_KEYDOWN, inside), 1u) << "Ctrl only: the Z and its release were taken";
    EXPECT_EQ(::CountOf(WM_KEYUP, inside), 1u);

    // Disabled: the key goes on to the focus window.
    sink_.SetHandler(DispidEventUpdate, [](std::span<VARIANT> arguments) {
        // The Update event passes the control as its first argument. Disabling it here, in the
        // middle of the key press, must already stop this same press from executing the button.
        mvdispatchdriver(arguments[0].pdispVal).Put(DispidControlEnabled, mvvariant(false));
        return S_OK;
    });
    events_.clear();
    RecordedMessages().clear();
    pressCtrlZ();
    EXPECT_TRUE(Executed().empty());
    // Two keys now go down at the window, Ctrl and Z, where the enabled button let through Ctrl
    // alone.
    EXPECT_EQ(::CountOf(WM_KEYDOWN, inside), 2u);

    // Focus elsewhere: not the container's key.
    sink_.SetHandler(DispidEventUpdate, [](std::span<VARIANT> arguments) {
        // The button is enabled again, so the focus is the one reason left for the shortcut not to
        // run.
        mvdispatchdriver(arguments[0].pdispVal).Put(DispidControlEnabled, mvvariant(true));
        return S_OK;
    });
    // This is a top-level window of its own, not a child of the container, so keys typed into it
    // are outside the command bars' reach.
    HWND elsewhere = TopLevel(600, 100, 100, 100);
    SetFocus(elsewhere);
    mvmessagepump::PumpPending();
    events_.clear();
    pressCtrlZ();
    EXPECT_TRUE(Executed().empty());
}

// Two menus, the first with a nested popup at its foot.
const char16_t* const MenuLayout = uR"(<?xml version="1.0"?>
<commandbars>
  <section name="DesignerFile">
    <bar title="Menu" kind="menubar">
      <control type="popup" id="2040" caption="&amp;File">
        <control type="button" id="2001" caption="&amp;Open"/>
        <control type="button" id="2002" caption="&amp;Save	Ctrl+S"/>
        <control type="popup" id="2041" caption="&amp;Recent">
          <control type="button" id="2003" caption="&amp;First"/>
          <control type="button" id="2004" caption="S&amp;econd"/>
        </control>
      </control>
      <control type="popup" id="2042" caption="&amp;Edit">
        <control type="button" id="2011" caption="&amp;Undo"/>
        <control type="button" id="2012" caption="&amp;Redo"/>
      </control>
    </bar>
    <bar title="Page" kind="toolbar">
      <control type="button" id="2101" caption="&amp;Enter"/>
    </bar>
  </section>
</commandbars>)";

// The key is queued here and handled when the messages are pumped, which Type does after the whole
// sequence has been queued.
void Press(UINT key) {
    mvuserinput::PressKey(key);
}

// Alt stays down around the other key, so its release does not count as a lone Alt and must not
// select the menu bar a second time.
void AltWith(UINT key) {
    mvuserinput::KeyDown(VK_MENU);
    mvuserinput::PressKey(key);
    mvuserinput::KeyUp(VK_MENU);
}

class MenuBarKeys : public mvcommandbarstest {
protected:
    // The focus window is a child of the container, as the shortcuts and menu keys require. The
    // last pump clears away the messages from the setup before a test types.
    void SetUp() override {
        mvcommandbarstest::SetUp();
        ASSERT_EQ(Load(MenuLayout), 1);
        inside_ = Child(container_, 7, {0, 100, 100, 200});
        SetFocus(inside_);
        mvmessagepump::PumpPending();
    }
    // A test may set a handler that captures the fixture. It is cleared here too, before the base
    // class tears down, in case a failed ASSERT left the test early.
    void TearDown() override {
        TestHandler() = nullptr;
        mvcommandbarstest::TearDown();
    }
    // The keys typed (all queued first, as a quick typist's are), then
    // what they executed.
    std::vector<LONG> Type(const std::function<void()>& keys) {
        // Both records are emptied first, so the ids returned and KeysAtWindow afterwards speak of
        // this call alone. Read KeysAtWindow before typing again.
        events_.clear();
        RecordedMessages().clear();
        keys();
        mvmessagepump::PumpPending();
        return Executed();
    }
    // The keys but Alt that reached the focus window down.
    std::vector<WPARAM> KeysAtWindow() const {
        std::vector<WPARAM> keys;
        for (const mvrecordedmessage& entry : RecordedMessages()) {
            // Keys pressed with Alt held, and F10 by itself, arrive as WM_SYSKEYDOWN, so both
            // messages have to be counted.
            if (entry.window == inside_ && (entry.message == WM_KEYDOWN || entry.message == WM_SYSKEYDOWN) &&
                entry.wParam != VK_MENU) {
                keys.push_back(entry.wParam);
            }
        }
        return keys;
    }

    HWND inside_ = nullptr;
};

// File holds 2001, 2002 and the nested popup 2041 with 2003 and 2004; Edit holds 2011 and 2012.
// The executed id therefore shows exactly where the keys led.
TEST_F(MenuBarKeys, TheKeysOpenMoveInAndChooseFromTheMenus) {
    struct mvcase {
        const char* name;
        std::function<void()> keys;
        std::vector<LONG> executed;
    };
    const mvcase cases[] = {
        {"Alt+F, Down, Return: File's first entry",
         [] {
             // Alt+F opens the popup with no entry selected, so the first Down lands on Open,
             // 2001, and not on the second entry.
             AltWith('F');
             Press(VK_DOWN);
             Press(VK_RETURN);
         },
         {2001}},
        {"Alt+F then an entry's letter",
         [] {
             AltWith('F');
             // An entry's letter chooses it at once; no Return follows.
             Press('S');
         },
         {2002}},
        {"Alt+E, Up, Return: Edit's last entry",
         [] {
             AltWith('E');
             // With nothing selected, Up goes round to the foot of the popup, which is Redo, 2012.
             Press(VK_UP);
             Press(VK_RETURN);
         },
         {2012}},
        {"Right in a popup moves to the next title's",
         [] {
             AltWith('F');
             // Edit opens in place of File, again with nothing selected, so a single Down reaches
             // Undo, 2011.
             Press(VK_RIGHT);
             Press(VK_DOWN);
             Press(VK_RETURN);
         },
         {2011}},
        {"Left from the first title goes round to the last",
         [] {
             AltWith('F');
             Press(VK_LEFT);
             Press(VK_DOWN);
             Press(VK_RETURN);
         },
         {2011}},
        {"Right on a popup entry opens it",
         [] {
             AltWith('F');
             // Up selects Recent, the last entry. Right opens its popup with no entry selected,
             // and Down then reaches First, 2003.
             Press(VK_UP);
             Press(VK_RIGHT);
             Press(VK_DOWN);
             Press(VK_RETURN);
         },
         {2003}},
        {"Left closes the nested popup only",
         [] {
             AltWith('F');
             // R opens the nested popup. After Left the File popup must still be open, since O
             // belongs to its Open entry and no entry of Recent has that letter.
             Press('R');
             Press(VK_LEFT);
             Press('O');
         },
         {2001}},
        {"F10 selects the first title, Down opens it",
         [] {
             // F10 selects the title without opening it: the first Down opens the popup and the
             // second selects its first entry.
             Press(VK_F10);
             Press(VK_DOWN);
             Press(VK_DOWN);
             Press(VK_RETURN);
         },
         {2001}},
        {"F10, Right, Return: the Edit menu",
         [] {
             // Right moves along the closed titles, and Return opens the selected one instead of
             // executing something.
             Press(VK_F10);
             Press(VK_RIGHT);
             Press(VK_RETURN);
             Press(VK_DOWN);
             Press(VK_RETURN);
         },
         {2011}},
        {"F10 then a title's letter",
         [] {
             Press(VK_F10);
             Press('E');
             Press('R');
         },
         {2012}},
        {"a lone Alt selects the menu bar",
         [] {
             Press(VK_MENU);
             Press(VK_DOWN);
             Press(VK_DOWN);
             Press(VK_RETURN);
         },
         {2001}},
    };
    for (const mvcase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Type(c.keys), c.executed);
        // No case may leak a key to the window, and menu mode must be over once an entry was
        // chosen, so that the next case starts afresh.
        EXPECT_TRUE(KeysAtWindow().empty()) << "the menus took the keys";
        EXPECT_FALSE(mvcommandbardock::InMenuKeys());
    }
}

// Escape closes a popup and leaves the bar; F10 and Alt leave it too; a
// letter no title has is the window's. The keys after go to the window.
TEST_F(MenuBarKeys, LeavingTheMenusGivesTheKeysBackToTheWindow) {
    struct mvcase {
        const char* name;
        std::function<void()> keys;
    };
    const mvcase cases[] = {
        {"Escape in the popup, Escape on the title",
         [] {
             // The first Escape closes the popup but keeps its title selected; the second leaves
             // the bar.
             AltWith('F');
             Press(VK_ESCAPE);
             Press(VK_ESCAPE);
         }},
        {"F10 twice",
         [] {
             Press(VK_F10);
             Press(VK_F10);
         }},
        {"a lone Alt twice",
         [] {
             Press(VK_MENU);
             Press(VK_MENU);
         }},
        {"Alt with a letter no title has", [] { AltWith('X'); }},
    };
    for (const mvcase& c : cases) {
        SCOPED_TRACE(c.name);
        // Down and Return follow in the same queue as a probe: had the menus kept the keys, these
        // would open a popup or choose an entry instead of reaching the window.
        EXPECT_TRUE(Type([&] {
                        c.keys();
                        Press(VK_DOWN);
                        Press(VK_RETURN);
                    }).empty());
        const std::vector<WPARAM> keys = KeysAtWindow();
        // The window may also see keys from the leaving sequence itself, such as X with Alt, so
        // the size is a minimum and just the last two keys are compared.
        ASSERT_GE(keys.size(), 2u);
        EXPECT_EQ(keys[keys.size() - 2], VK_DOWN);
        EXPECT_EQ(keys.back(), VK_RETURN);
        EXPECT_FALSE(mvcommandbardock::InMenuKeys());
    }
}

// A window that takes its Alt keys itself (an equation edit) keeps them; a
// press of Alt with a click between is no lone Alt; without a menu bar
// (the control's toolbar alone) F10 is the window's.
TEST_F(MenuBarKeys, TheMenuKeysLeaveWhatTheyDoNotOwn) {
    // Answering WM_GETDLGCODE with DLGC_WANTMESSAGE is how a window claims a key for itself. The
    // other messages get nullopt, which leaves them to their usual handling.
    TestHandler() = [this](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (window == inside_ && message == WM_GETDLGCODE) {
            return DLGC_WANTMESSAGE;
        }
        return std::nullopt;
    };
    EXPECT_TRUE(Type([] {
                    AltWith('F');
                    Press(VK_DOWN);
                    Press(VK_RETURN);
                }).empty());
    EXPECT_EQ(KeysAtWindow(), (std::vector<WPARAM>{'F', VK_DOWN, VK_RETURN}));
    // The window gets a character as well as the key, so Alt+F was still translated on its way
    // there.
    EXPECT_EQ(::CountOf(WM_SYSCHAR, inside_), 1u) << "typed to the window";
    TestHandler() = nullptr;

    EXPECT_TRUE(Type([this] {
                    // The click falls between Alt's press and its release. If the release still
                    // selected the menu bar, Down and Return would be taken by the menus.
                    mvuserinput::KeyDown(VK_MENU);
                    mvuserinput::Click(inside_, {5, 5});
                    mvuserinput::KeyUp(VK_MENU);
                    Press(VK_DOWN);
                    Press(VK_RETURN);
                }).empty());
    EXPECT_EQ(KeysAtWindow(), (std::vector<WPARAM>{VK_DOWN, VK_RETURN}));

    // The new layout replaces the menus. Its toolbar button has E as its letter, which must not
    // make Alt+E work like a menu title's.
    ASSERT_EQ(Load(uR"(<?xml version="1.0"?>
<commandbars><section name="DesignerFile">
  <bar title="Page" kind="toolbar"><control type="button" id="2101" caption="&amp;Enter"/></bar>
</section></commandbars>)"),
              1);
    EXPECT_TRUE(Type([] {
                    Press(VK_F10);
                    AltWith('E');
                    Press(VK_RETURN);
                }).empty());
    EXPECT_EQ(KeysAtWindow(), (std::vector<WPARAM>{VK_F10, 'E', VK_RETURN}));
}

} // namespace

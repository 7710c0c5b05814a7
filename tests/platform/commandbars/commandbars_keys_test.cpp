// The buttons' Ctrl and Alt shortcuts: read from their shortcut texts, used
// from the keyboard while the focus is in the container (not in a dialog
// there), asked about first (Update) and refused when disabled.
#include <optional>

#include "platform/commandbars/mvcommandbarkeys.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/unicode.h"
#include "tests/platform/commandbars/commandbars_testing.h"

namespace {

using CommandBarKeys = mvcommandbarstest;
using mvshortcut = mvcommandbarkeys::mvshortcut;

TEST(CommandBarShortcuts, TextsNameAKeyWithCtrlOrAlt) {
    struct mvcase {
        const char16_t* text;
        std::optional<mvshortcut> shortcut;
    };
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
    ASSERT_EQ(mvdispatchdriver(undo.Get()).Put(DispidControlShortcut, mvvariant(u"Ctrl+Z")), S_OK);
    HWND inside = Child(container_, 7, {0, 100, 100, 200});
    SetFocus(inside);
    mvmessagepump::PumpPending();
    RecordedMessages().clear();
    events_.clear();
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
        mvdispatchdriver(arguments[0].pdispVal).Put(DispidControlEnabled, mvvariant(false));
        return S_OK;
    });
    events_.clear();
    RecordedMessages().clear();
    pressCtrlZ();
    EXPECT_TRUE(Executed().empty());
    EXPECT_EQ(::CountOf(WM_KEYDOWN, inside), 2u);

    // Focus elsewhere: not the container's key.
    sink_.SetHandler(DispidEventUpdate, [](std::span<VARIANT> arguments) {
        mvdispatchdriver(arguments[0].pdispVal).Put(DispidControlEnabled, mvvariant(true));
        return S_OK;
    });
    HWND elsewhere = TopLevel(600, 100, 100, 100);
    SetFocus(elsewhere);
    mvmessagepump::PumpPending();
    events_.clear();
    pressCtrlZ();
    EXPECT_TRUE(Executed().empty());
}

} // namespace

// Keys and clicks translated before a window sees them: accelerator tables
// turned into commands, keyboard hooks that may take a key, the activation
// question a click asks any window but the active one, and the context
// menu that the right button's release asks for.
#include <array>
#include <vector>

#include "platform/win/module.h"
#include "platform/win/mvacceleratorrecord.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/resource.h"
#include "platform/win/winaccel.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

using KeyboardTranslation = mvwindowtest;

// The test also asks for the next id, TableId + 1, which must stay unused in the module.
constexpr UINT TableId = 7;
constexpr WORD CmEnter = 100;
constexpr WORD CmCtrlI = 101;
constexpr WORD CmShiftAltF2 = 102;

// Appends the lowest bytes of the value, least significant first: 0x0102 with a size of 2 becomes
// 02 01. The size may be at most 4, the width of the value.
void AppendWord(std::vector<BYTE>& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<BYTE>((value >> (8 * i)) & 0xFF));
    }
}

// A resource module holding one accelerator table: Enter, Ctrl+I and Shift+Alt+F2.
HINSTANCE AcceleratorModule() {
    // Static because the registration below is given the address of these bytes as well as the
    // bytes themselves.
    static const std::vector<BYTE> data = [] {
        std::vector<BYTE> table;
        // Each row is flags, key and command. The last row also carries LastEntry, which marks the
        // end of the table.
        const std::array<std::array<WORD, 3>, 3> entries = {{
            {mvacceleratorrecord::VirtualKey, VK_RETURN, CmEnter},
            {mvacceleratorrecord::VirtualKey | mvacceleratorrecord::Control, 'I', CmCtrlI},
            {mvacceleratorrecord::VirtualKey | mvacceleratorrecord::Shift | mvacceleratorrecord::Alt |
                 mvacceleratorrecord::LastEntry,
             VK_F2, CmShiftAltF2},
        }};
        for (const auto& entry : entries) {
            AppendWord(table, entry[0], 2);
            AppendWord(table, entry[1], 2);
            AppendWord(table, entry[2], 2);
            // A zero word pads each entry to 8 bytes, so the three entries fill 24.
            AppendWord(table, 0, 2);
        }
        // The module's header comes first, then the type, id and byte length of the table, and
        // last the table itself. The length must match what follows, so it is taken from the
        // finished table.
        std::vector<BYTE> module = {'M', 'V', 'R', 'S'};
        AppendWord(module, ResourceModuleVersion, 4);
        AppendWord(module, 1, 4);
        AppendWord(module, RT_ACCELERATOR, 4);
        AppendWord(module, TableId, 4);
        AppendWord(module, static_cast<uint32_t>(table.size()), 4);
        module.insert(module.end(), table.begin(), table.end());
        return module;
    }();
    // Registered once, however often the function is called; the test that loads the table twice
    // relies on getting the same module.
    static const HINSTANCE module = RegisterResourceModule("mvtestaccelerators", data, &data);
    return module;
}

// The commands the window was sent, with their notification codes.
std::vector<std::pair<WORD, WORD>> Commands(HWND window) {
    std::vector<std::pair<WORD, WORD>> commands;
    for (const mvrecordedmessage& entry : RecordedMessages()) {
        if (entry.window == window && entry.message == WM_COMMAND) {
            commands.emplace_back(LOWORD(entry.wParam), HIWORD(entry.wParam));
        }
    }
    return commands;
}

TEST_F(KeyboardTranslation, AnAcceleratorGivesItsCommandOnlyWithExactlyItsModifiers) {
    HWND window = TopLevel();
    const HACCEL table = LoadAcceleratorsW(AcceleratorModule(), MAKEINTRESOURCEW(TableId));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(LoadAcceleratorsW(AcceleratorModule(), MAKEINTRESOURCEW(TableId)), table)
        << "one handle per table";
    EXPECT_EQ(LoadAcceleratorsW(AcceleratorModule(), MAKEINTRESOURCEW(TableId + 1)), nullptr);

    // One key message, the modifiers held while it is translated, and the command it should give.
    struct mvcase {
        std::vector<UINT> held;
        UINT message;
        UINT key;
        WORD command; // 0: none
    };
    const mvcase cases[] = {
        {{}, WM_KEYDOWN, VK_RETURN, CmEnter},
        {{VK_CONTROL}, WM_KEYDOWN, VK_RETURN, 0},
        {{VK_CONTROL}, WM_KEYDOWN, 'I', CmCtrlI},
        {{}, WM_KEYDOWN, 'I', 0},
        {{VK_CONTROL, VK_SHIFT}, WM_KEYDOWN, 'I', 0},
        {{VK_SHIFT, VK_MENU}, WM_SYSKEYDOWN, VK_F2, CmShiftAltF2},
        {{}, WM_KEYUP, VK_RETURN, 0},
    };
    for (const mvcase& c : cases) {
        SCOPED_TRACE(c.key);
        for (UINT key : c.held) {
            mvuserinput::KeyDown(key);
        }
        // The message built below carries no modifiers, so they must come from the key state,
        // which follows the messages taken. Without this pump the held keys would not count yet.
        mvmessagepump::PumpPending();
        RecordedMessages().clear();
        MSG message{window, c.message, c.key, 0, 0, {}};
        EXPECT_EQ(TranslateAcceleratorW(window, table, &message), c.command != 0 ? 1 : 0);
        // The notification code 1 tells the window that the command came from an accelerator and
        // not from a menu, which sends 0.
        const auto expected = c.command != 0 ? std::vector<std::pair<WORD, WORD>>{{c.command, 1}}
                                             : std::vector<std::pair<WORD, WORD>>{};
        EXPECT_EQ(Commands(window), expected);
        // The modifiers are let go and pumped again, or they would still be held in the next case.
        for (UINT key : c.held) {
            mvuserinput::KeyUp(key);
        }
        mvmessagepump::PumpPending();
    }
}

// A result other than 0 takes the key from the window. The function does not look at whether the
// key goes down or up, so it takes both the press and the release of A.
LRESULT TakeA(int code, WPARAM key, LPARAM) {
    return code == HC_ACTION && key == 'A' ? 1 : 0;
}

TEST_F(KeyboardTranslation, AKeyboardHookMayTakeAKeyBeforeAnyWindowSeesIt) {
    HWND window = TopLevel();
    SetFocus(window);
    mvmessagepump::PumpPending();
    const HHOOK hook = SetWindowsHookExW(WH_KEYBOARD, &TakeA, nullptr, 0);
    ASSERT_NE(hook, nullptr);
    RecordedMessages().clear();
    mvuserinput::PressKey('A');
    mvuserinput::PressKey('B');
    mvmessagepump::PumpPending();
    EXPECT_EQ(CountOf(WM_KEYDOWN, window), 1u) << "B only";
    // The one release is B's; a count of 2 would mean that the hook took A's press but let its
    // release through.
    EXPECT_EQ(CountOf(WM_KEYUP, window), 1u);
    EXPECT_EQ(UnhookWindowsHookEx(hook), TRUE);
    // A hook can be removed once; its handle is no longer valid the second time.
    EXPECT_EQ(UnhookWindowsHookEx(hook), FALSE);
    RecordedMessages().clear();
    mvuserinput::PressKey('A');
    mvmessagepump::PumpPending();
    EXPECT_EQ(CountOf(WM_KEYDOWN, window), 1u) << "the hook is gone";
}

TEST_F(KeyboardTranslation, AClickOnAChildOfTheActiveWindowAsksItAndItsParentsAboutActivation) {
    HWND top = TopLevel();
    HWND child = Child(top, 1, {10, 10, 110, 110});
    SetFocus(top);
    mvmessagepump::PumpPending();
    // The top-level window must be active before the click, since the test is about a click that
    // has no activation left to do.
    ASSERT_EQ(GetActiveWindow(), top);
    RecordedMessages().clear();
    mvuserinput::Click(child, {5, 5});
    mvmessagepump::PumpPending();
    EXPECT_EQ(CountOf(WM_MOUSEACTIVATE, child), 1u);
    EXPECT_EQ(CountOf(WM_MOUSEACTIVATE, top), 1u) << "passed on by the child's default";
    EXPECT_EQ(GetFocus(), top) << "asking changes nothing by itself";
    RecordedMessages().clear();
    // The point lies outside the child, which ends at 110, so the click falls on the top-level
    // window itself.
    mvuserinput::Click(top, {200, 150});
    mvmessagepump::PumpPending();
    EXPECT_EQ(CountOf(WM_MOUSEACTIVATE), 0u) << "the active window itself is not asked";
}

TEST_F(KeyboardTranslation, TheRightButtonsReleaseAndTheMenuKeyAskForTheContextMenu) {
    HWND top = TopLevel();
    HWND child = Child(top, 1, {10, 20, 110, 120});
    SetFocus(child);
    mvmessagepump::PumpPending();
    RecordedMessages().clear();
    // The right button's release and the menu key are queued together, so the record holds the
    // mouse's pair of messages first and the key's pair after it.
    mvuserinput::Click(child, {5, 7}, VK_RBUTTON);
    mvuserinput::PressKey(VK_APPS);
    mvmessagepump::PumpPending();
    POINT screen{5, 7};
    // WM_CONTEXTMENU carries screen coordinates, so the point clicked is converted from the
    // child's client area before the comparison.
    ClientToScreen(child, &screen);
    std::vector<mvrecordedmessage> menus;
    for (const mvrecordedmessage& entry : RecordedMessages()) {
        if (entry.message == WM_CONTEXTMENU) {
            menus.push_back(entry);
        }
    }
    ASSERT_EQ(menus.size(), 4u) << "each asked of the child, then passed on to its parent";
    EXPECT_EQ(menus[0].window, child);
    EXPECT_EQ(menus[0].wParam, reinterpret_cast<WPARAM>(child));
    EXPECT_EQ(menus[0].lParam, MAKELPARAM(screen.x, screen.y)) << "at the point, on the screen";
    // The parent receives the message second because the child's default handling passes it up.
    EXPECT_EQ(menus[1].window, top);
    EXPECT_EQ(menus[2].window, child);
    // With -1 both halves of lParam are -1, the usual sign that the menu was asked for from the
    // keyboard.
    EXPECT_EQ(menus[2].lParam, -1) << "the menu key names no point";
}

} // namespace

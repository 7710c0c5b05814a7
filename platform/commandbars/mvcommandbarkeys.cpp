/*
 * Catches key presses before the windows get them and turns them into button commands or menu-bar
 * messages. The first component installs one keyboard hook and the last one removes it;
 * KeyboardHook offers a key to the components in turn until one's Take accepts it. Take compares
 * the key and modifiers with the parsed shortcut texts of the buttons, then tries the menu bar. A
 * command runs inside the hook, while menu keys are posted to the dock window and run later. A
 * used key is remembered in usedKey_ so that its release is swallowed as well.
 */
#include "platform/commandbars/mvcommandbarkeys.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/com/mvcomptr.h"
#include "platform/commandbars/mvcommandbar.h"
#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/commandbars/mvcommandbarcontrols.h"
#include "platform/commandbars/mvcommandbardock.h"
#include "platform/commandbars/mvcommandbarpopup.h"
#include "platform/commandbars/mvcommandbars.h"
#include "platform/win/mvinputstate.h"
#include "platform/win/winaccel.h"

namespace {

// The class of dialogs: keys typed in a dialog are the dialog's.
constexpr std::u16string_view DialogClassName = u"#32770";
// A longer class name is cut to this length, which cannot make it equal to the dialog class.
constexpr int LongestClassName = 50;

struct mvkeyname {
    std::u16string_view name;
    UINT key;
};

// Names are in lower case, since KeyOf lowers its input before it compares.
constexpr std::array<mvkeyname, 17> KeyNames = {{
    {u"del", VK_DELETE},
    {u"delete", VK_DELETE},
    {u"ins", VK_INSERT},
    {u"insert", VK_INSERT},
    {u"enter", VK_RETURN},
    {u"space", VK_SPACE},
    {u"tab", VK_TAB},
    {u"esc", VK_ESCAPE},
    {u"home", VK_HOME},
    {u"end", VK_END},
    {u"pgup", VK_PRIOR},
    {u"pgdn", VK_NEXT},
    {u"left", VK_LEFT},
    {u"right", VK_RIGHT},
    {u"up", VK_UP},
    {u"down", VK_DOWN},
    {u"backspace", VK_BACK},
}};

std::u16string Lower(std::u16string_view text) {
    std::u16string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; });
    return lower;
}

// The key of one name: a letter or digit, F1 to F24, or a name of the table.
UINT KeyOf(std::u16string_view name) {
    const std::u16string lower = Lower(name);
    if (lower.size() == 1 &&
        ((lower[0] >= u'a' && lower[0] <= u'z') || (lower[0] >= u'0' && lower[0] <= u'9'))) {
        // Letter and digit key codes are the codes of the capital letters and digits: z gives 'Z',
        // 7 gives '7'.
        return lower[0] >= u'a' ? static_cast<UINT>(lower[0] - u'a' + 'A') : static_cast<UINT>(lower[0]);
    }
    // At most two digits follow the f, so the number cannot overflow: f5 gives VK_F1 + 4, f0 and
    // f25 give 0. No table name of this length starts with f, so returning here hides none.
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == u'f') {
        int number = 0;
        for (char16_t c : lower.substr(1)) {
            if (c < u'0' || c > u'9') {
                return 0;
            }
            number = number * 10 + (c - u'0');
        }
        return number >= 1 && number <= 24 ? VK_F1 + static_cast<UINT>(number - 1) : 0;
    }
    for (const mvkeyname& entry : KeyNames) {
        if (entry.name == lower) {
            return entry.key;
        }
    }
    return 0;
}

bool IsDown(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

// The button of a collection (or of the bars its popups open) whose
// shortcut is the one given.
mvcommandbarcontrol* FindButton(const mvcommandbarcontrols& controls,
                                const mvcommandbarkeys::mvshortcut& wanted) {
    // Goes depth first and returns the first match. A control that opens a popup is searched
    // through its bar, and its own shortcut text is ignored.
    for (size_t i = 0; i < controls.Count(); ++i) {
        mvcommandbarcontrol* control = controls.At(i);
        if (control->PopupBar() != nullptr) {
            if (mvcommandbarcontrol* found = FindButton(control->PopupBar()->Controls(), wanted)) {
                return found;
            }
            continue;
        }
        if (control->Shortcut().empty()) {
            continue;
        }
        const auto shortcut = mvcommandbarkeys::Parse(control->Shortcut());
        if (shortcut && *shortcut == wanted) {
            return control;
        }
    }
    return nullptr;
}

std::vector<mvcommandbarkeys*>& Instances() {
    static std::vector<mvcommandbarkeys*> instances;
    return instances;
}

HHOOK& Hook() {
    static HHOOK hook = nullptr;
    return hook;
}

} // namespace

mvcommandbarkeys::mvcommandbarkeys(mvcommandbars& bars, HWND container) : bars_(bars), container_(container) {
    if (Instances().empty()) {
        Hook() = SetWindowsHookExW(WH_KEYBOARD, &mvcommandbarkeys::KeyboardHook, nullptr, 0);
    }
    Instances().push_back(this);
}

mvcommandbarkeys::~mvcommandbarkeys() {
    std::erase(Instances(), this);
    if (Instances().empty() && Hook() != nullptr) {
        UnhookWindowsHookEx(Hook());
        Hook() = nullptr;
    }
}

std::optional<mvcommandbarkeys::mvshortcut> mvcommandbarkeys::Parse(std::u16string_view text) {
    mvshortcut shortcut;
    // For "Ctrl+Shift+F5" the rounds see ctrl, shift and f5. The key has to be the last part, so
    // "Z+Ctrl" gives nullopt; so does "Ctrl++", whose last part "+" names no key.
    while (!text.empty()) {
        const size_t plus = text.find(u'+', 1); // "Ctrl++" names the plus key's place: not read
        const std::u16string part = Lower(text.substr(0, plus));
        text = plus == std::u16string_view::npos ? std::u16string_view() : text.substr(plus + 1);
        if (part == u"ctrl" || part == u"control") {
            shortcut.control = true;
        } else if (part == u"shift") {
            shortcut.shift = true;
        } else if (part == u"alt") {
            shortcut.alt = true;
        } else if (shortcut.key == 0 && text.empty()) {
            shortcut.key = KeyOf(part);
        } else {
            return std::nullopt;
        }
    }
    if (shortcut.key == 0 || (!shortcut.control && !shortcut.alt)) {
        return std::nullopt;
    }
    return shortcut;
}

LRESULT mvcommandbarkeys::KeyboardHook(int code, WPARAM key, LPARAM keyData) {
    if (code == HC_ACTION) {
        // A component may go away while its command runs: work on a copy.
        const std::vector<mvcommandbarkeys*> instances = Instances();
        for (mvcommandbarkeys* keys : instances) {
            // Checks that the component is still registered before the pointer is followed.
            if (std::find(Instances().begin(), Instances().end(), keys) != Instances().end() &&
                keys->Take(static_cast<UINT>(key), (keyData & KF_RELEASED) != 0)) {
                return 1;
            }
        }
    }
    return CallNextHookEx(Hook(), code, key, keyData);
}

bool mvcommandbarkeys::Take(UINT key, bool released) {
    if (released) {
        // Swallows the release of a key whose press was used; the windows saw no press to match
        // it.
        if (key == usedKey_ && key != 0) {
            usedKey_ = 0;
            return true;
        }
        // A lone Alt selects the menu bar once the windows saw it go up.
        if (mvinputstate::IsAltKey(key) && mvinputstate::Instance().altAlone && MenuKeysApply()) {
            PostMessageW(bars_.DockWindow(), mvcommandbardock::MenuKeysMessage, 0, 0);
        }
        return false;
    }
    const mvshortcut pressed{key, IsDown(VK_CONTROL), IsDown(VK_SHIFT), IsDown(VK_MENU)};
    if (key == VK_F10 && !pressed.control && !pressed.shift && !pressed.alt && MenuKeysApply()) {
        return Use(key, 0);
    }
    // Parse accepts no shortcut without Ctrl or Alt, so a plain key cannot match a button.
    if (!pressed.control && !pressed.alt) {
        return false;
    }
    // Holds a reference, since the update or the command may remove the button from its bar.
    mvcomptr<mvcommandbarcontrol> button;
    for (size_t i = 0; FocusIsOurs() && i < bars_.BarCount() && !button; ++i) {
        button = mvcomptr<mvcommandbarcontrol>(FindButton(bars_.BarAt(i).Controls(), pressed));
    }
    if (!button && FocusIsOurs()) {
        button = mvcomptr<mvcommandbarcontrol>(FindButton(bars_.LayoutControls(), pressed));
    }
    if (!button) {
        // Alt with a title's access letter opens its menu, unless the focus
        // window takes its Alt keys itself.
        const bool menuKey = pressed.alt && !pressed.control && MenuKeysApply() &&
                             bars_.Dock()->IsMenuAccessKey(key) && !FocusTakesAltKey(key);
        return menuKey && Use(key, key);
    }
    // As before a click: the owner says whether the command is available now.
    bars_.FireUpdate(*button.Get());
    if (!button->Enabled()) {
        // The key was not used, so the windows still get it.
        return false;
    }
    // Set before the command runs: the command may see the key's release in a message loop of its
    // own, or destroy this object.
    usedKey_ = key;
    bars_.FireExecute(*button.Get());
    return true;
}

bool mvcommandbarkeys::MenuKeysApply() const {
    // Take calls this before it uses the dock, so the null check here covers that call too.
    const mvcommandbardock* dock = bars_.Dock();
    // With no focus window the keys go to the active window: the container's too.
    const bool ours = FocusIsOurs() || (GetFocus() == nullptr && GetActiveWindow() == container_);
    return dock != nullptr && ours && !mvcommandbardock::InMenuKeys() && !mvcommandbarpopup::Running() &&
           dock->HasMenuTitles();
}

bool mvcommandbarkeys::Use(UINT key, UINT menuKey) {
    usedKey_ = key;
    // Posted, not sent, so that the menu starts after the hook has returned.
    PostMessageW(bars_.DockWindow(), mvcommandbardock::MenuKeysMessage, menuKey, 0);
    return true;
}

bool mvcommandbarkeys::FocusTakesAltKey(UINT key) {
    HWND focus = GetFocus();
    const BYTE plain[256] = {};
    WCHAR typed[4] = {};
    // With no key marked as down, ToUnicode gives the plain character: 'x' for the X key under
    // Alt. If there is not exactly one character, the key code stands in.
    const WPARAM character = ToUnicode(key, 0, plain, typed, 4, 0) == 1 ? typed[0] : key;
    MSG message{focus, WM_SYSCHAR, character, 0, 0, {}};
    return (SendMessageW(focus, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&message)) & DLGC_WANTMESSAGE) !=
           0;
}

bool mvcommandbarkeys::FocusIsOurs() const {
    HWND focus = GetFocus();
    if (focus == nullptr || (focus != container_ && !IsChild(container_, focus))) {
        return false;
    }
    // Walks from the focus up to the container; a dialog on the way, at any depth, keeps its keys.
    // The container itself is not tested.
    for (HWND window = focus; window != nullptr && window != container_; window = GetParent(window)) {
        WCHAR name[LongestClassName + 1] = {};
        const int length = GetClassNameW(window, name, LongestClassName);
        if (std::u16string_view(name, length > 0 ? static_cast<size_t>(length) : 0) == DialogClassName) {
            return false;
        }
    }
    return true;
}

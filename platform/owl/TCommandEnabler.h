// TCommandEnabler: the question "may command id run now, and how does it
// look?" that menus, command bars and other command sources put to the
// windows (and the application) before they show a command. A window
// answers through its EV_COMMAND_ENABLE entry, which may enable or disable
// the command, tick it and change its text; sources derive from this class
// to apply the answers to their own items.
//
// The question travels as the message WM_COMMAND_ENABLE (lParam: the
// enabler) or by a direct call of TWindow::EvCommandEnable.
#pragma once

#include <string>
#include <vector>

#include "platform/win/windef.h"

// The class library's private command-enable message.
constexpr UINT WM_COMMAND_ENABLE = 0x7F00;

class TCommandEnabler {
public:
    enum TCheckState { Unchecked = 0, Checked = 1, Indeterminate = 2 };

    // receiver: the window the question is addressed to, when it has one.
    explicit TCommandEnabler(UINT id, HWND receiver = nullptr) : id_(id), receiver_(receiver) {}
    virtual ~TCommandEnabler() = default;
    TCommandEnabler(const TCommandEnabler&) = delete;
    TCommandEnabler& operator=(const TCommandEnabler&) = delete;

    UINT GetId() const { return id_; }
    HWND GetReceiver() const { return receiver_; }

    // Each answer marks the question as handled.
    virtual void Enable(bool enable = true);
    virtual void SetCheck(int state);
    virtual void SetText(LPCWSTR text);

    // An entry of a list that a source shows just before the command's own
    // item (the recent files before Exit).
    struct TListEntry {
        UINT id;
        std::u16string text;
        bool operator==(const TListEntry&) const = default;
    };
    // The entries with ids first to last before the command's item give way
    // to these. Sources without such lists ignore it.
    virtual void SetListBefore(UINT first, UINT last, const std::vector<TListEntry>& entries);

    // Whether some handler answered.
    bool GetHandled() const { return handled_; }
    bool IsEnabled() const { return enabled_; }
    int GetCheck() const { return check_; }
    const std::u16string& GetText() const { return text_; }

protected:
    void SetHandled() { handled_ = true; }

private:
    UINT id_;
    HWND receiver_;
    bool handled_ = false;
    bool enabled_ = false;
    int check_ = Unchecked;
    std::u16string text_;
};

#include "app/mvxtremecommandbarstoolenabler.h"

#include <string>

#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarsids.h"

namespace {

bool TakesCheckMark(LONG kind) {
    return kind == ControlTypeButton || kind == ControlTypeButtonPopup || kind == ControlTypeSplitButtonPopup;
}

} // namespace

mvxtremecommandbarstoolenabler::mvxtremecommandbarstoolenabler(IDispatch* control, UINT id, HWND receiver,
                                                               bool)
    : TCommandEnabler(id, receiver), control_(control) {}

void mvxtremecommandbarstoolenabler::Enable(bool enable) {
    TCommandEnabler::Enable(enable);
    const mvdispatchdriver control(control_.Get());
    bool enabled = !enable;
    control.GetBool(DispidControlEnabled, &enabled);
    if (enabled != enable) {
        control.Put(DispidControlEnabled, mvvariant(enable));
    }
    if (!enable) {
        SetCheck(Unchecked);
    }
}

// An indeterminate state leaves the mark as it is; a disabled control is never checked.
void mvxtremecommandbarstoolenabler::SetCheck(int state) {
    TCommandEnabler::SetCheck(state);
    const mvdispatchdriver control(control_.Get());
    LONG kind = 0;
    control.GetLong(DispidControlType, &kind);
    if (!TakesCheckMark(kind)) {
        return;
    }
    bool checked = false;
    bool enabled = false;
    control.GetBool(DispidControlChecked, &checked);
    control.GetBool(DispidControlEnabled, &enabled);
    if (checked && state == Unchecked) {
        control.Put(DispidControlChecked, mvvariant(false));
    } else if (!checked && state == Checked && enabled) {
        control.Put(DispidControlChecked, mvvariant(true));
    }
}

void mvxtremecommandbarstoolenabler::SetText(LPCWSTR text) {
    TCommandEnabler::SetText(text);
    if (text == nullptr || *text == u'\0') {
        return;
    }
    const mvdispatchdriver control(control_.Get());
    std::u16string caption(text);
    if (const size_t tab = caption.find(u'\t'); tab != std::u16string::npos) {
        control.Put(DispidControlShortcut, mvvariant(std::u16string_view(caption).substr(tab + 1)));
        caption.resize(tab);
    }
    mvvariant current;
    control.Get(DispidControlCaption, &current);
    if (current.vt != VT_BSTR ||
        std::u16string_view(current.bstrVal != nullptr ? current.bstrVal : u"") != caption) {
        control.Put(DispidControlCaption, mvvariant(std::u16string_view(caption)));
    }
}

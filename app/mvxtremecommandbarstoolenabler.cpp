/*
 * Carries the answers of a command-enable query to a command-bar control through its dispatch
 * properties. Enable, SetCheck and SetText first record the answer in the base class, then read
 * the control's current state to decide what to write. SetCheck relies on the enabled state that
 * Enable leaves behind, so a command to be enabled and checked needs Enable first. SetListBefore
 * works on the bar around the control instead, replacing a range of ids with new buttons.
 */
#include "app/mvxtremecommandbarstoolenabler.h"

#include <string>

#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarsids.h"
#include "platform/commandbars/mvcommandbarwalk.h"

using mvcommandbarwalk::CountOf;
using mvcommandbarwalk::ItemOf;
using mvcommandbarwalk::ObjectOf;

namespace {

bool TakesCheckMark(LONG kind) {
    return kind == ControlTypeButton || kind == ControlTypeButtonPopup || kind == ControlTypeSplitButtonPopup;
}

// The listed entries of the controls (ids first to last) with their
// captions and 1-based places, in order.
struct TListed {
    std::vector<TCommandEnabler::TListEntry> entries;
    std::vector<mvcomptr<IDispatch>> controls;
};

// Entry n and control n of the result describe the same button. Holding the controls themselves
// lets the caller delete them without places shifting under it.
TListed ListedIn(IDispatch* controls, UINT first, UINT last) {
    TListed listed;
    for (LONG i = 1; i <= CountOf(controls); ++i) {
        mvcomptr<IDispatch> control = ItemOf(controls, i);
        LONG id = 0;
        const mvdispatchdriver driver(control.Get());
        // A control that is null, gives no id or lies outside the range is passed over; both ends
        // of the range count as inside.
        if (!control || FAILED(driver.GetLong(DispidControlId, &id)) || id < static_cast<LONG>(first) ||
            id > static_cast<LONG>(last)) {
            continue;
        }
        mvvariant caption;
        driver.Get(DispidControlCaption, &caption);
        // A missing or non-string caption becomes an empty text, so the entry still takes part in
        // the comparison and the deletion.
        listed.entries.push_back({static_cast<UINT>(id), caption.vt == VT_BSTR && caption.bstrVal != nullptr
                                                             ? std::u16string(caption.bstrVal)
                                                             : std::u16string()});
        listed.controls.push_back(std::move(control));
    }
    return listed;
}

} // namespace

mvxtremecommandbarstoolenabler::mvxtremecommandbarstoolenabler(IDispatch* control, UINT id, HWND receiver,
                                                               bool)
    : TCommandEnabler(id, receiver), control_(control) {}

void mvxtremecommandbarstoolenabler::Enable(bool enable) {
    TCommandEnabler::Enable(enable);
    const mvdispatchdriver control(control_.Get());
    // Starting from the opposite value means that a read which leaves it unchanged still leads to
    // a write.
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
    // Each branch names one exact state, so an indeterminate one matches neither. Unchecking works
    // on a disabled control too, which Enable(false) depends on.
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
    // "Undo\tCtrl+Z" puts "Ctrl+Z" in the shortcut and leaves "Undo" as the caption, which is then
    // compared without its shortcut part.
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

void mvxtremecommandbarstoolenabler::SetListBefore(UINT first, UINT last,
                                                   const std::vector<TListEntry>& entries) {
    // The list belongs to the bar that holds this control; without a bar or its controls there is
    // nowhere to put it.
    const mvcomptr<IDispatch> bar = ObjectOf(control_.Get(), DispidControlParent);
    const mvcomptr<IDispatch> controls = bar ? ObjectOf(bar.Get(), DispidBarControls) : nullptr;
    if (!controls) {
        return;
    }
    TListed listed = ListedIn(controls.Get(), first, last);
    // Ids, captions and order must all agree for the buttons to stay; any difference rebuilds the
    // whole list.
    if (listed.entries == entries) {
        return;
    }
    // With no new entries the old buttons still go, leaving the list empty.
    for (const mvcomptr<IDispatch>& control : listed.controls) {
        mvdispatchdriver(control.Get()).Call(DispidControlDelete, {});
    }
    // Read after the deletions, since removing buttons ahead of this control moves it forward.
    LONG index = 0;
    mvdispatchdriver(control_.Get()).GetLong(DispidControlIndex, &index);
    for (const TListEntry& entry : entries) {
        mvvariant added;
        mvdispatchdriver(controls.Get())
            .Call(DispidControlsAdd,
                  {mvvariant(ControlTypeButton), mvvariant(static_cast<LONG>(entry.id)),
                   mvvariant(std::u16string_view(entry.text)), mvvariant(index)},
                  &added);
        if (added.vt == VT_DISPATCH && added.pdispVal != nullptr && &entry == &entries.front()) {
            mvdispatchdriver(added.pdispVal).Put(DispidControlBeginGroup, mvvariant(true));
        }
        // Each button pushes this control one place on, so the next goes between them: with the
        // control at 5, two entries land at 5 and 6 and the control ends at 7.
        ++index;
    }
}

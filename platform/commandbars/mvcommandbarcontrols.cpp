/*
 * Keeps the ordered list of controls on one bar and exposes it to scripts with 1-based positions.
 * The list owns a reference to each control, while each control points back with a plain pointer,
 * so both sides have to be changed together: SetCollection accompanies every insertion and
 * removal. Adding or removing then tells the command bars, if a root is set, to lay out again. The
 * static dispatch methods only unpack arguments and pass the work to the member functions below
 * them.
 */
#include "platform/commandbars/mvcommandbarcontrols.h"

#include <algorithm>

#include "platform/com/mvcomobject.h"
#include "platform/commandbars/mvcommandbar.h"
#include "platform/commandbars/mvcommandbarargs.h"
#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/commandbars/mvcommandbars.h"

namespace {

using controls = mvcommandbarcontrols;

const mvdispatchmember ControlsMembers[] = {
    MV_DISPATCH_METHOD(DispidControlsItem, u"Item", &controls::Item),
    MV_DISPATCH_PROPERTY_GET(controls, DispidControlsCount, u"Count", get_Count),
    MV_DISPATCH_METHOD(DispidControlsAdd, u"Add", &controls::Add),
    MV_DISPATCH_METHOD(DispidControlsFind, u"Find", &controls::Find),
    MV_DISPATCH_METHOD(DispidControlsRemoveAll, u"DeleteAll", &controls::RemoveAll),
    MV_DISPATCH_METHOD(DispidControlsAddControl, u"AddControl", &controls::AddControl),
};
const mvdispatchtable ControlsTable{ControlsMembers};

// A cast from void* adjusts nothing, so the pointer given to the dispatch layer must have been an
// mvcommandbarcontrols pointer.
controls& ControlsOf(void* object) {
    return *static_cast<controls*>(object);
}

// Goes by way of ICommandBarControl, the same route as the control's FindInterface, so scripts see
// one identity for a control however they got it.
IDispatch* AsDispatch(mvcommandbarcontrol* control) {
    return static_cast<ICommandBarControl*>(control);
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

mvcomptr<mvcommandbarcontrols> mvcommandbarcontrols::Create(mvcommandbars* root) {
    return mvcomptr<mvcommandbarcontrols>::Adopt(
        mvcomobjectnolock<mvcommandbarcontrols>::Create(root).Detach());
}

mvcommandbarcontrols::mvcommandbarcontrols(mvcommandbars* root) : root_(root) {}

mvcommandbarcontrols::~mvcommandbarcontrols() = default;

// ---------------------------------------------------------------------------
// Dispatch members

const mvdispatchtable& mvcommandbarcontrols::DispatchTable() {
    return ControlsTable;
}

HRESULT mvcommandbarcontrols::get_Count(LONG* value) {
    return mvReturnValue<LONG>(value, static_cast<LONG>(controls_.size()));
}

HRESULT mvcommandbarcontrols::Item(void* object, std::span<VARIANT> arguments, VARIANT* result) {
    size_t index = 0;
    const size_t count = ControlsOf(object).Count();
    // The index is checked against the count just read, so At receives a position inside the list.
    if (const HRESULT outcome = mvIndexArgument(arguments, count, &index); FAILED(outcome)) {
        return outcome;
    }
    return mvReturnObject(result, AsDispatch(ControlsOf(object).At(index)));
}

HRESULT mvcommandbarcontrols::Add(void* object, std::span<VARIANT> arguments, VARIANT* result) {
    std::optional<LONG> type = mvLongArgument(arguments, 0);
    std::optional<LONG> id = mvLongArgument(arguments, 1);
    if (!type || !id) {
        return DISP_E_PARAMNOTFOUND;
    }
    std::u16string caption = mvTextArgument(arguments, 2).value_or(std::u16string());
    // A position before the first, or none, appends.
    const LONG before = mvLongArgument(arguments, 3).value_or(0);
    // A position of 2 becomes index 1. One beyond the end is passed on as it is, and Insert limits
    // it to the end of the list.
    const size_t index = before >= 1 ? static_cast<size_t>(before - 1) : ControlsOf(object).Count();
    return mvReturnObject(result, AsDispatch(ControlsOf(object).Insert(index, *type, *id, caption)));
}

HRESULT mvcommandbarcontrols::Find(void* object, std::span<VARIANT> arguments, VARIANT* result) {
    std::optional<LONG> type = mvLongArgument(arguments, 0);
    std::optional<LONG> id = mvLongArgument(arguments, 1);
    if (!type || !id) {
        return DISP_E_PARAMNOTFOUND;
    }
    // Searches this collection's own controls, not the entries of popups. Finding nothing is no
    // error: the call succeeds with a null object.
    mvcommandbarcontrol* found = ControlsOf(object).FindControl(*type, *id);
    return mvReturnObject(result, found != nullptr ? AsDispatch(found) : nullptr);
}

HRESULT mvcommandbarcontrols::RemoveAll(void* object, std::span<VARIANT>, VARIANT*) {
    ControlsOf(object).Clear();
    return S_OK;
}

// A control made apart (CreateCommandBarControl) joins the collection.
HRESULT mvcommandbarcontrols::AddControl(void* object, std::span<VARIANT> arguments, VARIANT* result) {
    // The variant is tested directly, so an object passed as VT_UNKNOWN or by reference counts as
    // missing here, unlike in mvObjectArgument.
    if (arguments.empty() || arguments[0].vt != VT_DISPATCH || arguments[0].pdispVal == nullptr) {
        return DISP_E_PARAMNOTFOUND;
    }
    mvcomptr<ICommandBarControl> control;
    if (FAILED(arguments[0].pdispVal->QueryInterface(ICommandBarControl::Iid,
                                                     reinterpret_cast<void**>(control.Receive())))) {
        return DISP_E_TYPEMISMATCH;
    }
    // The cast relies on each ICommandBarControl being an mvcommandbarcontrol.
    mvcomptr<mvcommandbarcontrol> added(static_cast<mvcommandbarcontrol*>(control.Get()));
    ControlsOf(object).Append(added);
    return mvReturnObject(result, AsDispatch(added.Get()));
}

// ---------------------------------------------------------------------------
// New operations

void mvcommandbarcontrols::Append(mvcomptr<mvcommandbarcontrol> control) {
    // A control belongs to one collection at a time. It must leave the old one first, because
    // Remove clears its collection pointer and would undo the SetCollection below. The parameter's
    // own reference keeps it alive in between. Appending a control already in this list moves it
    // to the end: a, b, c becomes b, c, a.
    if (mvcommandbarcontrols* previous = control->Collection()) {
        previous->Remove(control.Get());
    }
    // Has to come before the push, which moves the pointer out and leaves control empty.
    control->SetCollection(this);
    controls_.push_back(std::move(control));
    Changed();
}

mvcommandbarcontrol* mvcommandbarcontrols::Append(LONG type, LONG id, std::u16string_view caption) {
    mvcomptr<mvcommandbarcontrol> control = mvcommandbarcontrol::Create(type, id, caption);
    // Taken before the move empties the pointer. The result is not counted for the caller; the
    // list's reference keeps the control alive until it is removed.
    mvcommandbarcontrol* added = control.Get();
    Append(std::move(control));
    return added;
}

mvcommandbarcontrol* mvcommandbarcontrols::Insert(size_t before, LONG type, LONG id,
                                                  std::u16string_view caption) {
    mvcomptr<mvcommandbarcontrol> control = mvcommandbarcontrol::Create(type, id, caption);
    mvcommandbarcontrol* added = control.Get();
    control->SetCollection(this);
    // A position past the end is cut to the size: index 9 in a list of three inserts at 3, after
    // the last control.
    controls_.insert(controls_.begin() + static_cast<ptrdiff_t>(std::min(before, controls_.size())),
                     std::move(control));
    Changed();
    return added;
}

// The -1 for a control not found becomes 0 in the control's Index property, which adds one.
LONG mvcommandbarcontrols::IndexOf(const mvcommandbarcontrol* control) const {
    for (size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i].Get() == control) {
            return static_cast<LONG>(i);
        }
    }
    return -1;
}

// Searches depth first: a popup is tested before its entries, and its entries before the next
// control. A type of 0 matches any type.
mvcommandbarcontrol* mvcommandbarcontrols::FindControl(LONG type, LONG id, bool visibleOnly,
                                                       bool recursive) const {
    for (const mvcomptr<mvcommandbarcontrol>& control : controls_) {
        // Skipping a hidden popup here also skips everything inside it, even entries that are
        // themselves visible.
        if (visibleOnly && !control->Visible()) {
            continue;
        }
        if ((type == 0 || control->Type() == type) && control->Id() == id) {
            return control.Get();
        }
        if (recursive && control->PopupBar() != nullptr) {
            if (mvcommandbarcontrol* found =
                    control->PopupBar()->Controls().FindControl(type, id, visibleOnly, recursive)) {
                return found;
            }
        }
    }
    return nullptr;
}

// The exact search behind Find: here 0 is compared like any other type and does not match
// everything.
mvcommandbarcontrol* mvcommandbarcontrols::FindControl(LONG type, LONG id) const {
    auto it =
        std::find_if(controls_.begin(), controls_.end(), [&](const mvcomptr<mvcommandbarcontrol>& control) {
            return control->Type() == type && control->Id() == id;
        });
    return it != controls_.end() ? it->Get() : nullptr;
}

void mvcommandbarcontrols::Remove(mvcommandbarcontrol* control) {
    auto it = std::find_if(controls_.begin(), controls_.end(),
                           [&](const mvcomptr<mvcommandbarcontrol>& held) { return held.Get() == control; });
    // A control that is not in this list is left alone, and no new layout is asked for.
    if (it == controls_.end()) {
        return;
    }
    // Held until the list is consistent again: the last release may follow.
    mvcomptr<mvcommandbarcontrol> removed = std::move(*it);
    controls_.erase(it);
    removed->SetCollection(nullptr);
    Changed();
}

void mvcommandbarcontrols::Clear() {
    // Emptying the list before the controls are detached means code reached from SetCollection
    // sees no half-cleared collection. The references in removed last until the function returns,
    // so controls released for the last time go after the layout notice.
    std::vector<mvcomptr<mvcommandbarcontrol>> removed = std::move(controls_);
    controls_.clear();
    for (const mvcomptr<mvcommandbarcontrol>& control : removed) {
        control->SetCollection(nullptr);
    }
    // One notice covers the whole list, and clearing an empty collection sends none.
    if (!removed.empty()) {
        Changed();
    }
}

void mvcommandbarcontrols::SetRoot(mvcommandbars* root) {
    root_ = root;
    for (const mvcomptr<mvcommandbarcontrol>& control : controls_) {
        // The collection stays the same; calling this again makes each control pass the new root
        // on to its popup bar.
        control->SetCollection(this);
    }
}

// ---------------------------------------------------------------------------
// Helpers

void mvcommandbarcontrols::Changed() {
    // There is no root while the bar is still being built apart from the command bars, or once it
    // has been cut off by SetRoot with null.
    if (root_ != nullptr) {
        root_->LayoutChanged();
    }
}

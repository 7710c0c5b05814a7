// The Window popup of the frame's command bars: after the popup's own
// entries, one button per page (category "WindowList", the page's MDI
// child window handle as id); the first ten page entries show, later ones
// are hidden and "&Windows..." (2710), added with the eleventh page, opens
// the list of them all.
#include "app/TMVantaMDIClient.h"

#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/owl/TMDIChild.h"

using mvcommandbarwalk::CountOf;
using mvcommandbarwalk::ItemOf;
using mvcommandbarwalk::ObjectOf;

namespace {

// The id starts at 0 and the result of GetLong is not looked at, so a control whose id cannot be
// read normally counts as id 0.
LONG IdOf(IDispatch* control) {
    LONG id = 0;
    mvdispatchdriver(control).GetLong(DispidControlId, &id);
    return id;
}

// Adds a button of the window list at the 1-based position.
mvcomptr<IDispatch> AddEntry(IDispatch* controls, LONG id, std::u16string_view caption, LONG position) {
    mvvariant added;
    mvdispatchdriver(controls).Call(
        DispidControlsAdd,
        {mvvariant(ControlTypeButton), mvvariant(id), mvvariant(caption), mvvariant(position)}, &added);
    if (added.vt != VT_DISPATCH || added.pdispVal == nullptr) {
        return nullptr;
    }
    mvcomptr<IDispatch> control(added.pdispVal);
    mvdispatchdriver(control.Get())
        .Put(DispidControlCategory, mvvariant(std::u16string_view(TMVantaMDIClient::WindowListCategory)));
    return control;
}

} // namespace

// Goes from the command bars to the menu bar, finds the Window popup on it by type and id, then
// takes the controls of the bar that popup opens. A step that yields nothing ends in null, which
// the callers take as having no list to keep.
mvcomptr<IDispatch> TMVantaMDIClient::WindowPopupControls(IDispatch* commandBars) {
    const mvcomptr<IDispatch> menuBar =
        commandBars != nullptr ? ObjectOf(commandBars, DispidBarsMenuBar) : nullptr;
    if (!menuBar) {
        return nullptr;
    }
    mvvariant found;
    if (FAILED(mvdispatchdriver(menuBar.Get())
                   .Call(DispidBarFindControl,
                         {mvvariant(ControlTypePopup), mvvariant(TMVantaMDIClient::WindowPopupId),
                          mvvariant(false), mvvariant(true)},
                         &found)) ||
        found.vt != VT_DISPATCH || found.pdispVal == nullptr) {
        return nullptr;
    }
    const mvcomptr<IDispatch> popup = ObjectOf(found.pdispVal, DispidControlPopupBar);
    return popup ? ObjectOf(popup.Get(), DispidBarControls) : nullptr;
}

// The number comes from the live window, so the child's window must exist when the id is taken;
// UpdateWindowList tests IsWindow first.
LONG TMVantaMDIClient::WindowListId(const TMDIChild& child) {
    return static_cast<LONG>(reinterpret_cast<uintptr_t>(child.GetHandle()));
}

void TMVantaMDIClient::UpdateWindowList(TMDIChild& child, bool check) {
    const mvcomptr<IDispatch> controls = WindowPopupControls(CommandBars.Get());
    if (!controls || !child.IsWindow()) {
        return;
    }
    const LONG id = WindowListId(child);
    LONG count = CountOf(controls.Get());
    for (LONG i = 1; i <= count; ++i) {
        const mvcomptr<IDispatch> control = ItemOf(controls.Get(), i);
        LONG type = 0;
        // Only a button with this id counts as the child's entry; finding one ends the call, so a
        // page is not listed twice.
        if (control && SUCCEEDED(mvdispatchdriver(control.Get()).GetLong(DispidControlType, &type)) &&
            type == ControlTypeButton && IdOf(control.Get()) == id) {
            return;
        }
    }
    const std::u16string title = child.GetWindowText();
    // Up to 16 controls the entry goes at the end. With more, "&Windows..." is last and the entry
    // takes its position, pushing it down: with 18 controls the new one becomes the 18th and
    // "&Windows..." the 19th.
    const mvcomptr<IDispatch> entry =
        AddEntry(controls.Get(), id, title, count < WindowListLimit + 1 ? count + 1 : count);
    if (!entry) {
        return;
    }
    // Counted again so that the tests below include the new entry.
    count = CountOf(controls.Get());
    if (check) {
        // Starts at the seventh control, so the check marks of the popup's own entries stay
        // untouched.
        for (LONG i = WindowPopupOwnEntries + 1; i <= count; ++i) {
            if (const mvcomptr<IDispatch> control = ItemOf(controls.Get(), i)) {
                mvdispatchdriver(control.Get()).Put(DispidControlChecked, mvvariant(false));
            }
        }
        mvdispatchdriver(entry.Get()).Put(DispidControlChecked, mvvariant(true));
    }
    if (count > WindowListLimit) {
        mvdispatchdriver(entry.Get()).Put(DispidControlVisible, mvvariant(false));
    }
    // The first page, seventh after the six own entries, draws the separator.
    if (count == WindowPopupOwnEntries + 1) {
        mvdispatchdriver(entry.Get()).Put(DispidControlBeginGroup, mvvariant(true));
    }
    // Exactly 17 controls means six own entries and eleven pages, so "&Windows..." is added once,
    // as the 18th. Later pages find at least 18 and skip this.
    if (count == WindowListLimit + 1) {
        const mvstring caption = mvstring::LoadLanguageText(WindowsDialogId + 10000);
        AddEntry(controls.Get(), WindowsDialogId, caption.View(), count + 1);
    }
}

void TMVantaMDIClient::ClearWindowList() {
    const mvcomptr<IDispatch> controls = WindowPopupControls(CommandBars.Get());
    // Runs backwards because deleting a control moves the later ones down by one.
    for (LONG i = controls ? CountOf(controls.Get()) : 0; i >= 1; --i) {
        const mvcomptr<IDispatch> control = ItemOf(controls.Get(), i);
        mvvariant category;
        if (control && SUCCEEDED(mvdispatchdriver(control.Get()).Get(DispidControlCategory, &category)) &&
            category.vt == VT_BSTR && category.Text() == WindowListCategory) {
            mvdispatchdriver(control.Get()).Call(DispidControlDelete, {});
        }
    }
}

// The entry goes; the first hidden one shows in its place, the group
// separator moves on, and "&Windows..." goes when the hidden ones are gone.
void TMVantaMDIClient::RemoveFromWindowList(LONG id) {
    const mvcomptr<IDispatch> controls = WindowPopupControls(CommandBars.Get());
    if (!controls) {
        return;
    }
    const LONG count = CountOf(controls.Get());
    for (LONG i = 1; i <= count; ++i) {
        const mvcomptr<IDispatch> control = ItemOf(controls.Get(), i);
        if (!control || IdOf(control.Get()) != id || id == WindowsDialogId) {
            continue;
        }
        const mvdispatchdriver entry(control.Get());
        // The 17th control is the first hidden page and moves up to 16th once this entry is
        // deleted. Removing an entry that is itself hidden reveals nothing.
        if (i <= WindowListLimit && count > WindowListLimit) {
            if (const mvcomptr<IDispatch> next = ItemOf(controls.Get(), WindowListLimit + 1)) {
                mvdispatchdriver(next.Get()).Put(DispidControlVisible, mvvariant(true));
            }
        }
        bool beginsGroup = false;
        entry.GetBool(DispidControlBeginGroup, &beginsGroup);
        // The flag is handed on before the delete, while the neighbour is still at i + 1; a last
        // entry has no neighbour to take it.
        if (beginsGroup && i < count) {
            if (const mvcomptr<IDispatch> next = ItemOf(controls.Get(), i + 1)) {
                mvdispatchdriver(next.Get()).Put(DispidControlBeginGroup, mvvariant(true));
            }
        }
        entry.Call(DispidControlDelete, {});
        // 17 controls left are six own entries, ten pages and "&Windows...", so nothing is hidden
        // any more. From 19 controls, 18 remain and it stays.
        if (CountOf(controls.Get()) == WindowListLimit + 1) {
            for (LONG k = 1; k <= CountOf(controls.Get()); ++k) {
                const mvcomptr<IDispatch> last = ItemOf(controls.Get(), k);
                if (last && IdOf(last.Get()) == WindowsDialogId) {
                    mvdispatchdriver(last.Get()).Call(DispidControlDelete, {});
                    break;
                }
            }
        }
        // The positions and count read before the delete no longer hold, so the loop must not go
        // on.
        return;
    }
}

// Takes the caption from the window's title, so the title must be set first, as CmSaveAs does.
void TMVantaMDIClient::RenameInWindowList(TMDIChild& child) {
    const mvcomptr<IDispatch> controls = WindowPopupControls(CommandBars.Get());
    const LONG id = WindowListId(child);
    for (LONG i = 1; controls && i <= CountOf(controls.Get()); ++i) {
        const mvcomptr<IDispatch> control = ItemOf(controls.Get(), i);
        if (control && IdOf(control.Get()) == id) {
            mvdispatchdriver(control.Get())
                .Put(DispidControlCaption, mvvariant(std::u16string_view(child.GetWindowText())));
            return;
        }
    }
}

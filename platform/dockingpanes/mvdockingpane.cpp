/*
 * Carries out the dispatch interface of a docking pane. Property setters store the new value in
 * the pane first and then tell the owning component, which does the layout; Select and AttachTo
 * are passed on to the component in the same way. A pane whose root is null still keeps its
 * values, but nothing is laid out.
 */
#include "platform/dockingpanes/mvdockingpane.h"

#include "platform/commandbars/mvcommandbarargs.h"
#include "platform/dockingpanes/mvdockingpanes.h"

namespace {

using pane = mvdockingpane;

// Id has a getter alone, so scripts cannot change it after Create.
const mvdispatchmember PaneMembers[] = {
    MV_DISPATCH_PROPERTY(pane, DispidPaneHandle, u"Handle", get_Handle, put_Handle),
    MV_DISPATCH_PROPERTY(pane, DispidPaneTitle, u"Title", get_Title, put_Title),
    MV_DISPATCH_PROPERTY_GET(pane, DispidPaneId, u"Id", get_Id),
    MV_DISPATCH_PROPERTY(pane, DispidPaneHidden, u"Hidden", get_Hidden, put_Hidden),
    MV_DISPATCH_PROPERTY(pane, DispidPaneClosed, u"Closed", get_Closed, put_Closed),
    MV_DISPATCH_METHOD(DispidPaneSelect, u"Select", &pane::Select),
    MV_DISPATCH_METHOD(DispidPaneAttachTo, u"AttachTo", &pane::AttachTo),
    MV_DISPATCH_PROPERTY(pane, DispidPaneTag, u"Tag", get_Tag, put_Tag),
};
const mvdispatchtable PaneTable{PaneMembers};

} // namespace

mvcomptr<mvdockingpane> mvdockingpane::Create(mvdockingpanes* root, LONG id, std::u16string_view title) {
    return mvcomptr<mvdockingpane>::Adopt(mvcomobjectnolock<mvdockingpane>::Create(root, id, title).Detach());
}

const mvdispatchtable& mvdockingpane::DispatchTable() {
    return PaneTable;
}

// Window handles are small numbers of the platform's handle table, so they
// travel as 32-bit integers.
HRESULT mvdockingpane::get_Handle(LONG* value) {
    return mvReturnValue<LONG>(value, static_cast<LONG>(reinterpret_cast<LONG_PTR>(window_)));
}

// Zero takes the window away from the pane. A value that is no live window is refused before
// anything changes, so the old window stays.
HRESULT mvdockingpane::put_Handle(LONG value) {
    HWND window = reinterpret_cast<HWND>(static_cast<LONG_PTR>(value));
    if (window != nullptr && !IsWindow(window)) {
        return E_INVALIDARG;
    }
    // The old handle is kept for the component, because the pane already names the new window when
    // PaneWindowChanged runs.
    HWND previous = window_;
    window_ = window;
    // The flag described the old window. Cleared, it lets the next layout treat the new one as not
    // yet shown and report it.
    windowShown_ = false;
    if (root_ != nullptr) {
        root_->PaneWindowChanged(*this, previous);
    }
    return S_OK;
}

HRESULT mvdockingpane::get_Title(BSTR* value) {
    return mvReturnText(value, title_);
}

// The panes lay out again and tell the frame.
void mvdockingpane::Changed() {
    // The root can be null through SetRoot, so each use of it is guarded.
    if (root_ != nullptr) {
        root_->PaneChanged(*this);
    }
}

HRESULT mvdockingpane::put_Title(BSTR value) {
    title_ = mvTextOf(value);
    Changed();
    return S_OK;
}

HRESULT mvdockingpane::get_Id(LONG* value) {
    return mvReturnValue<LONG>(value, id_);
}

HRESULT mvdockingpane::get_Hidden(VARIANT_BOOL* value) {
    return mvReturnBool(value, hidden_);
}

HRESULT mvdockingpane::put_Hidden(VARIANT_BOOL value) {
    // Any value other than VARIANT_FALSE counts as true, so 1 works as well as VARIANT_TRUE.
    hidden_ = value != VARIANT_FALSE;
    Changed();
    return S_OK;
}

HRESULT mvdockingpane::get_Closed(VARIANT_BOOL* value) {
    return mvReturnBool(value, closed_);
}

HRESULT mvdockingpane::put_Closed(VARIANT_BOOL value) {
    closed_ = value != VARIANT_FALSE;
    Changed();
    return S_OK;
}

HRESULT mvdockingpane::get_Tag(LONG* value) {
    return mvReturnValue<LONG>(value, tag_);
}

HRESULT mvdockingpane::put_Tag(LONG value) {
    // The tag has no effect on the layout, so Changed is not called.
    tag_ = value;
    return S_OK;
}

HRESULT mvdockingpane::Select(void* object, std::span<VARIANT>, VARIANT*) {
    // The handler is static and gets the pane as an untyped pointer, so it may be listed for no
    // other class.
    auto& self = *static_cast<mvdockingpane*>(object);
    if (self.root_ != nullptr) {
        self.root_->SelectPane(self);
    }
    return S_OK;
}

HRESULT mvdockingpane::AttachTo(void* object, std::span<VARIANT> arguments, VARIANT*) {
    auto& self = *static_cast<mvdockingpane*>(object);
    const mvcomptr<IDispatch> target = mvObjectArgument(arguments, 0);
    if (!target) {
        return DISP_E_PARAMNOTFOUND;
    }
    // An object that the component does not know as a pane, or a pane without a component, ends in
    // E_INVALIDARG; a missing argument was reported separately above.
    mvdockingpane* other = self.root_ != nullptr ? self.root_->PaneOf(target.Get()) : nullptr;
    if (other == nullptr) {
        return E_INVALIDARG;
    }
    self.root_->AttachPane(self, *other);
    return S_OK;
}

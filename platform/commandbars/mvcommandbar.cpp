/*
 * Implements a command bar as a dispatch object: a table maps names and dispatch ids to the
 * property accessors and to two static methods that receive the bar as a void pointer. The bar
 * owns a reference to its controls collection, which points back to the bar and also stores the
 * root, so Root and SetRoot go through it. Visibility changes and popup choices are reported to
 * that root when there is one.
 */
#include "platform/commandbars/mvcommandbar.h"

#include "platform/com/mvcomobject.h"
#include "platform/commandbars/mvcommandbarargs.h"
#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/commandbars/mvcommandbarpopup.h"
#include "platform/commandbars/mvcommandbars.h"
#include "platform/win/winuser.h"

namespace {

using bar = mvcommandbar;

const mvdispatchmember BarMembers[] = {
    MV_DISPATCH_PROPERTY(bar, DispidBarTitle, u"Title", get_Title, put_Title),
    MV_DISPATCH_PROPERTY_GET(bar, DispidBarControls, u"Controls", get_Controls),
    MV_DISPATCH_PROPERTY_GET(bar, DispidBarKind, u"Type", get_Kind),
    MV_DISPATCH_PROPERTY(bar, DispidBarVisible, u"Visible", get_Visible, put_Visible),
    MV_DISPATCH_METHOD(DispidBarShowPopup, u"ShowPopup", &bar::ShowPopup),
    MV_DISPATCH_METHOD(DispidBarFindControl, u"FindControl", &bar::FindControl),
};
const mvdispatchtable BarTable{BarMembers};

} // namespace

// ---------------------------------------------------------------------------
// Construction

mvcommandbar::mvcommandbar(std::u16string_view title, LONG kind, mvcommandbars* root)
    : title_(title), kind_(kind), visible_(kind != BarKindPopup),
      controls_(mvcommandbarcontrols::Create(root)) {
    controls_->SetBar(this);
}

// Adopt takes over the reference that Detach gives up, so the count is not raised a second time.
mvcomptr<mvcommandbar> mvcommandbar::Create(std::u16string_view title, LONG kind, mvcommandbars* root) {
    return mvcomptr<mvcommandbar>::Adopt(mvcomobjectnolock<mvcommandbar>::Create(title, kind, root).Detach());
}

// get_Controls hands out counted references, so the collection can outlive the bar. Its pointers
// to the bar and the root are therefore cut here, before the controls are cleared.
void mvcommandbar::FinalRelease() {
    controls_->SetBar(nullptr);
    controls_->SetRoot(nullptr);
    controls_->Clear();
}

mvcommandbar::~mvcommandbar() = default;

// ---------------------------------------------------------------------------
// Dispatch members

const mvdispatchtable& mvcommandbar::DispatchTable() {
    return BarTable;
}

HRESULT mvcommandbar::get_Title(BSTR* value) {
    return mvReturnText(value, title_);
}

HRESULT mvcommandbar::put_Title(BSTR value) {
    title_ = mvTextOf(value);
    return S_OK;
}

HRESULT mvcommandbar::get_Controls(IDispatch** value) {
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = controls_.Get();
    (*value)->AddRef();
    return S_OK;
}

HRESULT mvcommandbar::get_Kind(LONG* value) {
    return mvReturnValue<LONG>(value, kind_);
}

HRESULT mvcommandbar::get_Visible(VARIANT_BOOL* value) {
    return mvReturnBool(value, visible_);
}

// Any non-zero value counts as true, not just VARIANT_TRUE (-1).
HRESULT mvcommandbar::put_Visible(VARIANT_BOOL value) {
    SetVisible(value != VARIANT_FALSE);
    return S_OK;
}

HRESULT mvcommandbar::ShowPopup(void* object, std::span<VARIANT>, VARIANT*) {
    // Held while it shows: a handler may drop the caller's reference.
    mvcomptr<mvcommandbar> self(static_cast<mvcommandbar*>(object));
    POINT at;
    GetCursorPos(&at);
    mvcommandbars* root = self->Root();
    mvcomptr<mvcommandbarcontrol> chosen =
        mvcommandbarpopup::Run(*self, at, root != nullptr ? root->DockWindow() : nullptr);
    // Run returns an empty pointer when nothing was chosen; no execute event is fired then, and
    // the method still succeeds.
    if (chosen && root != nullptr) {
        root->FireExecute(*chosen);
    }
    return S_OK;
}

// Type and id are required, while the two flags count as false when left out: arguments 0, 7 look
// for id 7 of any type, hidden controls included, without recursing.
HRESULT mvcommandbar::FindControl(void* object, std::span<VARIANT> arguments, VARIANT* result) {
    const std::optional<LONG> type = mvLongArgument(arguments, 0);
    const std::optional<LONG> id = mvLongArgument(arguments, 1);
    if (!type || !id) {
        return DISP_E_PARAMNOTFOUND;
    }
    const bool visibleOnly = mvLongArgument(arguments, 2).value_or(0) != 0;
    const bool recursive = mvLongArgument(arguments, 3).value_or(0) != 0;
    mvcommandbarcontrol* found =
        static_cast<mvcommandbar*>(object)->Controls().FindControl(*type, *id, visibleOnly, recursive);
    return mvReturnObject(result, found != nullptr ? static_cast<ICommandBarControl*>(found) : nullptr);
}

// ---------------------------------------------------------------------------
// New operations

void mvcommandbar::SetVisible(bool visible) {
    // Setting the same value again returns early, so the root is told to lay out only on a real
    // change.
    if (visible_ == visible) {
        return;
    }
    visible_ = visible;
    if (mvcommandbars* root = Root()) {
        root->LayoutChanged();
    }
}

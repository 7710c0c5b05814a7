/*
 * Keeps the control's property values and answers the container's calls that save, show, move and
 * close it. Calls by name pass through the dispatch table to the same get and put functions that
 * direct callers use, while the property map reads and writes the persisted values. Puts end in
 * Changed, which is silent while events are frozen; the text and toolbar puts first ask the
 * container through RequestEdit. DoVerb makes the window once, Close takes the windows, command
 * bars and download down, and FinalRelease runs Close before it frees the texts.
 */
#include "control/mvantaaxcontrol.h"

#include <array>
#include <string_view>

#include "app/TMVantaMDIBaseChild.h"
#include "control/COurBindStatusCallback.h"
#include "control/CmvantaaxModule.h"
#include "platform/com/mvcomponenthost.h"
#include "platform/owl/TWindow.h"

namespace {

// A null text and an empty one give the same empty view. The view borrows the characters, so it
// must not outlive the BSTR.
std::u16string_view TextOf(BSTR text) {
    return text != nullptr ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view();
}

// The caller owns the copy and frees it. A null text is a valid value and comes back as null with
// S_OK; only a failed allocation gives E_OUTOFMEMORY.
HRESULT CopyText(BSTR text, BSTR* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = text != nullptr ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
    return text != nullptr && *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

// A property get of a plain value.
template <class T> HRESULT GetValue(T field, T* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = field;
    return S_OK;
}

} // namespace

// Construction

mvantaaxcontrol::mvantaaxcontrol() : commandBarsSink_(DIID__DCommandBarsEvents) {
    AddConnectionPoint(notify_);
    AddConnectionPoint(events_);
    // Handlers 1, 2 and 3 serve Execute, Update and Resize. A missing or non-object first argument
    // becomes null, which the command functions accept and answer with S_OK.
    commandBarsSink_.SetHandler(1, [this](std::span<VARIANT> arguments) {
        return OnCommandBarExecute(
            !arguments.empty() && arguments[0].vt == VT_DISPATCH ? arguments[0].pdispVal : nullptr);
    });
    commandBarsSink_.SetHandler(2, [this](std::span<VARIANT> arguments) {
        return OnCommandBarUpdate(!arguments.empty() && arguments[0].vt == VT_DISPATCH ? arguments[0].pdispVal
                                                                                       : nullptr);
    });
    commandBarsSink_.SetHandler(3, [this](std::span<VARIANT>) { return OnCommandBarResize(); });
    // Every control keeps the library's start-up done (application object,
    // language module); the private font is added by the text layer for the
    // whole process, so the control has no font of its own to add.
    CmvantaaxModule::EnsureStarted();
}

mvantaaxcontrol::~mvantaaxcontrol() = default;

// The last release: the windows and command bars go as on Close, then the texts.
void mvantaaxcontrol::FinalRelease() {
    // After an earlier Close, window_ and downloadReceiver_ are already null, so their steps are
    // skipped here. The site is released only afterwards and is still set while the windows go.
    Close(0);
    SysFreeString(File);
    File = nullptr;
    SysFreeString(PageType);
    PageType = nullptr;
    site_.Reset();
    notify_.DisconnectAll();
    events_.DisconnectAll();
}

const mvdispatchtable& mvantaaxcontrol::DispatchTable() {
    // Static like the table built over it, and constructed first, so the array outlives the table.
    static const std::array<mvdispatchmember, 7> members = {
        MV_DISPATCH_PROPERTY(mvantaaxcontrol, DISPID_BACKCOLOR, u"BackColor", get_BackColor, put_BackColor),
        MV_DISPATCH_PROPERTY(mvantaaxcontrol, DISPID_BACKSTYLE, u"BackStyle", get_BackStyle, put_BackStyle),
        MV_DISPATCH_PROPERTY(mvantaaxcontrol, DISPID_FORECOLOR, u"ForeColor", get_ForeColor, put_ForeColor),
        MV_DISPATCH_PROPERTY(mvantaaxcontrol, DISPID_ENABLED, u"Enabled", get_Enabled, put_Enabled),
        MV_DISPATCH_PROPERTY(mvantaaxcontrol, DISPID_FILE, u"File", get_File, put_File),
        MV_DISPATCH_PROPERTY(mvantaaxcontrol, DISPID_PAGETYPE, u"PageType", get_PageType, put_PageType),
        MV_DISPATCH_PROPERTY(mvantaaxcontrol, DISPID_SHOWTOOLBAR, u"ShowToolbar", get_ShowToolbar,
                             put_ShowToolbar),
    };
    static const mvdispatchtable table(members);
    return table;
}

// The persisted properties, in the order the property bag stores them.
const mvpropertymap& mvantaaxcontrol::PropertyMap() {
    // Data entries name a field that is stored into directly, so loading File or PageType neither
    // asks the container nor announces a change. Dispatch entries name an id and go through the
    // IDispatch pointer that Load and Save pass along.
    static const std::array<mvpropertymapentry, 9> entries = {
        MV_PROPERTY_DATA(u"_cx", mvantaaxcontrol, ExtentX, VT_UI4),
        MV_PROPERTY_DATA(u"_cy", mvantaaxcontrol, ExtentY, VT_UI4),
        MV_PROPERTY_DISPATCH(u"BackColor", DISPID_BACKCOLOR, VT_UI4),
        MV_PROPERTY_DISPATCH(u"BackStyle", DISPID_BACKSTYLE, VT_I4),
        MV_PROPERTY_DATA(u"Enabled", mvantaaxcontrol, Enabled, VT_BOOL),
        MV_PROPERTY_DISPATCH(u"ForeColor", DISPID_FORECOLOR, VT_UI4),
        MV_PROPERTY_DATA(u"File", mvantaaxcontrol, File, VT_BSTR),
        MV_PROPERTY_DATA(u"PageType", mvantaaxcontrol, PageType, VT_BSTR),
        MV_PROPERTY_DATA(u"ShowToolbar", mvantaaxcontrol, ShowToolbar, VT_BOOL),
    };
    static const mvpropertymap map(entries);
    return map;
}

// Imvantaaxcontrol: stock properties are kept and have no effect on drawing.

HRESULT mvantaaxcontrol::put_BackColor(OLE_COLOR value) {
    // Stock puts do not ask the container first, and they announce the change even when the value
    // is the same.
    return PutStock(backColor_, value, DISPID_BACKCOLOR);
}

HRESULT mvantaaxcontrol::get_BackColor(OLE_COLOR* value) {
    return GetValue(backColor_, value);
}

HRESULT mvantaaxcontrol::put_BackStyle(LONG value) {
    return PutStock(backStyle_, value, DISPID_BACKSTYLE);
}

HRESULT mvantaaxcontrol::get_BackStyle(LONG* value) {
    return GetValue(backStyle_, value);
}

HRESULT mvantaaxcontrol::put_ForeColor(OLE_COLOR value) {
    return PutStock(foreColor_, value, DISPID_FORECOLOR);
}

HRESULT mvantaaxcontrol::get_ForeColor(OLE_COLOR* value) {
    return GetValue(foreColor_, value);
}

HRESULT mvantaaxcontrol::put_Enabled(VARIANT_BOOL value) {
    // PutStock needs the field and the value to be of one type, hence the cast. It extends the
    // sign: VARIANT_TRUE, 16-bit -1, is stored as the LONG -1.
    return PutStock(Enabled, static_cast<LONG>(value), DISPID_ENABLED);
}

HRESULT mvantaaxcontrol::get_Enabled(VARIANT_BOOL* value) {
    return GetValue(static_cast<VARIANT_BOOL>(Enabled), value);
}

HRESULT mvantaaxcontrol::get_File(BSTR* value) {
    return CopyText(File, value);
}

// Neither text takes effect on a window that exists: PageType is read and
// File downloaded only when the window is made.
HRESULT mvantaaxcontrol::put_File(BSTR value) {
    return PutText(DISPID_FILE, File, value);
}

HRESULT mvantaaxcontrol::get_PageType(BSTR* value) {
    return CopyText(PageType, value);
}

HRESULT mvantaaxcontrol::put_PageType(BSTR value) {
    return PutText(DISPID_PAGETYPE, PageType, value);
}

HRESULT mvantaaxcontrol::get_ShowToolbar(VARIANT_BOOL* value) {
    // The low 16 bits carry the whole flag: a stored -1 gives 0xFFFF, which is VARIANT_TRUE again.
    // The initial 1 reads back as 1.
    return GetValue(static_cast<VARIANT_BOOL>(ShowToolbar & 0xFFFF), value);
}

HRESULT mvantaaxcontrol::put_ShowToolbar(VARIANT_BOOL value) {
    // Widened before the comparison, as the field holds the extended form. The first put of
    // VARIANT_TRUE compares -1 with the initial 1 and so counts as a change.
    const LONG extended = value;
    if (extended == ShowToolbar) {
        return S_OK;
    }
    // Only S_FALSE is a refusal; any other result, an error included, lets the change go on.
    if (RequestEdit(DISPID_SHOWTOOLBAR) == S_FALSE) {
        return S_FALSE;
    }
    ShowToolbar = extended;
    dirty_ = true;
    // Reads ShowToolbar, so it runs after the store, and before Changed, so that listeners find
    // the bars already switched.
    ApplyShowToolbar();
    Changed(DISPID_SHOWTOOLBAR);
    return S_OK;
}

// IPersistPropertyBag

HRESULT mvantaaxcontrol::GetClassID(CLSID* clsid) {
    if (clsid == nullptr) {
        return E_POINTER;
    }
    *clsid = CLSID_mvantaaxcontrol;
    return S_OK;
}

HRESULT mvantaaxcontrol::Load(IPropertyBag* bag, IErrorLog* errorLog) {
    if (bag == nullptr) {
        return E_POINTER;
    }
    return PropertyMap().Load(bag, errorLog, this, static_cast<IDispatch*>(this));
}

HRESULT mvantaaxcontrol::Save(IPropertyBag* bag, BOOL clearDirty, BOOL) {
    if (bag == nullptr) {
        return E_POINTER;
    }
    const HRESULT result = PropertyMap().Save(bag, this, static_cast<IDispatch*>(this));
    // A failed save, or one made without clearDirty, leaves the control marked as changed.
    if (SUCCEEDED(result) && clearDirty) {
        dirty_ = false;
    }
    return result;
}

// IOleObject

HRESULT mvantaaxcontrol::SetClientSite(IUnknown* site) {
    site_ = mvcomptr<IUnknown>(site);
    return S_OK;
}

HRESULT mvantaaxcontrol::GetClientSite(IUnknown** site) {
    if (site == nullptr) {
        return E_POINTER;
    }
    *site = site_.Get();
    // The caller gets a reference of its own to release. Having no site is no error: the answer is
    // null with S_OK.
    if (*site != nullptr) {
        (*site)->AddRef();
    }
    return S_OK;
}

HRESULT mvantaaxcontrol::DoVerb(LONG verb, const MSG*, IUnknown* site, LONG, HWND parent,
                                const RECT* position) {
    if (verb != OLEIVERB_SHOW && verb != OLEIVERB_INPLACEACTIVATE) {
        return E_NOTIMPL;
    }
    // The verb's site only fills a gap; one already set through SetClientSite stays.
    if (site != nullptr && !site_) {
        site_ = mvcomptr<IUnknown>(site);
    }
    // Activating again succeeds without looking at parent or position; a new place comes through
    // SetObjectRects.
    if (window_ != nullptr) {
        return S_OK;
    }
    if (parent == nullptr || position == nullptr) {
        return E_INVALIDARG;
    }
    return CreateControlWindow(parent, *position) != nullptr ? S_OK : E_FAIL;
}

// The command bars' sink, the page window, the alias window, the control's
// window and the command bars, in that order.
HRESULT mvantaaxcontrol::Close(DWORD) {
    // downloadReceiver_ is a bare pointer to the object downloadCallback_ holds. It is told to
    // abandon while that reference still keeps it alive, and cleared before the reference goes.
    if (downloadReceiver_ != nullptr) {
        downloadReceiver_->Abandon();
        downloadReceiver_ = nullptr;
        downloadCallback_.Reset();
    }
    // Comes first, so that no command-bar event reaches a control that is half taken down.
    commandBarsSink_.Unadvise();
    DestroyPageWindow();
    aliasWindow_.reset();
    if (window_ != nullptr) {
        // DestroyWindow sends messages before it returns. With window_ null and the user data 0 by
        // then, those messages find no control, and GetWindow already answers that there is no
        // window.
        HWND window = window_;
        window_ = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
    if (auto hosted = commandBars_.As<IHostedComponent>()) {
        hosted->DetachFromWindow();
    }
    commandBars_.Reset();
    return S_OK;
}

// IOleInPlaceObject

HRESULT mvantaaxcontrol::GetWindow(HWND* window) {
    if (window == nullptr) {
        return E_POINTER;
    }
    *window = window_;
    // Without a window the caller gets both a null handle and E_FAIL.
    return window_ != nullptr ? S_OK : E_FAIL;
}

HRESULT mvantaaxcontrol::SetObjectRects(const RECT* position, const RECT*) {
    if (position == nullptr) {
        return E_POINTER;
    }
    // Remembered even when there is no window to move yet.
    position_ = *position;
    if (window_ != nullptr) {
        // MoveWindow takes a size, not a right and bottom edge: left 10 and right 210 give a width
        // of 200.
        MoveWindow(window_, position->left, position->top, position->right - position->left,
                   position->bottom - position->top, TRUE);
    }
    return S_OK;
}

// IOleControl: no accelerator table; Return and Escape belong to the control.

HRESULT mvantaaxcontrol::GetControlInfo(CONTROLINFO* info) {
    if (info == nullptr) {
        return E_POINTER;
    }
    info->hAccel = nullptr;
    info->cAccel = 0;
    info->dwFlags = CTRLINFO_EATS_RETURN | CTRLINFO_EATS_ESCAPE;
    return S_OK;
}

HRESULT mvantaaxcontrol::FreezeEvents(BOOL freeze) {
    // Freezes nest: after two freezes and one thaw the count is 1 and events stay frozen. A thaw
    // too many leaves it at 0.
    freezeCount_ += freeze ? 1 : (freezeCount_ > 0 ? -1 : 0);
    return S_OK;
}

// Helpers

HRESULT mvantaaxcontrol::PutText(DISPID id, BSTR& field, BSTR value) {
    // Null and empty compare as equal, so putting an empty text over a null one changes nothing
    // and the field stays null.
    if (TextOf(value) == TextOf(field)) {
        return S_OK;
    }
    if (RequestEdit(id) == S_FALSE) {
        return S_FALSE;
    }
    // Copied before the old text is freed, so running out of memory leaves the property as it was.
    BSTR copy = value != nullptr ? SysAllocStringLen(value, SysStringLen(value)) : nullptr;
    if (value != nullptr && copy == nullptr) {
        return E_OUTOFMEMORY;
    }
    SysFreeString(field);
    field = copy;
    dirty_ = true;
    // Fired after the store, so a listener that reads the property back gets the new text.
    Changed(id);
    if (window_ != nullptr) {
        InvalidateRect(window_, nullptr, TRUE);
    }
    return S_OK;
}

HRESULT mvantaaxcontrol::RequestEdit(DISPID id) const {
    // While events are frozen the container is not asked, and the change counts as allowed.
    return freezeCount_ > 0 ? S_OK : notify_.FireOnRequestEdit(id);
}

// A change made while frozen is dropped, not kept for the thaw.
void mvantaaxcontrol::Changed(DISPID id) {
    if (freezeCount_ == 0) {
        notify_.FireOnChanged(id);
    }
}

// One string for the whole process, returned by reference: assigning to it affects command bars
// created afterwards, not those already made.
std::u16string& mvantaaxcontrol::CommandBarsProgramId() {
    static std::u16string programId = CommandBarsProgId;
    return programId;
}

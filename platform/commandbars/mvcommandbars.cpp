/*
 * Holds a set of command bars and serves them to automation clients through a dispatch table.
 * Calls arrive by dispatch id, either at property accessors or at static methods that check their
 * VARIANT arguments and forward to typed members such as AddBar, Load and Save. Adding or clearing
 * bars ends in LayoutChanged, which does something only while a dock exists, so bars can be filled
 * before or after AttachToWindow. Attaching creates the dock, the shortcut keys and, if wanted,
 * the tab strip; detaching drops these windows' owners but keeps the bars. Events go out through
 * Fire to two connection points.
 */
#include "platform/commandbars/mvcommandbars.h"

#include "platform/com/mvcomobject.h"
#include "platform/com/mvcomponentregistry.h"
#include "platform/com/olecolor.h"
#include "platform/commandbars/mvcommandbarargs.h"
#include "platform/commandbars/mvcommandbarcolours.h"
#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/commandbars/mvcommandbardock.h"
#include "platform/commandbars/mvcommandbarkeys.h"
#include "platform/commandbars/mvcommandbarpopup.h"
#include "platform/commandbars/mvcommandbarslayout.h"
#include "platform/commandbars/mvcommandbarsloadoptions.h"
#include "platform/commandbars/mvimagemanager.h"
#include "platform/commandbars/mvtabworkspace.h"
#include "platform/commandbars/mvtabworkspaceobject.h"

namespace {

using bars = mvcommandbars;

// Callers see the quoted names, which often differ from the members behind them: DeleteAll runs
// Reset, and ContextMenus reads get_LayoutControls. Method rows point at static functions that
// receive the object as void*, while property rows name ordinary members.
const mvdispatchmember BarsMembers[] = {
    MV_DISPATCH_METHOD(DispidBarsItem, u"Item", &bars::Item),
    MV_DISPATCH_PROPERTY_GET(bars, DispidBarsCount, u"Count", get_Count),
    MV_DISPATCH_METHOD(DispidBarsAdd, u"Add", &bars::Add),
    MV_DISPATCH_PROPERTY_GET(bars, DispidBarsMenuBar, u"ActiveMenuBar", get_MenuBar),
    MV_DISPATCH_METHOD(DispidBarsClientRect, u"GetClientRect", &bars::ClientRect),
    MV_DISPATCH_METHOD(DispidBarsRecalcLayout, u"RecalcLayout", &bars::RecalcLayout),
    MV_DISPATCH_PROPERTY_GET(bars, DispidBarsLayoutControls, u"ContextMenus", get_LayoutControls),
    MV_DISPATCH_PROPERTY(bars, DispidBarsIcons, u"Icons", get_Icons, put_Icons),
    MV_DISPATCH_METHOD(DispidBarsLoadLayout, u"LoadDesignerBarsFromString", &bars::LoadLayout),
    MV_DISPATCH_METHOD(DispidBarsSaveLayout, u"SaveDesignerBarsToString", &bars::SaveLayout),
    MV_DISPATCH_METHOD(DispidBarsNewLoadOptions, u"CreateDesignerLoadOptions", &bars::NewLoadOptions),
    MV_DISPATCH_METHOD(DispidBarsReset, u"DeleteAll", &bars::Reset),
    MV_DISPATCH_METHOD(DispidBarsSchemeColour, u"GetSpecialColor", &bars::SchemeColour),
    MV_DISPATCH_METHOD(DispidBarsClosePopups, u"ClosePopups", &bars::ClosePopups),
    MV_DISPATCH_METHOD(DispidBarsShowTabWorkspace, u"ShowTabWorkspace", &bars::ShowTabWorkspace),
    MV_DISPATCH_PROPERTY_GET(bars, DispidBarsTabWorkspace, u"TabWorkspace", get_TabWorkspace),
    MV_DISPATCH_METHOD(DispidBarsCreateControl, u"CreateCommandBarControl", &bars::CreateControl),
};
const mvdispatchtable BarsTable{BarsMembers};

MV_REGISTER_COMPONENT(CommandBars, CommandBarsComponentProgId, CLSID_CommandBars,
                      &mvcommandbars::CreateInstance);

// The class has several bases, so an interface pointer may differ in address from the object
// itself. The cast is right only when the void* was made from an mvcommandbars pointer.
bars& BarsOf(void* object) {
    return *static_cast<bars*>(object);
}

// A null object is a valid answer: the caller gets a null pointer and S_OK. Otherwise the caller
// receives a reference of its own and must release it.
HRESULT ReturnDispatch(IDispatch** value, IDispatch* object) {
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = object;
    if (object != nullptr) {
        object->AddRef();
    }
    return S_OK;
}

// Fills a collection from a parsed layout, calling itself for each control that has a popup bar.
// Entries described under a control without one are not added.
void AddControls(mvcommandbarcontrols& controls, const std::vector<mvlayoutcontrol>& described) {
    for (const mvlayoutcontrol& entry : described) {
        mvcommandbarcontrol* control = controls.Append(entry.type, entry.id, entry.caption);
        // The setter takes a BSTR, so the text is first put into a variant, which lives until this
        // control is done.
        const mvvariant parameter(entry.parameter);
        control->put_Parameter(parameter.bstrVal);
        control->SetIcon(entry.icon);
        control->SetCategory(entry.category);
        control->SetBeginGroup(entry.beginGroup);
        if (mvcommandbar* popup = control->PopupBar()) {
            popup->SetTitle(entry.caption);
            AddControls(popup->Controls(), entry.controls);
        }
    }
}

// The reverse of AddControls: it reads the same seven properties and descends into popup bars the
// same way. A property added to one of the two must be added to the other, or it is lost between
// Save and Load.
std::vector<mvlayoutcontrol> DescribeControls(const mvcommandbarcontrols& controls) {
    std::vector<mvlayoutcontrol> described;
    for (size_t i = 0; i < controls.Count(); ++i) {
        const mvcommandbarcontrol& control = *controls.At(i);
        // This reference into the vector stays valid through the recursion, because the nested
        // call builds a vector of its own and this one grows again only in the next round.
        mvlayoutcontrol& entry = described.emplace_back();
        entry.type = control.Type();
        entry.id = control.Id();
        entry.caption = control.Caption();
        entry.parameter = control.Parameter();
        entry.icon = control.Icon();
        entry.category = control.Category();
        entry.beginGroup = control.BeginGroup();
        if (const mvcommandbar* popup = control.PopupBar()) {
            entry.controls = DescribeControls(popup->Controls());
        }
    }
    return described;
}

// Writes a LONG through a by-reference argument.
bool WriteLong(std::span<VARIANT> arguments, size_t index, LONG value) {
    // The type must match exactly. Writing four bytes through a pointer to a two-byte integer, for
    // example, would overrun the caller's variable.
    if (index >= arguments.size() || arguments[index].vt != (VT_I4 | VT_BYREF) ||
        arguments[index].plVal == nullptr) {
        return false;
    }
    *arguments[index].plVal = value;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

mvcommandbars::mvcommandbars()
    : layoutControls_(mvcommandbarcontrols::Create(this)), tabWorkspace_(mvtabworkspaceobject::Create(this)) {
    // Sinks may connect under the component's own event interface or under plain IDispatch; Fire
    // serves both points.
    AddConnectionPoint(events_);
    AddConnectionPoint(defaultEvents_);
}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs their full definitions.
mvcommandbars::~mvcommandbars() = default;

mvcomptr<mvcommandbars> mvcommandbars::Create() {
    return mvcomptr<mvcommandbars>::Adopt(mvcomobjectnolock<mvcommandbars>::Create().Detach());
}

HRESULT mvcommandbars::CreateInstance(REFIID iid, void** out) {
    return mvcomobjectnolock<mvcommandbars>::CreateInstance(iid, out);
}

// Bars, context menus and the tab workspace can outlive this object if a client still holds them,
// so their pointers back to it are cleared. The dock goes before Clear, so the LayoutChanged
// inside Clear finds no dock and lays nothing out during teardown.
void mvcommandbars::FinalRelease() {
    tabs_.reset();
    tabWorkspace_->SetOwner(nullptr);
    keys_.reset();
    dock_.reset();
    Clear();
    layoutControls_->SetRoot(nullptr);
    events_.DisconnectAll();
    defaultEvents_.DisconnectAll();
}

// ---------------------------------------------------------------------------
// Overridden operations: the hosted component

HRESULT mvcommandbars::AttachToWindow(HWND container) {
    // A second attach is refused until DetachFromWindow has run.
    if (dock_) {
        return E_UNEXPECTED;
    }
    if (!IsWindow(container)) {
        return E_INVALIDARG;
    }
    // Built in a local first: if its window could not be made, dock_ stays null and a later attach
    // can still succeed.
    auto dock = std::make_unique<mvcommandbardock>(*this, container);
    if (dock->Window() == nullptr) {
        return E_FAIL;
    }
    // Stored before Layout runs, so that a call back into FreeRect or ReportFreeRect would already
    // find the dock.
    dock_ = std::move(dock);
    dock_->Layout();
    keys_ = std::make_unique<mvcommandbarkeys>(*this, container);
    // ShowTabWorkspace may have been called before there was a container; its remembered choice
    // takes effect here.
    if (tabsShown_) {
        tabs_ = std::make_unique<mvtabworkspace>(container, tabWorkspace_->RightToLeft());
    }
    return S_OK;
}

HRESULT mvcommandbars::DetachFromWindow() {
    tabs_.reset();
    keys_.reset();
    dock_.reset();
    // Forgetting the last reported rectangle makes the next placement count as a change. Without
    // this, attaching again to a container of the same size would leave ReportFreeRect silent. The
    // bars, the icons and the tab strip choice are kept.
    reported_ = RECT{};
    return S_OK;
}

// ---------------------------------------------------------------------------
// Dispatch members

const mvdispatchtable& mvcommandbars::DispatchTable() {
    return BarsTable;
}

HRESULT mvcommandbars::get_Count(LONG* value) {
    return mvReturnValue<LONG>(value, static_cast<LONG>(bars_.size()));
}

HRESULT mvcommandbars::Item(void* object, std::span<VARIANT> arguments, VARIANT* result) {
    size_t index = 0;
    // BarAt does no bounds check, so the index has to be accepted against this count first.
    const size_t count = BarsOf(object).BarCount();
    if (const HRESULT outcome = mvIndexArgument(arguments, count, &index); FAILED(outcome)) {
        return outcome;
    }
    return mvReturnObject(result, &BarsOf(object).BarAt(index));
}

HRESULT mvcommandbars::Add(void* object, std::span<VARIANT> arguments, VARIANT* result) {
    std::optional<std::u16string> name = mvTextArgument(arguments, 0);
    if (!name) {
        return DISP_E_PARAMNOTFOUND;
    }
    // The position is optional and serves only to choose the kind: BarPositionPopup gives a popup
    // bar, any other value or none a toolbar. A menu bar cannot be made this way.
    const LONG position = mvLongArgument(arguments, 1).value_or(BarPositionTop);
    mvcommandbar& added =
        BarsOf(object).AddBar(*name, position == BarPositionPopup ? BarKindPopup : BarKindToolbar);
    return mvReturnObject(result, &added);
}

HRESULT mvcommandbars::get_MenuBar(IDispatch** value) {
    // The first bar of the menu bar kind wins; with none, the caller gets null and S_OK.
    for (const mvcomptr<mvcommandbar>& bar : bars_) {
        if (bar->Kind() == BarKindMenuBar) {
            return ReturnDispatch(value, bar.Get());
        }
    }
    return ReturnDispatch(value, nullptr);
}

HRESULT mvcommandbars::ClientRect(void* object, std::span<VARIANT> arguments, VARIANT*) {
    const RECT free = BarsOf(object).FreeRect();
    // The four by-reference arguments are filled in the order left, top, right, bottom, stopping
    // at the first unsuitable one. If the third is of the wrong type, the first two have already
    // been written when the error returns.
    const bool written = WriteLong(arguments, 0, free.left) && WriteLong(arguments, 1, free.top) &&
                         WriteLong(arguments, 2, free.right) && WriteLong(arguments, 3, free.bottom);
    return written ? S_OK : DISP_E_TYPEMISMATCH;
}

HRESULT mvcommandbars::RecalcLayout(void* object, std::span<VARIANT>, VARIANT*) {
    BarsOf(object).LayoutChanged();
    // Fired without the comparison ReportFreeRect makes, so handlers run even when the free
    // rectangle is the same as before.
    BarsOf(object).Fire(DispidEventResize, {});
    return S_OK;
}

HRESULT mvcommandbars::get_LayoutControls(IDispatch** value) {
    return ReturnDispatch(value, layoutControls_.Get());
}

HRESULT mvcommandbars::get_Icons(IDispatch** value) {
    return ReturnDispatch(value, icons_.Get());
}

HRESULT mvcommandbars::put_Icons(IDispatch* value) {
    mvcomptr<IImageManagerIcons> icons;
    // The query goes into a local, so a refused object leaves the current collection in place.
    // Null skips the query and clears the collection.
    if (value != nullptr && FAILED(value->QueryInterface(IImageManagerIcons::Iid, icons.ReceiveVoid()))) {
        return E_NOINTERFACE;
    }
    icons_ = icons;
    LayoutChanged();
    return S_OK;
}

HRESULT mvcommandbars::LoadLayout(void* object, std::span<VARIANT> arguments, VARIANT* result) {
    std::optional<std::u16string> section = mvTextArgument(arguments, 0);
    std::optional<std::u16string> text = mvTextArgument(arguments, 1);
    if (!section || !text) {
        return DISP_E_PARAMNOTFOUND;
    }
    // A text or section that cannot be read is not a failed call: the method returns S_OK with 0
    // as its result. Only a missing argument gives an error code.
    const bool loaded = BarsOf(object).Load(*section, *text);
    if (result != nullptr) {
        VariantClear(result);
        result->vt = VT_I4;
        result->lVal = loaded ? 1 : 0;
    }
    return S_OK;
}

HRESULT mvcommandbars::SaveLayout(void* object, std::span<VARIANT> arguments, VARIANT* result) {
    std::optional<std::u16string> section = mvTextArgument(arguments, 0);
    if (!section) {
        return DISP_E_PARAMNOTFOUND;
    }
    // Without a place for the result the text is not built at all.
    if (result != nullptr) {
        VariantClear(result);
        const std::u16string text = BarsOf(object).Save(*section);
        result->vt = VT_BSTR;
        // The length is passed explicitly, so the text is copied whole without relying on a
        // terminator. The caller owns the new string.
        result->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    }
    return S_OK;
}

HRESULT mvcommandbars::NewLoadOptions(void*, std::span<VARIANT>, VARIANT* result) {
    mvcomptr<mvcommandbarsloadoptions> options = mvcommandbarsloadoptions::Create();
    if (!options) {
        return E_OUTOFMEMORY;
    }
    return mvReturnObject(result, options.Get());
}

HRESULT mvcommandbars::Reset(void* object, std::span<VARIANT>, VARIANT*) {
    BarsOf(object).Clear();
    return S_OK;
}

HRESULT mvcommandbars::ClosePopups(void*, std::span<VARIANT>, VARIANT*) {
    // This acts on the popups of the whole program, not just those of this object, which is why
    // the object argument goes unused.
    mvcommandbarpopup::CloseAll();
    return S_OK;
}

// Shows the tab strip (true) or takes it away (false); while the bars are
// not placed the choice waits for their container.
HRESULT mvcommandbars::ShowTabWorkspace(void* object, std::span<VARIANT> arguments, VARIANT* result) {
    const std::optional<LONG> shown = mvLongArgument(arguments, 0);
    if (!shown) {
        return DISP_E_TYPEMISMATCH;
    }
    bars& self = BarsOf(object);
    // Remembered even when no strip can be made yet, since AttachToWindow reads it. Any value but
    // zero counts as shown, so VARIANT_TRUE (-1) does too.
    self.tabsShown_ = *shown != 0;
    if (!self.tabsShown_) {
        self.tabs_.reset();
    } else if (!self.tabs_ && self.dock_ && self.dock_->Container() != nullptr) {
        self.tabs_ =
            std::make_unique<mvtabworkspace>(self.dock_->Container(), self.tabWorkspace_->RightToLeft());
    }
    // The workspace object is returned even when the strip is hidden or not yet made, so its
    // settings can be given beforehand.
    return result != nullptr ? mvReturnObject(result, self.tabWorkspace_.Get()) : S_OK;
}

HRESULT mvcommandbars::get_TabWorkspace(IDispatch** value) {
    return ReturnDispatch(value, tabWorkspace_.Get());
}

void mvcommandbars::TabWorkspaceChanged() {
    // With no strip there is nothing to update: the setting is read from tabWorkspace_ whenever a
    // strip is created.
    if (tabs_) {
        tabs_->SetRightToLeft(tabWorkspace_->RightToLeft());
    }
}

// The bars draw with the desktop's system colours, so a part's colour is
// given as the system colour it is drawn in: hot popup entries (31), the
// frame of a hot or pressed button (32), a pressed button's face (33), hot
// and plain entry text (36, 37) and the popups' ground (41); any other part
// lies on the bars' face.
HRESULT mvcommandbars::SchemeColour(void*, std::span<VARIANT> arguments, VARIANT* result) {
    const std::optional<LONG> index = mvLongArgument(arguments, 0);
    if (!index) {
        return DISP_E_PARAMNOTFOUND;
    }
    constexpr std::pair<LONG, int> Parts[] = {{31, COLOR_HIGHLIGHT}, {32, COLOR_BTNSHADOW},
                                              {33, COLOR_3DLIGHT},   {36, COLOR_HIGHLIGHTTEXT},
                                              {37, COLOR_MENUTEXT},  {41, COLOR_MENU}};
    // The answer for parts not in the table. Part 41 gives COLOR_MENU, for instance, while part 35
    // matches no row and keeps this one.
    int system = COLOR_BTNFACE;
    for (const auto& [part, colour] : Parts) {
        if (part == *index) {
            system = colour;
        }
    }
    if (result != nullptr) {
        result->vt = VT_I4;
        result->lVal = static_cast<LONG>(OleSystemColour(system));
    }
    return S_OK;
}

// Controls of the kinds made by class name; the colour selector only.
HRESULT mvcommandbars::CreateControl(void*, std::span<VARIANT> arguments, VARIANT* result) {
    const std::optional<std::u16string> name = mvTextArgument(arguments, 0);
    if (!name) {
        return DISP_E_PARAMNOTFOUND;
    }
    if (*name != mvcommandbarcolours::SelectorClassName) {
        return DISP_E_TYPEMISMATCH;
    }
    const mvcomptr<mvcommandbarcontrol> control =
        mvcommandbarcontrol::Create(ControlTypeColourSelector, 0, u"");
    // The local reference ends on return, so the control lives on only through the result.
    return mvReturnObject(result, static_cast<ICommandBarControl*>(control.Get()));
}

// ---------------------------------------------------------------------------
// New operations

mvcommandbar& mvcommandbars::AddBar(std::u16string_view title, LONG kind) {
    // The list owns the bar; the returned reference is good only while the bar stays in it, thus
    // until Clear. Titles are not checked for duplicates.
    bars_.push_back(mvcommandbar::Create(title, kind, this));
    LayoutChanged();
    return *bars_.back();
}

void mvcommandbars::Clear() {
    // The bars move to a local, so the list is already empty when they lose their root and when
    // the dock lays out again. The local keeps them alive until the function ends, after that
    // layout.
    std::vector<mvcomptr<mvcommandbar>> removed = std::move(bars_);
    bars_.clear();
    for (const mvcomptr<mvcommandbar>& bar : removed) {
        bar->SetRoot(nullptr);
    }
    layoutControls_->Clear();
    LayoutChanged();
}

bool mvcommandbars::Load(std::u16string_view section, std::u16string_view text) {
    // Parsed in full before anything is dropped, so a bad text leaves the present bars untouched.
    std::optional<mvcommandbarslayout> layout = mvcommandbarslayout::Parse(text, section);
    if (!layout) {
        return false;
    }
    // Clear and each AddBar ask for a layout, so a text with three bars would cause at least four.
    // Suspend and Resume bracket the whole exchange, and no return may come between them.
    if (dock_) {
        dock_->Suspend();
    }
    Clear();
    for (const mvlayoutbar& described : layout->bars) {
        mvcommandbar& bar = AddBar(described.title, described.kind);
        bar.SetVisible(described.visible);
        AddControls(bar.Controls(), described.controls);
    }
    AddControls(*layoutControls_, layout->contextMenus);
    if (dock_) {
        dock_->Resume();
    }
    return true;
}

std::u16string mvcommandbars::Save(std::u16string_view section) const {
    mvcommandbarslayout layout;
    for (const mvcomptr<mvcommandbar>& bar : bars_) {
        // The values are matched to the layout bar's fields by position, so their order matters.
        // Hidden bars are saved too, with their visibility.
        layout.bars.push_back({bar->Title(), bar->Kind(), bar->Visible(), DescribeControls(bar->Controls())});
    }
    layout.contextMenus = DescribeControls(*layoutControls_);
    return layout.Format(section);
}

RECT mvcommandbars::FreeRect() const {
    RECT free{};
    if (!dock_ || dock_->Container() == nullptr || !GetClientRect(dock_->Container(), &free)) {
        return RECT{};
    }
    // The docked rows are taken off the top. With a client area of 800 by 600 and a dock 60 high,
    // the result runs from (0, 60) to (800, 600). If the area is only 40 high, the top stops at
    // 40, giving an empty rectangle rather than an inverted one.
    free.top = std::min(free.bottom, free.top + dock_->Height());
    return free;
}

HWND mvcommandbars::DockWindow() const {
    return dock_ ? dock_->Window() : nullptr;
}

bool mvcommandbars::DockedPlace(const mvcommandbarcontrol& control, RECT& place) const {
    // While there is no dock, place is left as it was.
    return dock_ && dock_->PlaceOf(control, place);
}

mvcommandbarcontrol* mvcommandbars::OverflowOf(const mvcommandbar& bar) const {
    return dock_ ? dock_->OverflowOf(bar) : nullptr;
}

void mvcommandbars::FireExecute(mvcommandbarcontrol& control) {
    // The cast goes through ICommandBarControl to fix which base supplies the IDispatch that
    // handlers receive.
    mvvariant argument(static_cast<IDispatch*>(static_cast<ICommandBarControl*>(&control)));
    Fire(DispidEventExecute, std::span<VARIANT>(static_cast<VARIANT*>(&argument), 1));
}

void mvcommandbars::FireUpdate(mvcommandbarcontrol& control) {
    mvvariant argument(static_cast<IDispatch*>(static_cast<ICommandBarControl*>(&control)));
    Fire(DispidEventUpdate, std::span<VARIANT>(static_cast<VARIANT*>(&argument), 1));
}

void mvcommandbars::FireInitPopup(mvcommandbar& bar) {
    mvvariant argument(static_cast<IDispatch*>(static_cast<ICommandBar*>(&bar)));
    Fire(DispidEventInitPopup, std::span<VARIANT>(static_cast<VARIANT*>(&argument), 1));
}

void mvcommandbars::ReportFreeRect() {
    const RECT free = FreeRect();
    if (EqualRect(&free, &reported_)) {
        return;
    }
    // Recorded before the event goes out: a handler that causes another layout then meets an equal
    // rectangle here and the chain ends, instead of firing Resize again without end.
    reported_ = free;
    Fire(DispidEventResize, {});
}

void mvcommandbars::LayoutChanged() {
    if (dock_) {
        dock_->Layout();
    }
}

void mvcommandbars::AppearanceChanged() {
    if (dock_ && dock_->Window() != nullptr) {
        // Only marks the window for repainting, so several changes in a row can share one paint.
        // FALSE leaves the background unerased.
        InvalidateRect(dock_->Window(), nullptr, FALSE);
    }
}

// ---------------------------------------------------------------------------
// Helpers

void mvcommandbars::Fire(DISPID id, std::span<VARIANT> arguments) {
    // Held through the calls: a handler may release the last outside reference.
    mvcomptr<mvcommandbars> self(this);
    // Every event goes to both points, first to sinks of the component's event interface, then to
    // those connected through IDispatch.
    events_.FireDispatch(id, arguments);
    defaultEvents_.FireDispatch(id, arguments);
}

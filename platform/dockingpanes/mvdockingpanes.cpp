/*
 * Splits a container window's client area among groups of panes along its sides, and tells the
 * container when the rectangle left over for it changes. The dispatch methods unpack their
 * arguments and call plain methods, which alter panes_ or groups_ and end in Changed; that runs
 * Layout and compares the free rectangle with reported_. The order of groups_ decides which group
 * lies outermost. Until AttachToWindow gives a container, changes are kept but neither laid out
 * nor reported. Layouts also travel as text, to a string or to the registry, and come back through
 * Apply.
 */
#include "platform/dockingpanes/mvdockingpanes.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/com/mvcomponentregistry.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/com/mvdispatchrect.h"
#include "platform/commandbars/mvcommandbarargs.h"
#include "platform/commandbars/mvcommandbarsids.h"
#include "platform/dockingpanes/mvdockingpaneoptions.h"
#include "platform/dockingpanes/mvdockingpaneslayout.h"
#include "platform/win/registry.h"

namespace {

using panes = mvdockingpanes;

// Methods get the raw argument span and check it themselves, while properties go through typed get
// and put functions. A property with only a getter cannot be set through the table.
const mvdispatchmember PanesMembers[] = {
    MV_DISPATCH_METHOD(DispidPanesItem, u"Item", &panes::Item),
    MV_DISPATCH_PROPERTY(panes, DispidPanesTheme, u"VisualTheme", get_Theme, put_Theme),
    MV_DISPATCH_METHOD(DispidPanesCreate, u"CreatePane", &panes::CreatePaneMethod),
    MV_DISPATCH_METHOD(DispidPanesShow, u"ShowPane", &panes::ShowPaneMethod),
    MV_DISPATCH_METHOD(DispidPanesFind, u"FindPane", &panes::FindPaneMethod),
    MV_DISPATCH_METHOD(DispidPanesClientRect, u"GetClientRect", &panes::ClientRectMethod),
    MV_DISPATCH_METHOD(DispidPanesSaveState, u"SaveState", &panes::SaveStateMethod),
    MV_DISPATCH_METHOD(DispidPanesLoadState, u"LoadState", &panes::LoadStateMethod),
    MV_DISPATCH_METHOD(DispidPanesSetCommandBars, u"SetCommandBars", &panes::SetCommandBarsMethod),
    MV_DISPATCH_PROPERTY_GET(panes, DispidPanesOptions, u"Options", get_Options),
    MV_DISPATCH_METHOD(DispidPanesLoadFromString, u"LoadStateFromString", &panes::LoadFromStringMethod),
    MV_DISPATCH_METHOD(DispidPanesSaveToString, u"SaveStateToString", &panes::SaveToStringMethod),
    MV_DISPATCH_PROPERTY_GET(panes, DispidPanesCount, u"Count", get_Count),
    MV_DISPATCH_METHOD(DispidPanesFloat, u"FloatPane", &panes::FloatPaneMethod),
};
const mvdispatchtable PanesTable{PanesMembers};

MV_REGISTER_COMPONENT(DockingPanes, DockingPanesComponentProgId, CLSID_DockingPanes,
                      &mvdockingpanes::CreateInstance);

constexpr LPCWSTR StateValueName = u"State";

// The cast from void* adjusts no base offsets, so the pointer handed to the table's methods must
// be exactly a mvdockingpanes pointer, not one to a base or an interface.
panes& Self(void* object) {
    return *static_cast<panes*>(object);
}

// A caller that wants no result may pass null. Otherwise the old content of the variant is
// released before the number overwrites it. SaveState and the load methods use this to report
// failure as 0 beside S_OK, not as an error code.
HRESULT ReturnLong(VARIANT* result, LONG value) {
    if (result != nullptr) {
        VariantClear(result);
        result->vt = VT_I4;
        result->lVal = value;
    }
    return S_OK;
}

// Only a by-reference 32-bit integer is accepted, with no conversion: a VT_I2 by reference or a
// plain VT_I4 gives false and nothing is written.
bool WriteLong(std::span<VARIANT> arguments, size_t index, LONG value) {
    if (index >= arguments.size() || arguments[index].vt != (VT_I4 | VT_BYREF) ||
        arguments[index].plVal == nullptr) {
        return false;
    }
    *arguments[index].plVal = value;
    return true;
}

// The path lies under HKEY_CURRENT_USER. For company A, application B and section C it is
// Software\A\B\DockingPaneLayouts\C. SaveState and LoadState must build it alike to find the same
// value.
std::u16string StateKey(std::u16string_view company, std::u16string_view application,
                        std::u16string_view section) {
    std::u16string key = u"Software\\";
    key.append(company).append(u"\\").append(application).append(u"\\DockingPaneLayouts\\").append(section);
    return key;
}

// Reads four arguments in a row from first, as left, top, right, bottom. One that gives no number
// makes the whole rectangle absent. Whether right lies beyond left is left to the caller to check.
std::optional<RECT> RectArguments(std::span<VARIANT> arguments, size_t first) {
    RECT rect;
    LONG* sides[] = {&rect.left, &rect.top, &rect.right, &rect.bottom};
    for (size_t i = 0; i < std::size(sides); ++i) {
        const std::optional<LONG> value = mvLongArgument(arguments, first + i);
        if (!value) {
            return std::nullopt;
        }
        *sides[i] = *value;
    }
    return rect;
}

// Negative borders count as 0, so a handler cannot enlarge the area. Borders wider than the area
// leave an empty rectangle, not an inverted one: 0 to 100 with borders 70 and 50 gives left 70 and
// right 50, and right is then raised to 70.
RECT Shrunk(RECT area, const RECT& borders) {
    area.left += std::max<LONG>(borders.left, 0);
    area.top += std::max<LONG>(borders.top, 0);
    area.right -= std::max<LONG>(borders.right, 0);
    area.bottom -= std::max<LONG>(borders.bottom, 0);
    area.right = std::max(area.right, area.left);
    area.bottom = std::max(area.bottom, area.top);
    return area;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

mvdockingpanes::mvdockingpanes() : options_(mvdockingpaneoptions::Create()) {
    // Both connection points carry the same events; Fire sends each one to events_ first and then
    // to defaultEvents_.
    AddConnectionPoint(events_);
    AddConnectionPoint(defaultEvents_);
}

mvdockingpanes::~mvdockingpanes() = default;

mvcomptr<mvdockingpanes> mvdockingpanes::Create() {
    return mvcomptr<mvdockingpanes>::Adopt(mvcomobjectnolock<mvdockingpanes>::Create().Detach());
}

HRESULT mvdockingpanes::CreateInstance(REFIID iid, void** out) {
    return mvcomobjectnolock<mvdockingpanes>::CreateInstance(iid, out);
}

// Outside references can keep a pane alive after this object, so each pane loses its pointers to
// the root and its group before panes_ lets go of it.
void mvdockingpanes::FinalRelease() {
    // Groups go first: they hold plain pointers to panes, which panes_ still keeps alive here.
    groups_.clear();
    for (const mvcomptr<mvdockingpane>& pane : panes_) {
        pane->SetRoot(nullptr);
        pane->SetGroup(nullptr);
    }
    panes_.clear();
    commandBars_ = nullptr;
    events_.DisconnectAll();
    defaultEvents_.DisconnectAll();
}

// ---------------------------------------------------------------------------
// Overridden operations: the hosted component

HRESULT mvdockingpanes::AttachToWindow(HWND container) {
    // One container at a time: a second attach fails until DetachFromWindow has run.
    if (container_ != nullptr) {
        return E_UNEXPECTED;
    }
    if (!IsWindow(container)) {
        return E_INVALIDARG;
    }
    container_ = container;
    // Layout is called directly and not through Changed, so attaching places the groups without an
    // action event and leaves reported_ as it was.
    Layout();
    return S_OK;
}

// Only the groups' windows go; groups, panes and their order stay, so a later attach shows the
// same arrangement. Clearing reported_ makes the first non-empty free area after that count as a
// change.
HRESULT mvdockingpanes::DetachFromWindow() {
    for (const std::unique_ptr<mvdockingpanegroup>& group : groups_) {
        group->DropWindow();
    }
    container_ = nullptr;
    reported_ = RECT{};
    return S_OK;
}

// ---------------------------------------------------------------------------
// Dispatch members

const mvdispatchtable& mvdockingpanes::DispatchTable() {
    return PanesTable;
}

HRESULT mvdockingpanes::Item(void* object, std::span<VARIANT> arguments, VARIANT* result) {
    size_t index = 0;
    if (const HRESULT outcome = mvIndexArgument(arguments, Self(object).PaneCount(), &index);
        FAILED(outcome)) {
        return outcome;
    }
    return mvReturnObject(result, &Self(object).PaneAt(index));
}

// Closed and hidden panes count too, since closing leaves a pane in panes_. Item uses the same
// count as its index range.
HRESULT mvdockingpanes::get_Count(LONG* value) {
    return mvReturnValue<LONG>(value, static_cast<LONG>(panes_.size()));
}

HRESULT mvdockingpanes::get_Theme(LONG* value) {
    return mvReturnValue<LONG>(value, theme_);
}

// The value is kept without a range check, and no new layout follows.
HRESULT mvdockingpanes::put_Theme(LONG value) {
    theme_ = value;
    return S_OK;
}

// The caller gets a reference of its own and must release it; the options object itself is shared,
// so changes made through it are seen by later readers.
HRESULT mvdockingpanes::get_Options(IDispatch** value) {
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = options_.Get();
    (*value)->AddRef();
    return S_OK;
}

HRESULT mvdockingpanes::CreatePaneMethod(void* object, std::span<VARIANT> arguments, VARIANT* result) {
    const std::optional<LONG> id = mvLongArgument(arguments, 0);
    const std::optional<LONG> width = mvLongArgument(arguments, 1);
    const std::optional<LONG> height = mvLongArgument(arguments, 2);
    const std::optional<LONG> side = mvLongArgument(arguments, 3);
    if (!id || !width || !height || !side) {
        return DISP_E_PARAMNOTFOUND;
    }
    return mvReturnObject(result, &Self(object).CreatePane(*id, *width, *height, *side));
}

// An id that no pane has is no error: nothing happens and the call still succeeds.
HRESULT mvdockingpanes::ShowPaneMethod(void* object, std::span<VARIANT> arguments, VARIANT*) {
    const std::optional<LONG> id = mvLongArgument(arguments, 0);
    if (!id) {
        return DISP_E_PARAMNOTFOUND;
    }
    if (mvdockingpane* pane = Self(object).FindPane(*id)) {
        Self(object).ShowPane(*pane);
    }
    return S_OK;
}

HRESULT mvdockingpanes::FindPaneMethod(void* object, std::span<VARIANT> arguments, VARIANT* result) {
    const std::optional<LONG> id = mvLongArgument(arguments, 0);
    if (!id) {
        return DISP_E_PARAMNOTFOUND;
    }
    return mvReturnObject(result, Self(object).FindPane(*id));
}

// Lays out afresh instead of answering from reported_, so the caller gets the area as it is now.
// The writes stop at the first unsuitable argument; sides before it have then already been
// written.
HRESULT mvdockingpanes::ClientRectMethod(void* object, std::span<VARIANT> arguments, VARIANT*) {
    const RECT free = Self(object).Layout();
    // The caller is now learning this rectangle, so a following Changed with the same one fires no
    // event.
    Self(object).reported_ = free;
    const bool written = WriteLong(arguments, 0, free.left) && WriteLong(arguments, 1, free.top) &&
                         WriteLong(arguments, 2, free.right) && WriteLong(arguments, 3, free.bottom);
    return written ? S_OK : DISP_E_TYPEMISMATCH;
}

HRESULT mvdockingpanes::SaveStateMethod(void* object, std::span<VARIANT> arguments, VARIANT* result) {
    const std::optional<std::u16string> company = mvTextArgument(arguments, 0);
    const std::optional<std::u16string> application = mvTextArgument(arguments, 1);
    const std::optional<std::u16string> section = mvTextArgument(arguments, 2);
    if (!company || !application || !section) {
        return DISP_E_PARAMNOTFOUND;
    }
    return ReturnLong(result, Self(object).SaveState(*company, *application, *section) ? 1 : 0);
}

HRESULT mvdockingpanes::LoadStateMethod(void* object, std::span<VARIANT> arguments, VARIANT* result) {
    const std::optional<std::u16string> company = mvTextArgument(arguments, 0);
    const std::optional<std::u16string> application = mvTextArgument(arguments, 1);
    const std::optional<std::u16string> section = mvTextArgument(arguments, 2);
    if (!company || !application || !section) {
        return DISP_E_PARAMNOTFOUND;
    }
    return ReturnLong(result, Self(object).LoadState(*company, *application, *section) ? 1 : 0);
}

HRESULT mvdockingpanes::SetCommandBarsMethod(void* object, std::span<VARIANT> arguments, VARIANT*) {
    Self(object).commandBars_ = mvObjectArgument(arguments, 0);
    // The command bars' client rectangle is the starting area for the groups, so a new object can
    // move them all. No single pane caused it, hence the null.
    Self(object).Changed(nullptr);
    return S_OK;
}

HRESULT mvdockingpanes::LoadFromStringMethod(void* object, std::span<VARIANT> arguments, VARIANT* result) {
    const std::optional<std::u16string> text = mvTextArgument(arguments, 0);
    if (!text) {
        return DISP_E_PARAMNOTFOUND;
    }
    return ReturnLong(result, Self(object).LoadLayout(*text) ? 1 : 0);
}

// The text is built only when there is a result to take it. The string belongs to the caller's
// variant, which frees it when cleared.
HRESULT mvdockingpanes::SaveToStringMethod(void* object, std::span<VARIANT>, VARIANT* result) {
    if (result != nullptr) {
        VariantClear(result);
        const std::u16string text = Self(object).SaveLayout();
        result->vt = VT_BSTR;
        result->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    }
    return S_OK;
}

HRESULT mvdockingpanes::FloatPaneMethod(void* object, std::span<VARIANT> arguments, VARIANT*) {
    const mvcomptr<IDispatch> target = mvObjectArgument(arguments, 0);
    const std::optional<RECT> rect = RectArguments(arguments, 1);
    if (!target || !rect) {
        return DISP_E_PARAMNOTFOUND;
    }
    // Only a pane object of this very instance is found here; another object is refused, as is a
    // rectangle with no width or height.
    mvdockingpane* pane = Self(object).PaneOf(target.Get());
    if (pane == nullptr || rect->right <= rect->left || rect->bottom <= rect->top) {
        return E_INVALIDARG;
    }
    Self(object).FloatPane(*pane, *rect);
    return S_OK;
}

// ---------------------------------------------------------------------------
// Panes and groups

mvdockingpane* mvdockingpanes::FindPane(LONG id) const {
    for (const mvcomptr<mvdockingpane>& pane : panes_) {
        if (pane->Id() == id) {
            return pane.Get();
        }
    }
    return nullptr;
}

// Compares addresses, so the route of the casts matters: IDispatch must be reached through
// IDockingPane, the same way FireAction hands panes out.
mvdockingpane* mvdockingpanes::PaneOf(IDispatch* object) const {
    for (const mvcomptr<mvdockingpane>& pane : panes_) {
        if (static_cast<IDispatch*>(static_cast<IDockingPane*>(pane.Get())) == object) {
            return pane.Get();
        }
    }
    return nullptr;
}

// A new group goes to the end, which is innermost. The vector holds pointers, so the returned
// reference stays good when groups_ grows or is reordered, and ends only when the group is erased.
mvdockingpanegroup& mvdockingpanes::NewGroup(LONG side, LONG size) {
    groups_.push_back(std::make_unique<mvdockingpanegroup>(*this, side, size));
    return *groups_.back();
}

// An id already in use gives back the existing pane untouched, its size and side arguments
// ignored. A new pane starts in a group of its own; AttachPane joins it to another.
mvdockingpane& mvdockingpanes::CreatePane(LONG id, LONG width, LONG height, LONG side) {
    if (mvdockingpane* existing = FindPane(id)) {
        return *existing;
    }
    if (side < PaneSideLeft || side > PaneSideBottom) {
        side = PaneSideRight;
    }
    // A group has one extent, measured across its side: a pane of 200 by 300 gets 200 at the left
    // but 300 at the top. A width of 10 at the left is raised to MinSize, 40.
    const LONG extent = side == PaneSideLeft || side == PaneSideRight ? width : height;
    const LONG size = std::clamp<LONG>(extent, mvdockingpanegroup::MinSize, mvdockingpaneslayout::MaxExtent);
    panes_.push_back(mvdockingpane::Create(this, id, u""));
    mvdockingpane& pane = *panes_.back();
    NewGroup(side, size).Add(pane);
    Changed(&pane);
    return pane;
}

// Clears both the closed and the hidden flag and brings the pane to the front of its group.
// SelectPane does only the latter, so a closed pane stays closed there.
void mvdockingpanes::ShowPane(mvdockingpane& pane) {
    pane.SetState(false, false);
    if (mvdockingpanegroup* group = pane.Group()) {
        group->Select(&pane);
    }
    Changed(&pane);
}

void mvdockingpanes::SelectPane(mvdockingpane& pane) {
    if (mvdockingpanegroup* group = pane.Group()) {
        group->Select(&pane);
    }
    Changed(&pane);
}

// Nothing happens, and no event fires, when the other pane has no group or both already share one.
// The pane leaves its old group before joining the new, so that it is never listed in two.
void mvdockingpanes::AttachPane(mvdockingpane& pane, mvdockingpane& other) {
    mvdockingpanegroup* from = pane.Group();
    mvdockingpanegroup* to = other.Group();
    if (to == nullptr || from == to) {
        return;
    }
    if (from != nullptr) {
        from->Remove(pane);
    }
    to->Add(pane);
    // The old group may just have lost its last pane and be destroyed here, so from must not be
    // used after this.
    DropEmptyGroups();
    Changed(&pane);
}

void mvdockingpanes::FloatPane(mvdockingpane& pane, const RECT& screen) {
    mvdockingpanegroup* group = pane.Group();
    if (group == nullptr) {
        return;
    }
    // A pane that shares its group is split off so that the others stay where they are. The new
    // group takes over side and size, which it needs when it is docked again. A pane already alone
    // floats with its present group.
    if (group->Panes().size() > 1) {
        group->Remove(pane);
        mvdockingpanegroup& alone = NewGroup(group->Side(), group->Size());
        alone.Add(pane);
        group = &alone;
    }
    FloatGroup(*group, screen);
}

// The hidden flag is kept as it was. The pane stays in its group and in panes_, so ShowPane can
// bring it back to the same place and a saved layout still lists it.
void mvdockingpanes::ClosePane(mvdockingpane& pane) {
    pane.SetState(true, pane.Hidden());
    Changed(&pane);
}

void mvdockingpanes::DockGroup(mvdockingpanegroup& group, LONG side) {
    // A group docked anew lies innermost on its side.
    auto found =
        std::find_if(groups_.begin(), groups_.end(),
                     [&](const std::unique_ptr<mvdockingpanegroup>& g) { return g.get() == &group; });
    // Layout serves groups from the outside in, so the last one is innermost. Ownership is moved
    // out before the erase; the group object itself does not move, and the reference stays good
    // for DockOn.
    if (found != groups_.end()) {
        std::unique_ptr<mvdockingpanegroup> moved = std::move(*found);
        groups_.erase(found);
        groups_.push_back(std::move(moved));
    }
    group.DockOn(side);
    Changed(group.Shown());
}

void mvdockingpanes::FloatGroup(mvdockingpanegroup& group, const RECT& screen) {
    group.FloatAt(screen);
    Changed(group.Shown());
}

// Decides between docking and floating when a dragged caption is let go. The area tested is the
// one before docked groups take their share. Without a container it is empty, no point lies in it,
// and the group floats.
void mvdockingpanes::DropGroup(mvdockingpanegroup& group, POINT screen, POINT grab) {
    RECT area = FreeArea();
    if (container_ != nullptr) {
        MapWindowPoints(container_, nullptr, reinterpret_cast<POINT*>(&area), 2);
    }
    if (PtInRect(&area, screen)) {
        // The index of the nearest side is passed on as the side's number, so this order must
        // match the PaneSide values. In an area from 100,100 to 900,700, a drop at 130,400 gives
        // 30, 770, 300, 300: 30 is within the margin and index 0 docks. On a tie the earlier entry
        // wins.
        const LONG distances[] = {screen.x - area.left, area.right - screen.x, screen.y - area.top,
                                  area.bottom - screen.y};
        const LONG* nearest = std::min_element(std::begin(distances), std::end(distances));
        if (*nearest <= mvdockingpanegroup::DockMargin) {
            DockGroup(group, static_cast<LONG>(nearest - std::begin(distances)));
            return;
        }
    }
    // The last floating size is used again; a group that has none gets its docked size as width
    // and 300 as height. Subtracting the grab offset keeps the grabbed point under the pointer:
    // dropped at 500,400 and grabbed at 30,10, a group of size 200 lands at 470,390 to 670,690.
    RECT place = group.FloatRect();
    const LONG width = place.right > place.left ? place.right - place.left : group.Size();
    const LONG height = place.bottom > place.top ? place.bottom - place.top : 300;
    place.left = screen.x - grab.x;
    place.top = screen.y - grab.y;
    place.right = place.left + width;
    place.bottom = place.top + height;
    FloatGroup(group, place);
}

void mvdockingpanes::DropEmptyGroups() {
    std::erase_if(groups_,
                  [](const std::unique_ptr<mvdockingpanegroup>& group) { return group->Panes().empty(); });
}

// ---------------------------------------------------------------------------
// Layout texts and the settings store

std::u16string mvdockingpanes::SaveLayout() const {
    // Groups are written in the order of groups_, which keeps their nesting when Apply rebuilds
    // them. Closed and hidden panes are written too.
    mvdockingpaneslayout layout;
    for (const std::unique_ptr<mvdockingpanegroup>& group : groups_) {
        mvlayoutgroup& described = layout.groups.emplace_back();
        described.side = group->Side();
        described.size = group->Size();
        described.floating = group->Floating();
        described.floatRect = group->FloatRect();
        // 0 is written when the group has no selected pane.
        described.selected = group->Selected() != nullptr ? group->Selected()->Id() : 0;
        for (const mvdockingpane* pane : group->Panes()) {
            described.panes.push_back(
                {pane->Id(), pane->Title(), pane->Closed(), pane->Hidden(), pane->Tag()});
        }
    }
    return layout.Format();
}

// The text is parsed in full before anything changes, so one that cannot be read leaves the
// present arrangement as it is.
bool mvdockingpanes::LoadLayout(std::u16string_view text) {
    const std::optional<mvdockingpaneslayout> layout = mvdockingpaneslayout::Parse(text);
    if (!layout) {
        return false;
    }
    Apply(*layout);
    return true;
}

// Rebuilds all groups from the layout but uses panes with a matching id again, so that references
// the container holds to them stay valid. Panes are created only for ids not yet known.
void mvdockingpanes::Apply(const mvdockingpaneslayout& layout) {
    std::map<LONG, mvcomptr<mvdockingpane>> kept;
    for (const mvcomptr<mvdockingpane>& pane : panes_) {
        kept[pane->Id()] = pane;
    }
    // Every group goes first: the windows of the panes return to the container.
    groups_.clear();
    std::vector<mvcomptr<mvdockingpane>> loaded;
    for (const mvlayoutgroup& described : layout.groups) {
        mvdockingpanegroup& group = NewGroup(described.side, described.size);
        if (described.floating) {
            group.FloatAt(described.floatRect);
        }
        for (const mvlayoutpane& entry : described.panes) {
            auto found = kept.find(entry.id);
            mvcomptr<mvdockingpane> pane =
                found != kept.end() ? found->second : mvdockingpane::Create(this, entry.id, entry.title);
            if (found != kept.end()) {
                // What remains in kept at the end is what the layout does not mention. The local
                // pointer already holds its own reference, so erasing the entry does not end the
                // pane.
                kept.erase(found);
                // A pane that already has a window keeps its present title; one without takes the
                // title from the layout.
                if (pane->Window() == nullptr) {
                    pane->SetTitle(entry.title);
                }
            }
            pane->SetState(entry.closed, entry.hidden);
            pane->SetTag(entry.tag);
            group.Add(*pane);
            if (entry.id == described.selected) {
                group.Select(pane.Get());
            }
            loaded.push_back(pane);
        }
    }
    // These panes are dropped from the arrangement but may still be held outside, so they must not
    // point at this object or at a group that is gone.
    for (auto& [id, pane] : kept) {
        pane->SetRoot(nullptr);
        pane->SetGroup(nullptr);
    }
    // From here Item follows the order of the loaded layout, and panes left out lose the reference
    // held here.
    panes_ = std::move(loaded);
    // One layout pass at the end serves the whole load, so at most one action event is fired here,
    // naming the first pane.
    Changed(panes_.empty() ? nullptr : panes_.front().Get());
}

bool mvdockingpanes::SaveState(std::u16string_view company, std::u16string_view application,
                               std::u16string_view section) {
    HKEY key = nullptr;
    const std::u16string path = StateKey(company, application, section);
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const std::u16string text = SaveLayout();
    // The size counts bytes and takes in the closing null that REG_SZ expects: a text of 10
    // characters is written as 22 bytes.
    const LONG written =
        RegSetValueExW(key, StateValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR)));
    RegCloseKey(key);
    return written == ERROR_SUCCESS;
}

bool mvdockingpanes::LoadState(std::u16string_view company, std::u16string_view application,
                               std::u16string_view section) {
    HKEY key = nullptr;
    const std::u16string path = StateKey(company, application, section);
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    DWORD type = 0;
    DWORD size = 0;
    std::u16string text;
    // Asks for type and size only. A value of another type is refused before anything is read.
    bool read = RegQueryValueExW(key, StateValueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
                type == REG_SZ;
    if (read) {
        // One spare character is added to the reported size. For 22 stored bytes the buffer has 12
        // characters, room comes back as 22, the text is cut to 11, and dropping the null leaves
        // 10. If the value grew between the two queries, the second fails and nothing is loaded.
        text.resize(size / sizeof(WCHAR) + 1);
        DWORD room = static_cast<DWORD>(text.size() * sizeof(WCHAR));
        read = RegQueryValueExW(key, StateValueName, nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                                &room) == ERROR_SUCCESS;
        text.resize(std::min<size_t>(room / sizeof(WCHAR), text.size()));
        // Registry strings may be stored with or without closing nulls, so they are stripped here
        // and not counted on.
        while (!text.empty() && text.back() == u'\0') {
            text.pop_back();
        }
    }
    RegCloseKey(key);
    return read && LoadLayout(text);
}

// ---------------------------------------------------------------------------
// Layout

RECT mvdockingpanes::FreeArea() {
    RECT area{};
    if (container_ == nullptr || !GetClientRect(container_, &area)) {
        return RECT{};
    }
    // The command bars' answer replaces the client area only when the call succeeds and the
    // rectangle is not empty; otherwise the groups start from the whole client area.
    if (RECT bars; mvCallForRect(commandBars_.Get(), DispidBarsClientRect, &bars) && bars.right > bars.left &&
                   bars.bottom > bars.top) {
        area = bars;
    }
    // Handlers write the borders through the references, so these must be filled when Fire
    // returns. Both connection points get the same four variables, and the second sees what the
    // first wrote.
    RECT borders{};
    Fire(DispidPanesEventClientBorders,
         {mvvariant::ByReference(&borders.left), mvvariant::ByReference(&borders.top),
          mvvariant::ByReference(&borders.right), mvvariant::ByReference(&borders.bottom)});
    return Shrunk(area, borders);
}

// Each docked group cuts a strip from what its predecessors left. In 800 by 600, a left group of
// 200 takes the full height; a top group of 100 after it spans only 200 to 800, leaving 200,100 to
// 800,600. In the other order the top group would span the full width.
RECT mvdockingpanes::Layout() {
    if (container_ == nullptr || !IsWindow(container_)) {
        return RECT{};
    }
    // This fires the borders event, so container code runs here, before the walk over groups_
    // begins.
    RECT area = FreeArea();
    for (const std::unique_ptr<mvdockingpanegroup>& group : groups_) {
        if (group->Floating()) {
            group->PlaceFloating();
            continue;
        }
        // A group with no pane to show takes no space, but is still placed, with an empty
        // rectangle, so that its window can be hidden.
        if (!group->InView()) {
            group->Place(RECT{});
            continue;
        }
        const bool across = group->Side() == PaneSideLeft || group->Side() == PaneSideRight;
        const LONG room = across ? area.right - area.left : area.bottom - area.top;
        // The strip is cut to the room left, while the group's own size stays unchanged and
        // applies again when the container grows. With 150 left, a group of 200 gets 150 and the
        // next across the same axis gets 0.
        const LONG size = std::clamp<LONG>(group->Size(), 0, std::max<LONG>(room, 0));
        RECT place = area;
        switch (group->Side()) {
        case PaneSideLeft:
            place.right = area.left + size;
            area.left += size;
            break;
        case PaneSideRight:
            place.left = area.right - size;
            area.right -= size;
            break;
        case PaneSideTop:
            place.bottom = area.top + size;
            area.top += size;
            break;
        default:
            place.top = area.bottom - size;
            area.bottom -= size;
            break;
        }
        group->Place(place);
    }
    return area;
}

// Every change ends here. Layout runs even if nothing is reported; the event goes out only when
// the free rectangle differs from the last one known to the container, so selecting another tab
// normally fires none.
void mvdockingpanes::Changed(mvdockingpane* pane) {
    const RECT free = Layout();
    if (container_ == nullptr || EqualRect(&free, &reported_)) {
        return;
    }
    // Stored before the event, so a handler that calls back in with the same area does not set off
    // another one.
    reported_ = free;
    FireAction(PaneActionLayoutChanged, pane);
}

void mvdockingpanes::PaneChanged(mvdockingpane& pane) {
    Changed(&pane);
}

// The former window goes back to the container before the layout places the new one. A pane that
// had no window before has nothing to give back.
void mvdockingpanes::PaneWindowChanged(mvdockingpane& pane, HWND previous) {
    if (mvdockingpanegroup* group = pane.Group(); group != nullptr && previous != nullptr) {
        group->Release(pane, previous);
    }
    Changed(&pane);
}

void mvdockingpanes::GroupChanged(mvdockingpanegroup& group) {
    Changed(group.Shown());
}

// ---------------------------------------------------------------------------
// Events

void mvdockingpanes::FireAction(LONG action, mvdockingpane* pane) {
    LONG cancel = 0;
    // The layout is already in place when this goes out. The pane may be null, as after a change
    // of command bars or when a group shows no pane.
    Fire(DispidPanesEventAction,
         {mvvariant(action),
          mvvariant(pane != nullptr ? static_cast<IDispatch*>(static_cast<IDockingPane*>(pane)) : nullptr),
          mvvariant(static_cast<IDispatch*>(nullptr)), mvvariant::ByReference(&cancel)});
}

void mvdockingpanes::Fire(DISPID id, std::initializer_list<mvvariant> arguments) {
    // Held through the calls: a handler may release the last outside reference.
    mvcomptr<mvdockingpanes> self(this);
    // Plain copies: the arguments keep what they hold.
    std::vector<VARIANT> values(arguments.begin(), arguments.end());
    events_.FireDispatch(id, values);
    defaultEvents_.FireDispatch(id, values);
}

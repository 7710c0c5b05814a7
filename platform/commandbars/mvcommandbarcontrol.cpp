/*
 * Holds the state of one command bar control and exposes it to scripts through a dispatch table.
 * Setters store a value and, where it shows, report it up the chain from control to collection to
 * command bars: Changed when sizes may differ, Redraw when only the look does. A control in no
 * collection has no root, so its changes are stored silently. A popup type also owns a bar of its
 * own, which has to be given the root again whenever the control changes collection; SetCollection
 * does this.
 */
#include "platform/commandbars/mvcommandbarcontrol.h"

#include <cwctype>
#include <string_view>

#include "platform/com/mvcomobject.h"
#include "platform/commandbars/mvcommandbar.h"
#include "platform/commandbars/mvcommandbarargs.h"
#include "platform/commandbars/mvcommandbars.h"
#include "platform/win/winuser.h"

namespace {

using control = mvcommandbarcontrol;

// The CommandBar entry is written out because its value is an object for a popup but a number for
// a custom control, which the typed property macros do not express.
const mvdispatchmember ControlMembers[] = {
    MV_DISPATCH_PROPERTY_GET(control, DispidControlParent, u"Parent", get_Parent),
    MV_DISPATCH_PROPERTY(control, DispidControlCaption, u"Caption", get_Caption, put_Caption),
    MV_DISPATCH_PROPERTY(control, DispidControlId, u"Id", get_Id, put_Id),
    MV_DISPATCH_PROPERTY(control, DispidControlParameter, u"Parameter", get_Parameter, put_Parameter),
    MV_DISPATCH_PROPERTY(control, DispidControlShortcut, u"ShortcutText", get_Shortcut, put_Shortcut),
    MV_DISPATCH_PROPERTY(control, DispidControlDescription, u"DescriptionText", get_Description,
                         put_Description),
    MV_DISPATCH_PROPERTY_GET(control, DispidControlType, u"Type", get_Type),
    MV_DISPATCH_PROPERTY(control, DispidControlEnabled, u"Enabled", get_Enabled, put_Enabled),
    MV_DISPATCH_PROPERTY(control, DispidControlChecked, u"Checked", get_Checked, put_Checked),
    MV_DISPATCH_PROPERTY(control, DispidControlBeginGroup, u"BeginGroup", get_BeginGroup, put_BeginGroup),
    MV_DISPATCH_METHOD(DispidControlDelete, u"Delete", &control::Delete),
    MV_DISPATCH_METHOD(DispidControlCopy, u"Copy", &control::CopyInto),
    mvdispatchmember{DispidControlPopupBar, u"CommandBar", &control::GetBarOrWindow, &control::PutWindow,
                     nullptr},
    MV_DISPATCH_PROPERTY(control, DispidControlSelected, u"Selected", get_Selected, put_Selected),
    MV_DISPATCH_PROPERTY(control, DispidControlColour, u"Color", get_Colour, put_Colour),
    MV_DISPATCH_PROPERTY_GET(control, DispidControlIndex, u"Index", get_Index),
    MV_DISPATCH_PROPERTY(control, DispidControlCategory, u"Category", get_Category, put_Category),
    MV_DISPATCH_PROPERTY(control, DispidControlVisible, u"Visible", get_Visible, put_Visible),
};
const mvdispatchtable ControlTable{ControlMembers};

// An object property's value, counted; a missing object is no member.
HRESULT ReturnObject(IDispatch** value, IDispatch* object) {
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = object;
    // The out parameter has already been set to null here, so a caller that ignores the error does
    // not read a stale pointer.
    if (object == nullptr) {
        return DISP_E_MEMBERNOTFOUND;
    }
    object->AddRef();
    return S_OK;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

mvcommandbarcontrol::mvcommandbarcontrol(LONG type, LONG id, std::u16string_view caption)
    : type_(type), id_(id), caption_(caption) {
    // Whether popup_ is set follows from the type alone, and no method changes the type later.
    // Clone relies on this. The bar starts without a root, as the control is not yet in a
    // collection.
    if (IsPopupType(type)) {
        popup_ = mvcommandbar::Create(caption, BarKindPopup, nullptr);
    }
}

mvcomptr<mvcommandbarcontrol> mvcommandbarcontrol::Create(LONG type, LONG id, std::u16string_view caption) {
    return mvcomptr<mvcommandbarcontrol>::Adopt(
        mvcomobjectnolock<mvcommandbarcontrol>::Create(type, id, caption).Detach());
}

// IUnknown, IDispatch and ICommandBarControl give the same pointer, as COM identity needs. The
// popup interface is refused to a control without a bar, so callers can use the query to tell
// popups from other controls.
void* mvcommandbarcontrol::FindInterface(REFIID iid) {
    if (iid == IUnknown::Iid || iid == IDispatch::Iid || iid == ICommandBarControl::Iid) {
        return static_cast<ICommandBarControl*>(this);
    }
    if (iid == ICommandBarPopup::Iid && popup_) {
        return static_cast<ICommandBarPopup*>(this);
    }
    return nullptr;
}

// The popup bar is counted separately and may outlive this control, so it is cut off from the
// command bars here.
void mvcommandbarcontrol::FinalRelease() {
    if (popup_) {
        popup_->SetRoot(nullptr);
    }
}

mvcommandbarcontrol::~mvcommandbarcontrol() = default;

// ---------------------------------------------------------------------------
// Dispatch members

const mvdispatchtable& mvcommandbarcontrol::DispatchTable() {
    return ControlTable;
}

HRESULT mvcommandbarcontrol::get_Caption(BSTR* value) {
    return mvReturnText(value, caption_);
}

HRESULT mvcommandbarcontrol::put_Caption(BSTR value) {
    return PutText(caption_, value);
}

HRESULT mvcommandbarcontrol::get_Id(LONG* value) {
    return mvReturnValue<LONG>(value, id_);
}

// Stored without telling the command bars, as are the parameter, description and category.
HRESULT mvcommandbarcontrol::put_Id(LONG value) {
    id_ = value;
    return S_OK;
}

HRESULT mvcommandbarcontrol::get_Parameter(BSTR* value) {
    return mvReturnText(value, parameter_);
}

HRESULT mvcommandbarcontrol::put_Parameter(BSTR value) {
    parameter_ = mvTextOf(value);
    return S_OK;
}

HRESULT mvcommandbarcontrol::get_Shortcut(BSTR* value) {
    return mvReturnText(value, shortcut_);
}

HRESULT mvcommandbarcontrol::put_Shortcut(BSTR value) {
    return PutText(shortcut_, value);
}

HRESULT mvcommandbarcontrol::get_Description(BSTR* value) {
    return mvReturnText(value, description_);
}

HRESULT mvcommandbarcontrol::put_Description(BSTR value) {
    description_ = mvTextOf(value);
    return S_OK;
}

HRESULT mvcommandbarcontrol::get_Type(LONG* value) {
    return mvReturnValue<LONG>(value, type_);
}

HRESULT mvcommandbarcontrol::get_Enabled(VARIANT_BOOL* value) {
    return mvReturnBool(value, enabled_);
}

HRESULT mvcommandbarcontrol::put_Enabled(VARIANT_BOOL value) {
    return PutFlag(enabled_, value);
}

HRESULT mvcommandbarcontrol::get_Checked(VARIANT_BOOL* value) {
    return mvReturnBool(value, checked_);
}

HRESULT mvcommandbarcontrol::put_Checked(VARIANT_BOOL value) {
    return PutFlag(checked_, value);
}

HRESULT mvcommandbarcontrol::get_BeginGroup(VARIANT_BOOL* value) {
    return mvReturnBool(value, beginGroup_);
}

HRESULT mvcommandbarcontrol::put_BeginGroup(VARIANT_BOOL value) {
    // Does not go through PutFlag, because a separator takes up room: the bars must be laid out
    // again, not just repainted.
    if (beginGroup_ != (value != VARIANT_FALSE)) {
        beginGroup_ = value != VARIANT_FALSE;
        Changed();
    }
    return S_OK;
}

// A control in no collection has no parent, which ReturnObject turns into DISP_E_MEMBERNOTFOUND.
HRESULT mvcommandbarcontrol::get_Parent(IDispatch** value) {
    return ReturnObject(value,
                        collection_ != nullptr ? static_cast<ICommandBar*>(collection_->Bar()) : nullptr);
}

HRESULT mvcommandbarcontrol::GetBarOrWindow(void* object, VARIANT* result) {
    const auto& self = *static_cast<mvcommandbarcontrol*>(object);
    if (self.type_ == ControlTypeCustom) {
        VariantClear(result);
        result->vt = VT_I4;
        result->lVal = static_cast<LONG>(reinterpret_cast<LONG_PTR>(self.window_));
        return S_OK;
    }
    IDispatch* bar = nullptr;
    // ReturnObject adds the reference that result then owns, so there is no further AddRef below.
    // On failure result is left as it was.
    const HRESULT outcome = ReturnObject(&bar, self.popup_.Get());
    if (SUCCEEDED(outcome)) {
        VariantClear(result);
        result->vt = VT_DISPATCH;
        result->pdispVal = bar;
    }
    return outcome;
}

// Window handles are small integers on this platform.
HRESULT mvcommandbarcontrol::PutWindow(void* object, const VARIANT& value) {
    auto& self = *static_cast<mvcommandbarcontrol*>(object);
    if (self.type_ != ControlTypeCustom) {
        return DISP_E_MEMBERNOTFOUND;
    }
    mvvariant handle;
    // Converted into a separate VARIANT first, so a value that is no number leaves the old window
    // in place.
    if (const HRESULT converted = VariantChangeType(&handle, &value, 0, VT_I4); FAILED(converted)) {
        return converted;
    }
    self.window_ = reinterpret_cast<HWND>(static_cast<LONG_PTR>(handle.lVal));
    self.Changed();
    return S_OK;
}

HRESULT mvcommandbarcontrol::get_Colour(LONG* value) {
    return mvReturnValue<LONG>(value, static_cast<LONG>(colour_));
}

HRESULT mvcommandbarcontrol::put_Colour(LONG value) {
    // Both types are 32 bits wide, so the casts keep the bits. Setting the same colour again
    // causes no repaint.
    if (static_cast<COLORREF>(value) != colour_) {
        colour_ = static_cast<COLORREF>(value);
        Redraw();
    }
    return S_OK;
}

HRESULT mvcommandbarcontrol::get_Selected(VARIANT_BOOL* value) {
    return mvReturnBool(value, selected_);
}

HRESULT mvcommandbarcontrol::put_Selected(VARIANT_BOOL value) {
    return PutFlag(selected_, value);
}

HRESULT mvcommandbarcontrol::get_Index(LONG* value) {
    // Scripts count from 1: the third control gives 2 + 1 = 3. Zero stands for a control in no
    // collection.
    return mvReturnValue<LONG>(value, collection_ != nullptr ? collection_->IndexOf(this) + 1 : 0);
}

HRESULT mvcommandbarcontrol::get_Category(BSTR* value) {
    return mvReturnText(value, category_);
}

HRESULT mvcommandbarcontrol::put_Category(BSTR value) {
    category_ = mvTextOf(value);
    return S_OK;
}

HRESULT mvcommandbarcontrol::get_Visible(VARIANT_BOOL* value) {
    return mvReturnBool(value, visible_);
}

// Showing or hiding a control changes the size of its bar.
HRESULT mvcommandbarcontrol::put_Visible(VARIANT_BOOL value) {
    const bool visible = value != VARIANT_FALSE;
    if (visible != visible_) {
        visible_ = visible;
        Changed();
    }
    return S_OK;
}

HRESULT mvcommandbarcontrol::Delete(void* object, std::span<VARIANT>, VARIANT*) {
    auto& self = *static_cast<mvcommandbarcontrol*>(object);
    // Only the collection's reference is dropped; the object lives on while others hold it.
    // Deleting a control that is already out of its collection succeeds and does nothing.
    if (self.collection_ != nullptr) {
        self.collection_->Remove(&self);
    }
    return S_OK;
}

HRESULT mvcommandbarcontrol::CopyInto(void* object, std::span<VARIANT> arguments, VARIANT* result) {
    auto& self = *static_cast<mvcommandbarcontrol*>(object);
    // An argument that is missing, is no object or is an object without ICommandBar leaves target
    // null.
    mvcomptr<ICommandBar> target = mvObjectArgument(arguments, 0).As<ICommandBar>();
    if (!target) {
        return DISP_E_TYPEMISMATCH;
    }
    mvcomptr<mvcommandbarcontrol> copy = self.Clone();
    // The cast relies on each ICommandBar being an mvcommandbar. Appending also hands the target's
    // root to the copy and, for a popup, to its bar.
    static_cast<mvcommandbar*>(target.Get())->Controls().Append(copy);
    return mvReturnObject(result, static_cast<ICommandBarControl*>(copy.Get()));
}

// ---------------------------------------------------------------------------
// New operations

void mvcommandbarcontrol::SetCollection(mvcommandbarcontrols* collection) {
    // The collection must be stored first, since Root reads it. A null collection gives a null
    // root, which detaches the popup bar as well.
    collection_ = collection;
    if (popup_) {
        popup_->SetRoot(Root());
    }
}

mvcommandbars* mvcommandbarcontrol::Root() const {
    return collection_ != nullptr ? collection_->Root() : nullptr;
}

// Finds the access letter in the caption, then asks the keyboard layout which character the key
// types and compares the two. In "A && &B" the pair is skipped and B is found. The loop stops one
// short of the end, so a trailing "&" names no letter.
bool mvcommandbarcontrol::HasAccessKey(UINT key) const {
    // Without a tab find returns npos, and substr then takes the whole caption.
    const std::u16string_view caption = std::u16string_view(caption_).substr(0, caption_.find(u'\t'));
    char16_t access = 0;
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') {
            continue;
        }
        if (caption[i + 1] != u'&') {
            access = caption[i + 1];
            break;
        }
        ++i; // "&&" shows one "&"
    }
    // A key state with nothing pressed yields the unshifted character whatever the user holds
    // down, so for "&File" the F key types "f", which matches once both are folded. ToUnicode
    // returns 1 only for a single character; dead keys and keys without a character do not match.
    const BYTE plain[256] = {};
    WCHAR typed[4] = {};
    const auto fold = [](char16_t c) { return static_cast<char16_t>(std::towlower(static_cast<wint_t>(c))); };
    return access != 0 && ToUnicode(key, 0, plain, typed, 4, 0) == 1 && fold(typed[0]) == fold(access);
}

// Fields are written directly rather than through the setters; the copy has no root yet, so there
// would be nobody to tell.
mvcomptr<mvcommandbarcontrol> mvcommandbarcontrol::Clone() const {
    mvcomptr<mvcommandbarcontrol> copy = Create(type_, id_, caption_);
    copy->parameter_ = parameter_;
    copy->shortcut_ = shortcut_;
    copy->description_ = description_;
    copy->icon_ = icon_;
    copy->enabled_ = enabled_;
    copy->checked_ = checked_;
    copy->visible_ = visible_;
    copy->beginGroup_ = beginGroup_;
    copy->selected_ = selected_;
    copy->colour_ = colour_;
    copy->category_ = category_;
    // Create was given the same type, so the copy has a popup bar exactly when this control has
    // one. Cloning each entry in turn copies submenus to any depth.
    if (popup_) {
        copy->popup_->SetTitle(popup_->Title());
        for (size_t i = 0; i < popup_->Controls().Count(); ++i) {
            copy->popup_->Controls().Append(popup_->Controls().At(i)->Clone());
        }
    }
    return copy;
}

// ---------------------------------------------------------------------------
// Helpers

HRESULT mvcommandbarcontrol::PutText(std::u16string& member, BSTR value) {
    // Converting before comparing makes a null string equal to an empty one, so setting null over
    // an empty text is no change. Caption and shortcut come through here, and a new text can alter
    // the control's width.
    std::u16string text = mvTextOf(value);
    if (text != member) {
        member = std::move(text);
        Changed();
    }
    return S_OK;
}

HRESULT mvcommandbarcontrol::PutFlag(bool& member, VARIANT_BOOL value) {
    // Compared as bool, since any non-zero value means true: both VARIANT_TRUE, which is -1, and a
    // plain 1 set the flag. Enabled, checked and selected come through here and leave the size
    // alone.
    if (member != (value != VARIANT_FALSE)) {
        member = value != VARIANT_FALSE;
        Redraw();
    }
    return S_OK;
}

// For changes that can move or resize things; Redraw is the lighter notice for the same layout in
// a new look.
void mvcommandbarcontrol::Changed() {
    if (mvcommandbars* root = Root()) {
        root->LayoutChanged();
    }
}

void mvcommandbarcontrol::Redraw() {
    if (mvcommandbars* root = Root()) {
        root->AppearanceChanged();
    }
}

// One control of a command bar: a button, or a popup whose own bar holds
// the entries it opens. Its caption, shortcut and description texts, its
// WM_COMMAND id, a free parameter text, enabled and checked state and
// whether a group starts at it are properties; a change that shows on screen asks the command bars to redraw.
#pragma once

#include <string>

#include "platform/com/mvcomobject.h"
#include "platform/com/mvcomptr.h"
#include "platform/com/mvdispatchimpl.h"
#include "platform/commandbars/mvcommandbarsids.h"
#include "platform/win/windef.h"
#include "platform/win/wingdi.h"

class mvcommandbar;
class mvcommandbarcontrols;
class mvcommandbars;

class mvcommandbarcontrol : public mvdispatchimpl<mvcommandbarcontrol, ICommandBarPopup> {
public:
    // A new control with one reference, held by the result.
    static mvcomptr<mvcommandbarcontrol> Create(LONG type, LONG id, std::u16string_view caption);

    void* FindInterface(REFIID iid);
    void FinalRelease();

    static const mvdispatchtable& DispatchTable();
    HRESULT get_Caption(BSTR* value);
    HRESULT put_Caption(BSTR value);
    HRESULT get_Id(LONG* value);
    HRESULT put_Id(LONG value);
    HRESULT get_Parameter(BSTR* value);
    HRESULT put_Parameter(BSTR value);
    HRESULT get_Shortcut(BSTR* value);
    HRESULT put_Shortcut(BSTR value);
    HRESULT get_Description(BSTR* value);
    HRESULT put_Description(BSTR value);
    HRESULT get_Type(LONG* value);
    HRESULT get_Enabled(VARIANT_BOOL* value);
    HRESULT put_Enabled(VARIANT_BOOL value);
    HRESULT get_Checked(VARIANT_BOOL* value);
    HRESULT put_Checked(VARIANT_BOOL value);
    HRESULT get_BeginGroup(VARIANT_BOOL* value);
    HRESULT put_BeginGroup(VARIANT_BOOL value);
    // The bar that holds the control.
    HRESULT get_Parent(IDispatch** value);
    // DISPID 50: the popup bar of a popup type, the window of a custom control.
    static HRESULT GetBarOrWindow(void* object, VARIANT* result);
    static HRESULT PutWindow(void* object, const VARIANT& value);
    HRESULT get_Colour(LONG* value);
    HRESULT put_Colour(LONG value);
    HRESULT get_Selected(VARIANT_BOOL* value);
    HRESULT put_Selected(VARIANT_BOOL value);
    HRESULT get_Index(LONG* value);
    HRESULT get_Category(BSTR* value);
    HRESULT put_Category(BSTR value);
    HRESULT get_Visible(VARIANT_BOOL* value);
    HRESULT put_Visible(VARIANT_BOOL value);
    static HRESULT Delete(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT CopyInto(void* object, std::span<VARIANT> arguments, VARIANT* result);

    LONG Type() const { return type_; }
    LONG Id() const { return id_; }
    const std::u16string& Caption() const { return caption_; }
    const std::u16string& Shortcut() const { return shortcut_; }
    const std::u16string& Parameter() const { return parameter_; }
    bool Enabled() const { return enabled_; }
    bool Checked() const { return checked_; }
    // A separator line stands before the control (popups draw it; it
    // takes no room before a bar's or popup's first control).
    bool BeginGroup() const { return beginGroup_; }
    bool Visible() const { return visible_; }
    // A colour selector's colour.
    COLORREF Colour() const { return colour_; }
    void SetColour(COLORREF colour) { colour_ = colour; }
    // Shown down among the buttons of its group.
    bool Selected() const { return selected_; }
    // The window a custom control shows; null for other types or none.
    HWND Window() const { return window_; }
    // A custom control or a label: shows, but is not pressed or chosen.
    bool IsPassive() const { return type_ == ControlTypeCustom || type_ == ControlTypeLabel; }
    const std::u16string& Category() const { return category_; }
    void SetCategory(std::u16string_view category) { category_ = category; }
    void SetBeginGroup(bool beginGroup) { beginGroup_ = beginGroup; }
    // The name of the control's icon (mvcommandbaricons); empty for none.
    const std::u16string& Icon() const { return icon_; }
    void SetIcon(std::u16string_view icon) { icon_ = icon; }
    // The bar a popup control opens; null for the other types.
    mvcommandbar* PopupBar() const { return popup_.Get(); }

    // The collection that holds the control (null once removed).
    mvcommandbarcontrols* Collection() const { return collection_; }
    void SetCollection(mvcommandbarcontrols* collection);
    mvcommandbars* Root() const;
    // Whether the key types the control's access letter: the character
    // after the caption's first single "&" (before a tab), case ignored.
    bool HasAccessKey(UINT key) const;
    // A deep copy (a popup's entries are copied too), in no collection.
    mvcomptr<mvcommandbarcontrol> Clone() const;

protected:
    mvcommandbarcontrol(LONG type, LONG id, std::u16string_view caption);
    ~mvcommandbarcontrol();

private:
    // Stores a text property and redraws when it changed.
    HRESULT PutText(std::u16string& member, BSTR value);
    // Stores a state flag and redraws when it changed.
    HRESULT PutFlag(bool& member, VARIANT_BOOL value);
    // The control's size may have changed, or only its look.
    void Changed();
    void Redraw();

    LONG type_;
    LONG id_;
    std::u16string caption_;
    std::u16string parameter_;
    std::u16string shortcut_;
    std::u16string description_;
    std::u16string icon_;
    bool enabled_ = true;
    bool checked_ = false;
    bool visible_ = true;
    bool beginGroup_ = false;
    bool selected_ = false;
    COLORREF colour_ = 0;
    HWND window_ = nullptr;
    std::u16string category_;
    mvcomptr<mvcommandbar> popup_;
    mvcommandbarcontrols* collection_ = nullptr;
};

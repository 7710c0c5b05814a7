// One command bar: the menu bar, a toolbar docked at the top of the
// container's window, or a popup bar (a popup control's entries, or a
// context menu) shown on demand. Title, kind and visibility are
// properties; its controls are a collection of their own.
#pragma once

#include <string>

#include "platform/com/mvcomobject.h"
#include "platform/com/mvcomptr.h"
#include "platform/com/mvdispatchimpl.h"
#include "platform/commandbars/mvcommandbarcontrols.h"

class mvcommandbars;

class mvcommandbar : public mvdispatchimpl<mvcommandbar, ICommandBar> {
public:
    static mvcomptr<mvcommandbar> Create(std::u16string_view title, LONG kind, mvcommandbars* root);

    void* FindInterface(REFIID iid) { return mvfindinterface<ICommandBar, IDispatch>(this, iid); }
    void FinalRelease();

    static const mvdispatchtable& DispatchTable();
    HRESULT get_Title(BSTR* value);
    HRESULT put_Title(BSTR value);
    HRESULT get_Controls(IDispatch** value);
    HRESULT get_Kind(LONG* value);
    HRESULT get_Visible(VARIANT_BOOL* value);
    HRESULT put_Visible(VARIANT_BOOL value);
    // Shows the bar as a popup at the mouse and returns once it is closed.
    static HRESULT ShowPopup(void* object, std::span<VARIANT> arguments, VARIANT* result);
    // The control of a type (0 any) and id: type, id, visible only, recursive.
    static HRESULT FindControl(void* object, std::span<VARIANT> arguments, VARIANT* result);

    const std::u16string& Title() const { return title_; }
    LONG Kind() const { return kind_; }
    bool Visible() const { return visible_; }
    // Docked bars: the menu bar and visible toolbars.
    bool Docked() const { return visible_ && kind_ != BarKindPopup; }
    mvcommandbarcontrols& Controls() const { return *controls_; }
    void SetVisible(bool visible);
    void SetTitle(std::u16string_view title) { title_ = title; }

    mvcommandbars* Root() const { return controls_->Root(); }
    void SetRoot(mvcommandbars* root) { controls_->SetRoot(root); }

protected:
    mvcommandbar(std::u16string_view title, LONG kind, mvcommandbars* root);
    ~mvcommandbar();

private:
    std::u16string title_;
    LONG kind_;
    bool visible_;
    mvcomptr<mvcommandbarcontrols> controls_;
};

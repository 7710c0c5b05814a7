// The command-bar component (program id "Codejock.CommandBars.13.1.0"):
// menus, toolbars and context popups driven through dispatch ids. Its bars
// are listed in order (menu bar, toolbars, popup bars added later); the
// layout's context menus are a separate collection of popup controls. Once
// placed in its container's window (IHostedComponent) it docks the menu bar
// and visible toolbars at the top of that window, one row each, and fires
// its events through its connection point: Execute when a control is used,
// Update before a control is drawn or shown, Resize when the client area it
// leaves free changes (its height, or the container's size), InitPopup just
// before a popup bar shows.
//
// While placed, the buttons' Ctrl and Alt shortcuts work from the keyboard
// (mvcommandbarkeys).
//
// Docked buttons show the icon the layout names before their caption, drawn
// through the image manager's icon collection given as property 29
// (mvimagemanager), or by mvcommandbaricons when none was given.
//
// ShowTabWorkspace (20) puts a tab strip of the pages over the container's
// MDI client (mvtabworkspace) and returns the tabbed workspace, property
// TabWorkspace (22), whose settings the strip follows (mvtabworkspaceobject).
//
// The menu bar is reached from the keyboard as the desktop's are (F10, a
// lone Alt, Alt with a title's access letter: mvcommandbardock).
//
// Not here: floating and side-docked bars, customisation, tool tips,
// keyboard access to the toolbars, saving layouts.
#pragma once

#include <memory>
#include <vector>

#include "platform/com/mvcomponenthost.h"
#include "platform/com/mvconnectionpointcontainer.h"
#include "platform/com/mvdispatchimpl.h"
#include "platform/commandbars/mvcommandbar.h"

class IImageManagerIcons;

class mvcommandbarcontrol;
class mvcommandbardock;
class mvcommandbarkeys;
class mvtabworkspace;
class mvtabworkspaceobject;

class mvcommandbars : public mvdispatchimpl<mvcommandbars, ICommandBars>,
                      public mvconnectionpointcontainer,
                      public IHostedComponent {
public:
    static mvcomptr<mvcommandbars> Create();
    // The creator of the component registry.
    static HRESULT CreateInstance(REFIID iid, void** out);

    void* FindInterface(REFIID iid) {
        return mvfindinterface<ICommandBars, IDispatch, IConnectionPointContainer, IHostedComponent>(this,
                                                                                                     iid);
    }
    void FinalRelease();
    // One reference count for all the interfaces (the shell of mvcomobject counts).
    HRESULT QueryInterface(REFIID iid, void** out) override = 0;
    ULONG AddRef() override = 0;
    ULONG Release() override = 0;

    HRESULT AttachToWindow(HWND container) override;
    HRESULT DetachFromWindow() override;

    static const mvdispatchtable& DispatchTable();
    HRESULT get_Count(LONG* value);
    static HRESULT Item(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT Add(void* object, std::span<VARIANT> arguments, VARIANT* result);
    HRESULT get_MenuBar(IDispatch** value);
    static HRESULT ClientRect(void* object, std::span<VARIANT> arguments, VARIANT* result);
    // The container lays its client out again (panes beside the bars changed).
    static HRESULT RecalcLayout(void* object, std::span<VARIANT> arguments, VARIANT* result);
    HRESULT get_LayoutControls(IDispatch** value);
    HRESULT get_Icons(IDispatch** value);
    // E_NOINTERFACE for an object that is no icon collection; null lets go.
    HRESULT put_Icons(IDispatch* value);
    static HRESULT LoadLayout(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT SaveLayout(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT NewLoadOptions(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT Reset(void* object, std::span<VARIANT> arguments, VARIANT* result);
    // Closes every popup that shows (a window in one made the choice).
    static HRESULT SchemeColour(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT ClosePopups(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT ShowTabWorkspace(void* object, std::span<VARIANT> arguments, VARIANT* result);
    HRESULT get_TabWorkspace(IDispatch** value);
    // A control of a kind named by class ("CXTPControlColorSelector"), in no bar yet.
    static HRESULT CreateControl(void* object, std::span<VARIANT> arguments, VARIANT* result);

    size_t BarCount() const { return bars_.size(); }
    mvcommandbar& BarAt(size_t index) const { return *bars_[index]; }
    mvcommandbar& AddBar(std::u16string_view title, LONG kind);
    mvcommandbarcontrols& LayoutControls() const { return *layoutControls_; }
    // The icon collection the buttons draw through; null when none was given.
    IImageManagerIcons* Icons() const { return icons_.Get(); }
    // The tab strip while it shows, else null.
    mvtabworkspace* TabWorkspace() const { return tabs_.get(); }
    // The tabbed workspace's settings changed: the strip follows them.
    void TabWorkspaceChanged();
    // Drops every bar and context menu.
    void Clear();
    // Replaces the bars and context menus with the named section of a
    // layout text; false (nothing changed) when the text or section is bad.
    bool Load(std::u16string_view section, std::u16string_view text);
    // The bars and context menus as they are now, as a layout text of the
    // named section (what Load reads back).
    std::u16string Save(std::u16string_view section) const;

    // The client rectangle of the container left free by the docked bars.
    RECT FreeRect() const;
    HWND DockWindow() const;
    // The docked bars while placed, else null.
    mvcommandbardock* Dock() const { return dock_.get(); }
    // Where a docked control lies in the dock window; false when it is not docked.
    bool DockedPlace(const mvcommandbarcontrol& control, RECT& place) const;
    // The overflow button of a docked bar too long for the window; null when it fits.
    mvcommandbarcontrol* OverflowOf(const mvcommandbar& bar) const;

    // Events to the connected sinks.
    void FireExecute(mvcommandbarcontrol& control);
    void FireUpdate(mvcommandbarcontrol& control);
    // Before a popup bar shows: its owner may fill it.
    void FireInitPopup(mvcommandbar& bar);
    // Fires Resize when the free rectangle differs from the last one reported.
    void ReportFreeRect();

    // Called by bars and controls: the docked rows must be laid out again
    // (a bar shown, hidden, added or removed, controls added or removed), or
    // only redrawn (a caption or state changed).
    void LayoutChanged();
    void AppearanceChanged();

protected:
    mvcommandbars();
    ~mvcommandbars();

private:
    void Fire(DISPID id, std::span<VARIANT> arguments);

    std::vector<mvcomptr<mvcommandbar>> bars_;
    mvcomptr<mvcommandbarcontrols> layoutControls_;
    mvcomptr<IImageManagerIcons> icons_;
    std::unique_ptr<mvcommandbardock> dock_;
    std::unique_ptr<mvcommandbarkeys> keys_; // the shortcuts, while placed in a window
    std::unique_ptr<mvtabworkspace> tabs_;   // the tab strip, while shown and placed
    mvcomptr<mvtabworkspaceobject> tabWorkspace_;
    bool tabsShown_ = false;
    RECT reported_{};
    mvconnectionpoint events_{*this, DIID_CommandBarsEvents};
    mvconnectionpoint defaultEvents_{*this, IDispatch::Iid};
};

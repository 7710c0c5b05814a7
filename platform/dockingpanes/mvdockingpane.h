// One docking pane: an id, a title, the window it shows, and whether it is
// closed or kept hidden. Every pane lies in a group (mvdockingpanegroup) of
// the component, as one of its tabs. Changes made through the dispatch
// interface go to the component, which lays out and redraws.
#pragma once

#include <string>

#include "platform/com/mvcomobject.h"
#include "platform/com/mvcomptr.h"
#include "platform/com/mvdispatchimpl.h"
#include "platform/dockingpanes/mvdockingpanesids.h"
#include "platform/win/winuser.h"

class mvdockingpanes;
class mvdockingpanegroup;

class mvdockingpane : public mvdispatchimpl<mvdockingpane, IDockingPane> {
public:
    static mvcomptr<mvdockingpane> Create(mvdockingpanes* root, LONG id, std::u16string_view title);

    void* FindInterface(REFIID iid) { return mvfindinterface<IDockingPane, IDispatch>(this, iid); }

    static const mvdispatchtable& DispatchTable();
    HRESULT get_Handle(LONG* value);
    HRESULT put_Handle(LONG value);
    HRESULT get_Title(BSTR* value);
    HRESULT put_Title(BSTR value);
    HRESULT get_Id(LONG* value);
    HRESULT get_Hidden(VARIANT_BOOL* value);
    HRESULT put_Hidden(VARIANT_BOOL value);
    HRESULT get_Closed(VARIANT_BOOL* value);
    HRESULT put_Closed(VARIANT_BOOL value);
    HRESULT get_Tag(LONG* value);
    HRESULT put_Tag(LONG value);
    static HRESULT Select(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT AttachTo(void* object, std::span<VARIANT> arguments, VARIANT* result);

    LONG Id() const { return id_; }
    const std::u16string& Title() const { return title_; }
    HWND Window() const { return window_; }
    bool Closed() const { return closed_; }
    bool Hidden() const { return hidden_; }
    LONG Tag() const { return tag_; }
    // Open and not hidden: its group shows it among its tabs.
    bool InView() const { return !closed_ && !hidden_; }

    // State set by the component itself (no layout follows).
    void SetState(bool closed, bool hidden) {
        closed_ = closed;
        hidden_ = hidden;
    }
    void SetTitle(std::u16string_view title) { title_ = title; }
    void SetTag(LONG tag) { tag_ = tag; }
    mvdockingpanegroup* Group() const { return group_; }
    void SetGroup(mvdockingpanegroup* group) { group_ = group; }
    mvdockingpanes* Root() const { return root_; }
    void SetRoot(mvdockingpanes* root) { root_ = root; }
    // Whether the component last showed the pane's window (it reports changes).
    bool WindowShown() const { return windowShown_; }
    void SetWindowShown(bool shown) { windowShown_ = shown; }

protected:
    mvdockingpane(mvdockingpanes* root, LONG id, std::u16string_view title)
        : root_(root), id_(id), title_(title) {}
    ~mvdockingpane() = default;

private:
    void Changed();

    mvdockingpanes* root_;
    mvdockingpanegroup* group_ = nullptr;
    LONG id_;
    std::u16string title_;
    HWND window_ = nullptr;
    bool closed_ = false;
    bool hidden_ = false;
    bool windowShown_ = false;
    LONG tag_ = 0;
};

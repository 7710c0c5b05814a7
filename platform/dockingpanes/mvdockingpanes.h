// The docking-pane component (program id "Codejock.DockingPane.13.1.0"):
// tool panes placed around the client area of its container's window. A
// pane is made with an id, a size and a side; it shows one window of the
// caller's (its handle), docks on the left, right, top or bottom, joins
// another pane's group as a tab, floats in a window of its own, closes and
// opens again. The container lays the panes out when it places its own
// client: the client-rectangle method (m8) places the docked groups within
// the area the command bars (m12) and the borders the container asks for
// (event 2) leave free, and answers the rectangle that remains.
//
// The arrangement is saved to and loaded from a layout text
// (mvdockingpaneslayout; m15, m16) and the settings store (m10, m11). A
// text that is refused loads nothing: the panes stay as they were.
//
// Events: the action event (4) tells when the room the panes take changed,
// when the user starts and ends moving a group, and when a pane's window
// comes into or leaves view.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/mvcomponenthost.h"
#include "platform/com/mvconnectionpointcontainer.h"
#include "platform/com/mvdispatchimpl.h"
#include "platform/dockingpanes/mvdockingpane.h"
#include "platform/dockingpanes/mvdockingpanegroup.h"
#include "platform/dockingpanes/mvdockingpaneoptions.h"

class mvdockingpaneslayout;

class mvdockingpanes : public mvdispatchimpl<mvdockingpanes, IDockingPanes>,
                       public mvconnectionpointcontainer,
                       public IHostedComponent {
public:
    static mvcomptr<mvdockingpanes> Create();
    static HRESULT CreateInstance(REFIID iid, void** out);

    void* FindInterface(REFIID iid) {
        return mvfindinterface<IDockingPanes, IDispatch, IConnectionPointContainer, IHostedComponent>(this,
                                                                                                      iid);
    }
    void FinalRelease();
    HRESULT QueryInterface(REFIID iid, void** out) override = 0;
    ULONG AddRef() override = 0;
    ULONG Release() override = 0;

    HRESULT AttachToWindow(HWND container) override;
    HRESULT DetachFromWindow() override;

    static const mvdispatchtable& DispatchTable();
    static HRESULT Item(void* object, std::span<VARIANT> arguments, VARIANT* result);
    HRESULT get_Count(LONG* value);
    HRESULT get_Theme(LONG* value);
    HRESULT put_Theme(LONG value);
    HRESULT get_Options(IDispatch** value);
    static HRESULT CreatePaneMethod(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT ShowPaneMethod(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT FindPaneMethod(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT ClientRectMethod(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT SaveStateMethod(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT LoadStateMethod(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT SetCommandBarsMethod(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT LoadFromStringMethod(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT SaveToStringMethod(void* object, std::span<VARIANT> arguments, VARIANT* result);
    static HRESULT FloatPaneMethod(void* object, std::span<VARIANT> arguments, VARIANT* result);

    // The panes in order of creation (or of the layout last loaded).
    size_t PaneCount() const { return panes_.size(); }
    mvdockingpane& PaneAt(size_t index) const { return *panes_[index]; }
    mvdockingpane* FindPane(LONG id) const;
    // The pane object behind a dispatch pointer of this component; null otherwise.
    mvdockingpane* PaneOf(IDispatch* object) const;
    const std::vector<std::unique_ptr<mvdockingpanegroup>>& Groups() const { return groups_; }

    // A new pane in a group of its own docked on side (others: right), size
    // wide or high; the pane of that id when there is one already.
    mvdockingpane& CreatePane(LONG id, LONG width, LONG height, LONG side);
    // Opens the pane, brings it into view and makes it its group's shown tab.
    void ShowPane(mvdockingpane& pane);
    void SelectPane(mvdockingpane& pane);
    // The pane joins other's group, after its tabs.
    void AttachPane(mvdockingpane& pane, mvdockingpane& other);
    // The pane floats at the screen rectangle (alone, when its group held others).
    void FloatPane(mvdockingpane& pane, const RECT& screen);
    // The user closed the pane with its group's close button.
    void ClosePane(mvdockingpane& pane);
    void DockGroup(mvdockingpanegroup& group, LONG side);
    void FloatGroup(mvdockingpanegroup& group, const RECT& screen);
    // A group dragged and let go at a screen point: docked on the side of
    // the free area the point is near, else floating with its top left at
    // point - grab.
    void DropGroup(mvdockingpanegroup& group, POINT screen, POINT grab);

    // The layout as text, and a layout text loaded: false (nothing changed)
    // when the text is refused. Panes kept by id keep their windows; panes
    // the layout does not name go, their windows handed back hidden.
    std::u16string SaveLayout() const;
    bool LoadLayout(std::u16string_view text);
    // The layout in the settings store, under
    // Software\<company>\<application>\DockingPaneLayouts\<section>.
    bool SaveState(std::u16string_view company, std::u16string_view application, std::u16string_view section);
    bool LoadState(std::u16string_view company, std::u16string_view application, std::u16string_view section);

    HWND Container() const { return container_; }
    // The free area of the container (client coordinates): its client
    // area less the command bars' rows and the borders it asks for.
    RECT FreeArea();
    // Places every group; the rectangle left for the container's client.
    RECT Layout();

    // Called by panes and groups.
    void PaneChanged(mvdockingpane& pane);
    void PaneWindowChanged(mvdockingpane& pane, HWND previous);
    void GroupChanged(mvdockingpanegroup& group);
    void FireAction(LONG action, mvdockingpane* pane);

protected:
    mvdockingpanes();
    ~mvdockingpanes();

private:
    mvdockingpanegroup& NewGroup(LONG side, LONG size);
    void DropEmptyGroups();
    // Lays out again, and tells the container when the room left for its
    // client changed.
    void Changed(mvdockingpane* pane);
    void Fire(DISPID id, std::initializer_list<mvvariant> arguments);
    void Apply(const mvdockingpaneslayout& layout);

    std::vector<mvcomptr<mvdockingpane>> panes_;
    std::vector<std::unique_ptr<mvdockingpanegroup>> groups_;
    mvcomptr<IDispatch> commandBars_;
    mvcomptr<mvdockingpaneoptions> options_;
    HWND container_ = nullptr;
    LONG theme_ = 0;
    RECT reported_{};
    mvconnectionpoint events_{*this, DIID_DockingPanesEvents};
    mvconnectionpoint defaultEvents_{*this, IDispatch::Iid};
};

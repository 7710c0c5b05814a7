// The frame's docking panes: tool windows (the instructions of the active
// page, the results box) shown in panes of the docking-pane control, made
// on first use, attached as tabs to another pane, floated, opened, selected
// and closed; and the frame's answers to the control's pane actions.
// Without a docking-pane control every request changes nothing.
#include <algorithm>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIClient.h"
#include "app/mvframewindow.h"
#include "app/mvslowplotslider.h"
#include "app/mvslowplotsliderhost.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/com/mvvariant.h"
#include "platform/commandbars/mvcommandbarsids.h"
#include "platform/dockingpanes/mvdockingpanesids.h"

namespace {

// The marker is kept in the pane's tag: 1 from the moving action until the moved action sets it to
// 0. OpenPane reads it so as not to select a pane in the middle of a move.
constexpr DISPID DispidPaneMarker = DispidPaneTag;
constexpr LONG NewPaneSize = 200;
constexpr int FloatWidth = 360;
constexpr int FloatHeight = 330;
constexpr int NoInstructionsTextId = 16385;
// A plain child: no caption, system menu or sizing frame.
constexpr DWORD PaneChildStyleMask = ~(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);

// Pane actions the frame answers.
constexpr LONG ActionRecalcLayout = PaneActionLayoutChanged;
constexpr LONG ActionMarkPane = PaneActionMoving;
constexpr LONG ActionHideWindow = PaneActionHidden;
constexpr LONG ActionShowWindow = PaneActionShown;
constexpr LONG ActionUnmarkPane = PaneActionMoved;

// The value starts at 0, so a property that GetLong does not fill in reads as 0; for a pane's
// handle that means no window.
LONG LongOf(IDispatch* object, DISPID id) {
    LONG value = 0;
    mvdispatchdriver(object).GetLong(id, &value);
    return value;
}

bool BoolOf(IDispatch* object, DISPID id) {
    bool value = false;
    mvdispatchdriver(object).GetBool(id, &value);
    return value;
}

void PutBool(IDispatch* object, DISPID id, bool value) {
    mvdispatchdriver(object).Put(id, mvvariant(value));
}

// Indexes count from 1, as the loop in AttachToFirstOtherPane passes them.
mvcomptr<IDispatch> PaneAt(IDispatch* panes, LONG index) {
    mvcomptr<IDispatch> pane;
    const mvvariant argument(index);
    mvdispatchdriver(panes).GetObject(DispidPanesItem, &pane,
                                      std::span<const VARIANT>(static_cast<const VARIANT*>(&argument), 1));
    return pane;
}

// Takes the object out of a call's result and empties the result. The pointer must take its
// reference before VariantClear gives up the one held by the variant, so the order matters.
mvcomptr<IDispatch> ObjectResult(VARIANT& result) {
    mvcomptr<IDispatch> object;
    if (result.vt == VT_DISPATCH && result.pdispVal != nullptr) {
        object = result.pdispVal;
    }
    VariantClear(&result);
    return object;
}

// Gives null when the call returns no pane for the id. The plain VARIANT has to be initialised
// before the call; ObjectResult clears it afterwards.
mvcomptr<IDispatch> FindPane(IDispatch* panes, LONG id) {
    VARIANT result;
    VariantInit(&result);
    mvdispatchdriver(panes).Call(DispidPanesFind, {mvvariant(id)}, &result);
    return ObjectResult(result);
}

// The control keeps the handle as a LONG. It is widened through LONG_PTR with its sign, the
// reverse of the narrowing in GiveWindowToPane.
HWND PaneWindow(IDispatch* pane) {
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(LongOf(pane, DispidPaneHandle)));
}

} // namespace

// Finds or makes the pane, gives it the window and then opens it. Returns 0 without a docking-pane
// control, 2 when the pane is closed at the end, and otherwise 1, also when there was no pane and
// none was to be made.
int mvframewindow::ShowInPane(TWindow* window, int paneId, int direction, unsigned flags) {
    IDispatch* panes = DockingPanes.Get();
    if (panes == nullptr) {
        return 0;
    }
    // A close request ends here whatever the other flags say. Together with PaneKeep it leaves the
    // pane untouched, and the answer is 1 even when no such pane exists.
    if ((flags & PaneClose) != 0) {
        const mvcomptr<IDispatch> pane = FindPane(panes, paneId);
        if (pane && (flags & PaneKeep) == 0) {
            PutBool(pane.Get(), DispidPaneClosed, true);
            RecalcCommandBarsLayout();
        }
        return 1;
    }
    if (window != nullptr) {
        // Done before the pane receives the window, which must already be a plain child by then.
        MakePaneChild(*window);
    }
    mvcomptr<IDispatch> pane = LongOf(panes, DispidPanesCount) > 0 ? FindPane(panes, paneId) : nullptr;
    bool giveWindow = true;
    if (!pane && (flags & PaneNoCreate) == 0) {
        pane = CreatePane(paneId, direction, flags);
        // A pane newly made with PaneKeep does not get its window yet. A later call finds the
        // pane, leaves giveWindow true and hands the window over.
        giveWindow = !pane || (flags & PaneKeep) == 0;
    }
    if (!pane) {
        return 1;
    }
    if (giveWindow) {
        GiveWindowToPane(pane.Get(), window);
    }
    // With PaneNoCreate an existing pane has its window and title brought up to date but is
    // neither opened nor selected.
    if ((flags & PaneNoCreate) == 0) {
        OpenPane(pane.Get(), paneId, flags);
    }
    return BoolOf(pane.Get(), DispidPaneClosed) ? 2 : 1;
}

bool mvframewindow::IsPaneOpen(int paneId) const {
    const mvcomptr<IDispatch> pane = DockingPanes ? FindPane(DockingPanes.Get(), paneId) : nullptr;
    return pane && !BoolOf(pane.Get(), DispidPaneClosed);
}

HRESULT mvframewindow::OnPaneAction(LONG action, IDispatch* pane) {
    if (pane == nullptr) {
        return S_OK;
    }
    switch (action) {
    case ActionRecalcLayout:
        RecalcCommandBarsLayout();
        break;
    case ActionMarkPane:
        mvdispatchdriver(pane).Put(DispidPaneMarker, mvvariant(LONG{1}));
        break;
    case ActionHideWindow:
    case ActionShowWindow:
        // The window follows its pane in and out of view; a pane that has no window is passed
        // over.
        if (HWND shown = PaneWindow(pane)) {
            ::ShowWindow(shown, action == ActionHideWindow ? SW_HIDE : SW_SHOW);
        }
        break;
    case ActionUnmarkPane:
        mvdispatchdriver(pane).Put(DispidPaneMarker, mvvariant(LONG{0}));
        RecalcCommandBarsLayout();
        break;
    default:
        break;
    }
    return S_OK;
}

void mvframewindow::ApplyPreferences(const mvapplicationoptions& preferences, unsigned flags) {
    // Bit 0 of the flags covers the slow-plot speed, and the slider is moved only when it has a
    // window. The flags go on to the MDI client unchanged.
    if ((flags & 0x1) != 0 && SlowPlotHost != nullptr && SlowPlotHost->GetSlider().GetHandle() != nullptr) {
        SlowPlotHost->GetSlider().SetPosition(preferences.SlowPlotSpeed);
    }
    if (TMVantaMDIClient* client = GetMDIClient()) {
        client->ApplyPreferencesToAll(preferences, flags);
    }
}

// Helpers

void mvframewindow::RecalcCommandBarsLayout() {
    if (CommandBars) {
        mvdispatchdriver(CommandBars.Get()).Call(DispidBarsRecalcLayout, {});
    }
}

// Changes both the live window and the stored attributes. A window that has not been created yet
// has only the attributes, and these take effect when it is created.
void mvframewindow::MakePaneChild(TWindow& window) {
    if (window.IsWindow()) {
        SetWindowLongW(window.GetHandle(), GWL_STYLE,
                       static_cast<LONG>((window.GetStyle() & PaneChildStyleMask) | WS_CHILD));
        SetWindowLongW(window.GetHandle(), GWL_EXSTYLE, 0);
    }
    window.Attr.Style = (window.Attr.Style & PaneChildStyleMask & ~WS_POPUP) | WS_CHILD;
    window.Attr.ExStyle = 0;
}

// A new pane: 200 by 200 on its side (a floating one starts on the right),
// closed when asked, attached to the first other pane when asked, or
// floated at the top left of the client area.
mvcomptr<IDispatch> mvframewindow::CreatePane(int paneId, int direction, unsigned flags) {
    IDispatch* panes = DockingPanes.Get();
    // Sides are 0 to 3; any other direction, 7 for example, becomes side 1.
    const LONG side = direction >= 0 && direction <= 3 ? direction : 1;
    VARIANT result;
    VariantInit(&result);
    mvdispatchdriver(panes).Call(
        DispidPanesCreate,
        {mvvariant(LONG{paneId}), mvvariant(NewPaneSize), mvvariant(NewPaneSize), mvvariant(side)}, &result);
    mvcomptr<IDispatch> pane = ObjectResult(result);
    if (!pane) {
        return pane;
    }
    if ((flags & PaneKeep) != 0) {
        PutBool(pane.Get(), DispidPaneClosed, true);
    }
    // Attaching takes precedence: a pane asked both to attach and to float is only attached.
    if ((flags & PaneAttach) != 0) {
        AttachToFirstOtherPane(pane.Get());
    } else if (direction == PaneFloat) {
        // The control is given left, top, right and bottom in screen coordinates. A client corner
        // at (100, 80) gives 100, 80, 460, 410.
        POINT corner{0, 0};
        ::ClientToScreen(GetHandle(), &corner);
        mvdispatchdriver(panes).Call(DispidPanesFloat,
                                     {mvvariant(pane.Get()), mvvariant(LONG{corner.x}),
                                      mvvariant(LONG{corner.y}), mvvariant(LONG{corner.x + FloatWidth}),
                                      mvvariant(LONG{corner.y + FloatHeight})});
    }
    return pane;
}

void mvframewindow::AttachToFirstOtherPane(IDispatch* pane) {
    IDispatch* panes = DockingPanes.Get();
    const LONG count = LongOf(panes, DispidPanesCount);
    for (LONG i = 1; i <= count; ++i) {
        const mvcomptr<IDispatch> other = PaneAt(panes, i);
        // The new pane is passed over if it turns up in the list itself. When there is no other
        // pane, nothing is attached.
        if (!other || other.Get() == pane) {
            continue;
        }
        // A closed neighbour is opened for the attaching and closed again after it, so it ends in
        // the state it was found in.
        const bool wasClosed = BoolOf(other.Get(), DispidPaneClosed);
        if (wasClosed) {
            PutBool(other.Get(), DispidPaneClosed, false);
        }
        mvdispatchdriver(pane).Call(DispidPaneAttachTo, {mvvariant(other.Get())});
        if (wasClosed) {
            PutBool(other.Get(), DispidPaneClosed, true);
        }
        return;
    }
}

// A pane with no window is the instructions pane of a page without
// instructions: its earlier window goes.
void mvframewindow::GiveWindowToPane(IDispatch* pane, TWindow* window) {
    const mvdispatchdriver driver(pane);
    if (window != nullptr) {
        // When the pane already holds this window neither the handle nor the title is put again.
        if (PaneWindow(pane) != window->GetHandle()) {
            driver.Put(DispidPaneTitle, mvvariant(window->GetWindowText().c_str()));
            driver.Put(DispidPaneHandle,
                       mvvariant(static_cast<LONG>(reinterpret_cast<LONG_PTR>(window->GetHandle()))));
        }
        return;
    }
    if (HWND previous = PaneWindow(pane)) {
        ::ShowWindow(previous, SW_HIDE);
        DestroyWindow(previous);
    }
    driver.Put(DispidPaneTitle, mvvariant(mvstring::LoadLanguageText(NoInstructionsTextId).GetText()));
    // Cleared so that PaneWindow does not return the handle of the window that has just been
    // destroyed.
    driver.Put(DispidPaneHandle, mvvariant(LONG{0}));
}

void mvframewindow::OpenPane(IDispatch* pane, int paneId, unsigned flags) {
    IDispatch* panes = DockingPanes.Get();
    // Read before the pane is opened, because the selecting step below still needs the earlier
    // state.
    const bool wasClosed = BoolOf(pane, DispidPaneClosed);
    if ((flags & PaneKeep) == 0) {
        if (wasClosed) {
            PutBool(pane, DispidPaneClosed, false);
        }
        if (BoolOf(pane, DispidPaneHidden)) {
            mvdispatchdriver(panes).Call(DispidPanesShow, {mvvariant(LONG{paneId})});
        }
    }
    // A hidden pane, or one marked as being moved, is not selected.
    if ((flags & PaneSelect) != 0 && !BoolOf(pane, DispidPaneHidden) && LongOf(pane, DispidPaneMarker) != 1) {
        mvdispatchdriver(pane).Call(DispidPaneSelect, {});
        if (wasClosed) {
            mvdispatchdriver(panes).Call(DispidPanesShow, {mvvariant(LONG{paneId})});
        }
    }
}

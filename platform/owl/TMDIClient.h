// TMDIClient: the client window of an MDI frame, the parent of the frame's
// MDI child windows (TMDIChild). It keeps which child is active, activates
// the next or previous one, maximises, and destroys and deletes a child
// when asked, through the MDI messages of the platform (WM_MDIACTIVATE,
// WM_MDINEXT, WM_MDIMAXIMIZE, WM_MDIRESTORE, WM_MDIGETACTIVE,
// WM_MDIDESTROY) or the same operations called directly. The focus given
// to the client goes on to the active child.
//
// New children are cascaded from the top left corner; a maximised child
// covers the client with its frame outside it, and follows the client's size.
//
// "Close All" (CM_CLOSECHILDREN) closes every child once each has agreed
// (a child may ask to save first); it is enabled while a child is open.
//
// Not here: minimised children and their icons, tiling and cascading on
// request, the frame's Window menu (WM_MDISETMENU is answered and ignored:
// menus are the command bars' business).
#pragma once

#include <vector>

#include "platform/owl/TWindow.h"

class TCommandEnabler;
class TMDIChild;

class TMDIClient : public TWindow {
public:
    static constexpr UINT CmCloseChildrenId = 24365;

    explicit TMDIClient(TModule* module = nullptr);

    // The active child, or null when there is none.
    TMDIChild* GetActiveMDIChild() const { return active_; }
    // The children whose windows exist, in the order they were made.
    std::vector<TMDIChild*> GetMDIChildren() const;
    // Makes the child the active one: on top of the others, with the focus.
    void ActivateChild(TMDIChild* child);
    // Activates the child after (or before) the active one, in creation order.
    void ActivateNext(bool previous);
    // Destroys the child's window and deletes the child; the last child
    // made that is left becomes active.
    void DestroyChild(TMDIChild* child);
    // The rectangle, in the client's coordinates, of the window of a child
    // that is maximised: its client area covers the whole client.
    TRect MaximizedRect(const TMDIChild& child) const;
    // The place of the next new child that is not maximised.
    TRect NextCascadeRect();
    // The frame's title follows the active child while it is maximised.
    void UpdateFrameTitle();
    // Closes every child when each agrees; false (nothing closed) when one refuses.
    bool CloseChildren();

    LPCWSTR GetClassName() override;

protected:
    // After a child's window was destroyed, before the child is deleted;
    // window is the handle the child's window had.
    virtual void ChildRemoved(TMDIChild* child, HWND window);

    LRESULT EvMDIActivate(WPARAM wParam, LPARAM lParam);
    LRESULT EvMDINext(WPARAM wParam, LPARAM lParam);
    LRESULT EvMDIMaximize(WPARAM wParam, LPARAM lParam);
    LRESULT EvMDIRestore(WPARAM wParam, LPARAM lParam);
    LRESULT EvMDIGetActive(WPARAM wParam, LPARAM lParam);
    LRESULT EvMDIDestroy(WPARAM wParam, LPARAM lParam);
    LRESULT EvMDISetMenu(WPARAM wParam, LPARAM lParam);
    void EvSize(UINT sizeType, const TSize& size);
    void EvSetFocus(HWND lostFocus);
    void CmCloseChildren();
    void CeCloseChildren(TCommandEnabler& enabler);

private:
    friend class TMDIChild;
    TMDIChild* ChildOf(HWND window) const;
    // A child's window is going: it is no longer active.
    void Forget(TMDIChild* child);

    TMDIChild* active_ = nullptr;
    int cascade_ = 0;

    DECLARE_RESPONSE_TABLE(TMDIClient);
};

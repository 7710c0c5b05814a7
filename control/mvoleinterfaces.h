// The interfaces through which a container embeds a windowed control: it
// gives the control its site (which offers the container's services), asks
// it to activate in place in a parent window, moves it, offers it keyboard
// and mouse messages before its own loop dispatches them, and reads how the
// control treats keys. These are the parts of in-place activation that our
// container and control use; documents, menus merging, views and advise
// sinks are not offered.
#pragma once

#include "platform/com/ocidl.h"
#include "platform/win/winuser.h"

// Verbs of DoVerb.
constexpr LONG OLEIVERB_SHOW = -1;
constexpr LONG OLEIVERB_INPLACEACTIVATE = -5;

// Flags of CONTROLINFO.
constexpr DWORD CTRLINFO_EATS_RETURN = 1;
constexpr DWORD CTRLINFO_EATS_ESCAPE = 2;

struct CONTROLINFO {
    ULONG cb = sizeof(CONTROLINFO);
    void* hAccel = nullptr; // the control's accelerator table, or none
    USHORT cAccel = 0;
    DWORD dwFlags = 0;
};

class IOleObject : public IUnknown {
public:
    static constexpr IID Iid = mvguid("00000112-0000-0000-C000-000000000046");

    // The container's site; it answers IServiceProvider for the container's services.
    virtual HRESULT SetClientSite(IUnknown* site) = 0;
    virtual HRESULT GetClientSite(IUnknown** site) = 0;
    // Activates the control in parent at position (client coordinates of parent).
    virtual HRESULT DoVerb(LONG verb, const MSG* message, IUnknown* site, LONG index, HWND parent,
                           const RECT* position) = 0;
    // The container lets the control go: its window is destroyed.
    virtual HRESULT Close(DWORD saveOption) = 0;

protected:
    ~IOleObject() = default;
};

class IOleInPlaceObject : public IUnknown {
public:
    static constexpr IID Iid = mvguid("00000113-0000-0000-C000-000000000046");

    virtual HRESULT GetWindow(HWND* window) = 0;
    virtual HRESULT SetObjectRects(const RECT* position, const RECT* clip) = 0;

protected:
    ~IOleInPlaceObject() = default;
};

class IOleInPlaceActiveObject : public IUnknown {
public:
    static constexpr IID Iid = mvguid("00000117-0000-0000-C000-000000000046");

    // S_OK when the control took the message, S_FALSE when the container dispatches it.
    virtual HRESULT TranslateAccelerator(MSG* message) = 0;

protected:
    ~IOleInPlaceActiveObject() = default;
};

class IOleControl : public IUnknown {
public:
    static constexpr IID Iid = mvguid("B196B288-BAB4-101A-B69C-00AA00341D07");

    virtual HRESULT GetControlInfo(CONTROLINFO* info) = 0;
    // While frozen (a count above 0) the control fires no events.
    virtual HRESULT FreezeEvents(BOOL freeze) = 0;

protected:
    ~IOleControl() = default;
};

inline constexpr const IID& IID_IOleObject = IOleObject::Iid;
inline constexpr const IID& IID_IOleInPlaceObject = IOleInPlaceObject::Iid;
inline constexpr const IID& IID_IOleInPlaceActiveObject = IOleInPlaceActiveObject::Iid;
inline constexpr const IID& IID_IOleControl = IOleControl::Iid;

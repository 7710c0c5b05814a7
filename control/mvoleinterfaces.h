// The interfaces through which a container embeds a windowed control: it
// gives the control its site (which offers the container's services), asks
// it to activate in place in a parent window, moves it, offers it keyboard
// and mouse messages before its own loop dispatches them, and reads how the
// control treats keys. A container may also have the control paint into a
// device context of its own (a view), read the control's outgoing events
// interface, and hand over its site and sinks in one call (quick
// activation). These are the parts that our container and control use;
// documents, menu merging, advise sinks, view caching and type
// information are not offered.
#pragma once

#include "platform/com/objidl.h"
#include "platform/win/wingdi.h"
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

// The container's frame, as far as a control uses it: the status line.
// The container's site offers it as a service (the service id is the
// interface id, as for IBindHost).
class IOleInPlaceFrame : public IUnknown {
public:
    static constexpr IID Iid = mvguid("00000116-0000-0000-C000-000000000046");

    // Shows text in the container's status line; null or empty clears it.
    virtual HRESULT SetStatusText(LPCWSTR text) = 0;

protected:
    ~IOleInPlaceFrame() = default;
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

// Aspects of a view: only the content (DVASPECT_CONTENT, objidl.h) is drawn.

class IViewObject : public IUnknown {
public:
    static constexpr IID Iid = mvguid("0000010D-0000-0000-C000-000000000046");

    // Paints the control's picture into dc, scaled to bounds (logical
    // coordinates of dc). index, the aspect's information, the target device
    // and the window bounds of metafile renderings are not used; continue
    // may be null. DV_E_DVASPECT for an aspect other than the content.
    virtual HRESULT Draw(DWORD aspect, LONG index, void* aspectInfo, void* targetDevice, HDC targetInfo,
                         HDC dc, const RECT* bounds, const RECT* windowBounds, BOOL (*keepDrawing)(DWORD_PTR),
                         DWORD_PTR keepDrawingArgument) = 0;

protected:
    ~IViewObject() = default;
};

class IViewObject2 : public IViewObject {
public:
    static constexpr IID Iid = mvguid("00000127-0000-0000-C000-000000000046");

    // The control's extent in hundredths of a millimetre.
    virtual HRESULT GetExtent(DWORD aspect, LONG index, void* targetDevice, SIZE* extent) = 0;

protected:
    ~IViewObject2() = default;
};

class ITypeInfo;

// What GetGUID of IProvideClassInfo2 is asked for.
constexpr DWORD GUIDKIND_DEFAULT_SOURCE_DISP_IID = 1;

class IProvideClassInfo : public IUnknown {
public:
    static constexpr IID Iid = mvguid("B196B283-BAB4-101A-B69C-00AA00341D07");

    // The class's type information (E_NOTIMPL: none is offered).
    virtual HRESULT GetClassInfo(ITypeInfo** info) = 0;

protected:
    ~IProvideClassInfo() = default;
};

class IProvideClassInfo2 : public IProvideClassInfo {
public:
    static constexpr IID Iid = mvguid("A6BC3AC0-DBAA-11CE-9DE3-00AA004BB851");

    // The control's outgoing events interface; E_INVALIDARG for another kind.
    virtual HRESULT GetGUID(DWORD kind, GUID* guid) = 0;

protected:
    ~IProvideClassInfo2() = default;
};

// What the container hands the control in QuickActivate (any sink may be null).
struct QACONTAINER {
    ULONG cbSize = sizeof(QACONTAINER);
    IUnknown* pClientSite = nullptr;
    IPropertyNotifySink* pPropertyNotifySink = nullptr;
    IUnknown* pUnkEventSink = nullptr; // for the control's events interface
};

// What the control answers: its misc-status bits and the connections made.
struct QACONTROL {
    ULONG cbSize = sizeof(QACONTROL);
    DWORD dwMiscStatus = 0;
    DWORD dwEventCookie = 0;
    DWORD dwPropNotifyCookie = 0;
};

class IQuickActivate : public IUnknown {
public:
    static constexpr IID Iid = mvguid("CF51ED10-62FE-11CF-BF86-00A0C9034836");

    // The site and sinks in one call, instead of SetClientSite and the
    // Advise calls of the connection points.
    virtual HRESULT QuickActivate(QACONTAINER* container, QACONTROL* control) = 0;
    // The control's extent in hundredths of a millimetre.
    virtual HRESULT SetContentExtent(SIZE* extent) = 0;
    virtual HRESULT GetContentExtent(SIZE* extent) = 0;

protected:
    ~IQuickActivate() = default;
};

inline constexpr const IID& IID_IViewObject = IViewObject::Iid;
inline constexpr const IID& IID_IViewObject2 = IViewObject2::Iid;
inline constexpr const IID& IID_IProvideClassInfo = IProvideClassInfo::Iid;
inline constexpr const IID& IID_IProvideClassInfo2 = IProvideClassInfo2::Iid;
inline constexpr const IID& IID_IQuickActivate = IQuickActivate::Iid;
inline constexpr const IID& IID_IOleObject = IOleObject::Iid;
inline constexpr const IID& IID_IOleInPlaceObject = IOleInPlaceObject::Iid;
inline constexpr const IID& IID_IOleInPlaceActiveObject = IOleInPlaceActiveObject::Iid;
inline constexpr const IID& IID_IOleControl = IOleControl::Iid;

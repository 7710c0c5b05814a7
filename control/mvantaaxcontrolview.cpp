// What a container asks of the control beside its window: a picture of it
// painted into the container's own device context, the interface its
// events come through, and quick activation.
#include "control/mvantaaxcontrol.h"

#include "app/TMVantaMDIBaseChild.h"
#include "control/mvantaaxids.h"
#include "platform/win/winuser.h"

// IViewObject2

HRESULT mvantaaxcontrol::Draw(DWORD aspect, LONG, void*, void*, HDC, HDC dc, const RECT* bounds, const RECT*,
                              BOOL (*)(DWORD_PTR), DWORD_PTR) {
    if (aspect != DVASPECT_CONTENT) {
        return DV_E_DVASPECT;
    }
    if (dc == nullptr || bounds == nullptr) {
        return E_INVALIDARG;
    }
    if (pageWindow_ != nullptr && pageWindow_->GetHandle() != nullptr) {
        DrawPagePicture(dc, *bounds);
        return S_OK;
    }
    return OnDraw(dc, *bounds);
}

HRESULT mvantaaxcontrol::GetExtent(DWORD aspect, LONG, void*, SIZE* extent) {
    if (aspect != DVASPECT_CONTENT) {
        return DV_E_DVASPECT;
    }
    return GetContentExtent(extent);
}

// IProvideClassInfo2: the control offers no type information.

HRESULT mvantaaxcontrol::GetClassInfo(ITypeInfo** info) {
    if (info == nullptr) {
        return E_POINTER;
    }
    *info = nullptr;
    return E_NOTIMPL;
}

HRESULT mvantaaxcontrol::GetGUID(DWORD kind, GUID* guid) {
    if (guid == nullptr) {
        return E_POINTER;
    }
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) {
        *guid = GUID{};
        return E_INVALIDARG;
    }
    *guid = DIID__ImvantaaxcontrolEvents;
    return S_OK;
}

// IQuickActivate: the site and the sinks arrive as SetClientSite and the
// connection points' Advise would bring them. A sink that cannot connect
// leaves its cookie 0, as the container then has no connection to undo.

HRESULT mvantaaxcontrol::QuickActivate(QACONTAINER* container, QACONTROL* control) {
    if (container == nullptr || control == nullptr) {
        return E_POINTER;
    }
    if (container->cbSize < sizeof(QACONTAINER) || control->cbSize < sizeof(QACONTROL)) {
        return E_INVALIDARG;
    }
    SetClientSite(container->pClientSite);
    control->dwMiscStatus = MiscStatus;
    control->dwPropNotifyCookie = 0;
    control->dwEventCookie = 0;
    if (container->pPropertyNotifySink != nullptr &&
        FAILED(notify_.Advise(container->pPropertyNotifySink, &control->dwPropNotifyCookie))) {
        control->dwPropNotifyCookie = 0;
    }
    if (container->pUnkEventSink != nullptr &&
        FAILED(events_.Advise(container->pUnkEventSink, &control->dwEventCookie))) {
        control->dwEventCookie = 0;
    }
    return S_OK;
}

HRESULT mvantaaxcontrol::SetContentExtent(SIZE* extent) {
    if (extent == nullptr) {
        return E_POINTER;
    }
    ExtentX = static_cast<ULONG>(extent->cx);
    ExtentY = static_cast<ULONG>(extent->cy);
    return S_OK;
}

HRESULT mvantaaxcontrol::GetContentExtent(SIZE* extent) {
    if (extent == nullptr) {
        return E_POINTER;
    }
    extent->cx = static_cast<LONG>(ExtentX);
    extent->cy = static_cast<LONG>(ExtentY);
    return S_OK;
}

// Helpers

// The page is brought up to date on its own surface and copied from there,
// in device pixels whatever mapping the page's window DC keeps.
void mvantaaxcontrol::DrawPagePicture(HDC dc, const RECT& bounds) const {
    const HWND page = pageWindow_->GetHandle();
    UpdateWindow(page);
    RECT client{};
    GetClientRect(page, &client);
    HDC source = GetDC(page);
    const int savedSource = SaveDC(source);
    SetMapMode(source, MM_TEXT);
    SetWindowOrgEx(source, 0, 0, nullptr);
    SetViewportOrgEx(source, 0, 0, nullptr);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    StretchBlt(dc, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, source, 0,
               0, client.right - client.left, client.bottom - client.top, SRCCOPY);
    RestoreDC(dc, saved);
    RestoreDC(source, savedSource);
    ReleaseDC(page, source);
}

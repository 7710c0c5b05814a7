// URL monikers and asynchronous binding: what a control uses to download a
// file named relative to its container's document. The container offers
// an IBindHost (as the service IID_IBindHost of its site) that makes
// monikers relative to the document; binding a moniker to storage starts
// the download at once and returns MK_S_ASYNCHRONOUS, and from then on the
// bind-status callback registered on the bind context is called from the
// message loop, on the user-interface thread:
//
//   OnStartBinding (before BindToStorage returns), then for each batch of
//   data OnProgress and OnDataAvailable (BSCF_FIRSTDATANOTIFICATION first,
//   then BSCF_INTERMEDIATEDATANOTIFICATION; BSCF_LASTDATANOTIFICATION only
//   once everything arrived), and OnStopBinding with the outcome.
//
// A download that fails or breaks off (server error, refused connection,
// fewer bytes than the server announced) never sends the last-data
// notification: OnStopBinding reports the failure. URLs are http, https or
// file. Only asynchronous binding to a stream is offered; no cache, no
// synchronous binding, no binding to objects, no verbs other than GET.
#pragma once

#include "platform/com/objidl.h"

class IBindCtx;
class IBinding;
class IMoniker;

class IBinding : public IUnknown {
public:
    static constexpr IID Iid = mvguid("79EAC9C0-BAF9-11CE-8C82-00AA004BA90B");

    // Stops the download; the callback gets OnStopBinding(E_ABORT).
    virtual HRESULT Abort() = 0;

protected:
    ~IBinding() = default;
};

// BINDF flags of GetBindInfo.
constexpr DWORD BINDF_ASYNCHRONOUS = 0x1;
constexpr DWORD BINDF_ASYNCSTORAGE = 0x2;
constexpr DWORD BINDF_PULLDATA = 0x80;

constexpr DWORD BINDVERB_GET = 0;

struct BINDINFO {
    ULONG cbSize = 0;
    DWORD grfBindInfoF = 0;
    DWORD dwBindVerb = BINDVERB_GET;
};

// BSCF flags of OnDataAvailable.
constexpr DWORD BSCF_FIRSTDATANOTIFICATION = 0x1;
constexpr DWORD BSCF_INTERMEDIATEDATANOTIFICATION = 0x2;
constexpr DWORD BSCF_LASTDATANOTIFICATION = 0x4;
constexpr DWORD BSCF_DATAFULLYAVAILABLE = 0x8;

// Status codes of OnProgress.
constexpr ULONG BINDSTATUS_BEGINDOWNLOADDATA = 4;
constexpr ULONG BINDSTATUS_DOWNLOADINGDATA = 5;
constexpr ULONG BINDSTATUS_ENDDOWNLOADDATA = 6;

class IBindStatusCallback : public IUnknown {
public:
    static constexpr IID Iid = mvguid("79EAC9C1-BAF9-11CE-8C82-00AA004BA90B");

    virtual HRESULT OnStartBinding(DWORD reserved, IBinding* binding) = 0;
    virtual HRESULT GetPriority(LONG* priority) = 0;
    virtual HRESULT OnLowResource(DWORD reserved) = 0;
    // progressMax is the total size when the server told it, else 0.
    virtual HRESULT OnProgress(ULONG progress, ULONG progressMax, ULONG statusCode, LPCWSTR statusText) = 0;
    // error: for a failure after the server answered with an HTTP status,
    // that status as a decimal number ("404"); otherwise null.
    virtual HRESULT OnStopBinding(HRESULT result, LPCWSTR error) = 0;
    // info->cbSize is set by the caller; the callee fills the rest.
    virtual HRESULT GetBindInfo(DWORD* flags, BINDINFO* info) = 0;
    // size is the number of bytes that arrived so far.
    virtual HRESULT OnDataAvailable(DWORD flags, DWORD size, FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual HRESULT OnObjectAvailable(REFIID iid, IUnknown* object) = 0;

protected:
    ~IBindStatusCallback() = default;
};

// Named objects of one bind operation (the bind-status callback among them).
class IBindCtx : public IUnknown {
public:
    static constexpr IID Iid = mvguid("0000000E-0000-0000-C000-000000000046");

    virtual HRESULT RegisterObjectParam(LPOLESTR key, IUnknown* object) = 0;
    // E_FAIL when nothing is registered under key.
    virtual HRESULT GetObjectParam(LPOLESTR key, IUnknown** object) = 0;
    virtual HRESULT RevokeObjectParam(LPOLESTR key) = 0;

protected:
    ~IBindCtx() = default;
};

class IMoniker : public IUnknown {
public:
    static constexpr IID Iid = mvguid("0000000F-0000-0000-C000-000000000046");

    // The absolute URL, allocated with CoTaskMemAlloc.
    virtual HRESULT GetDisplayName(IBindCtx* context, IMoniker* left, LPOLESTR* name) = 0;
    virtual HRESULT BindToStorage(IBindCtx* context, IMoniker* left, REFIID iid, void** out) = 0;

protected:
    ~IMoniker() = default;
};

class IBindHost : public IUnknown {
public:
    static constexpr IID Iid = mvguid("FC4801A1-2BA9-11CF-A229-00AA003D7352");

    // A moniker for name, relative to the host's document.
    virtual HRESULT CreateMoniker(LPOLESTR name, IBindCtx* context, IMoniker** moniker, DWORD reserved) = 0;
    virtual HRESULT MonikerBindToStorage(IMoniker* moniker, IBindCtx* context, IBindStatusCallback* callback,
                                         REFIID iid, void** out) = 0;
    virtual HRESULT MonikerBindToObject(IMoniker* moniker, IBindCtx* context, IBindStatusCallback* callback,
                                        REFIID iid, void** out) = 0;

protected:
    ~IBindHost() = default;
};

inline constexpr const IID& IID_IBinding = IBinding::Iid;
inline constexpr const IID& IID_IBindStatusCallback = IBindStatusCallback::Iid;
inline constexpr const IID& IID_IBindCtx = IBindCtx::Iid;
inline constexpr const IID& IID_IMoniker = IMoniker::Iid;
inline constexpr const IID& IID_IBindHost = IBindHost::Iid;
// The container's bind host is the service of the same id.
inline constexpr const GUID& SID_IBindHost = IBindHost::Iid;

// The name under which a bind context holds its bind-status callback.
inline constexpr WCHAR BindStatusCallbackKey[] = u"_BSCB_Holder_";

HRESULT CreateBindCtx(DWORD reserved, IBindCtx** context);
// Registers callback as the context's bind-status callback; the one
// registered before, if any, is returned in *previous (when asked for).
HRESULT RegisterBindStatusCallback(IBindCtx* context, IBindStatusCallback* callback,
                                   IBindStatusCallback** previous, DWORD reserved);
HRESULT RevokeBindStatusCallback(IBindCtx* context, IBindStatusCallback* callback);
// A moniker for url, resolved against the URL of base when url is relative
// (base may be null for an absolute url). MK_E_SYNTAX when no URL results.
HRESULT CreateURLMonikerEx(IMoniker* base, LPCWSTR url, IMoniker** moniker, DWORD flags);

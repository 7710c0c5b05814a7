// COurBindStatusCallback: the bind-status callback of one page download. It
// asks the container for its bind host, binds the page's URL (relative to
// the container's document) to a stream, reads the stream in chunks of
// 4 KB to 32 KB as data arrives, and hands every chunk to its receiver (the
// control), with the first-chunk flag on the first and a last empty call
// with the last-chunk flag at the end. The receiver takes data only from a
// callback whose marker is AcceptedMarker. The object holds a lock on the
// library while it lives.
#pragma once

#include "platform/com/mvcomobject.h"
#include "platform/com/urlmon.h"

class mvantaaxcontrol;

class COurBindStatusCallback : public IBindStatusCallback {
public:
    using receiver = void (mvantaaxcontrol::*)(COurBindStatusCallback*, DWORD flags, const BYTE* bytes,
                                               DWORD count);
    static constexpr DWORD AcceptedMarker = 3456;
    static constexpr DWORD SmallestChunk = 4096;
    static constexpr DWORD LargestChunk = 0x8000;

    void* FindInterface(REFIID iid) { return mvfindinterface<IBindStatusCallback>(this, iid); }

    // Binds url through the container's bind host: the binding's result
    // (MK_S_ASYNCHRONOUS while the download goes on); E_NOINTERFACE when the
    // container offers no bind host, since relative binding needs one.
    HRESULT StartAsyncDownload(BSTR url, IUnknown* container, bool relative);

    // The receiver goes away: no more calls to it, and the download stops.
    void Abandon();

    HRESULT OnStartBinding(DWORD reserved, IBinding* binding) override;
    HRESULT GetPriority(LONG* priority) override;
    HRESULT OnLowResource(DWORD reserved) override;
    HRESULT OnProgress(ULONG progress, ULONG progressMax, ULONG statusCode, LPCWSTR statusText) override;
    HRESULT OnStopBinding(HRESULT result, LPCWSTR error) override;
    HRESULT GetBindInfo(DWORD* flags, BINDINFO* info) override;
    HRESULT OnDataAvailable(DWORD flags, DWORD size, FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT OnObjectAvailable(REFIID iid, IUnknown* object) override;

    DWORD Marker = 0;
    mvantaaxcontrol* Receiver = nullptr;
    receiver Callback = nullptr;
    // The size the progress reports gave, 0 while none did.
    DWORD ExpectedSize = 0;
    DWORD TotalRead = 0;

private:
    void Deliver(DWORD flags, const BYTE* bytes, DWORD count);
    // Whether the receiver takes news of this download (progress, failure).
    bool Accepts() const;

    mvcomptr<IBinding> binding_;
    mvcomptr<IStream> stream_;
    DWORD pendingFlags_ = 0; // the first-chunk flag until the first bytes went out
};

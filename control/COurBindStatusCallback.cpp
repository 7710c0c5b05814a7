/*
 * Downloads one URL asynchronously through the container's bind host and passes the arriving bytes
 * to a member function of the receiver. StartAsyncDownload registers this object with the bind
 * context; the binding then calls back. OnStartBinding keeps the binding so that Abandon can abort
 * it, OnDataAvailable reads the stream and sends bytes through Deliver, and OnStopBinding lets go
 * of both. Receiver and Callback have to be set before data arrives, since Deliver drops what
 * comes while either is null.
 */
#include "control/COurBindStatusCallback.h"

#include <algorithm>
#include <memory>
#include <new>

#include "control/mvantaaxcontrol.h"
#include "platform/com/mvcomobject.h"

// Each step runs when the one before succeeded; the first failure is returned.
HRESULT COurBindStatusCallback::StartAsyncDownload(BSTR url, IUnknown* container, bool relative) {
    TotalRead = 0;
    ExpectedSize = 0;
    mvcomptr<IServiceProvider> provider;
    HRESULT result = container != nullptr
                         ? container->QueryInterface(IServiceProvider::Iid, provider.ReceiveVoid())
                         : E_NOINTERFACE;
    mvcomptr<IBindHost> host;
    if (SUCCEEDED(result)) {
        result = provider->QueryService(SID_IBindHost, IBindHost::Iid, host.ReceiveVoid());
    }
    // Without a host nothing is bound, not even an absolute URL; the relative flag only decides
    // which result is returned.
    if (!host) {
        // Only a bind host knows the document the URL is relative to.
        return relative ? E_NOINTERFACE : result;
    }
    mvcomptr<IBindCtx> context;
    result = CreateBindCtx(0, context.Receive());
    if (SUCCEEDED(result)) {
        result = RegisterBindStatusCallback(context.Get(), this, nullptr, 0);
    }
    mvcomptr<IMoniker> moniker;
    if (SUCCEEDED(result)) {
        // SysStringLen gives 0 for a null BSTR, so a null url becomes an empty name. The copy also
        // provides the writable text that CreateMoniker's parameter asks for.
        std::u16string name(url != nullptr ? url : u"", SysStringLen(url));
        result = host->CreateMoniker(name.data(), context.Get(), moniker.Receive(), 0);
    }
    if (SUCCEEDED(result)) {
        mvcomptr<IStream> stream;
        result = host->MonikerBindToStorage(moniker.Get(), context.Get(), this, IStream::Iid,
                                            stream.ReceiveVoid());
    }
    return result;
}

void COurBindStatusCallback::Abandon() {
    // Cleared before the abort, because Abort may call OnStopBinding before it returns, and the
    // receiver must not hear of that.
    Receiver = nullptr;
    // The local pointer keeps the binding alive during Abort even when OnStopBinding resets
    // binding_ meanwhile.
    if (mvcomptr<IBinding> binding = binding_) {
        binding->Abort();
    }
}

HRESULT COurBindStatusCallback::OnStartBinding(DWORD, IBinding* binding) {
    binding_ = mvcomptr<IBinding>(binding);
    return S_OK;
}

HRESULT COurBindStatusCallback::GetPriority(LONG*) {
    return E_NOTIMPL;
}

HRESULT COurBindStatusCallback::OnLowResource(DWORD) {
    return E_NOTIMPL;
}

HRESULT COurBindStatusCallback::OnProgress(ULONG progress, ULONG progressMax, ULONG, LPCWSTR) {
    // A maximum of 0 means that the size is not known, so a size reported earlier is kept.
    if (progressMax != 0) {
        ExpectedSize = progressMax;
    }
    if (Accepts()) {
        Receiver->OnPageDownloadProgress(progress, progressMax);
    }
    return S_OK;
}

// A failure the receiver did not ask for (it abandons with E_ABORT) is
// told to it, with the server's status text when there is one.
HRESULT COurBindStatusCallback::OnStopBinding(HRESULT result, LPCWSTR error) {
    binding_.Reset();
    stream_.Reset();
    if (FAILED(result) && result != E_ABORT && Accepts()) {
        Receiver->OnPageDownloadFailed(result, error);
    }
    return S_OK;
}

// Asynchronous, asynchronous storage, pull data; a plain GET that cached copies may serve.
HRESULT COurBindStatusCallback::GetBindInfo(DWORD* flags, BINDINFO* info) {
    if (flags == nullptr || info == nullptr) {
        return E_INVALIDARG;
    }
    *flags = BINDF_ASYNCHRONOUS | BINDF_ASYNCSTORAGE | BINDF_PULLDATA;
    // The caller's cbSize states the size of its structure and has to survive the clearing.
    const ULONG size = info->cbSize;
    *info = BINDINFO{};
    info->cbSize = size;
    return S_OK;
}

HRESULT COurBindStatusCallback::OnDataAvailable(DWORD flags, DWORD size, FORMATETC*, STGMEDIUM* medium) {
    if ((flags & BSCF_FIRSTDATANOTIFICATION) != 0) {
        if (!stream_ && medium != nullptr && medium->tymed == TYMED_ISTREAM) {
            stream_ = mvcomptr<IStream>(medium->pstm);
        }
        pendingFlags_ = BSCF_FIRSTDATANOTIFICATION;
    }
    if (!stream_) {
        return S_OK;
    }
    // A size of 100 gives chunks of 4096 bytes, 20000 stays as it is, and 100000 gives 32768.
    const DWORD chunk = std::clamp(size, SmallestChunk, LargestChunk);
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[chunk + 1]);
    if (!buffer) {
        return S_FALSE;
    }
    HRESULT result = S_OK;
    ULONG read = 0;
    // Reads until the stream has no more for now (E_PENDING), ends or fails. Bytes that come with
    // E_PENDING are still delivered, and pendingFlags_ is then left alone: a first read that is
    // pending with 0 bytes makes an empty first call, and the next notification carries the flag
    // again. Receivers must therefore accept a count of 0.
    do {
        read = 0;
        result = stream_->Read(buffer.get(), chunk, &read);
        if (FAILED(result) && result != E_PENDING) {
            break;
        }
        Deliver(pendingFlags_, buffer.get(), read);
        if (result == E_PENDING) {
            break;
        }
        pendingFlags_ = 0;
    } while (result == S_OK && read > 0);
    if ((flags & BSCF_LASTDATANOTIFICATION) != 0) {
        Deliver(pendingFlags_ | BSCF_LASTDATANOTIFICATION, nullptr, 0);
        stream_.Reset();
    }
    return S_OK;
}

HRESULT COurBindStatusCallback::OnObjectAvailable(REFIID, IUnknown*) {
    return E_NOTIMPL;
}

bool COurBindStatusCallback::Accepts() const {
    // Guards progress and failure news only. Deliver does not test the marker but passes this
    // object along, so a receiver can read it there.
    return Receiver != nullptr && Marker == AcceptedMarker;
}

void COurBindStatusCallback::Deliver(DWORD flags, const BYTE* bytes, DWORD count) {
    // Counted before the call, so the receiver finds this chunk already included in TotalRead.
    TotalRead += count;
    if (Receiver != nullptr && Callback != nullptr) {
        (Receiver->*Callback)(this, flags, bytes, count);
    }
}

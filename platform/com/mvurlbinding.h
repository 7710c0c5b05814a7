// One asynchronous download bound to a stream: the IBinding the callback
// may abort and the IStream it reads the data from, fed by the download
// engine. The binding holds itself from Start until OnStopBinding, so the
// callback need not keep it. Data stays in the stream until it is read.
#pragma once

#include <string>
#include <vector>

#include "platform/com/mvcomptr.h"
#include "platform/com/mvdownloadengine.h"
#include "platform/com/urlmon.h"

class mvurlbinding : public IBinding, public IStream, public mvdownloadclient {
public:
    mvurlbinding(std::u16string url, mvcomptr<IBindStatusCallback> callback);
    mvurlbinding(const mvurlbinding&) = delete;
    mvurlbinding& operator=(const mvurlbinding&) = delete;

    void* FindInterface(REFIID iid);

    // Asks the callback for its bind information, starts the transfer and
    // calls OnStartBinding: MK_S_ASYNCHRONOUS, or why the download cannot
    // start (nothing more is called then).
    HRESULT Start();

    HRESULT Abort() override;
    HRESULT Read(void* buffer, ULONG size, ULONG* read) override;
    // The download is read forward only.
    HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT Seek(int64_t, DWORD, uint64_t*) override { return E_NOTIMPL; }
    HRESULT SetSize(uint64_t) override { return E_NOTIMPL; }
    HRESULT Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }

    void StoreBytes(const char* bytes, size_t count) override;
    void TransferAdvanced(int64_t expectedSize) override;
    void TransferEnded(HRESULT result, int64_t expectedSize, long responseCode) override;

private:
    // OnProgress and OnDataAvailable for what arrived; isLast adds the last-data flags.
    void NotifyData(bool isLast, int64_t expectedSize);
    // OnStopBinding with the outcome (and, when the server answered with an
    // HTTP status, its number as the error text), then the binding lets go
    // of the callback and of itself.
    void Finish(HRESULT result, long responseCode = 0);

    std::u16string url_;
    mvcomptr<IBindStatusCallback> callback_;
    mvcomptr<IBinding> self_;
    std::vector<char> data_;
    size_t readAt_ = 0;
    uint64_t received_ = 0;
    bool firstSent_ = false;
    bool complete_ = false; // every byte arrived
    bool finished_ = false; // OnStopBinding was called
    HRESULT outcome_ = S_OK;
};

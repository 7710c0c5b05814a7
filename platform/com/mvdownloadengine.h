// The downloads in flight, on libcurl's multi interface driven from the
// message loop: no thread of ours, and every client call on the thread
// that runs the loop. While a transfer is in flight a 10 ms thread timer
// (SetTimer with a timer procedure) lets libcurl move whatever is ready
// without blocking; after that, outside libcurl's callbacks, each client
// hears what changed, so that it may start or cancel transfers from there.
// A tick that arrives while another is delivering (a modal loop run by a
// client) does nothing. Protocols: http, https and file; redirections are
// followed between http and https only. A file URL must name a regular
// file (else its transfer ends at the first round with why not), which is
// read whole at that round without libcurl, so that opening a local page
// does not load it; no download may exceed LargestDownload bytes, and one
// that gets no data for the stall time (60 s) gives up with
// INET_E_CONNECTION_TIMEOUT.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/comerror.h"

class mvdownloadclient {
public:
    // Bytes arrived; called from inside libcurl, so the client only stores them.
    virtual void StoreBytes(const char* bytes, size_t count) = 0;
    // Bytes arrived since the last report (expectedSize: -1 when the server did not say).
    virtual void TransferAdvanced(int64_t expectedSize) = 0;
    // The transfer is over: S_OK when all of it arrived, else why not, with
    // the HTTP status the server answered (0 for none). Last call.
    virtual void TransferEnded(HRESULT result, int64_t expectedSize, long responseCode) = 0;

protected:
    ~mvdownloadclient() = default;
};

class mvdownloadengine {
public:
    // The most bytes one download may bring (HRESULT_FILE_TOO_LARGE beyond).
    static constexpr int64_t LargestDownload = int64_t{256} * 1024 * 1024;
    static constexpr long DefaultStallSeconds = 60;

    static mvdownloadengine& Instance();
    // How long a transfer may go without data; tests shorten it. Applies
    // to transfers started afterwards.
    void SetStallSeconds(long seconds) { stallSeconds_ = seconds; }
    ~mvdownloadengine();

    // Starts fetching url (absolute, UTF-8) for client, which must stay
    // until it is told the end or cancels. INET_E_UNKNOWN_PROTOCOL for
    // schemes other than http, https and file.
    HRESULT Start(const std::string& url, mvdownloadclient& client);
    // Stops the client's transfer; the client is not called again.
    void Cancel(mvdownloadclient& client);
    size_t ActiveCount() const { return transfers_.size(); }
    // One round of work now, as the timer does it.
    void Tick();

private:
    struct mvtransfer;

    mvdownloadengine();
    bool StartTransport();
    void UpdateTimer();
    void CollectEnded();
    void Notify();
    mvtransfer* Find(uint64_t serial);
    void Remove(uint64_t serial);

    void* multi_ = nullptr;
    bool transportTried_ = false;
    std::vector<std::unique_ptr<mvtransfer>> transfers_;
    uint64_t nextSerial_ = 1;
    uintptr_t timer_ = 0;
    bool ticking_ = false;
    long stallSeconds_ = DefaultStallSeconds;
};

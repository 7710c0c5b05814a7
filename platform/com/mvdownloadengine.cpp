#include "platform/com/mvdownloadengine.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/com/mvurl.h"
#include "platform/net/mvcurlfunctions.h"
#include "platform/win/mvfilecheck.h"
#include "platform/win/winuser.h"

namespace {

constexpr UINT TickMilliseconds = 10;
constexpr long ConnectTimeoutSeconds = 30;
constexpr long MostRedirections = 10;
constexpr size_t FileChunk = 64 * 1024;

struct mvcurlresult {
    CURLcode code;
    HRESULT result;
};
// libcurl's outcomes as binding results; any other is a download failure.
constexpr std::array<mvcurlresult, 13> CurlResults = {{
    {CURLE_OK, S_OK},
    {CURLE_UNSUPPORTED_PROTOCOL, INET_E_UNKNOWN_PROTOCOL},
    {CURLE_URL_MALFORMAT, INET_E_INVALID_URL},
    {CURLE_COULDNT_RESOLVE_HOST, INET_E_RESOURCE_NOT_FOUND},
    {CURLE_COULDNT_RESOLVE_PROXY, INET_E_CANNOT_CONNECT},
    {CURLE_COULDNT_CONNECT, INET_E_CANNOT_CONNECT},
    {CURLE_FILE_COULDNT_READ_FILE, INET_E_RESOURCE_NOT_FOUND},
    {CURLE_OPERATION_TIMEDOUT, INET_E_CONNECTION_TIMEOUT},
    {CURLE_TOO_MANY_REDIRECTS, INET_E_REDIRECT_FAILED},
    {CURLE_PARTIAL_FILE, INET_E_DOWNLOAD_FAILURE},
    {CURLE_RECV_ERROR, INET_E_DOWNLOAD_FAILURE},
    {CURLE_OUT_OF_MEMORY, E_OUTOFMEMORY},
    {CURLE_FILESIZE_EXCEEDED, HRESULT_FILE_TOO_LARGE},
}};

constexpr std::array<std::string_view, 3> Schemes = {"http", "https", "file"};

long ResponseCode(CURL* easy) {
    long status = 0;
    if (easy != nullptr) {
        mvcurl::curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    }
    return status;
}

HRESULT ResultOf(CURLcode code, CURL* easy) {
    if (code == CURLE_HTTP_RETURNED_ERROR) {
        const long status = ResponseCode(easy);
        return status == 404 || status == 410 ? INET_E_RESOURCE_NOT_FOUND : INET_E_DOWNLOAD_FAILURE;
    }
    for (const mvcurlresult& entry : CurlResults) {
        if (entry.code == code) {
            return entry.result;
        }
    }
    return INET_E_DOWNLOAD_FAILURE;
}

// Only a regular file that may be read is read (a folder, a FIFO, a device
// or /dev/zero never is), and only one no larger than a download may be.
HRESULT CheckFile(const std::string& path) {
    int error = 0;
    switch (CheckFileForReading(path, static_cast<uint64_t>(mvdownloadengine::LargestDownload), &error)) {
    case mvfilestate::Readable:
        return S_OK;
    case mvfilestate::Missing:
        return INET_E_RESOURCE_NOT_FOUND;
    case mvfilestate::Unreadable:
        return E_ACCESSDENIED;
    case mvfilestate::NotRegular:
        return INET_E_DATA_NOT_AVAILABLE;
    case mvfilestate::TooLarge:
        return HRESULT_FILE_TOO_LARGE;
    case mvfilestate::LinkLoop:
        return HRESULT_FILE_LINK_LOOP;
    case mvfilestate::Failed:
        return HRESULT_FROM_ERRNO(error);
    }
    return E_FAIL;
}

// How much a transfer said it would bring (libcurl's count; a local file's
// size once read); -1 when unknown.
int64_t ExpectedSize(CURL* easy, int64_t fileSize) {
    curl_off_t length = -1;
    if (easy == nullptr) {
        return fileSize;
    }
    if (mvcurl::curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) {
        return -1;
    }
    return length;
}

void TimerTick(HWND, UINT, UINT_PTR, DWORD) {
    mvdownloadengine::Instance().Tick();
}

} // namespace

struct mvdownloadengine::mvtransfer {
    uint64_t serial = 0;
    CURL* easy = nullptr; // none for a local file
    std::string file;     // the local file a file URL names
    int64_t fileSize = -1;
    mvdownloadclient* client = nullptr;
    bool advanced = false; // bytes arrived since the client last heard
    bool ended = false;
    bool tooLarge = false; // more bytes came than a download may bring
    int64_t received = 0;
    HRESULT result = S_OK;

    // A server that sends more than it announced (or announced nothing) is
    // cut off at the largest download.
    static size_t Write(char* bytes, size_t size, size_t count, void* self) {
        return static_cast<mvtransfer*>(self)->Store(bytes, size * count) ? size * count : 0;
    }
    bool Store(const char* bytes, size_t count) {
        received += static_cast<int64_t>(count);
        if (received > LargestDownload) {
            tooLarge = true;
            return false;
        }
        client->StoreBytes(bytes, count);
        advanced = advanced || count > 0;
        return true;
    }
    // A local file is read whole in one round, as libcurl reads one: it
    // ends with the bytes, or with why not.
    void ReadFile() {
        const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        ended = true;
        if (descriptor < 0) {
            result = INET_E_RESOURCE_NOT_FOUND;
            return;
        }
        char buffer[FileChunk];
        ssize_t count = 0;
        while (((count = read(descriptor, buffer, sizeof buffer)) > 0 &&
                Store(buffer, static_cast<size_t>(count))) ||
               (count < 0 && errno == EINTR)) {
        }
        close(descriptor);
        result = tooLarge ? HRESULT_FILE_TOO_LARGE : count < 0 ? INET_E_DOWNLOAD_FAILURE : S_OK;
        fileSize = received;
    }
};

mvdownloadengine& mvdownloadengine::Instance() {
    static mvdownloadengine engine;
    return engine;
}

mvdownloadengine::mvdownloadengine() = default;

// libcurl is loaded with the first download from the web; without it no
// such download starts. Local files are read without it.
bool mvdownloadengine::StartTransport() {
    if (multi_ == nullptr && !transportTried_) {
        transportTried_ = true;
        if (mvcurl::Load()) {
            mvcurl::curl_global_init(CURL_GLOBAL_DEFAULT);
            multi_ = mvcurl::curl_multi_init();
        }
    }
    return multi_ != nullptr;
}

mvdownloadengine::~mvdownloadengine() {
    if (multi_ == nullptr) {
        return;
    }
    // At exit: whatever is still in flight is dropped without telling anyone.
    for (const std::unique_ptr<mvtransfer>& transfer : transfers_) {
        if (transfer->easy != nullptr) {
            mvcurl::curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
            mvcurl::curl_easy_cleanup(transfer->easy);
        }
    }
    mvcurl::curl_multi_cleanup(static_cast<CURLM*>(multi_));
    mvcurl::curl_global_cleanup();
}

HRESULT mvdownloadengine::Start(const std::string& url, mvdownloadclient& client) {
    const std::string scheme = mvurl::Scheme(url);
    if (std::find(Schemes.begin(), Schemes.end(), scheme) == Schemes.end()) {
        return INET_E_UNKNOWN_PROTOCOL;
    }
    auto transfer = std::make_unique<mvtransfer>();
    transfer->serial = nextSerial_++;
    transfer->client = &client;
    // A local file is read at the next round; one that may not be read
    // ends there, as any failure does: the client hears of it after Start
    // has returned.
    if (scheme == "file") {
        transfer->file = mvurl::FilePath(url).value_or(std::string());
        if (const HRESULT checked = CheckFile(transfer->file); FAILED(checked)) {
            transfer->ended = true;
            transfer->result = checked;
        }
        transfers_.push_back(std::move(transfer));
        UpdateTimer();
        return S_OK;
    }
    if (!StartTransport()) {
        return E_OUTOFMEMORY;
    }
    transfer->easy = mvcurl::curl_easy_init();
    if (transfer->easy == nullptr) {
        return E_OUTOFMEMORY;
    }
    CURL* easy = transfer->easy;
    mvcurl::curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    mvcurl::curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    mvcurl::curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    mvcurl::curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    mvcurl::curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MostRedirections);
    mvcurl::curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    mvcurl::curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    mvcurl::curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    mvcurl::curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    mvcurl::curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, stallSeconds_);
    mvcurl::curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(LargestDownload));
    mvcurl::curl_easy_setopt(easy, CURLOPT_USERAGENT, "Mirovanta");
    mvcurl::curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &mvtransfer::Write);
    mvcurl::curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (mvcurl::curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        mvcurl::curl_easy_cleanup(easy);
        return E_FAIL;
    }
    transfers_.push_back(std::move(transfer));
    UpdateTimer();
    return S_OK;
}

void mvdownloadengine::Cancel(mvdownloadclient& client) {
    auto it =
        std::find_if(transfers_.begin(), transfers_.end(), [&](const std::unique_ptr<mvtransfer>& transfer) {
            return transfer->client == &client;
        });
    if (it != transfers_.end()) {
        Remove((*it)->serial);
    }
}

void mvdownloadengine::Tick() {
    if (ticking_) {
        return;
    }
    ticking_ = true;
    for (const std::unique_ptr<mvtransfer>& transfer : transfers_) {
        if (transfer->easy == nullptr && !transfer->ended) {
            transfer->ReadFile();
        }
    }
    if (multi_ != nullptr) {
        int running = 0;
        mvcurl::curl_multi_perform(static_cast<CURLM*>(multi_), &running);
        CollectEnded();
    }
    Notify();
    ticking_ = false;
    UpdateTimer();
}

void mvdownloadengine::CollectEnded() {
    int left = 0;
    while (CURLMsg* message = mvcurl::curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        for (const std::unique_ptr<mvtransfer>& transfer : transfers_) {
            if (transfer->easy == message->easy_handle) {
                transfer->ended = true;
                transfer->result = transfer->tooLarge ? HRESULT_FILE_TOO_LARGE
                                                      : ResultOf(message->data.result, transfer->easy);
            }
        }
    }
}

void mvdownloadengine::Notify() {
    // Clients may start and cancel transfers while they are told, so the
    // round works from the serials it found and looks each one up again.
    std::vector<uint64_t> serials;
    for (const std::unique_ptr<mvtransfer>& transfer : transfers_) {
        serials.push_back(transfer->serial);
    }
    for (uint64_t serial : serials) {
        mvtransfer* transfer = Find(serial);
        if (transfer == nullptr) {
            continue;
        }
        const int64_t expected = ExpectedSize(transfer->easy, transfer->fileSize);
        mvdownloadclient* client = transfer->client;
        if (transfer->ended) {
            const HRESULT result = transfer->result;
            const long status = ResponseCode(transfer->easy);
            Remove(serial);
            client->TransferEnded(result, expected, status);
        } else if (transfer->advanced) {
            transfer->advanced = false;
            client->TransferAdvanced(expected);
        }
    }
}

mvdownloadengine::mvtransfer* mvdownloadengine::Find(uint64_t serial) {
    for (const std::unique_ptr<mvtransfer>& transfer : transfers_) {
        if (transfer->serial == serial) {
            return transfer.get();
        }
    }
    return nullptr;
}

void mvdownloadengine::Remove(uint64_t serial) {
    auto it = std::find_if(
        transfers_.begin(), transfers_.end(),
        [serial](const std::unique_ptr<mvtransfer>& transfer) { return transfer->serial == serial; });
    if (it == transfers_.end()) {
        return;
    }
    if ((*it)->easy != nullptr) {
        mvcurl::curl_multi_remove_handle(static_cast<CURLM*>(multi_), (*it)->easy);
        mvcurl::curl_easy_cleanup((*it)->easy);
    }
    transfers_.erase(it);
    UpdateTimer();
}

void mvdownloadengine::UpdateTimer() {
    if (ticking_) {
        return; // settled when the round ends
    }
    if (!transfers_.empty() && timer_ == 0) {
        timer_ = SetTimer(nullptr, 0, TickMilliseconds, &TimerTick);
    } else if (transfers_.empty() && timer_ != 0) {
        KillTimer(nullptr, timer_);
        timer_ = 0;
    }
}

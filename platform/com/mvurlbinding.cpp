/*
 * Passes a download from the engine to a bind-status callback and lets that callback read the
 * bytes as a stream. StoreBytes appends to data_, TransferAdvanced and TransferEnded announce what
 * has gathered, and Read takes it from readAt_ onwards. A callback may call Abort from inside a
 * notification, so finished_ is checked again after the progress reports, and methods hold
 * references of their own while they call out.
 */
#include "platform/com/mvurlbinding.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "platform/com/mvcomobject.h"
#include "platform/win/unicode.h"

namespace {

// Read bytes are dropped from the front once this many have gathered.
constexpr size_t CompactAfter = 64 * 1024;

ULONG ProgressValue(int64_t value) {
    return static_cast<ULONG>(std::clamp<int64_t>(value, 0, std::numeric_limits<ULONG>::max()));
}

} // namespace

mvurlbinding::mvurlbinding(std::u16string url, mvcomptr<IBindStatusCallback> callback)
    : url_(std::move(url)), callback_(std::move(callback)) {}

void* mvurlbinding::FindInterface(REFIID iid) {
    return mvfindinterface<IBinding, IStream>(this, iid);
}

HRESULT mvurlbinding::Start() {
    DWORD flags = 0;
    BINDINFO info;
    info.cbSize = sizeof info;
    if (const HRESULT result = callback_->GetBindInfo(&flags, &info); FAILED(result)) {
        return result;
    }
    if ((flags & BINDF_ASYNCHRONOUS) == 0 || info.dwBindVerb != BINDVERB_GET) {
        return E_NOTIMPL;
    }
    if (const HRESULT result = mvdownloadengine::Instance().Start(Utf16ToUtf8(url_), *this); FAILED(result)) {
        return result;
    }
    // Taken only once the engine has accepted the download, so a failed start leaves no reference
    // from the binding to itself.
    self_ = mvcomptr<IBinding>(this);
    mvcomptr<IBindStatusCallback> callback = callback_;
    callback->OnStartBinding(0, static_cast<IBinding*>(this));
    return MK_S_ASYNCHRONOUS;
}

HRESULT mvurlbinding::Abort() {
    if (finished_) {
        return S_FALSE;
    }
    // Finish gives up self_, which may be the last reference, so this one keeps the object alive
    // until the method returns.
    mvcomptr<IBinding> keep(this);
    mvdownloadengine::Instance().Cancel(*this);
    Finish(E_ABORT);
    return S_OK;
}

HRESULT mvurlbinding::Read(void* buffer, ULONG size, ULONG* read) {
    if (read != nullptr) {
        *read = 0;
    }
    if (buffer == nullptr && size > 0) {
        return E_POINTER;
    }
    const size_t count = std::min<size_t>(size, data_.size() - readAt_);
    if (count > 0) {
        std::memcpy(buffer, data_.data() + readAt_, count);
        readAt_ += count;
    }
    // Dropping only when at least half has been read means no more bytes are moved than dropped:
    // with 70000 of 100000 read, 30000 move down; with 70000 of 200000, nothing happens yet.
    if (readAt_ >= CompactAfter && readAt_ * 2 >= data_.size()) {
        data_.erase(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(readAt_));
        readAt_ = 0;
    }
    if (read != nullptr) {
        *read = static_cast<ULONG>(count);
    }
    if (count == size && size > 0) {
        return S_OK;
    }
    // Tested before finished_, because a successful download sets both and must end with S_FALSE,
    // even when this read returned its last few bytes.
    if (complete_) {
        return S_FALSE;
    }
    if (finished_) {
        return count > 0 ? S_OK : outcome_;
    }
    return count > 0 ? S_OK : E_PENDING;
}

void mvurlbinding::StoreBytes(const char* bytes, size_t count) {
    data_.insert(data_.end(), bytes, bytes + count);
    received_ += count;
}

void mvurlbinding::TransferAdvanced(int64_t expectedSize) {
    mvcomptr<IBinding> keep(this);
    NotifyData(false, expectedSize);
}

void mvurlbinding::TransferEnded(HRESULT result, int64_t expectedSize, long responseCode) {
    mvcomptr<IBinding> keep(this);
    if (SUCCEEDED(result)) {
        // Set before the last notification, so that a callback reading to the end inside it gets
        // S_FALSE and not E_PENDING.
        complete_ = true;
        NotifyData(true, expectedSize);
    }
    Finish(result, responseCode);
}

void mvurlbinding::NotifyData(bool isLast, int64_t expectedSize) {
    if (finished_) {
        return;
    }
    const ULONG progress = ProgressValue(static_cast<int64_t>(received_));
    const ULONG total = ProgressValue(expectedSize);
    const LPCWSTR text = url_.c_str();
    mvcomptr<IBindStatusCallback> callback = callback_;
    callback->OnProgress(progress, total,
                         firstSent_ ? BINDSTATUS_DOWNLOADINGDATA : BINDSTATUS_BEGINDOWNLOADDATA, text);
    if (isLast && !finished_) {
        callback->OnProgress(progress, total, BINDSTATUS_ENDDOWNLOADDATA, text);
    }
    if (finished_) {
        return; // aborted from a progress report
    }
    // Data announced in a single notification carries the first and last flags together.
    DWORD flags = firstSent_ ? BSCF_INTERMEDIATEDATANOTIFICATION : BSCF_FIRSTDATANOTIFICATION;
    if (isLast) {
        flags |= BSCF_LASTDATANOTIFICATION | BSCF_DATAFULLYAVAILABLE;
    }
    firstSent_ = true;
    FORMATETC format;
    format.tymed = TYMED_ISTREAM;
    STGMEDIUM medium;
    medium.tymed = TYMED_ISTREAM;
    medium.pstm = this;
    callback->OnDataAvailable(flags, progress, &format, &medium);
}

void mvurlbinding::Finish(HRESULT result, long responseCode) {
    if (finished_) {
        return;
    }
    // Set before OnStopBinding, so an Abort made from inside it returns S_FALSE and does not stop
    // the binding twice.
    finished_ = true;
    outcome_ = result;
    const mvcomptr<IBindStatusCallback> callback = std::move(callback_);
    const mvcomptr<IBinding> self = std::move(self_); // let go last
    // An HTTP error status names itself; other outcomes carry no text.
    const bool answered = FAILED(result) && responseCode >= 400;
    const std::u16string status = answered ? Utf8ToUtf16(std::to_string(responseCode)) : std::u16string();
    callback->OnStopBinding(result, answered ? status.c_str() : nullptr);
}

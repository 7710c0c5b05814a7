// The download of the page file named by File and its hand-over to the
// page window.
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/TMVantaMDIBaseChild.h"
#include "app/mvappresults.h"
#include "app/mvpagefile.h"
#include "control/COurBindStatusCallback.h"
#include "control/mvantaaxcontrol.h"
#include "core/mvmemoryinstream.h"
#include "core/mvresults.h"
#include "core/mvundoinstream.h"
#include "core/mvundolist.h"
#include "core/mvundooutstream.h"
#include "platform/win/resource.h"
#include "platform/win/unicode.h"
#include "platform/win/windialog.h"

namespace {

// The page code that shows each page kind of the file frame (2D graph,
// statistics, 3D, complex numbers); unknown kinds have none.
constexpr int PageCodeOfKind[] = {mvantaaxcontrol::GraphPage, mvantaaxcontrol::StatisticsPage,
                                  mvantaaxcontrol::DirectX3dPage, mvantaaxcontrol::ComplexNumbersPage};
constexpr size_t KnownKinds = std::size(PageCodeOfKind);

// Strings: the error caption, and the container's status line while loading.
constexpr UINT ErrorCaptionId = 4000;
constexpr UINT LoadingTextId = 6030;
constexpr UINT LoadingProgressTextId = 6031;
constexpr ULONG BytesPerKilobyte = 1024;

// The message of each way a download can fail; others are told as a page
// that could not be opened.
struct TDownloadFailure {
    HRESULT result;
    int code;
};
constexpr TDownloadFailure DownloadFailures[] = {
    {INET_E_RESOURCE_NOT_FOUND, MV_PAGE_NOT_FOUND}, {INET_E_DATA_NOT_AVAILABLE, MV_PAGE_NOT_A_FILE},
    {E_ACCESSDENIED, MV_PAGE_NOT_READABLE},         {HRESULT_FILE_TOO_LARGE, MV_PAGE_TOO_LARGE},
    {INET_E_CANNOT_CONNECT, MV_PAGE_NO_CONNECTION}, {INET_E_CONNECTION_TIMEOUT, MV_PAGE_TIMED_OUT},
    {INET_E_DOWNLOAD_FAILURE, MV_PAGE_DAMAGED},     {E_OUTOFMEMORY, MV_OUT_OF_MEMORY},
    {HRESULT_FILE_LINK_LOOP, MV_PAGE_LINK_LOOP},    {INET_E_INVALID_URL, MV_PAGE_NOT_NAMED},
};

// A File that can name no page file: empty (a web page's param without a
// value, or cut short) or holding control characters (damaged bytes).
bool NamesNoFile(std::u16string_view file) {
    return file.empty() ||
           std::any_of(file.begin(), file.end(), [](char16_t c) { return c < u' ' || c == u'\x7F'; });
}

int FailureCode(HRESULT result) {
    if (ErrnoOfResult(result) != 0) {
        return MV_PAGE_NOT_READ;
    }
    for (const TDownloadFailure& failure : DownloadFailures) {
        if (failure.result == result) {
            return failure.code;
        }
    }
    return MV_PAGE_NOT_OPENED;
}

// The HTTP status of a server's answer given as the error text; 0 for none.
long ServerStatus(LPCWSTR error) {
    long status = 0;
    for (const char16_t* c = error; c != nullptr && *c >= u'0' && *c <= u'9' && status < 1000; ++c) {
        status = status * 10 + (*c - u'0');
    }
    return status >= 400 && status < 1000 ? status : 0;
}

std::u16string LanguageText(UINT id) {
    WCHAR text[1024] = {};
    const int length = LoadStringW(GetLanguageModule(), id, text, 1024);
    return std::u16string(text, static_cast<size_t>(length > 0 ? length : 0));
}

// The text with its "%i" replaced by the number.
std::u16string WithNumber(std::u16string text, long number) {
    const size_t at = text.find(u"%i");
    if (at != std::u16string::npos) {
        text.replace(at, 2, Utf8ToUtf16(std::to_string(number)));
    }
    return text;
}

// The page as it is now, to put back when a downloaded body fails half way.
std::unique_ptr<mvundooutstream> KeepPage(TMVantaMDIBaseChild& page) {
    std::unique_ptr<mvundooutstream> kept(mvundolist::NewSnapshot(mvstring()));
    if (page.WritePage(*kept) < 1) {
        return nullptr;
    }
    return kept;
}

void RestorePage(TMVantaMDIBaseChild& page, const mvundooutstream& kept) {
    mvundolist::RewindForReading(kept);
    mvundoinstream stream(kept.GetBuffer(), mvstring(), false);
    mvpagefile::TFrame frame;
    if (mvpagefile::ReadFrame(stream, frame) >= 1) {
        page.ReadPage(stream, frame.Version);
    }
}

} // namespace

// A control without File shows an empty page and downloads nothing; a
// File given empty or damaged (a web page's damaged param) names no page
// file, and is told so, not as a file that is missing. A download that cannot even start is told like one
// that fails later; a container without a bind host is the container's lack, and not told.
int mvantaaxcontrol::StartPageDownload(BSTR url) {
    if (url == nullptr) {
        return 0;
    }
    if (NamesNoFile(std::u16string_view(url, SysStringLen(url)))) {
        PostMessageW(window_, DownloadNotStartedMessage, static_cast<WPARAM>(INET_E_INVALID_URL), 0);
        return 0;
    }
    auto callback = mvcomobject<COurBindStatusCallback>::Create();
    if (!callback) {
        return 0;
    }
    callback->Marker = COurBindStatusCallback::AcceptedMarker;
    callback->Receiver = this;
    callback->Callback = &mvantaaxcontrol::OnPageDataAvailable;
    downloadCallback_ = mvcomptr<IBindStatusCallback>(callback.Get());
    downloadReceiver_ = callback.Get();
    SetContainerStatusText(LanguageText(LoadingTextId));
    const HRESULT result = callback->StartAsyncDownload(url, site_.Get(), true);
    if (FAILED(result)) {
        SetContainerStatusText(std::u16string());
        if (result != E_NOINTERFACE) {
            PostMessageW(window_, DownloadNotStartedMessage, static_cast<WPARAM>(result), 0);
        }
    }
    return 0;
}

void mvantaaxcontrol::OnPageDownloadProgress(ULONG received, ULONG) {
    if (downloadState_ != Complete) {
        SetContainerStatusText(
            WithNumber(LanguageText(LoadingProgressTextId), static_cast<long>(received / BytesPerKilobyte)));
    }
}

void mvantaaxcontrol::OnPageDownloadFailed(HRESULT result, LPCWSTR error) {
    if (downloadState_ == Complete) {
        return;
    }
    downloadState_ = Complete;
    std::vector<BYTE>().swap(download_);
    SetContainerStatusText(std::u16string());
    const long status = ServerStatus(error);
    const bool notFound = status == 404 || status == 410;
    ReportPageFailure(status != 0 && !notFound ? MV_PAGE_SERVER_ERROR : FailureCode(result), status, nullptr,
                      ErrnoOfResult(result));
}

// One buffer grows as the bytes come: reserved at the size the server
// announced, else grown in steps of BufferGrowStep.
void mvantaaxcontrol::OnPageDataAvailable(COurBindStatusCallback* callback, DWORD flags, const BYTE* bytes,
                                          DWORD count) {
    if (downloadState_ == Complete || callback == nullptr ||
        callback->Marker != COurBindStatusCallback::AcceptedMarker) {
        return;
    }
    try {
        if ((flags & BSCF_FIRSTDATANOTIFICATION) != 0) {
            std::vector<BYTE>().swap(download_);
            download_.reserve(callback->ExpectedSize);
            downloadState_ = Receiving;
        }
        if (count > 0 && bytes != nullptr) {
            if (download_.size() + count > download_.capacity()) {
                download_.reserve(download_.capacity() + std::max<size_t>(BufferGrowStep, count));
            }
            download_.insert(download_.end(), bytes, bytes + count);
        }
        received_ = download_.size();
        bufferCapacity_ = download_.capacity();
    } catch (const std::bad_alloc&) {
        // A page that does not fit in memory is not shown; the rest of it is ignored.
        std::vector<BYTE>().swap(download_);
        downloadState_ = Complete;
        return;
    }
    if ((flags & BSCF_LASTDATANOTIFICATION) != 0) {
        downloadState_ = Complete;
        SetContainerStatusText(std::u16string());
        LoadDownloadedPage();
    }
}

// A download that is not a page, of a newer version, short or damaged shows
// why (as opening a file does) and leaves the page as it was; only a whole
// frame of another kind of page is told to be of the wrong page type.
int mvantaaxcontrol::LoadDownloadedPage() {
    if (pageWindow_ == nullptr || downloadState_ != Complete) {
        return 1;
    }
    if (download_.empty()) {
        ReportPageFailure(MV_PAGE_NOT_A_PAGE);
        return 1;
    }
    std::unique_ptr<mvundooutstream> kept;
    mvstring leftOut;
    {
        // The page keeps what it reads: the file itself goes at once, and
        // its copy with the stream, before the page is prepared and its
        // first snapshot written (the steps that need the most memory).
        std::string file(download_.begin(), download_.end());
        std::vector<BYTE>().swap(download_);
        auto* buffer = new std::stringbuf(std::move(file), std::ios::in);
        mvmemoryinstream stream(buffer, true);
        // The download is a page file as saved: the stream header comes first.
        stream.readVersion();
        mvpagefile::TFrame frame;
        // The header text is read but not compared: the kind decides.
        if (const int framed = mvpagefile::ReadHeaderAndFrame(stream, frame, true); framed < 1) {
            ReportPageFailure(framed, 0, &stream);
            return 1;
        }
        const auto kind = static_cast<uint32_t>(frame.Kind);
        if (kind >= KnownKinds || PageCodeOfKind[kind] != pageCode_) {
            ReportPageTypeMismatch(kind);
            return 1;
        }
        kept = KeepPage(*pageWindow_);
        const int result = pageWindow_->ReadPage(stream, frame.Version);
        if (result <= 0) {
            if (kept) {
                RestorePage(*pageWindow_, *kept);
            }
            ReportPageFailure(mvpagefile::ReadFailure(true, frame, result), 0, &stream);
            return 1;
        }
        leftOut = mvpagefile::LeftOutText(stream);
    }
    kept.reset();
    pageWindow_->HandleMessage(PageReloadedMessage, TMVantaMDIBaseChild::ReloadedFromFile, 0);
    // What was left out is lost when the page is saved: saving is a choice.
    if (mvpagefile::ReportLeftOut(nullptr, leftOut)) {
        pageWindow_->Modified = 1;
    }
    return 0;
}

void mvantaaxcontrol::ReportPageTypeMismatch(uint32_t kind) const {
    const std::u16string_view file =
        File != nullptr ? std::u16string_view(File, SysStringLen(File)) : std::u16string_view();
    const std::u16string_view type = mvpagefile::GetPageType(kind < KnownKinds ? static_cast<int>(kind) : -1);
    std::u16string text = u"The file \"";
    text += file;
    text += u"\" does not match the page type specified in the <object> tag.\r\n\r\n"
            u"Please ensure the following is in the HTML page: param name=\"PageType\" value=\"";
    text += type;
    text += u"\"";
    MessageBoxW(nullptr, text.c_str(), u"Mirovanta Player", MB_ICONEXCLAMATION);
}

void mvantaaxcontrol::ReportPageFailure(int code, long status, const ipstream* stream,
                                        int systemError) const {
    const std::u16string text(mvpagefile::FailureText(code, stream, systemError).View());
    MessageBoxW(nullptr, WithNumber(text, status).c_str(), LanguageText(ErrorCaptionId).c_str(),
                MB_ICONEXCLAMATION);
}

void mvantaaxcontrol::SetContainerStatusText(const std::u16string& text) const {
    mvcomptr<IServiceProvider> provider;
    mvcomptr<IOleInPlaceFrame> frame;
    if (site_ && SUCCEEDED(site_->QueryInterface(IServiceProvider::Iid, provider.ReceiveVoid())) &&
        SUCCEEDED(
            provider->QueryService(IOleInPlaceFrame::Iid, IOleInPlaceFrame::Iid, frame.ReceiveVoid()))) {
        frame->SetStatusText(text.c_str());
    }
}

// The download of the page file named by File and its hand-over to the
// page window.
#include <memory>
#include <sstream>
#include <string>

#include "app/TMVantaMDIBaseChild.h"
#include "app/mvappresults.h"
#include "app/mvpagefile.h"
#include "control/COurBindStatusCallback.h"
#include "control/mvantaaxcontrol.h"
#include "core/mvmemoryinstream.h"
#include "core/mvundoinstream.h"
#include "core/mvundolist.h"
#include "core/mvundooutstream.h"
#include "platform/win/windialog.h"

namespace {

// The page code that shows each page kind of the file frame (2D graph,
// statistics, 3D); complex-numbers pages and unknown kinds have none.
constexpr int PageCodeOfKind[] = {mvantaaxcontrol::GraphPage, mvantaaxcontrol::StatisticsPage,
                                  mvantaaxcontrol::DirectX3dPage};
// The PageType value that shows each kind.
constexpr std::u16string_view PageTypeOfKind[] = {u"2D", u"1D", u"3D"};
constexpr size_t KnownKinds = std::size(PageCodeOfKind);
static_assert(std::size(PageTypeOfKind) == KnownKinds);

// The longest page header text read from a downloaded file.
constexpr size_t HeaderCapacity = 101;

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

int mvantaaxcontrol::StartPageDownload(BSTR url) {
    auto callback = mvcomobject<COurBindStatusCallback>::Create();
    if (!callback) {
        return 0;
    }
    callback->Marker = COurBindStatusCallback::AcceptedMarker;
    callback->Receiver = this;
    callback->Callback = &mvantaaxcontrol::OnPageDataAvailable;
    downloadCallback_ = mvcomptr<IBindStatusCallback>(callback.Get());
    downloadReceiver_ = callback.Get();
    callback->StartAsyncDownload(url, site_.Get(), true);
    return 0;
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
    } catch (const std::bad_alloc&) {
        // A page that does not fit in memory is not shown; the rest of it is ignored.
        std::vector<BYTE>().swap(download_);
        downloadState_ = Complete;
        return;
    }
    if ((flags & BSCF_LASTDATANOTIFICATION) != 0) {
        downloadState_ = Complete;
        LoadDownloadedPage();
    }
}

// The header text is read but not compared; the kind decides. A download
// that is short or damaged shows the page reader's message and leaves the
// page as it was.
int mvantaaxcontrol::LoadDownloadedPage() {
    if (pageWindow_ == nullptr || downloadState_ != Complete || download_.empty()) {
        return 1;
    }
    auto* buffer = new std::stringbuf(std::string(download_.begin(), download_.end()), std::ios::in);
    mvmemoryinstream stream(buffer, true);
    // The download is a page file as saved: the stream header comes first.
    stream.readVersion();
    char header[HeaderCapacity] = {};
    stream.readString(header, HeaderCapacity);
    const uint32_t version = stream.readWord32();
    const uint32_t kind = stream.readWord32();
    if (!stream.good()) {
        mvpagefile::ReportError(nullptr, MV_PAGE_NOT_LOADABLE, MV_PAGE_NOT_LOADABLE);
        return 1;
    }
    if (kind >= KnownKinds || PageCodeOfKind[kind] != pageCode_) {
        ReportPageTypeMismatch(kind);
        return 1;
    }
    const std::unique_ptr<mvundooutstream> kept = KeepPage(*pageWindow_);
    const int result = pageWindow_->ReadPage(stream, version);
    if (result <= 0) {
        if (kept) {
            RestorePage(*pageWindow_, *kept);
        }
        mvpagefile::ReportError(nullptr, result, MV_PAGE_NOT_LOADABLE);
        return 1;
    }
    pageWindow_->HandleMessage(PageReloadedMessage, 0, 0);
    return 0;
}

void mvantaaxcontrol::ReportPageTypeMismatch(uint32_t kind) const {
    const std::u16string_view file =
        File != nullptr ? std::u16string_view(File, SysStringLen(File)) : std::u16string_view();
    const std::u16string_view type = kind < KnownKinds ? PageTypeOfKind[kind] : std::u16string_view();
    std::u16string text = u"The file \"";
    text += file;
    text += u"\" does not match the page type specified in the <object> tag.\r\n\r\n"
            u"Please ensure the following is in the HTML page: param name=\"PageType\" value=\"";
    text += type;
    text += u"\"";
    MessageBoxW(nullptr, text.c_str(), u"Mirovanta Player", MB_ICONEXCLAMATION);
}

// Asynchronous downloads through a container's bind host, as a control
// makes them: the callbacks, their order and thread, the bytes, and how
// failures are reported.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "mvtesthttpserver.h"
#include "platform/com/mvcomobject.h"
#include "platform/com/mvdownloadengine.h"
#include "platform/com/mvserviceprovider.h"
#include "platform/com/mvurlbindhost.h"
#include "platform/com/urlmon.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/unicode.h"

namespace {

// Downloads test bodies from a local HTTP server or from disk and checks the callbacks, the bytes
// and the final result code. Bind walks from the container's site to a bind host and moniker and
// starts the transfer; RunUntilStopped then pumps messages, during which the recording callback
// logs each notification and pulls data from the stream. Tests look at the records only after the
// stop has arrived, since until then they are still growing. The download engine is one shared
// instance, so each test must leave it with no active transfer.
enum class mvevent { Start, Progress, Data, Stop };

// One logged notification. The fields depend on the event: for Data, code holds the flags and
// progress the size argument, while Start and Stop leave the numbers at zero.
struct mvrecord {
    mvevent event;
    ULONG code = 0; // progress status or data flags
    ULONG progress = 0;
    ULONG progressMax = 0;
    std::thread::id thread;
};

// A bind-status callback that reads the stream as the control does: it
// keeps the stream from the first notification and reads it until the
// read says there is no more for now.
class mvrecordingcallback : public IBindStatusCallback {
public:
    void* FindInterface(REFIID iid) { return mvfindinterface<IBindStatusCallback>(this, iid); }

    HRESULT OnStartBinding(DWORD, IBinding* binding) override {
        // Kept so that OnDataAvailable can abort the transfer; start must therefore come before
        // the first data.
        binding_ = mvcomptr<IBinding>(binding);
        Record(mvevent::Start, 0, 0, 0);
        return S_OK;
    }
    HRESULT GetPriority(LONG*) override { return E_NOTIMPL; }
    HRESULT OnLowResource(DWORD) override { return E_NOTIMPL; }
    HRESULT OnProgress(ULONG progress, ULONG progressMax, ULONG status, LPCWSTR) override {
        Record(mvevent::Progress, status, progress, progressMax);
        return S_OK;
    }
    HRESULT OnStopBinding(HRESULT result, LPCWSTR) override {
        Record(mvevent::Stop, 0, 0, 0);
        stopResult = result;
        // Ends the loop in RunUntilStopped. The result is stored before it, and the binding and
        // stream are let go here because no further use of them follows the stop.
        stopped = true;
        binding_.Reset();
        stream_.Reset();
        return S_OK;
    }
    HRESULT GetBindInfo(DWORD* flags, BINDINFO* info) override {
        *flags = bindFlags;
        // The caller fills in cbSize and the reset below would wipe it, so it is saved first and
        // put back afterwards.
        const ULONG size = info->cbSize;
        *info = BINDINFO{};
        info->cbSize = size;
        return S_OK;
    }
    HRESULT OnDataAvailable(DWORD flags, DWORD size, FORMATETC*, STGMEDIUM* medium) override {
        Record(mvevent::Data, flags, size, 0);
        // The stream is taken from the medium once, at the first notification; later notifications
        // go on reading the same stream from where it stopped.
        if ((flags & BSCF_FIRSTDATANOTIFICATION) != 0 && medium->tymed == TYMED_ISTREAM) {
            stream_ = mvcomptr<IStream>(medium->pstm);
        }
        // Returns without reading a byte, so an aborted download leaves bytes empty and lastRead
        // at its initial value.
        if (abortOnFirstData) {
            binding_->Abort();
            return S_OK;
        }
        char buffer[4096];
        ULONG read = 0;
        HRESULT result = S_OK;
        // Drains what has arrived, up to 4096 bytes at a time. E_PENDING means that more will come
        // with a later notification, S_FALSE that the data has ended; both leave the loop.
        do {
            result = stream_->Read(buffer, sizeof buffer, &read);
            // Appends before the result is judged, because a read may deliver its final bytes
            // together with a code other than S_OK.
            bytes.append(buffer, read);
        } while (result == S_OK && read > 0);
        lastRead = result;
        return S_OK;
    }
    HRESULT OnObjectAvailable(REFIID, IUnknown*) override { return E_NOTIMPL; }

    bool SawLastData() const {
        for (const mvrecord& record : records) {
            // The event is checked first because code is a status number in Progress records,
            // whose bits could otherwise be taken for the last-data flag.
            if (record.event == mvevent::Data && (record.code & BSCF_LASTDATANOTIFICATION) != 0) {
                return true;
            }
        }
        return false;
    }

    // Asks for a bind that returns at once, hands the data over as a stream and lets the callback
    // pull it. A test may replace the flags before binding, since GetBindInfo reads them when the
    // bind starts.
    DWORD bindFlags = BINDF_ASYNCHRONOUS | BINDF_ASYNCSTORAGE | BINDF_PULLDATA;
    bool abortOnFirstData = false;
    std::vector<mvrecord> records;
    std::string bytes;
    HRESULT lastRead = S_OK;
    HRESULT stopResult = S_OK;
    bool stopped = false;

private:
    void Record(mvevent event, ULONG code, ULONG progress, ULONG progressMax) {
        // The thread is noted for each notification so that the order check can prove that
        // callbacks reach the thread that pumps the messages.
        records.push_back({event, code, progress, progressMax, std::this_thread::get_id()});
    }

    mvcomptr<IBinding> binding_;
    mvcomptr<IStream> stream_;
};

using mvcallbackobject = mvcomobjectnolock<mvrecordingcallback>;

// Bytes that show any reordering or loss.
std::string PatternBytes(size_t count) {
    std::string bytes(count, '\0');
    // The fixed seed yields the same bytes on each call, so expected and served bodies can be made
    // independently.
    uint32_t state = 12345;
    for (char& byte : bytes) {
        // Unsigned arithmetic wraps modulo 2^32 by definition. From 12345 the first state is
        // 3554416254, and its bits 16 to 23 give the first byte, 0xDC. The low bits of such a
        // generator repeat after a short cycle, which is why the shift skips them.
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

class Download : public ::testing::Test {
protected:
    // The container's site: a service provider offering a bind host for documentUrl.
    mvcomptr<IUnknown> SiteFor(const std::string& documentUrl) {
        auto provider = mvcomobjectnolock<mvserviceprovider>::Create();
        auto host = mvcomobjectnolock<mvurlbindhost>::Create(Utf8ToUtf16(documentUrl));
        provider->AddService(SID_IBindHost, static_cast<IBindHost*>(host.Get()));
        return mvcomptr<IUnknown>(static_cast<IServiceProvider*>(provider.Get()));
    }

    // The control's way in: site, service provider, bind host, moniker, bind.
    HRESULT Bind(IUnknown* site, const std::u16string& file, mvrecordingcallback* callback,
                 std::u16string* resolved = nullptr) {
        // Each step runs only while the previous ones succeeded, so the code of the first failure
        // is what the caller gets. Tests rely on this to tell a site without a bind host from a
        // bad name or an unsupported binding.
        mvcomptr<IServiceProvider> provider;
        HRESULT result = site->QueryInterface(IServiceProvider::Iid, provider.ReceiveVoid());
        mvcomptr<IBindHost> host;
        if (SUCCEEDED(result)) {
            result = provider->QueryService(SID_IBindHost, IBindHost::Iid, host.ReceiveVoid());
        }
        mvcomptr<IBindCtx> context;
        if (SUCCEEDED(result)) {
            result = CreateBindCtx(0, context.Receive());
        }
        if (SUCCEEDED(result)) {
            result = RegisterBindStatusCallback(context.Get(), callback, nullptr, 0);
        }
        mvcomptr<IMoniker> moniker;
        // CreateMoniker takes a pointer to non-const text, so it is given a private copy.
        std::u16string name = file;
        if (SUCCEEDED(result)) {
            result = host->CreateMoniker(name.data(), context.Get(), moniker.Receive(), 0);
        }
        if (SUCCEEDED(result) && resolved != nullptr) {
            LPOLESTR display = nullptr;
            moniker->GetDisplayName(nullptr, nullptr, &display);
            *resolved = display;
            // The display name is allocated by the moniker with the task allocator and belongs to
            // the caller, who frees it once it is copied.
            CoTaskMemFree(display);
        }
        // Stays local because an asynchronous bind delivers its stream through OnDataAvailable.
        // The call then returns MK_S_ASYNCHRONOUS, which is a success code but not S_OK.
        mvcomptr<IStream> stream;
        if (SUCCEEDED(result)) {
            result = host->MonikerBindToStorage(moniker.Get(), context.Get(), callback, IStream::Iid,
                                                stream.ReceiveVoid());
        }
        return result;
    }

    // Runs the message loop until the callback hears the end (at most ten seconds).
    void RunUntilStopped(const mvrecordingcallback& callback) {
        // A steady clock keeps the limit at ten seconds even if the system time is changed during
        // the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!callback.stopped && std::chrono::steady_clock::now() < deadline) {
            mvmessagepump::RunFor(10);
        }
        ASSERT_TRUE(callback.stopped) << "the download never ended";
    }

    // Start; progress BEGIN; first data; (progress, intermediate data)*;
    // progress END; data with the last flags; stop with S_OK.
    static void ExpectSuccessfulOrder(const mvrecordingcallback& callback) {
        const std::vector<mvrecord>& records = callback.records;
        // Stops here when there are too few records, since front and back need a list that is not
        // empty.
        ASSERT_GE(records.size(), 5u);
        EXPECT_EQ(records.front().event, mvevent::Start);
        EXPECT_EQ(records.back().event, mvevent::Stop);
        EXPECT_EQ(callback.stopResult, S_OK);
        bool firstSeen = false;
        // Leaves out the first and last records, already checked as start and stop. Writing i + 1
        // < size avoids the wraparound that size - 1 would have on an empty list.
        for (size_t i = 1; i + 1 < records.size(); ++i) {
            const mvrecord& record = records[i];
            EXPECT_EQ(record.thread, std::this_thread::get_id());
            if (record.event != mvevent::Data) {
                continue;
            }
            const bool first = (record.code & BSCF_FIRSTDATANOTIFICATION) != 0;
            const bool last = (record.code & BSCF_LASTDATANOTIFICATION) != 0;
            // Demands the first flag on the first data record and forbids it on later ones, with a
            // single comparison.
            EXPECT_EQ(first, !firstSeen) << "notification " << i;
            firstSeen = true;
            // The last flag belongs to the record just before the stop and to no other: with 7
            // records that is index 5, as 5 + 2 == 7.
            EXPECT_EQ(last, i + 2 == records.size()) << "notification " << i;
            // Last is tested before first because one notification may carry both flags, and then
            // the progress record before it must be the END one.
            const ULONG expectedStatus = last    ? BINDSTATUS_ENDDOWNLOADDATA
                                         : first ? BINDSTATUS_BEGINDOWNLOADDATA
                                                 : BINDSTATUS_DOWNLOADINGDATA;
            // Index i - 1 is valid because the loop starts at 1. Progress records are judged here,
            // through the data that follows them.
            ASSERT_EQ(records[i - 1].event, mvevent::Progress);
            EXPECT_EQ(records[i - 1].code, expectedStatus) << "notification " << i;
        }
        EXPECT_EQ(callback.lastRead, S_FALSE) << "the last read sees the end of the data";
    }

    // A transfer left in the shared engine could call back into a later test, so none may be
    // active at the end.
    void TearDown() override { EXPECT_EQ(mvdownloadengine::Instance().ActiveCount(), 0u); }
};

TEST_F(Download, LargeFileWithAndWithoutLengthArrivesIntactInOrder) {
    mvtesthttpserver server;
    ASSERT_TRUE(server.Running());
    // 307217 bytes are 75 full read buffers of 4096 plus 17, so the body does not end on a buffer
    // boundary.
    const std::string body = PatternBytes(300 * 1024 + 17);
    server.Serve("/sized.mvg", body, mvtesthttpserver::mvreply::WithLength);
    server.Serve("/chunked.mvg", body, mvtesthttpserver::mvreply::Chunked);
    struct mvcase {
        const char16_t* file;
        ULONG announcedSize;
    };
    for (const mvcase& item :
         {mvcase{u"sized.mvg", static_cast<ULONG>(body.size())}, mvcase{u"chunked.mvg", 0u}}) {
        SCOPED_TRACE(Utf16ToUtf8(item.file));
        auto callback = mvcallbackobject::Create();
        ASSERT_EQ(Bind(SiteFor(server.Url("/doc.html")).Get(), item.file, callback.Get()), MK_S_ASYNCHRONOUS);
        RunUntilStopped(*callback);
        ExpectSuccessfulOrder(*callback);
        // Compared inside EXPECT_TRUE so that a mismatch prints the two sizes and not 300 KB of
        // binary data.
        EXPECT_TRUE(callback->bytes == body)
            << "received " << callback->bytes.size() << " of " << body.size();
        // A first and a last data notification alone make six records: start, progress, data,
        // progress, data, stop. More than six means that something came in between.
        EXPECT_GT(callback->records.size(), 6u) << "the data came in several notifications";
        // Index 0 is the start, so index 1 is the BEGIN progress; for the chunked reply its
        // maximum must be 0, as the length is not known then.
        const mvrecord& begin = callback->records[1];
        EXPECT_EQ(begin.progressMax, item.announcedSize) << "the total is told only when the server tells it";
    }
}

TEST_F(Download, FailuresReportFailureAndNeverTheLastData) {
    mvtesthttpserver server;
    ASSERT_TRUE(server.Running());
    server.Serve("/short.mvg", PatternBytes(50 * 1024), mvtesthttpserver::mvreply::ShortBody);
    struct mvcase {
        const char* name;
        std::string document;
        const char16_t* file;
        HRESULT result;
    };
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(mvtesthttpserver::UnusedPort()) + "/doc.html";
    const mvcase cases[] = {
        {"not found", server.Url("/doc.html"), u"missing.mvg", INET_E_RESOURCE_NOT_FOUND},
        {"refused connection", refused, u"page.mvg", INET_E_CANNOT_CONNECT},
        {"fewer bytes than announced", server.Url("/doc.html"), u"short.mvg", INET_E_DOWNLOAD_FAILURE},
        {"missing local file", "/nonexistent-folder/doc.html", u"page.mvg", INET_E_RESOURCE_NOT_FOUND},
    };
    for (const mvcase& item : cases) {
        SCOPED_TRACE(item.name);
        auto callback = mvcallbackobject::Create();
        // These failures do not show in the return value: the bind starts normally and the error
        // arrives with the stop notification.
        ASSERT_EQ(Bind(SiteFor(item.document).Get(), item.file, callback.Get()), MK_S_ASYNCHRONOUS);
        RunUntilStopped(*callback);
        EXPECT_EQ(callback->stopResult, item.result);
        // A truncated body may already have delivered good bytes, so the missing last flag is what
        // keeps a reader from taking them for the whole file.
        EXPECT_FALSE(callback->SawLastData());
        EXPECT_EQ(callback->records.back().event, mvevent::Stop);
    }
}

TEST_F(Download, RelativeNamesResolveAgainstTheDocument) {
    mvtesthttpserver server;
    ASSERT_TRUE(server.Running());
    server.Serve("/files/page.mvg", "page bytes");
    // The query and fragment must not take part in resolving: the base is /pages/lesson/. From
    // there ../../files/page.mvg climbs two folders and gives /files/page.mvg.
    const mvcomptr<IUnknown> site = SiteFor(server.Url("/pages/lesson/doc.html?x=1#top"));
    struct mvcase {
        const char16_t* file;
        std::string expected;
    };
    const mvcase cases[] = {
        {u"page.mvg", server.Url("/pages/lesson/page.mvg")},
        {u"../../files/page.mvg", server.Url("/files/page.mvg")},
        {u"/files/page.mvg", server.Url("/files/page.mvg")},
        {u"sub/my page.mvg", server.Url("/pages/lesson/sub/my%20page.mvg")},
        {u"http://127.0.0.1:1/other.mvg", "http://127.0.0.1:1/other.mvg"},
    };
    for (const mvcase& item : cases) {
        SCOPED_TRACE(Utf16ToUtf8(item.file));
        mvcomptr<IMoniker> moniker;
        mvcomptr<IServiceProvider> provider = site.As<IServiceProvider>();
        mvcomptr<IBindHost> host;
        ASSERT_EQ(provider->QueryService(SID_IBindHost, IBindHost::Iid, host.ReceiveVoid()), S_OK);
        std::u16string name = item.file;
        // Made without a bind context, because only the resolved name is wanted and nothing is
        // fetched.
        ASSERT_EQ(host->CreateMoniker(name.data(), nullptr, moniker.Receive(), 0), S_OK);
        LPOLESTR display = nullptr;
        ASSERT_EQ(moniker->GetDisplayName(nullptr, nullptr, &display), S_OK);
        EXPECT_EQ(Utf16ToUtf8(display), item.expected);
        CoTaskMemFree(display);
    }
    auto callback = mvcallbackobject::Create();
    ASSERT_EQ(Bind(site.Get(), u"../../files/page.mvg", callback.Get()), MK_S_ASYNCHRONOUS);
    RunUntilStopped(*callback);
    ExpectSuccessfulOrder(*callback);
    EXPECT_EQ(callback->bytes, "page bytes");
}

TEST_F(Download, FileUrlsReadLocalFilesRelativeToTheDocument) {
    // The space and the accented letter in the folder name force the path through URL escaping and
    // back.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mvdownload é test";
    std::filesystem::create_directories(folder);
    const std::string body = PatternBytes(200 * 1024);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // bind opens it.
    std::ofstream(folder / "my page.mvg", std::ios::binary) << body;
    std::ofstream(folder / "empty.mvg", std::ios::binary).flush();

    // The document is given as a plain path and doc.html is never created; its folder is enough to
    // resolve names against.
    const mvcomptr<IUnknown> site = SiteFor((folder / "doc.html").string());
    auto callback = mvcallbackobject::Create();
    std::u16string resolved;
    ASSERT_EQ(Bind(site.Get(), u"my page.mvg", callback.Get(), &resolved), MK_S_ASYNCHRONOUS);
    EXPECT_EQ(resolved.rfind(u"file:///", 0), 0u);
    RunUntilStopped(*callback);
    ExpectSuccessfulOrder(*callback);
    EXPECT_TRUE(callback->bytes == body);

    // An empty file still ends with the first and last data at once.
    auto empty = mvcallbackobject::Create();
    ASSERT_EQ(Bind(site.Get(), u"empty.mvg", empty.Get()), MK_S_ASYNCHRONOUS);
    RunUntilStopped(*empty);
    EXPECT_EQ(empty->stopResult, S_OK);
    ASSERT_TRUE(empty->SawLastData());
    for (const mvrecord& record : empty->records) {
        if (record.event == mvevent::Data) {
            // The mask leaves other flags out of the comparison, while each data record must carry
            // both of these.
            EXPECT_EQ(record.code & (BSCF_FIRSTDATANOTIFICATION | BSCF_LASTDATANOTIFICATION),
                      BSCF_FIRSTDATANOTIFICATION | BSCF_LASTDATANOTIFICATION);
        }
    }
    EXPECT_TRUE(empty->bytes.empty());
    std::filesystem::remove_all(folder);
}

TEST_F(Download, BindingsThatCannotStartFailAtOnce) {
    auto callback = mvcallbackobject::Create();
    EXPECT_EQ(Bind(SiteFor("http://127.0.0.1:1/doc.html").Get(), u"gopher://127.0.0.1/x", callback.Get()),
              INET_E_UNKNOWN_PROTOCOL);
    // With an empty document URL there is no base to resolve the relative name against, which is a
    // syntax error and not a failed download.
    EXPECT_EQ(Bind(SiteFor("").Get(), u"page.mvg", callback.Get()), MK_E_SYNTAX);
    callback->bindFlags = 0; // synchronous binding is not offered
    EXPECT_EQ(Bind(SiteFor("http://127.0.0.1:1/doc.html").Get(), u"page.mvg", callback.Get()), E_NOTIMPL);
    // The callback is shared by the three binds above, so an empty log shows that none of them got
    // as far as the start notification.
    EXPECT_TRUE(callback->records.empty());

    // A site without a bind host.
    auto bare = mvcomobjectnolock<mvserviceprovider>::Create();
    EXPECT_EQ(Bind(static_cast<IServiceProvider*>(bare.Get()), u"page.mvg", callback.Get()), E_NOINTERFACE);
}

TEST_F(Download, AbortEndsTheBindingWithAbort) {
    mvtesthttpserver server;
    ASSERT_TRUE(server.Running());
    // The server holds back the second half, so that however late the
    // first data is handled, the download cannot have finished by then.
    server.Serve("/big.mvg", PatternBytes(256 * 1024), mvtesthttpserver::mvreply::Stalls);
    auto callback = mvcallbackobject::Create();
    callback->abortOnFirstData = true;
    ASSERT_EQ(Bind(SiteFor(server.Url("/doc.html")).Get(), u"big.mvg", callback.Get()), MK_S_ASYNCHRONOUS);
    RunUntilStopped(*callback);
    EXPECT_EQ(callback->stopResult, E_ABORT);
    EXPECT_FALSE(callback->SawLastData());
    // Pumps on after the stop so that a late notification has time to arrive and be caught by the
    // check below.
    mvmessagepump::RunFor(50);
    EXPECT_EQ(callback->records.back().event, mvevent::Stop) << "nothing arrives after the stop";
}

} // namespace

// The control as a container drives it: properties and their protocol with
// the container, persistence through a property bag, the page window chosen
// by PageType, the page file downloaded from a server on loopback and
// shown (probed in the page's pixels), the page-kind check and its message,
// damaged downloads, the command bars' events and the page's reference to
// them, the view painted into a container's DC and quick activation.
#include "control/mvantaaxcontrol.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/TMVantaMDIStatisticsChild.h"
#include "app/mvpagefile.h"
#include "control/COurBindStatusCallback.h"
#include "control/mvantaaxids.h"
#include "core/mvdoublelistinstance.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationdialog.h"
#include "mvtestpaths.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/com/mvdispatchimpl.h"
#include "platform/com/mvdownloadengine.h"
#include "platform/com/mvpropertybag.h"
#include "platform/com/mvserviceprovider.h"
#include "platform/com/mvtesthttpserver.h"
#include "platform/com/mvurlbindhost.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/d3d9/d3d9.h"
#include "platform/display/mvwindowimage.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/clock.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/unicode.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "tests/app/mvtestfiles.h"
#include "tests/platform/com/mvtestnotifysink.h"

namespace dispid = mvcommandbarsdispid;

namespace {

// The longest that RunUntilComplete waits for one download. It is measured on the steady clock, so
// changes of the system time do not shorten or lengthen it.
constexpr auto DownloadTimeout = std::chrono::seconds(20);

// A file that cannot be opened gives an empty string and no error, so a wrong path shows up only
// in the checks that follow. Binary mode keeps the bytes as they are.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string ExamplePage(const char* name) {
    return ReadFile(std::string(MV_FIXTURES_DIR) + "/../../examples/" + name);
}

// Writes the lowest byte first, whatever the machine's own order: 1 becomes 01 00 00 00, and
// 0x01020304 becomes 04 03 02 01.
void AppendWord32(std::string& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A page file of the kind with nothing after its frame.
std::string FrameOnly(uint32_t kind) {
    // The order is the mark, a stream word of 1, the header text's length, the text, the version
    // and the kind, without a terminator after the text. The version and kind are therefore the
    // last 8 bytes, which the test of a newer version relies on to patch the version in place.
    std::string bytes = "MVOS";
    AppendWord32(bytes, 1);
    const std::string_view header = mvpagefile::GetHeaderText(static_cast<int>(kind));
    AppendWord32(bytes, static_cast<uint32_t>(header.size()));
    bytes += header;
    AppendWord32(bytes, mvpagefile::CurrentVersion);
    AppendWord32(bytes, kind);
    return bytes;
}

// A command-bar control: its id, and what the page's enablers set on it.
class mvfakebarcontrol : public mvdispatchimpl<mvfakebarcontrol> {
public:
    void* FindInterface(REFIID iid) { return mvfindinterface<IDispatch>(this, iid); }
    static const mvdispatchtable& DispatchTable() {
        // Both statics are built on the first call and then shared by all objects of the class;
        // the members name accessors, not the state of one object.
        static const std::array<mvdispatchmember, 3> members = {
            MV_DISPATCH_PROPERTY(mvfakebarcontrol, 6, u"Id", get_Id, put_Id),
            MV_DISPATCH_PROPERTY(mvfakebarcontrol, 13, u"Enabled", get_Enabled, put_Enabled),
            MV_DISPATCH_PROPERTY(mvfakebarcontrol, 14, u"Checked", get_Checked, put_Checked),
        };
        static const mvdispatchtable table(members);
        return table;
    }
    HRESULT get_Id(LONG* value) {
        *value = id;
        return S_OK;
    }
    HRESULT put_Id(LONG value) {
        id = value;
        return S_OK;
    }
    HRESULT get_Enabled(VARIANT_BOOL* value) {
        *value = enabled;
        return S_OK;
    }
    HRESULT put_Enabled(VARIANT_BOOL value) {
        enabled = value;
        return S_OK;
    }
    HRESULT get_Checked(VARIANT_BOOL* value) {
        *value = checked;
        return S_OK;
    }
    HRESULT put_Checked(VARIANT_BOOL value) {
        checked = value;
        return S_OK;
    }
    LONG id = 0;
    // 99 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so finding one of these later proves
    // that the control really wrote the property.
    VARIANT_BOOL enabled = 99;
    VARIANT_BOOL checked = 99;
};

// Gives each test a visible container window, a fresh control without a site, and a loopback
// server. The usual path is to Serve a file, Show the control, then RunUntilComplete. A failure
// reported by the scripted dialogs becomes a test failure through the handler set in the
// constructor.
class Control : public ::testing::Test {
protected:
    Control()
        : previousHandler_(mvscripteddialogs::SetFailureHandler(
              [](const std::string& reason) { ADD_FAILURE() << reason; })) {
        WNDCLASSEXW containerClass;
        containerClass.lpfnWndProc = DefWindowProcW;
        containerClass.lpszClassName = u"mvtestcontainer";
        // The class is registered again for each test in the process. The result is not looked at,
        // because a class that is already there serves just as well.
        RegisterClassExW(&containerClass);
        container_ = CreateWindowExW(0, u"mvtestcontainer", u"", WS_POPUP | WS_VISIBLE, 10, 10, 640, 480,
                                     nullptr, nullptr, nullptr, nullptr);
        control_ = mvantaaxcontrolobject::Create();
    }
    ~Control() override {
        // The control goes first, while the container window it sits in still exists. Messages
        // left over from both are pumped next, and the old failure handler comes back last, so a
        // dialog trouble in that pumping still counts against this test.
        control_.Reset();
        DestroyWindow(container_);
        mvmessagepump::PumpPending();
        mvscripteddialogs::SetFailureHandler(previousHandler_);
    }

    // The container's site, resolving relative to documentUrl.
    static mvcomptr<IUnknown> SiteFor(const std::string& documentUrl) {
        // The bind host carries the document's address and is handed out as a service of the site.
        // This is how a relative File finds its folder: "parabola.mvg2d" under "/pages/index.html"
        // is fetched from "/pages/parabola.mvg2d".
        auto provider = mvcomobjectnolock<mvserviceprovider>::Create();
        auto host = mvcomobjectnolock<mvurlbindhost>::Create(Utf8ToUtf16(documentUrl));
        provider->AddService(SID_IBindHost, static_cast<IBindHost*>(host.Get()));
        return mvcomptr<IUnknown>(static_cast<IServiceProvider*>(provider.Get()));
    }

    // The params of the page's object element, then the window.
    void Show(const std::string& documentUrl,
              std::initializer_list<std::pair<std::u16string, std::u16string>> params) {
        // The order matters. The site must be known before the download needs its bind host, and
        // the params must be loaded before the verb makes the window, since a File set after that
        // is stored but not fetched. Failures here end only Show itself, not the calling test.
        const mvcomptr<IUnknown> site = SiteFor(documentUrl);
        control_->SetClientSite(site.Get());
        auto bag = mvcomobjectnolock<mvpropertybag>::Create();
        for (const auto& [name, value] : params) {
            bag->SetText(name, value);
        }
        ASSERT_EQ(control_->Load(bag.Get(), nullptr), S_OK);
        RECT position{0, 0, 640, 480};
        ASSERT_EQ(control_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.Get(), 0, container_, &position),
                  S_OK);
    }

    // Runs the loop until the download is complete (or the timeout).
    void RunUntilComplete() {
        // Pumps in slices of 10 ms, because the download reports through this thread's messages,
        // and then 50 ms more for work posted at the end. Complete means that the download is
        // over, not that it succeeded: a missing file or a refused connection ends in the same
        // state.
        const auto deadline = std::chrono::steady_clock::now() + DownloadTimeout;
        while (control_->GetDownloadState() != mvantaaxcontrol::Complete &&
               std::chrono::steady_clock::now() < deadline) {
            mvmessagepump::RunFor(10);
        }
        mvmessagepump::RunFor(50);
        ASSERT_EQ(control_->GetDownloadState(), mvantaaxcontrol::Complete) << "the download never ended";
    }

    TMVantaMDIGraphChild* Page() const {
        // Null both when the control has no page window and when the page is of another kind,
        // since dynamic_cast passes a null pointer through. Callers that use the result directly
        // need a 2D page.
        return dynamic_cast<TMVantaMDIGraphChild*>(control_->GetPageWindow());
    }

    // -1 tells "no 2D page" apart from 0, a 2D page that is there but empty. Tests of broken files
    // expect 0, so they also prove that the page window survived.
    int EquationCount() const { return Page() != nullptr ? Page()->GetScene().GetEquationCount() : -1; }

    // Whether the page shows the colour at the world point or a pixel beside it.
    bool ColourNear(double x, double y, COLORREF colour) const {
        // World coordinates go to logical ones through the grid and to window pixels through the
        // DC's mapping. The 3 by 3 pixels around the result allow for rounding in both steps. The
        // page must exist.
        TMVantaMDIGraphChild& page = *Page();
        const mvgrid& grid = page.GetScene().grid;
        TPoint point(grid.WorldToPixelX(x), grid.WorldToPixelY(y));
        TClientDC dc(page.GetHandle());
        dc.LPtoDP(&point);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (mvReadWindowPixel(page.GetHandle(), {point.x + dx, point.y + dy}) == colour) {
                    return true;
                }
            }
        }
        return false;
    }

    // Pixels that are not white in the square of the given half size about centre.
    static int InkAround(HWND window, POINT centre, int half) {
        // The area reaches four times as far sideways as up and down, to suit a line of text: a
        // half of 60 covers 121 rows of 481 pixels each.
        int ink = 0;
        for (int y = centre.y - half; y <= centre.y + half; ++y) {
            for (int x = centre.x - 4 * half; x <= centre.x + 4 * half; ++x) {
                ink += mvReadWindowPixel(window, {x, y}) != RGB(255, 255, 255) ? 1 : 0;
            }
        }
        return ink;
    }

    // Reads the line colour from the current equation, so the pixel tests need not know the colour
    // in the example file. CLR_INVALID stands for no equation.
    COLORREF CurveColour() const {
        const mvequation* equation = Page()->GetScene().GetCurrentEquation();
        return equation != nullptr ? static_cast<COLORREF>(equation->GetDrawOptions().lineColour)
                                   : CLR_INVALID;
    }

    // The handler that was set before this test, put back by the destructor so that it does not
    // leak into the next one.
    mvscripteddialogs::mvfailurehandler previousHandler_;
    HWND container_ = nullptr;
    mvcomptr<mvantaaxcontrolobject> control_;
    // Members are destroyed after the destructor's body has run, so the server outlives the
    // control that may still be downloading from it.
    mvtesthttpserver server_;
};

// Properties and persistence

TEST_F(Control, TextPropertiesAskTheContainerStoreAndNotify) {
    auto sink = mvcomobjectnolock<mvtestnotifysink>::Create();
    mvcomptr<IConnectionPoint> point;
    ASSERT_EQ(control_->FindConnectionPoint(IPropertyNotifySink::Iid, point.Receive()), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IPropertyNotifySink*>(sink.Get()), &cookie), S_OK);

    mvvariant page(u"pages/one.mvg2d");
    // A successful change asks first and announces afterwards: the sink gets one request and one
    // change, both naming DISPID_FILE, and the control becomes dirty.
    ASSERT_EQ(control_->put_File(page.bstrVal), S_OK);
    EXPECT_EQ(sink->requested, std::vector<DISPID>{DISPID_FILE});
    EXPECT_EQ(sink->changed, std::vector<DISPID>{DISPID_FILE});
    EXPECT_TRUE(control_->NeedsSave());
    BSTR read = nullptr;
    ASSERT_EQ(control_->get_File(&read), S_OK);
    EXPECT_EQ(std::u16string(read), u"pages/one.mvg2d");
    // The getter hands out a string that the caller owns, so it has to be freed here.
    SysFreeString(read);
    EXPECT_EQ(control_->get_File(nullptr), E_POINTER);

    // Setting an equal text still returns S_OK, but the container is not asked a second time, so
    // the request count stays at 1.
    ASSERT_EQ(control_->put_File(page.bstrVal), S_OK);
    EXPECT_EQ(sink->requested.size(), 1u) << "the same text changes nothing";

    // From here the sink answers requests with S_FALSE, a veto. The setter passes that answer on,
    // leaves the member null and sends no change, so the count remains 1 from put_File.
    sink->answer = S_FALSE;
    mvvariant other(u"3D");
    EXPECT_EQ(control_->put_PageType(other.bstrVal), S_FALSE);
    EXPECT_EQ(control_->PageType, nullptr) << "a refused change is not stored";
    EXPECT_EQ(sink->changed.size(), 1u);
    point->Unadvise(cookie);
}

TEST_F(Control, ShowToolbarIsStoredSignExtendedAndReadAsSixteenBits) {
    ASSERT_EQ(control_->put_ShowToolbar(VARIANT_TRUE), S_OK);
    // VARIANT_TRUE is -1 in 16 bits. Widened with its sign it stays -1; without the sign it would
    // be 65535.
    EXPECT_EQ(control_->ShowToolbar, -1);
    VARIANT_BOOL value = 0;
    ASSERT_EQ(control_->get_ShowToolbar(&value), S_OK);
    EXPECT_EQ(value, VARIANT_TRUE);
    ASSERT_EQ(control_->put_ShowToolbar(VARIANT_FALSE), S_OK);
    EXPECT_EQ(control_->ShowToolbar, 0);

    // Through dispatch, as a page's script sets it.
    ASSERT_EQ(
        mvdispatchdriver(static_cast<IDispatch*>(control_.Get())).Put(DISPID_SHOWTOOLBAR, mvvariant(true)),
        S_OK);
    EXPECT_EQ(control_->ShowToolbar, -1);
}

TEST_F(Control, ParamsGoStraightIntoTheMembersAndSaveBack) {
    auto sink = mvcomobjectnolock<mvtestnotifysink>::Create();
    mvcomptr<IConnectionPoint> point;
    ASSERT_EQ(control_->FindConnectionPoint(IPropertyNotifySink::Iid, point.Receive()), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IPropertyNotifySink*>(sink.Get()), &cookie), S_OK);
    auto bag = mvcomobjectnolock<mvpropertybag>::Create();
    bag->SetText(u"File", u"a.mvg2d");
    // The name is written in lower case on purpose and still reaches PageType, as the params of a
    // web page may be spelled in any case.
    bag->SetText(u"pagetype", u"1D");
    // A bag filled from a page holds texts, so "0" has to be converted on its way into the numeric
    // ShowToolbar.
    bag->SetText(u"ShowToolbar", u"0");
    ASSERT_EQ(control_->Load(bag.Get(), nullptr), S_OK);
    EXPECT_EQ(std::u16string(control_->File), u"a.mvg2d");
    EXPECT_EQ(std::u16string(control_->PageType), u"1D");
    EXPECT_EQ(control_->ShowToolbar, 0);
    EXPECT_TRUE(sink->requested.empty()) << "loading does not go through the setters";
    EXPECT_TRUE(sink->changed.empty());

    auto saved = mvcomobjectnolock<mvpropertybag>::Create();
    // The two flags ask to clear the dirty state and to save the properties whether or not they
    // still have their defaults.
    ASSERT_EQ(control_->Save(saved.Get(), TRUE, TRUE), S_OK);
    mvvariant file;
    ASSERT_EQ(saved->Read(u"File", &file, nullptr), S_OK);
    EXPECT_EQ(file.Text(), u"a.mvg2d");
    point->Unadvise(cookie);
}

// Page windows by PageType

TEST_F(Control, OnlyTheExactTextsChooseThePages) {
    // One PageType and the page code it must give. A null pageType leaves the param out entirely,
    // which is a different case from an empty text. The lower-case "3d" is the telling row: it
    // does not match "3D" and falls back to the graph page.
    struct mvcase {
        const char16_t* pageType;
        int pageCode;
    };
    const mvcase cases[] = {
        {nullptr, mvantaaxcontrol::GraphPage},
        {u"", mvantaaxcontrol::GraphPage},
        {u"2D", mvantaaxcontrol::GraphPage},
        {u"3d", mvantaaxcontrol::GraphPage},
    };
    server_.Serve("/page.mvg2d", ExamplePage("parabola.mvg2d"));
    for (const mvcase& c : cases) {
        SCOPED_TRACE(c.pageType != nullptr ? Utf16ToUtf8(c.pageType) : "none");
        // Assigning the new control releases the one of the previous round, so each case starts
        // without a window or a finished download.
        control_ = mvantaaxcontrolobject::Create();
        if (c.pageType != nullptr) {
            Show(server_.Url("/index.html"), {{u"File", u"page.mvg2d"}, {u"PageType", c.pageType}});
        } else {
            Show(server_.Url("/index.html"), {{u"File", u"page.mvg2d"}});
        }
        EXPECT_EQ(control_->GetPageCode(), c.pageCode);
        ASSERT_NE(control_->GetPageWindow(), nullptr);
        RunUntilComplete();
        EXPECT_EQ(EquationCount(), 1);
    }
}

// "1D" makes the statistics page, which takes statistics pages only: a 2D
// page file is named as not matching.
TEST_F(Control, OneDMakesTheStatisticsPage) {
    server_.Serve("/page.mvg2d", ExamplePage("parabola.mvg2d"));
    // The answer is queued before Show, because the message box comes up while the loop runs and
    // nothing else would close it.
    mvscripteddialogs script;
    script.Cancel();
    Show(server_.Url("/index.html"), {{u"File", u"page.mvg2d"}, {u"PageType", u"1D"}});
    EXPECT_EQ(control_->GetPageCode(), mvantaaxcontrol::StatisticsPage);
    ASSERT_NE(dynamic_cast<TMVantaMDIStatisticsChild*>(control_->GetPageWindow()), nullptr);
    RunUntilComplete();
    // The control still made the page that "1D" asked for; only the file is refused, and this is
    // said once.
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_NE(script.Asked()[0].text.find(u"does not match the page type"), std::u16string::npos);
}

// "1D" shows a downloaded statistics page: here one holding a data set of
// three raw values, saved by a statistics page of its own with the data
// set's "Adjust Class Width" window open, which opens again over the page.
TEST_F(Control, OneDShowsADownloadedStatisticsPage) {
    const std::string file = testing::TempDir() + "/statistics-control.mvg";
    {
        // The page that writes the file lives in its own block, so it is closed before the control
        // makes a second statistics page from that file.
        TMVantaMDIStatisticsChild source(nullptr);
        mvstatisticsaxis& scene = source.GetScene();
        auto* dataSet = new mvgroupeddatasetobject(mvgroupeddatasetobject::SOURCE_RAW_DATA);
        dataSet->SetAxis(&scene.grid);
        dataSet->GetRawDataSet()->SetCount(3);
        for (int i = 0; i < 3; ++i) {
            // Entries 0, 1 and 2 get the values 1, 2 and 3.
            dataSet->GetRawDataSet()->SetEntry(i, i + 1, 0);
        }
        scene.dataSets.GetInstance()->Append(dataSet);
        mvstring caption;
        // The window must be open before the save, since the file records it as open and the check
        // at the end depends on that.
        ASSERT_EQ(dataSet->EditAnimation(&source, caption), 1);
        source.PageFilePath = mvstring::FromUtf8(file);
        ASSERT_EQ(source.SavePageFile(), 1);
    }
    server_.Serve("/data.mvg", ReadFile(file));
    Show(server_.Url("/index.html"), {{u"File", u"data.mvg"}, {u"PageType", u"1D"}});
    RunUntilComplete();
    auto* page = dynamic_cast<TMVantaMDIStatisticsChild*>(control_->GetPageWindow());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetScene().dataSets.GetInstance()->GetCount(), 1);
    EXPECT_EQ(page->GetScene().GetCurrentDataSet()->GetRawDataSet()->GetCount(), 3);
    const TWindow* adjust = page->GetScene().GetCurrentDataSet()->GetAnimationWindow();
    ASSERT_NE(adjust, nullptr);
    EXPECT_TRUE(adjust->IsWindowVisible()) << "open when saved, open again";
    // The reopened window belongs to the control's own page, not to the page that saved the file.
    EXPECT_EQ(adjust->GetParentO(), page);
    std::filesystem::remove(file);
}

// "3D" makes the Direct3D page; a machine offering no device shows the
// device's message in the control instead, and downloads nothing.
TEST_F(Control, ThreeDMakesTheDirect3dPageOrShowsTheDeviceMessage) {
    // Without a File param the page window is made and nothing is fetched, which leaves the device
    // as the one thing tested here.
    Show(server_.Url("/index.html"), {{u"PageType", u"3D"}});
    EXPECT_EQ(control_->GetPageCode(), mvantaaxcontrol::DirectX3dPage);
    EXPECT_NE(dynamic_cast<TMVantaMDIDirectX3dGraphChild*>(control_->GetPageWindow()), nullptr);
    EXPECT_EQ(control_->GetPageError(), 0);

    mvd3d9limits limits = mvd3d9GetLimits();
    limits.deviceTypesOffered = false;
    const mvd3d9limits previous = mvd3d9GetLimits();
    // The limits are shared by the process. They are put back directly after Show, ahead of the
    // next assertion that could leave the test, so later tests find a device again.
    mvd3d9SetLimits(limits);
    control_ = mvantaaxcontrolobject::Create();
    mvscripteddialogs script;
    script.Cancel();
    // Taken before Show so that the count after another 100 ms of pumping can prove that no
    // request was sent, although a File was given this time.
    const int requests = server_.RequestCount();
    Show(server_.Url("/index.html"), {{u"File", u"page.mvg3d"}, {u"PageType", u"3D"}});
    mvd3d9SetLimits(previous);
    EXPECT_EQ(control_->GetPageWindow(), nullptr);
    EXPECT_EQ(control_->GetPageError(), TMVantaMDIDirectX3dGraphChild::NoDevice);
    ASSERT_EQ(script.Asked().size(), 1u) << "the page says why once";
    EXPECT_NE(script.Asked()[0].text.find(u"compatible Direct3D devices"), std::u16string::npos);
    mvmessagepump::RunFor(100);
    EXPECT_EQ(server_.RequestCount(), requests);
    EXPECT_GT(InkAround(control_->GetControlWindow(), {320, 240}, 60), 0) << "the device message, centred";
}

// Download and hand-over

TEST_F(Control, APageFromTheServerIsDownloadedRelativeToTheDocumentAndShown) {
    ASSERT_TRUE(server_.Running());
    const std::string page = ExamplePage("parabola.mvg2d");
    ASSERT_FALSE(page.empty());
    server_.Serve("/pages/parabola.mvg2d", page);
    Show(server_.Url("/pages/index.html"), {{u"File", u"parabola.mvg2d"}});
    RunUntilComplete();
    // The size came with the reply, so the received count and the capacity both equal the file's
    // length: the buffer was made once at its full size.
    EXPECT_EQ(control_->GetReceivedCount(), page.size());
    EXPECT_EQ(control_->GetBufferCapacity(), page.size()) << "a reported size is received without growth";
    EXPECT_EQ(control_->GetHeldPageBytes(), 0u) << "the page file is not kept once read";
    ASSERT_EQ(EquationCount(), 1);
    const COLORREF curve = CurveColour();
    EXPECT_TRUE(ColourNear(1, 1, curve)) << "y=x² passes through (1,1)";
    EXPECT_TRUE(ColourNear(-1, 1, curve));
    // (1,2) lies off the curve, since y is 1 at x = 1. Without this counter-check a page painted
    // wholly in the curve's colour would pass the two tests above.
    EXPECT_FALSE(ColourNear(1, 2, curve));

    // A new File after the window exists is stored but not loaded.
    mvvariant other(u"other.mvg2d");
    // The setter succeeds, yet the server's count stays at the one request for the first file.
    ASSERT_EQ(control_->put_File(other.bstrVal), S_OK);
    mvmessagepump::RunFor(100);
    EXPECT_EQ(server_.RequestCount(), 1);
}

TEST_F(Control, ALargePageWithoutALengthArrivesWholeInGrowingSteps) {
    std::string page = ExamplePage("parabola.mvg2d");
    // 200 * 1024 adds 204800 zero bytes behind the page's body, which makes the buffer grow while
    // the page itself remains readable.
    page.append(200 * 1024, '\0'); // what follows the page's body is not read
    server_.Serve("/big.mvg2d", page, mvtesthttpserver::mvreply::Chunked);
    Show(server_.Url("/index.html"), {{u"File", u"big.mvg2d"}});
    RunUntilComplete();
    ASSERT_NE(control_->GetDownloadCallback(), nullptr);
    EXPECT_EQ(control_->GetDownloadCallback()->ExpectedSize, 0u) << "the server gave no size";
    EXPECT_EQ(control_->GetReceivedCount(), page.size());
    // Without a length the buffer grows in whole steps, so its capacity is a multiple of the step
    // and usually larger than what was received. With a known size it matches exactly.
    EXPECT_EQ(control_->GetBufferCapacity() % mvantaaxcontrol::BufferGrowStep, 0u);
    EXPECT_GE(control_->GetBufferCapacity(), page.size());
    ASSERT_EQ(EquationCount(), 1);
    EXPECT_TRUE(ColourNear(2, 4, CurveColour()));
}

TEST_F(Control, AHeaderTextThatIsDamagedStillLoadsWhenVersionAndKindAreRight) {
    std::string page = ExamplePage("parabola.mvg2d");
    ASSERT_GT(page.size(), 16u);
    uint32_t length = 0;
    // Bytes 0 to 3 are the mark and 4 to 7 the stream word, so the text's length is at 8 and the
    // text itself starts at 12. memcpy reads the word without asking for an aligned address.
    std::memcpy(&length, page.data() + 8, 4);
    ASSERT_LT(length, 100u);
    // Overwrites just the header text. Its length word before it and the version and kind after it
    // keep their values, and these are what the loader goes by.
    std::fill(page.begin() + 12, page.begin() + 12 + length, 'X');
    server_.Serve("/damaged.mvg2d", page);
    Show(server_.Url("/index.html"), {{u"File", u"damaged.mvg2d"}});
    RunUntilComplete();
    EXPECT_EQ(EquationCount(), 1);
}

TEST_F(Control, APageOfAnotherKindShowsTheMismatchMessageAndLoadsNothing) {
    // A page kind in the file and the PageType value that the message must recommend for it. No
    // PageType is given to the control, so it makes a graph page and each of these kinds is a
    // mismatch.
    struct mvcase {
        uint32_t kind;
        const char16_t* named;
    };
    const mvcase cases[] = {{mvpagefile::DirectX3dPage, u"3D"},
                            {mvpagefile::StatisticsPage, u"1D"},
                            {mvpagefile::ComplexNumbersPage, u"CN"}};
    for (const mvcase& c : cases) {
        SCOPED_TRACE(c.kind);
        control_ = mvantaaxcontrolobject::Create();
        // The frame alone is enough: the kind is checked before any body is needed. The same
        // address gets a new file in each round.
        server_.Serve("/other.mvg", FrameOnly(c.kind));
        mvscripteddialogs script;
        script.Cancel();
        Show(server_.Url("/index.html"), {{u"File", u"other.mvg"}});
        RunUntilComplete();
        ASSERT_EQ(script.Asked().size(), 1u);
        const mvaskeddialog& box = script.Asked()[0];
        EXPECT_EQ(box.caption, u"Mirovanta Player");
        // 0xF0 masks the icon part of a message box's style, in which 0x30 is the exclamation
        // mark. The buttons and other flags are left out of the comparison.
        EXPECT_EQ(box.style & 0xF0, 0x30u) << "the exclamation mark";
        EXPECT_EQ(box.owner, nullptr);
        EXPECT_EQ(box.text,
                  std::u16string(u"The file \"other.mvg\" does not match the page type specified in the "
                                 u"<object> tag.\r\n\r\nPlease ensure the following is in the HTML page: "
                                 u"param name=\"PageType\" value=\"") +
                      c.named + u"\"");
        // 0 and not -1: the graph page exists and stays empty.
        EXPECT_EQ(EquationCount(), 0);
    }
}

TEST_F(Control, AShortOrCorruptPageShowsItsMessageAndLeavesThePageEmpty) {
    const std::string page = ExamplePage("parabola.mvg2d");
    std::string corrupt = page;
    // Exclusive-or with a non-zero value always changes a byte, so these two neighbours in the
    // middle of the file are certain to differ from the example.
    corrupt[corrupt.size() / 2] ^= 0x5A;
    corrupt[corrupt.size() / 2 + 1] ^= 0x7F;
    // The fourth case swaps the first 8 bytes for the mark and a stream word of 9 and keeps the
    // rest. Its length is given explicitly because the literal contains zero bytes, where a plain
    // C string would end.
    const std::string cases[] = {
        page.substr(0, page.size() / 2), // the body breaks off
        page.substr(0, 10),              // not even a frame
        "not a page file at all",
        std::string("MVOS\x09\0\0\0", 8) + page.substr(8), // a stream of a newer version
        corrupt,
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        control_ = mvantaaxcontrolobject::Create();
        server_.Serve("/bad.mvg2d", cases[i]);
        mvscripteddialogs script;
        // Two answers are queued though one message is expected. A second message would then be
        // closed and counted by the check below, and not leave the loop waiting.
        script.Cancel().Cancel();
        Show(server_.Url("/index.html"), {{u"File", u"bad.mvg2d"}});
        RunUntilComplete();
        // Only the last case may load without a word, because changed bytes can still form a valid
        // number. If a message does appear, it must meet the same checks as in the other cases.
        if (i == std::size(cases) - 1 && script.Asked().empty()) {
            // Flipped bytes inside a number leave a readable page.
            continue;
        }
        ASSERT_EQ(script.Asked().size(), 1u);
        EXPECT_EQ(script.Asked()[0].kind, mvdialogkind::MessageBox);
        EXPECT_FALSE(script.Asked()[0].text.empty());
        EXPECT_EQ(EquationCount(), 0) << "nothing of a broken page is shown";
    }
}

TEST_F(Control, WithoutABindHostNothingIsDownloaded) {
    auto callback = mvcomobject<COurBindStatusCallback>::Create();
    mvvariant url(u"page.mvg2d");
    auto provider = mvcomobjectnolock<mvserviceprovider>::Create();
    // The provider is there but offers no services, and in the second call it is missing
    // altogether. Both give the same error, so a container that cannot resolve addresses is
    // refused at the start.
    EXPECT_EQ(callback->StartAsyncDownload(url.bstrVal, static_cast<IServiceProvider*>(provider.Get()), true),
              E_NOINTERFACE);
    EXPECT_EQ(callback->StartAsyncDownload(url.bstrVal, nullptr, true), E_NOINTERFACE);
}

TEST_F(Control, DataOfAForeignCallbackOrAfterTheEndIsIgnored) {
    server_.Serve("/page.mvg2d", ExamplePage("parabola.mvg2d"));
    Show(server_.Url("/index.html"), {{u"File", u"page.mvg2d"}});
    RunUntilComplete();
    const size_t received = control_->GetReceivedCount();
    const BYTE more[4] = {1, 2, 3, 4};
    // Uses the control's own callback, so the marker is right and the refusal can come only from
    // the finished state.
    control_->OnPageDataAvailable(control_->GetDownloadCallback(), BSCF_FIRSTDATANOTIFICATION, more, 4);
    EXPECT_EQ(control_->GetReceivedCount(), received) << "state 2 takes no more data";

    auto fresh = mvantaaxcontrolobject::Create();
    auto foreign = mvcomobject<COurBindStatusCallback>::Create();
    // The opposite case: the new control has received nothing and could take data, but the
    // callback was not started by it. The state must not move.
    fresh->OnPageDataAvailable(foreign.Get(), BSCF_FIRSTDATANOTIFICATION, more, 4);
    EXPECT_EQ(fresh->GetDownloadState(), mvantaaxcontrol::NothingReceived) << "the marker is not 3456";
}

TEST_F(Control, ReleasingTheControlDuringTheDownloadStopsIt) {
    std::string page = ExamplePage("parabola.mvg2d");
    page.append(300 * 1024, '\0');
    server_.Serve("/slow.mvg2d", page, mvtesthttpserver::mvreply::Chunked);
    Show(server_.Url("/index.html"), {{u"File", u"slow.mvg2d"}});
    // Lets the chunked reply of more than 300 KB get under way before the control is released.
    mvmessagepump::RunFor(30);
    control_.Reset();
    // Nothing is asserted here. A late call into the released control would have to show itself as
    // a crash or in a memory checker, and the pumping gives it 200 ms to arrive.
    mvmessagepump::RunFor(200); // no call may reach the released control
}

// Command bars and keys

TEST_F(Control, ExecutePostsTheCommandAndUpdateAsksThePagesEnablers) {
    server_.Serve("/page.mvg2d", ExamplePage("parabola.mvg2d"));
    Show(server_.Url("/index.html"), {{u"File", u"page.mvg2d"}});
    RunUntilComplete();
    ASSERT_NE(Page(), nullptr);

    auto button = mvcomobjectnolock<mvfakebarcontrol>::Create();
    button->id = 9999;
    // One button is used for both questions: the unknown id turns it from 99 to VARIANT_FALSE, and
    // the replot id then turns it to VARIANT_TRUE, so each answer is seen to be written.
    ASSERT_EQ(control_->OnCommandBarUpdate(button.Get()), S_OK);
    EXPECT_EQ(button->enabled, VARIANT_FALSE) << "the page has no such command";
    button->id = CmReplotId;
    ASSERT_EQ(control_->OnCommandBarUpdate(button.Get()), S_OK);
    EXPECT_EQ(button->enabled, VARIANT_TRUE);

    button->id = CmReplotId;
    ASSERT_EQ(control_->OnCommandBarExecute(button.Get()), S_OK);
    MSG posted;
    // The filter picks out WM_COMMAND for the page's window and removes it, so the command is
    // examined and not carried out.
    ASSERT_TRUE(PeekMessageW(&posted, Page()->GetHandle(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
        << "the command waits in the queue until the event handler has returned";
    // The whole wParam equals the id, so its high word is 0, and lParam names no control window:
    // the form in which a menu sends its command.
    EXPECT_EQ(posted.wParam, WPARAM{CmReplotId});
    EXPECT_EQ(posted.lParam, 0);

    // An event without a control is accepted quietly, not answered with an error.
    EXPECT_EQ(control_->OnCommandBarExecute(nullptr), S_OK);
}

TEST_F(Control, TheCommandBarsAreLoadedAndFollowShowToolbar) {
    server_.Serve("/page.mvg2d", ExamplePage("parabola.mvg2d"));
    Show(server_.Url("/index.html"), {{u"File", u"page.mvg2d"}});
    RunUntilComplete();
    IDispatch* bars = control_->GetCommandBars();
    if (bars == nullptr) {
        GTEST_SKIP() << "no command-bar component in this build";
    }
    const mvdispatchdriver driver(bars);
    LONG count = 0;
    // The count decides how far visibleToolbars goes. It is read once, so the number of bars must
    // not change during the test.
    ASSERT_EQ(driver.GetLong(1, &count), S_OK);
    ASSERT_GT(count, 0) << "toolbar.xml beside the library was loaded";
    // The 1-based indices of the toolbars shown.
    auto visibleToolbars = [&] {
        std::vector<LONG> visible;
        for (LONG i = 1; i <= count; ++i) {
            mvcomptr<IDispatch> bar;
            const mvvariant index(i);
            // Bars are asked for by a 1-based index, passed as the argument of property 0. Those
            // whose kind reads 0 are left out even when they are shown.
            driver.GetObject(0, &bar, std::span<const VARIANT>(static_cast<const VARIANT*>(&index), 1));
            LONG kind = 0;
            bool shown = false;
            mvdispatchdriver(bar.Get()).GetLong(3, &kind);
            mvdispatchdriver(bar.Get()).GetBool(4, &shown);
            if (kind != 0 && shown) {
                visible.push_back(i);
            }
        }
        return visible;
    };
    // The focused 2D page shows its own toolbar and hides the other kinds'.
    ASSERT_NE(control_->GetPageWindow(), nullptr);
    // The focus decides which toolbars appear, so the page must have it before the first list is
    // taken.
    control_->GetPageWindow()->SetFocus();
    const std::vector<LONG> shown = visibleToolbars();
    ASSERT_FALSE(shown.empty());
    // The toolbar constants are positions in the same 1-based numbering that visibleToolbars
    // returns, so they can be looked up directly in the list.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), TMVantaMDIBaseChild::GraphToolbar), 1);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), TMVantaMDIBaseChild::StatisticsToolbar), 0);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), TMVantaMDIBaseChild::Graph3dToolbar), 0);
    ASSERT_EQ(control_->put_ShowToolbar(VARIANT_FALSE), S_OK);
    // Hiding must empty the list, and showing again must bring back the same list as before, not
    // every toolbar there is.
    EXPECT_TRUE(visibleToolbars().empty());
    ASSERT_EQ(control_->put_ShowToolbar(VARIANT_TRUE), S_OK);
    EXPECT_EQ(visibleToolbars(), shown) << "the other kinds' toolbars stay hidden";
}

TEST_F(Control, OnlyKeyboardAndMouseMessagesGoToThePage) {
    MSG message{};
    // A timer message is neither a key nor a mouse message. It is offered twice, first without a
    // page window and later addressed to the page's own window, and is left to the container both
    // times.
    message.message = WM_TIMER;
    EXPECT_EQ(control_->TranslateAccelerator(&message), S_FALSE) << "no page window yet";
    server_.Serve("/page.mvg2d", ExamplePage("parabola.mvg2d"));
    Show(server_.Url("/index.html"), {{u"File", u"page.mvg2d"}});
    RunUntilComplete();
    message.hwnd = Page()->GetHandle();
    EXPECT_EQ(control_->TranslateAccelerator(&message), S_FALSE);
    CONTROLINFO info;
    ASSERT_EQ(control_->GetControlInfo(&info), S_OK);
    // 3 is 1 for Return plus 2 for Escape, the two flags of CONTROLINFO. The container then does
    // not use these keys for its own default and cancel buttons.
    EXPECT_EQ(info.dwFlags, 3u) << "the control eats Return and Escape";
    EXPECT_EQ(info.hAccel, nullptr);
}

// A page that cannot be shown

// A container frame's status line: every text the control put there.
class mvrecordedstatus : public IOleInPlaceFrame {
public:
    void* FindInterface(REFIID iid) { return mvfindinterface<IOleInPlaceFrame>(this, iid); }
    // A null text is recorded as an empty one, so clearing the line looks the same in the list
    // whichever way it is done.
    HRESULT SetStatusText(LPCWSTR text) override {
        texts.emplace_back(text != nullptr ? text : u"");
        return S_OK;
    }
    std::vector<std::u16string> texts;
};

// Shows the download's failure as one message, and nothing of the page.
TEST_F(Control, APageThatCannotBeShownSaysWhyInOneMessage) {
    const std::string page = ExamplePage("parabola.mvg2d");
    std::string newer = FrameOnly(mvpagefile::GraphPage);
    // FrameOnly ends with the version and the kind, 4 bytes each, so the byte 8 from the end is
    // the lowest byte of the version.
    newer[newer.size() - 8] = 7; // the version word
    const mvtestfolder folder;
    std::filesystem::create_directory(folder / "folder.mvg2d");
    // The temporary stream creates the file and closes it at the end of the statement, which
    // leaves a file of 0 bytes.
    std::ofstream(folder / "empty.mvg2d").flush();
    // Opening a FIFO for reading normally waits for a writer. None comes here, so a control that
    // simply tried to read it would hang; it has to be refused for what it is.
    ASSERT_EQ(mkfifo((folder / "fifo.mvg2d").c_str(), 0600), 0);
    // The engine is shared by the process. One second keeps the case of the stalling server short,
    // and the default is set again after the loop.
    mvdownloadengine::Instance().SetStallSeconds(1);
    struct mvcase {
        const char* name;
        std::string file; // File: served from body, else a local path or nothing there
        std::string body;
        mvtesthttpserver::mvreply reply;
        std::u16string message;
    };
    using reply = mvtesthttpserver::mvreply;
    // The texts are compared as beginnings, so several of them stop before details that follow in
    // the full message.
    const std::u16string notFound = u"The page file could not be found.";
    const std::u16string noFile = u"The File parameter names no page file: it is empty or damaged.";
    const std::u16string notAPage = u"This is not a Mirovanta page file.";
    const std::u16string notAFile = u"This is a folder or a device, not a page file.";
    const std::u16string damaged = u"The page file is damaged or incomplete";
    const std::u16string noData = u"The page could not be downloaded: no data came";
    const std::u16string newerText =
        u"Cannot load the specified Mirovanta Page.\r\nIt may have been created in a more recent";
    // The explicit 16 is needed because the literal has zero bytes inside: 8 bytes of signature, 4
    // of length and the 4 letters of the first chunk's name.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // Each row ends in one message, whether the fault lies with the server, the transfer, the
    // local file or the File text itself. In the last two rows a good page is served, so the
    // message can only come from the name.
    const mvcase cases[] = {
        {"no such page on the server", "missing.mvg2d", "", reply::WithLength, notFound},
        {"a server error", "bad.mvg2d", "oops", reply::ServerError,
         u"The page could not be downloaded: the server answered 500."},
        {"a body cut short", "bad.mvg2d", page, reply::ShortBody, damaged},
        {"a page cut short", "bad.mvg2d", page.substr(0, page.size() / 2), reply::WithLength, damaged},
        {"an empty body", "bad.mvg2d", "", reply::WithLength, notAPage},
        {"a text", "bad.mvg2d", "y=x^2\n", reply::WithLength, notAPage},
        {"a picture", "bad.mvg2d", png, reply::WithLength, notAPage},
        {"a newer version", "bad.mvg2d", newer, reply::WithLength, newerText},
        {"a server that stalls", "bad.mvg2d", page, reply::Stalls, noData},
        {"no such file", (folder / "missing.mvg2d").string(), "", reply::WithLength, notFound},
        {"a folder", (folder / "folder.mvg2d").string(), "", reply::WithLength, notAFile},
        {"a FIFO", (folder / "fifo.mvg2d").string(), "", reply::WithLength, notAFile},
        {"an empty file", (folder / "empty.mvg2d").string(), "", reply::WithLength, notAPage},
        {"a device that never ends", "/dev/zero", "", reply::WithLength, notAFile},
        // A web page's damaged File param names no file at all, though the page is there.
        {"an empty File", "", page, reply::WithLength, noFile},
        {"a File with damaged bytes", "pa\x01ge.mvg2d", page, reply::WithLength, noFile},
    };
    for (const mvcase& c : cases) {
        SCOPED_TRACE(c.name);
        control_ = mvantaaxcontrolobject::Create();
        mvscripteddialogs script;
        script.Cancel().Cancel();
        // Rows for "bad.mvg2d" are served even with an empty body, which is itself one of the
        // cases. Otherwise a body goes to "/page.mvg2d", and rows without one leave the server as
        // it was, since they name a local file or one that is missing.
        if (c.file == "bad.mvg2d") {
            server_.Serve("/bad.mvg2d", c.body, c.reply);
        } else if (!c.body.empty()) {
            server_.Serve("/page.mvg2d", c.body, c.reply);
        }
        // A local file is shown from a document in the test folder, a web file from one on the
        // server. The document itself is never fetched; it just gives the base address.
        const bool local = c.file.starts_with("/");
        Show(local ? folder.Path().string() + "/index.html" : server_.Url("/index.html"),
             {{u"File", Utf8ToUtf16(c.file)}});
        RunUntilComplete();
        ASSERT_EQ(script.Asked().size(), 1u);
        EXPECT_EQ(script.Asked()[0].caption, u"Mirovanta Error");
        EXPECT_TRUE(script.Asked()[0].text.starts_with(c.message)) << Utf16ToUtf8(script.Asked()[0].text);
        EXPECT_EQ(EquationCount(), 0);
    }
    mvdownloadengine::Instance().SetStallSeconds(mvdownloadengine::DefaultStallSeconds);

    // A connection refused.
    control_ = mvantaaxcontrolobject::Create();
    mvscripteddialogs script;
    script.Cancel();
    // Nobody listens on this port, so the connection is refused at once and the case does not
    // depend on the stall time.
    Show("http://127.0.0.1:" + std::to_string(mvtesthttpserver::UnusedPort()) + "/index.html",
         {{u"File", u"page.mvg2d"}});
    RunUntilComplete();
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_TRUE(
        script.Asked()[0].text.starts_with(u"The page could not be downloaded: there is no connection"));
}

TEST_F(Control, TheContainersStatusLineSaysThatThePageIsLoading) {
    std::string page = ExamplePage("parabola.mvg2d");
    // 100 * 1024 zero bytes and a chunked reply make the page arrive in several pieces, so there
    // is progress to report between the first text and the last.
    page.append(100 * 1024, '\0');
    server_.Serve("/page.mvg2d", page, mvtesthttpserver::mvreply::Chunked);
    auto status = mvcomobjectnolock<mvrecordedstatus>::Create();
    auto provider = mvcomobjectnolock<mvserviceprovider>::Create();
    // The site is built by hand here because SiteFor offers a bind host only, and the status line
    // is found through a second service, the frame.
    auto host = mvcomobjectnolock<mvurlbindhost>::Create(Utf8ToUtf16(server_.Url("/index.html")));
    provider->AddService(SID_IBindHost, static_cast<IBindHost*>(host.Get()));
    provider->AddService(IOleInPlaceFrame::Iid, static_cast<IOleInPlaceFrame*>(status.Get()));
    control_->SetClientSite(static_cast<IServiceProvider*>(provider.Get()));
    auto bag = mvcomobjectnolock<mvpropertybag>::Create();
    bag->SetText(u"File", u"page.mvg2d");
    ASSERT_EQ(control_->Load(bag.Get(), nullptr), S_OK);
    RECT position{0, 0, 640, 480};
    // No site is passed with the verb this time, so the control has to work with the one given by
    // SetClientSite.
    ASSERT_EQ(control_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, container_, &position), S_OK);
    // Checked before any message is pumped: the first text must have been set while the window was
    // being made.
    ASSERT_FALSE(status->texts.empty());
    EXPECT_EQ(status->texts.front(), u"Loading the page...") << "from the start, before any data";
    RunUntilComplete();
    EXPECT_EQ(EquationCount(), 1);
    // At least three: the opening text, one or more with progress, and the empty text that clears
    // the line.
    ASSERT_GE(status->texts.size(), 3u);
    EXPECT_TRUE(status->texts[1].starts_with(u"Loading the page: ")) << Utf16ToUtf8(status->texts[1]);
    EXPECT_EQ(status->texts.back(), u"") << "cleared once the page is there";
}

// Focus, keys, the wheel and the context menu through the container's road

// The control's window, to which the container passes the focus it gets
// (as a container does when its window is activated again, after a dialog).
HWND containedControl = nullptr;

LRESULT CALLBACK FocusPassingContainer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A window procedure gets no fixture, so the target is kept in a global. IsWindow turns away
    // both null and a window already destroyed, and the focus then takes its default course.
    if (message == WM_SETFOCUS && IsWindow(containedControl)) {
        SetFocus(containedControl);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class ControlInput : public Control {
protected:
    void SetUp() override {
        server_.Serve("/page.mvg2d", ExamplePage("parabola.mvg2d"));
        Show(server_.Url("/index.html"), {{u"File", u"page.mvg2d"}});
        RunUntilComplete();
        ASSERT_NE(Page(), nullptr);
        // The container takes the focus and the loop settles before the passing procedure is
        // installed. In the other order the focus would go on to the control at once, and the
        // tests could not start with the page unfocused.
        SetFocus(container_);
        Pump();
        containedControl = control_->GetControlWindow();
        SetWindowLongPtrW(container_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FocusPassingContainer));
    }
    // Cleared before the fixture's destructor takes the windows down, so that a focus change on
    // the way is no longer passed to the control.
    void TearDown() override { containedControl = nullptr; }

    // The container's loop: keys for the page go through the control first.
    void Pump() {
        // Handling one message can post others, so the queue is emptied three times, with the
        // pending work pumped in between. The guard of 10000 ends a round even if a message keeps
        // renewing itself.
        for (int round = 0; round < 3; ++round) {
            MSG message;
            for (int guard = 0; guard < 10000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++guard) {
                const bool key = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
                // Keys count as the page's when their window is a direct child of the control's
                // window. They are offered to TranslateAccelerator and are not dispatched by this
                // loop in either case; a dialog's keys take the ordinary way below.
                if (key && GetParent(message.hwnd) == control_->GetControlWindow()) {
                    if (control_->TranslateAccelerator(&message) != S_OK) {
                        TranslateMessage(&message);
                    }
                    continue;
                }
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            mvmessagepump::PumpPending();
        }
    }

    POINT PixelOf(double x, double y) const {
        // Gives the page's client pixel of a world point by the same steps as ColourNear, as a
        // target for the mouse.
        const mvgrid& grid = Page()->GetScene().grid;
        TPoint point(grid.WorldToPixelX(x), grid.WorldToPixelY(y));
        TClientDC dc(Page()->GetHandle());
        dc.LPtoDP(&point);
        return {point.x, point.y};
    }

    double Width() const {
        // The visible width in world units. It shrinks when the page zooms in, which is how the
        // wheel test recognises a zoom.
        const mvaxis& scene = Page()->GetScene();
        return scene.ranges[mvaxis::X_MAX] - scene.ranges[mvaxis::X_MIN];
    }

    // The number of undo steps held by the page, compared before and after an action to see
    // whether it made one.
    int32_t Snapshots() const { return Page()->UndoList.GetInstance()->GetCount(); }

    TMVantaApp& Application() const { return *TMVantaApp::GetApplicationObject(); }

    static constexpr LONG ZoomMenuId = 2040;
};

TEST_F(ControlInput, AClickGivesThePageTheFocusThenToolKeysAndCtrlWheelReachIt) {
    ASSERT_NE(GetFocus(), Page()->GetHandle());
    // At x = -4 the parabola is at 16, far from y = 1, so the click hits empty paper and selects
    // no curve.
    const POINT away = PixelOf(-4, 1);
    mvuserinput::Click(Page()->GetHandle(), away);
    Pump();
    EXPECT_EQ(GetFocus(), Page()->GetHandle()) << "the click activates the control and its page";

    // The mode lasts as long as the key is down: 5 after the press and 0, the select tool, after
    // the release. Both need the focus that the click has just given to the page.
    mvuserinput::KeyDown('5');
    Pump();
    EXPECT_EQ(Application().MouseMode, 5) << "zoom in while '5' is held";
    mvuserinput::KeyUp('5');
    Pump();
    EXPECT_EQ(Application().MouseMode, 0);

    const double width = Width();
    // The pointer is placed first, as the zoom is made about it. Afterwards x = 2 must still lie
    // between the two ends of the range.
    mvuserinput::MoveMouseTo(Page()->GetHandle(), PixelOf(2, 3));
    mvuserinput::Wheel(120);
    Pump();
    EXPECT_DOUBLE_EQ(Width(), width) << "the wheel alone changes nothing";
    mvuserinput::KeyDown(VK_CONTROL);
    mvuserinput::Wheel(120);
    mvuserinput::KeyUp(VK_CONTROL);
    Pump();
    EXPECT_LT(Width(), width) << "Ctrl and the wheel zoom in";
    const mvaxis& scene = Page()->GetScene();
    EXPECT_LT(scene.ranges[mvaxis::X_MIN], 2.0);
    EXPECT_GT(scene.ranges[mvaxis::X_MAX], 2.0) << "about the pointer";
}

TEST_F(ControlInput, EnterOpensTheEquationDialogEnterThereIsOkAndCtrlZUndoesTheEquation) {
    // Snapshots within half a second of each other make one undo step: the
    // test's clock keeps the steps apart.
    mvscopedmanualclock clock(GetTickCount() + 10000);
    mvuserinput::Click(Page()->GetHandle(), PixelOf(-4, 1));
    Pump();
    // Taken after the click, so whatever that did is already included and only the dialog can
    // change the count.
    const int32_t snapshots = Snapshots();
    {
        mvscripteddialogs script;
        WCHAR caption[64] = {};
        // The caption is read while the dialog is open, and the queued Cancel then closes it. The
        // variable must outlive the script that writes to it by reference.
        script.Act([&](HWND dialog) { GetWindowTextW(dialog, caption, 64); }).Cancel();
        mvuserinput::PressKey(VK_RETURN);
        Pump();
        ASSERT_EQ(script.Asked().size(), 1u) << "Enter is the page's accelerator of Enter Equation";
        EXPECT_EQ(std::u16string(caption), u"Add Equation");
    }
    EXPECT_EQ(Snapshots(), snapshots) << "a cancelled dialog makes no undo step";

    clock.Advance(1000);
    {
        mvscripteddialogs script;
        // The click puts the focus in the equation field and Ctrl+A selects what is there, so the
        // typing replaces it. No Cancel follows, because the Return at the end closes the dialog.
        script.Act([](HWND dialog) {
            mvuserinput::Click(GetDlgItem(dialog, mvequationdialog::EquationId), {4, 4});
            mvuserinput::KeyDown(VK_CONTROL);
            mvuserinput::PressKey(u'A');
            mvuserinput::KeyUp(VK_CONTROL);
            mvuserinput::TypeText(u"y=2x");
            mvuserinput::PressKey(VK_RETURN);
        });
        // This Return goes to the page and opens the dialog; the one inside the action above is
        // pressed within the dialog and confirms it.
        mvuserinput::PressKey(VK_RETURN);
        Pump();
    }
    // The example's parabola and the new line make 2.
    ASSERT_EQ(EquationCount(), 2) << "Enter in the dialog is OK";
    // Another full second, more than the half second within which steps are joined, so that Ctrl+Z
    // takes back the equation and nothing else.
    clock.Advance(1000);
    mvuserinput::KeyDown(VK_CONTROL);
    mvuserinput::PressKey('Z');
    mvuserinput::KeyUp(VK_CONTROL);
    Pump();
    EXPECT_EQ(EquationCount(), 1) << "Ctrl+Z, the command bar's shortcut of Undo";
}

TEST_F(ControlInput, ARightClickOpensTheAxesMenuAndGivesTheSelectToolBack) {
    // Set to another tool first, so that the 0 found at the end must come from the right click.
    Application().MouseMode = 5;
    mvuserinput::Click(Page()->GetHandle(), PixelOf(-4, 1), VK_RBUTTON);
    Pump();
    EXPECT_EQ(GetFocus(), Page()->GetHandle());
    ASSERT_TRUE(Page()->ContextMenuBar) << "the menu was built from the layout's axes menu";
    const mvcomptr<IDispatch> entries =
        mvcommandbarwalk::ObjectOf(Page()->ContextMenuBar.Get(), dispid::BarControls);
    ASSERT_TRUE(entries);
    // The layout's twelve entries, then the scene's for an empty selection,
    // each of its groups starting with a separator line; Text Box once.
    const LONG expected[][2] = {{2101, 0}, {2105, 0}, {2160, 0}, {2120, 0}, {2121, 0}, {2130, 0},
                                {2134, 0}, {2109, 0}, {2110, 0}, {2195, 0}, {2184, 0}, {2185, 0},
                                {2304, 1}, {2382, 0}, {2362, 1}, {2107, 1}, {2706, 0}};
    // The counts are compared before the loop, because it reads the collection and the table side
    // by side: 12 entries of the layout and 5 of the scene make 17.
    ASSERT_EQ(mvcommandbarwalk::CountOf(entries.Get()), static_cast<LONG>(std::size(expected)));
    for (LONG index = 1; index <= static_cast<LONG>(std::size(expected)); ++index) {
        const mvdispatchdriver entry(mvcommandbarwalk::ItemOf(entries.Get(), index).Get());
        LONG id = 0;
        bool groupStart = false;
        entry.GetLong(dispid::ControlId, &id);
        entry.GetBool(DispidControlBeginGroup, &groupStart);
        // The collection counts from 1 and the table from 0, hence index - 1.
        EXPECT_EQ(id, expected[index - 1][0]) << index;
        EXPECT_EQ(groupStart, expected[index - 1][1] != 0) << index;
    }
    const mvcomptr<IDispatch> undo = mvcommandbarwalk::FindControl(entries.Get(), 0, CmUndoId);
    ASSERT_TRUE(undo);
    // The string table's caption, its key shown apart.
    mvvariant caption;
    mvvariant shortcut;
    mvdispatchdriver(undo.Get()).Get(dispid::ControlCaption, &caption);
    mvdispatchdriver(undo.Get()).Get(DispidControlShortcut, &shortcut);
    EXPECT_EQ(std::u16string(caption.Text()), u"&Undo") << "the caption of the string table";
    EXPECT_EQ(std::u16string(shortcut.Text()), u"Ctrl+Z");
    EXPECT_EQ(Application().MouseMode, 0) << "the right button gives the select tool back";
}

TEST_F(ControlInput, TheZoomMenuIsAvailableWhileOneOfItsEntriesIs) {
    ASSERT_NE(control_->GetCommandBars(), nullptr);
    const mvcomptr<IDispatch> bar = mvcommandbarwalk::ItemOf(control_->GetCommandBars(), 1);
    ASSERT_TRUE(bar);
    const mvcomptr<IDispatch> zoom = mvcommandbarwalk::FindControl(
        mvcommandbarwalk::ObjectOf(bar.Get(), dispid::BarControls).Get(), 0, ZoomMenuId);
    ASSERT_TRUE(zoom);
    // Switched off beforehand, so that finding it on afterwards proves that the update set it.
    mvdispatchdriver(zoom.Get()).Put(dispid::ControlEnabled, mvvariant(false));
    ASSERT_EQ(control_->OnCommandBarUpdate(zoom.Get()), S_OK);
    bool enabled = false;
    mvdispatchdriver(zoom.Get()).GetBool(dispid::ControlEnabled, &enabled);
    EXPECT_TRUE(enabled) << "its zoom tools are available";
}

// The view, quick activation and the page's command bars

// A white memory bitmap of the given size, one unit per pixel.
class mvmemorypicture {
public:
    mvmemorypicture(int width, int height)
        : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateCompatibleBitmap(dc_, width, height)),
          previous_(SelectObject(dc_, bitmap_)) {
        // A new bitmap has no defined contents, so it is filled with white; InkIn counts whatever
        // differs from that.
        RECT all{0, 0, width, height};
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc_, &all, white);
        DeleteObject(white);
    }
    ~mvmemorypicture() {
        // The old bitmap is selected back first, since a bitmap cannot be deleted while a DC still
        // holds it.
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // The object owns its DC and bitmap, and a copy would delete both a second time.
    mvmemorypicture(const mvmemorypicture&) = delete;
    mvmemorypicture& operator=(const mvmemorypicture&) = delete;

    HDC Dc() const { return dc_; }
    bool ColourNear(POINT point, COLORREF colour) const {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (GetPixel(dc_, point.x + dx, point.y + dy) == colour) {
                    return true;
                }
            }
        }
        return false;
    }
    // The right and bottom edges are not included: {0, 0, 400, 1} is one row of 400 pixels.
    int InkIn(const RECT& area) const {
        int ink = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                ink += GetPixel(dc_, x, y) != RGB(255, 255, 255) ? 1 : 0;
            }
        }
        return ink;
    }

private:
    // The order of these members is needed: the bitmap is created for dc_, and previous_ is what
    // selecting bitmap_ into it displaced.
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

TEST_F(Control, TheViewPaintsThePagesPictureIntoTheContainersDc) {
    server_.Serve("/page.mvg2d", ExamplePage("parabola.mvg2d"));
    Show(server_.Url("/index.html"), {{u"File", u"page.mvg2d"}});
    RunUntilComplete();
    ASSERT_EQ(EquationCount(), 1);
    RECT client{};
    GetClientRect(Page()->GetHandle(), &client);
    constexpr int Margin = 10;
    // The picture is larger than the page by 10 pixels on each side, so drawing that ignores the
    // bounds' corner or runs over their edge can be seen.
    mvmemorypicture picture(client.right + 2 * Margin, client.bottom + 2 * Margin);
    const RECT bounds{Margin, Margin, Margin + client.right, Margin + client.bottom};
    // The interface is asked for as a container would, by a query from IUnknown, which also tests
    // that the control exposes it.
    mvcomptr<IViewObject2> view =
        mvcomptr<IUnknown>(static_cast<IDispatch*>(control_.Get())).As<IViewObject2>();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, picture.Dc(), &bounds, nullptr,
                         nullptr, 0),
              S_OK);

    // The page's pixel of a world point, moved by the bounds' corner.
    auto inPicture = [&](double x, double y) {
        const mvgrid& grid = Page()->GetScene().grid;
        TPoint point(grid.WorldToPixelX(x), grid.WorldToPixelY(y));
        TClientDC dc(Page()->GetHandle());
        dc.LPtoDP(&point);
        // The page's pixel (100, 50) is expected at (110, 60) in the picture.
        return POINT{point.x + Margin, point.y + Margin};
    };
    const COLORREF curve = CurveColour();
    EXPECT_TRUE(picture.ColourNear(inPicture(1, 1), curve)) << "y=x² passes through (1,1)";
    EXPECT_TRUE(picture.ColourNear(inPicture(-1, 1), curve));
    EXPECT_FALSE(picture.ColourNear(inPicture(1, 2), curve));
    EXPECT_EQ(picture.InkIn({0, 0, client.right + 2 * Margin, Margin}), 0)
        << "nothing is drawn outside the bounds";

    // A second aspect is refused, and so is a call without bounds, each with its own error code.
    EXPECT_EQ(view->Draw(2, -1, nullptr, nullptr, nullptr, picture.Dc(), &bounds, nullptr, nullptr, 0),
              DV_E_DVASPECT);
    EXPECT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, picture.Dc(), nullptr, nullptr,
                         nullptr, 0),
              E_INVALIDARG);
}

TEST_F(Control, WithoutAPageTheViewShowsTheOutlineAndMessage) {
    mvd3d9limits limits = mvd3d9GetLimits();
    const mvd3d9limits previous = limits;
    limits.deviceTypesOffered = false;
    mvd3d9SetLimits(limits);
    mvscripteddialogs script;
    script.Cancel();
    Show(server_.Url("/index.html"), {{u"PageType", u"3D"}});
    // The limits are put back before the first assertion of the test body that could end it. The
    // control keeps its failure and does not try the device again when it draws.
    mvd3d9SetLimits(previous);
    ASSERT_EQ(control_->GetPageWindow(), nullptr);
    mvmemorypicture picture(400, 300);
    const RECT bounds{0, 0, 400, 300};
    ASSERT_EQ(control_->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, picture.Dc(), &bounds, nullptr,
                             nullptr, 0),
              S_OK);
    // The top row has 400 pixels, and more than 300 of them must be drawn: a line along the edge,
    // not text that happens to touch it.
    EXPECT_GT(picture.InkIn({0, 0, 400, 1}), 300) << "the bounds are outlined";
    EXPECT_GT(picture.InkIn({20, 100, 380, 200}), 0) << "the device message stands in the middle";
}

TEST_F(Control, QuickActivationConnectsTheSinksAndGivesTheMiscStatus) {
    auto sink = mvcomobjectnolock<mvtestnotifysink>::Create();
    const mvcomptr<IUnknown> site = SiteFor(server_.Url("/index.html"));
    QACONTAINER container;
    container.pClientSite = site.Get();
    // The sink is handed over in the structure, so no separate Advise is needed; the cookie in the
    // answer shows that the connection was made.
    container.pPropertyNotifySink = sink.Get();
    QACONTROL answer;
    ASSERT_EQ(control_->QuickActivate(&container, &answer), S_OK);
    EXPECT_EQ(answer.dwMiscStatus, mvantaaxcontrol::MiscStatus);
    EXPECT_NE(answer.dwPropNotifyCookie, 0u);
    EXPECT_EQ(answer.dwEventCookie, 0u) << "no event sink was given";
    mvcomptr<IUnknown> given;
    ASSERT_EQ(control_->GetClientSite(given.Receive()), S_OK);
    // The same pointer comes back, so quick activation also did the work of SetClientSite.
    EXPECT_EQ(given.Get(), site.Get());

    mvvariant page(u"a.mvg2d");
    ASSERT_EQ(control_->put_File(page.bstrVal), S_OK);
    EXPECT_EQ(sink->changed, std::vector<DISPID>{DISPID_FILE}) << "the sink is connected";

    // Extents are in hundredths of a millimetre: 5080 by 2540 is 50.8 by 25.4 mm, or two inches by
    // one. They must come back unchanged.
    SIZE extent{5080, 2540};
    ASSERT_EQ(control_->SetContentExtent(&extent), S_OK);
    SIZE read{};
    ASSERT_EQ(control_->GetExtent(DVASPECT_CONTENT, -1, nullptr, &read), S_OK);
    EXPECT_EQ(read.cx, 5080);
    EXPECT_EQ(read.cy, 2540);

    GUID events{};
    ASSERT_EQ(control_->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events), S_OK);
    EXPECT_EQ(events, DIID__ImvantaaxcontrolEvents);
    EXPECT_EQ(control_->GetGUID(2, &events), E_INVALIDARG);

    QACONTAINER small;
    // The structure's own size is far more than 4 bytes, so a caller that claims this little is
    // refused before its fields are used.
    small.cbSize = 4;
    EXPECT_EQ(control_->QuickActivate(&small, &answer), E_INVALIDARG);
}

// The count of references to object besides the ones held while asking.
ULONG ReferencesOf(IUnknown* object) {
    // Release returns the count that is left, so taking and giving back one reference reads the
    // count without changing it.
    object->AddRef();
    return object->Release();
}

TEST_F(Control, ThePageHoldsTheCommandBarsUntilTheControlGoes) {
    server_.Serve("/page.mvg2d", ExamplePage("parabola.mvg2d"));
    Show(server_.Url("/index.html"), {{u"File", u"page.mvg2d"}});
    RunUntilComplete();
    // The test takes a reference of its own, which keeps the bars alive after the control is gone
    // and accounts for the 1 at the end.
    mvcomptr<IDispatch> bars(control_->GetCommandBars());
    if (!bars) {
        GTEST_SKIP() << "no command-bar component in this build";
    }
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Page()->CommandBars.Get(), bars.Get());
    const ULONG held = ReferencesOf(bars.Get());
    Page()->CommandBars.Reset();
    EXPECT_EQ(ReferencesOf(bars.Get()), held - 1) << "the page's reference is a counted one";
    // Given back so that the control is taken down in its usual state, with the page holding its
    // reference.
    Page()->CommandBars = bars;

    control_.Reset();
    // Work still waiting in the queue is finished before counting, in case it holds a reference to
    // the bars.
    mvmessagepump::PumpPending();
    EXPECT_EQ(ReferencesOf(bars.Get()), 1u) << "only the test's own reference is left";
}

} // namespace

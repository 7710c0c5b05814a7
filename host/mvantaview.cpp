// mvantaview: the container program of the control. It loads the library
// as a web browser would (dlopen, DllGetClassObject), creates the control,
// gives it its site (a bind host relative to the document the page came
// from), loads its properties as a page's params would, activates it in a
// window of its own and runs the message loop. With no display, or with
// --screenshot, it waits until the page has arrived, saves the window as a
// PNG, prints where the page shows in it and exits; a page that could not be shown (its message answered)
// makes the exit status 1. The control's status text (a page loading)
// shows in the window's title, or on stderr without a user.
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "control/mvantaaxids.h"
#include "control/mvoleinterfaces.h"
#include "host/mvlibraryloader.h"
#include "host/mvobjectelement.h"
#include "host/mvpageplace.h"
#include "host/mvpagetypeoffile.h"
#include "host/mvprograminfo.h"
#include "host/mvviewoptions.h"
#include "platform/com/mvcomobject.h"
#include "platform/com/mvdownloadengine.h"
#include "platform/com/mvpropertybag.h"
#include "platform/com/mvserviceprovider.h"
#include "platform/com/mvurlbindhost.h"
#include "platform/display/mvdisplay.h"
#include "platform/display/mvwindowimage.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/unicode.h"
#include "platform/win/winuser.h"

namespace {

constexpr int DefaultWidth = 800;
constexpr int DefaultHeight = 600;
constexpr size_t LargestHtmlPage = 16 * 1024 * 1024;
constexpr WCHAR FrameClassName[] = u"mvantaview";
// Message boxes a run without a user may meet; each is answered by Escape.
constexpr int UnattendedAnswers = 32;
// Longer than a stalled download may take (mvdownloadengine::DefaultStallSeconds).
constexpr auto ScreenshotTimeout = std::chrono::seconds(90);

using getclassobject = HRESULT (*)(REFCLSID, REFIID, void**);
using canunloadnow = HRESULT (*)();

struct mvhostedcontrol {
    mvcomptr<IOleObject> object;
    mvcomptr<IOleInPlaceObject> inPlace;
    mvcomptr<IOleInPlaceActiveObject> active;
    HWND window = nullptr;
};

mvhostedcontrol hosted;

// The container's status line: the frame's title carries the control's
// status text; without a user the text goes to stderr.
class mvstatusline : public IOleInPlaceFrame {
public:
    void* FindInterface(REFIID iid) { return mvfindinterface<IOleInPlaceFrame>(this, iid); }

    void Attach(HWND frame, std::u16string title, bool live) {
        frame_ = frame;
        title_ = std::move(title);
        live_ = live;
    }

    HRESULT SetStatusText(LPCWSTR text) override {
        const std::u16string status = text != nullptr ? text : u"";
        if (status == shown_) {
            return S_OK;
        }
        shown_ = status;
        if (!live_) {
            if (!status.empty()) {
                std::fprintf(stderr, "mvantaview: %s\n", Utf16ToUtf8(status).c_str());
            }
            return S_OK;
        }
        const std::u16string caption = status.empty() ? title_ : title_ + u" - " + status;
        SetWindowTextW(frame_, caption.c_str());
        return S_OK;
    }

private:
    HWND frame_ = nullptr;
    std::u16string title_;
    std::u16string shown_;
    bool live_ = false;
};

bool IsUrl(std::string_view text) {
    const size_t colon = text.find("://");
    return colon != std::string_view::npos && colon > 1;
}

bool IsHtmlPage(const std::string& target) {
    if (IsUrl(target)) {
        return false;
    }
    std::string extension = std::filesystem::path(target).extension().string();
    for (char& c : extension) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return extension == ".htm" || extension == ".html";
}

std::optional<std::string> ReadSmallFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(file.gcount()));
        if (text.size() > LargestHtmlPage) {
            return std::nullopt;
        }
    }
    return text;
}

// What the control is given: the document its File is relative to, its
// params and its size.
struct mvpagesetup {
    std::string documentUrl;
    mvobjectelement element;
};

std::optional<mvpagesetup> SetUpPage(const mvviewoptions& options) {
    mvpagesetup setup;
    if (IsHtmlPage(options.target)) {
        const std::string path = std::filesystem::absolute(options.target).lexically_normal().string();
        const std::optional<std::string> html = ReadSmallFile(path);
        if (!html) {
            std::fprintf(stderr, "mvantaview: cannot read %s\n", path.c_str());
            return std::nullopt;
        }
        const std::optional<mvobjectelement> element = mvobjectelement::Find(*html);
        if (!element) {
            std::fprintf(stderr, "mvantaview: %s holds no object element of the control\n", path.c_str());
            return std::nullopt;
        }
        setup.documentUrl = path;
        setup.element = *element;
        // An element whose File param cannot be read (none, or cut short)
        // names no page file: the control is given an empty one, and says so.
        if (!setup.element.Param("File")) {
            setup.element.params.emplace_back("File", "");
        }
    } else {
        // A page named on the command line is relative to the current folder.
        setup.documentUrl = std::filesystem::current_path().string() + "/";
        setup.element.params.emplace_back("File", options.target);
    }
    // A page file named on the command line says its own type.
    std::optional<std::string> pageType = options.pageType;
    if (!pageType && !IsHtmlPage(options.target)) {
        pageType = mvPageTypeOfFile(options.target);
    }
    if (pageType) {
        setup.element.params.emplace_back("PageType", *pageType);
    }
    if (options.noToolbar) {
        setup.element.params.emplace_back("ShowToolbar", "0");
    }
    return setup;
}

LRESULT CALLBACK FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        if (hosted.inPlace) {
            RECT client{0, 0, static_cast<LONG>(LOWORD(lParam)), static_cast<LONG>(HIWORD(lParam))};
            hosted.inPlace->SetObjectRects(&client, &client);
        }
        return 0;
    case WM_SETFOCUS:
        if (hosted.window != nullptr) {
            SetFocus(hosted.window);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

std::u16string FrameCaption(const std::string& title) {
    return Utf8ToUtf16("Mirovanta - " + title);
}

HWND CreateFrame(const std::string& title, int width, int height) {
    WNDCLASSEXW frameClass;
    frameClass.lpfnWndProc = &FrameProcedure;
    frameClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    frameClass.lpszClassName = FrameClassName;
    RegisterClassExW(&frameClass);
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const std::u16string caption = FrameCaption(title);
    return CreateWindowExW(0, FrameClassName, caption.c_str(), WS_OVERLAPPEDWINDOW, 40, 40,
                           outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, nullptr,
                           nullptr);
}

// The container's site: a service provider whose bind host resolves
// against the document, and whose frame shows the status line.
mvcomptr<IUnknown> CreateSite(const std::string& documentUrl, IOleInPlaceFrame* statusLine) {
    auto provider = mvcomobjectnolock<mvserviceprovider>::Create();
    auto host = mvcomobjectnolock<mvurlbindhost>::Create(Utf8ToUtf16(documentUrl));
    provider->AddService(SID_IBindHost, static_cast<IBindHost*>(host.Get()));
    provider->AddService(IOleInPlaceFrame::Iid, statusLine);
    return mvcomptr<IUnknown>(static_cast<IServiceProvider*>(provider.Get()));
}

mvcomptr<IPropertyBag> CreateBag(const mvobjectelement& element) {
    auto bag = mvcomobjectnolock<mvpropertybag>::Create();
    for (const auto& [name, value] : element.params) {
        bag->SetText(Utf8ToUtf16(name), Utf8ToUtf16(value));
    }
    return mvcomptr<IPropertyBag>(static_cast<IPropertyBag*>(bag.Get()));
}

// The control made, given its site and properties, and shown in frame.
bool CreateControl(getclassobject getClassObject, IUnknown* site, IPropertyBag* bag, HWND frame) {
    mvcomptr<IClassFactory> factory;
    HRESULT result = getClassObject(CLSID_mvantaaxcontrol, IClassFactory::Iid, factory.ReceiveVoid());
    if (SUCCEEDED(result)) {
        result = factory->CreateInstance(nullptr, IOleObject::Iid, hosted.object.ReceiveVoid());
    }
    if (FAILED(result)) {
        std::fprintf(stderr, "mvantaview: the control could not be made (0x%08X)\n",
                     static_cast<unsigned>(result));
        return false;
    }
    hosted.object->SetClientSite(site);
    if (auto persist = hosted.object.As<IPersistPropertyBag>()) {
        persist->InitNew();
        persist->Load(bag, nullptr);
    }
    hosted.inPlace = hosted.object.As<IOleInPlaceObject>();
    hosted.active = hosted.object.As<IOleInPlaceActiveObject>();
    RECT client{};
    GetClientRect(frame, &client);
    if (FAILED(hosted.object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site, 0, frame, &client)) ||
        !hosted.inPlace || FAILED(hosted.inPlace->GetWindow(&hosted.window))) {
        std::fprintf(stderr, "mvantaview: the control could not be shown\n");
        return false;
    }
    return true;
}

// Keys for the page window go through the control first, which delivers
// them; the rest is dispatched as usual.
void Dispatch(MSG& message) {
    const bool key = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
    if (key && hosted.active && hosted.window != nullptr && GetParent(message.hwnd) == hosted.window) {
        if (hosted.active->TranslateAccelerator(&message) != S_OK) {
            TranslateMessage(&message);
        }
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int RunLive() {
    MSG message;
    int got = 0;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        Dispatch(message);
    }
    return got == 0 ? static_cast<int>(message.wParam) : 0;
}

// Lets the page arrive and settle, then saves the frame.
int RunToScreenshot(HWND frame, const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + ScreenshotTimeout;
    mvmessagepump::RunFor(50);
    while (mvdownloadengine::Instance().ActiveCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        mvmessagepump::RunFor(20);
    }
    mvmessagepump::RunFor(200);
    if (!mvSaveWindowPng(frame, path.c_str())) {
        std::fprintf(stderr, "mvantaview: cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("mvantaview: wrote %s\n", path.c_str());
    if (const std::optional<RECT> place = FindPagePlace(frame)) {
        std::printf("mvantaview: %s\n", DescribePagePlace(*place).c_str());
    }
    return 0;
}

std::string DefaultScreenshotName(const std::string& target) {
    const std::string stem = std::filesystem::path(target).stem().string();
    return (stem.empty() ? std::string("mvantaview") : stem) + ".png";
}

} // namespace

int main(int argc, char** argv) {
    if (mvprograminfo::AnswerLine(argc, argv, "mvantaview", mvviewoptions::Help())) {
        return 0;
    }
    std::string error;
    const std::optional<mvviewoptions> options =
        mvviewoptions::Parse(std::span<const char* const>(argv + 1, argc > 0 ? argc - 1 : 0), error);
    if (!options) {
        std::fprintf(stderr, "mvantaview: %s\n%s\n", error.c_str(), mvviewoptions::Usage());
        return 2;
    }
    if (options->screenshot) {
        setenv("MV_DISPLAY", "headless", 1);
    }
    const std::optional<mvpagesetup> setup = SetUpPage(*options);
    if (!setup) {
        return 1;
    }
    void* library = LoadMirovantaLibrary("mvantaview");
    auto getClassObject =
        library != nullptr ? reinterpret_cast<getclassobject>(dlsym(library, "DllGetClassObject")) : nullptr;
    if (getClassObject == nullptr) {
        return 1;
    }
    const bool live = !options->screenshot && std::string_view(GetDisplay().Name()) != "headless";

    // Without a user, message boxes are answered and their texts reported.
    std::optional<mvscripteddialogs> unattended;
    if (!live) {
        mvscripteddialogs::SetFailureHandler(
            [](const std::string& reason) { std::fprintf(stderr, "mvantaview: %s\n", reason.c_str()); });
        unattended.emplace();
        for (int i = 0; i < UnattendedAnswers; ++i) {
            unattended->Cancel();
        }
    }

    const int width = setup->element.width > 0 ? setup->element.width : DefaultWidth;
    const int height = setup->element.height > 0 ? setup->element.height : DefaultHeight;
    HWND frame = CreateFrame(options->target, width, height);
    auto statusLine = mvcomobjectnolock<mvstatusline>::Create();
    statusLine->Attach(frame, FrameCaption(options->target), live);
    const mvcomptr<IUnknown> site = CreateSite(setup->documentUrl, statusLine.Get());
    const mvcomptr<IPropertyBag> bag = CreateBag(setup->element);
    if (frame == nullptr || !CreateControl(getClassObject, site.Get(), bag.Get(), frame)) {
        return 1;
    }
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);

    int status =
        live ? RunLive()
             : RunToScreenshot(frame, options->screenshot.value_or(DefaultScreenshotName(options->target)));
    if (unattended) {
        for (const mvaskeddialog& asked : unattended->Asked()) {
            std::fprintf(stderr, "mvantaview: message \"%s\": %s\n", Utf16ToUtf8(asked.caption).c_str(),
                         Utf16ToUtf8(asked.text).c_str());
        }
        // A message without a user means the page could not be shown as it is.
        if (!unattended->Asked().empty() && status == 0) {
            status = 1;
        }
    }
    hosted.object->Close(0);
    hosted = {};
    if (IsWindow(frame)) {
        DestroyWindow(frame);
    }
    mvmessagepump::PumpPending();
    return status;
}

/*
 * Hosts an ActiveX player in a child window that covers the page. Setup works out the movie's
 * path, then creates the host window and the control inside it, and shows a message box when
 * either step fails. The host's handle is what ties setup to later sizing, which moves that window
 * only while it exists.
 */
#include "app/TMVantaMDIShockwaveChild.h"

#include "app/TMVantaApp.h"
#include "app/mvappresults.h"
#include "core/mvstringlocale.h"
#include "platform/com/mvcomponenthost.h"

namespace {

constexpr int ErrorCaptionId = 4000;

// The window the player is placed in.
class mvplayerhostwindow : public TWindow {
public:
    explicit mvplayerhostwindow(TWindow* parent)
        : TWindow(parent, TMVantaMDIShockwaveChild::PlayerProgramId) {
        Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        Attr.Id = TMVantaMDIShockwaveChild::PlayerWindowId;
    }
    LPCWSTR GetClassName() override { return u"AtlAxWin90"; }
};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TMVantaMDIShockwaveChild, TMDIChild)
    EV_WM_ERASEBKGND,
    EV_WM_SIZE,
END_RESPONSE_TABLE;
// clang-format on

TMVantaMDIShockwaveChild::TMVantaMDIShockwaveChild(TMDIClient& client, LPCWSTR title, TWindow* clientWnd,
                                                   bool shrinkToClient, TModule* module)
    : TMDIChild(client, title, clientWnd, shrinkToClient, module) {}

TMVantaMDIShockwaveChild::~TMVantaMDIShockwaveChild() = default;

void TMVantaMDIShockwaveChild::SetupWindow() {
    TMDIChild::SetupWindow();
    // The first argument lists bits to clear, so a right-to-left locale loses the mirrored layout
    // here.
    if (IsRightToLeftLocale(LOCALE_USER_DEFAULT)) {
        ModifyExStyle(WS_EX_LAYOUTRTL, 0);
    }
    // A name of "intro" ends as "Extras/intro.swf" after the data folder, which must bring its own
    // trailing separator. Without an application object the path stays empty.
    if (const TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        moviePath_ =
            mvstring(application->GetDataFolder() + u"Extras/" + std::u16string(movieName_.View()) + u".swf");
    }
    if (!CreatePlayer()) {
        const mvstring text = mvstring::LoadLanguageText(65536 + MV_COMPONENT_MISSING);
        const mvstring caption = mvstring::LoadLanguageText(ErrorCaptionId);
        MessageBoxW(HWindow, text.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
    }
}

// The player takes its movie, the user's language and no menu of its own
// through its automation interface; none answers here, so the page stays empty.
bool TMVantaMDIShockwaveChild::CreatePlayer() {
    auto* host = new mvplayerhostwindow(this);
    host->Attr.W = GetClientRect().Width();
    host->Attr.H = GetClientRect().Height();
    // On failure playerWindow_ stays null, so EvSize has nothing to move.
    if (!host->Create()) {
        delete host;
        return false;
    }
    playerWindow_ = host->GetHandle();
    // When the control fails, the host window stays and still follows the page's size.
    return SUCCEEDED(
        AtlAxCreateControlEx(PlayerProgramId, playerWindow_, nullptr, nullptr, player_.Receive()));
}

// The player shows no context menu of its own.
bool TMVantaMDIShockwaveChild::PreProcessMsg(MSG& msg) {
    if (msg.message == WM_RBUTTONDOWN) {
        return true;
    }
    return TMDIChild::PreProcessMsg(msg);
}

void TMVantaMDIShockwaveChild::EvSize(UINT sizeType, const TSize& size) {
    TMDIChild::EvSize(sizeType, size);
    // A size message can come before the host is made or after it is destroyed.
    if (playerWindow_ != nullptr && ::IsWindow(playerWindow_)) {
        const TRect client = GetClientRect();
        ::MoveWindow(playerWindow_, client.left, client.top, client.Width(), client.Height(), FALSE);
    }
}

// The player paints the whole page.
bool TMVantaMDIShockwaveChild::EvEraseBkgnd(HDC) {
    return true;
}

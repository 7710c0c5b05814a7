/*
 * Hosts a browser control in an instructions window and carries calls from the page's script to
 * the application. The constructor draws a token, SetupWindow builds it into the page's user
 * script, and ScriptMessage passes the window's copy on with each message for comparison. A call
 * thus runs from ScriptMessage through the script object and back into OnExternalCall or
 * OnExternalStringCall. The browser exists once SetupWindow has run, so the window must be created
 * before Navigate can succeed.
 */
#include "app/mvhtmlinstructionswindow.h"

#include <random>

#include "app/TMVantaApp.h"
#include "platform/win/unicode.h"
#include "platform/win/winmessages.h"

namespace {

constexpr std::u16string_view LocalPages = u"file:";

// A fresh random token of 32 hexadecimal digits.
std::u16string NewToken() {
    // Each of the four 32-bit values gives eight digits, highest first, with leading zeros kept:
    // 0x001A2B3C adds "001a2b3c". The length is therefore the same for every token.
    std::random_device source;
    std::u16string token;
    for (int part = 0; part < 4; ++part) {
        const unsigned value = source();
        for (int shift = 28; shift >= 0; shift -= 4) {
            token += u"0123456789abcdef"[(value >> shift) & 0xF];
        }
    }
    return token;
}

// The decimal number a text starts with (an optional sign, then digits), else 0.
int DecimalOf(const mvstring& text) {
    std::u16string_view digits = text.View();
    bool negative = false;
    if (!digits.empty() && (digits.front() == u'-' || digits.front() == u'+')) {
        negative = digits.front() == u'-';
        digits.remove_prefix(1);
    }
    long long value = 0;
    for (char16_t c : digits) {
        // The size is tested before multiplying, so the sum stays far inside long long. "12ab"
        // gives 12; 99999999999 stops after ten digits and is cut to 2147483647 below.
        if (c < u'0' || c > u'9' || value > INT32_MAX) {
            break;
        }
        value = value * 10 + (c - u'0');
    }
    value = std::min<long long>(value, INT32_MAX);
    return static_cast<int>(negative ? -value : value);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvhtmlinstructionswindow, TWindow)
    EV_WM_SIZE,
    EV_WM_ERASEBKGND,
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvhtmlinstructionswindow::mvhtmlinstructionswindow(TWindow* parent, TModule* module)
    : TWindow(parent, u"Instructions", module), token_(NewToken()) {
    mvPrepareInstructionsWindow(*this);
}

// Overridden operations

void mvhtmlinstructionswindow::SetupWindow() {
    TWindow::SetupWindow();
    browser_ = mvbrowser::Create(GetHandle(), BrowserId, GetClientRect(),
                                 WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    if (browser_ == nullptr) {
        return;
    }
    browser_->SetEvents(this);
    // The user script looks the handler up as soon as it runs and posts to it later, so it is
    // added after the handler is registered, and not when that fails.
    if (browser_->AddScriptMessageHandler(ScriptHandler)) {
        browser_->AddUserScript(mvjavascriptobject::PageScript(Utf8ToUtf16(ScriptHandler), token_),
                                {"file:///*"});
    }
}

// New operations

bool mvhtmlinstructionswindow::Navigate(const mvstring& address) {
    return browser_ != nullptr && browser_->Navigate(address.View());
}

int mvhtmlinstructionswindow::OnExternalCall(const mvstring& command, const mvstring& argument) {
    if (command.View() == u"ShowHelp") {
        if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
            application->ShowContextHelp(DecimalOf(argument));
        }
    } else if (command.View() == u"SendCommand") {
        TApplication* application = GetApplication();
        TWindow* main = application != nullptr ? application->GetMainWindow() : nullptr;
        if (main != nullptr && main->IsWindow()) {
            // An lParam of 0 marks the command as coming from no control, as a menu's does.
            // SendMessage returns after the main window has handled it.
            main->SendMessage(WM_COMMAND, static_cast<WPARAM>(DecimalOf(argument)), 0);
        }
    }
    return 1;
}

mvstring mvhtmlinstructionswindow::OnExternalStringCall(const mvstring&, const mvstring&) {
    return mvstring();
}

// Browser events

void mvhtmlinstructionswindow::BeforeNavigate(const std::u16string&) {
    navigating_ = true;
}

void mvhtmlinstructionswindow::NavigateComplete(const std::u16string&) {
    // The object holds this window as a plain pointer, so it must not be used after the window is
    // gone.
    scriptObject_ = mvcomobjectnolock<mvjavascriptobject>::Create(this);
}

void mvhtmlinstructionswindow::DocumentComplete(const std::u16string&) {
    navigating_ = false;
}

void mvhtmlinstructionswindow::ScriptMessage(const std::u16string& handler, const std::u16string& address,
                                             const std::vector<mvscriptvalue>& values) {
    // An address shorter than the prefix simply compares unequal, as substr cuts at the end of the
    // text.
    if (handler != Utf8ToUtf16(ScriptHandler) || address.substr(0, LocalPages.size()) != LocalPages) {
        return;
    }
    // Covers a message that arrives before the first NavigateComplete.
    if (!scriptObject_) {
        scriptObject_ = mvcomobjectnolock<mvjavascriptobject>::Create(this);
    }
    scriptObject_->InvokeFromScript(token_, values);
}

// Handlers

void mvhtmlinstructionswindow::EvSize(UINT sizeType, const TSize& size) {
    TWindow::EvSize(sizeType, size);
    // WM_SIZE can arrive while the window is still being created, before SetupWindow has made the
    // browser.
    if (browser_ != nullptr) {
        ::SetWindowPos(browser_->GetHandle(), nullptr, 0, 0, size.cx, size.cy,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
}

bool mvhtmlinstructionswindow::EvEraseBkgnd(HDC) {
    // Reporting the background as erased keeps it from being painted under the browser, which
    // would flicker on resizing.
    return true;
}

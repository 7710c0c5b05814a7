#include "app/mvfunctioncalculator.h"

#include <cstdlib>

#include "app/mvappresults.h"
#include "app/mvfunctioncalculatorwindow.h"
#include "platform/win/mvtoolwindowplace.h"
#include "platform/win/resource.h"
#include "platform/win/unicode.h"
#include "platform/win/windialog.h"
#include "platform/win/winuser.h"

namespace {

constexpr LPCWSTR NoServerCaption = u"Mirovanta Error";

constexpr int HighestPort = 65535;

// The port $MV_YACAS_PORT names, else the calculator's own.
int PortFromEnvironment() {
    const char* given = std::getenv("MV_YACAS_PORT");
    if (given == nullptr) {
        return mvyacasclient::DefaultPort;
    }
    char* end = nullptr;
    const long port = std::strtol(given, &end, 10);
    return end != given && *end == '\0' && port > 0 && port <= HighestPort ? static_cast<int>(port)
                                                                           : mvyacasclient::DefaultPort;
}

// The message of a failed connection or query, from the string table.
mvstring FailureText(int code) {
    mvstring text;
    text.LoadString(code, GetLanguageModule());
    return text;
}

} // namespace

// Construction

mvfunctioncalculator::mvfunctioncalculator() : port_(PortFromEnvironment()) {}

mvfunctioncalculator::~mvfunctioncalculator() {
    client_.Close();
    delete window_;
}

// New operations

int mvfunctioncalculator::ShowOrHide(TWindow* parent) {
    if (IsShown()) {
        window_->ShowWindow(SW_HIDE);
        return 1;
    }
    int result = 1;
    if (window_ == nullptr) {
        window_ = new mvfunctioncalculatorwindow(this, parent);
        result = ConnectOrStartServer();
        if (result <= 0) {
            MessageBoxW(parent != nullptr ? parent->GetHandle() : nullptr,
                        FailureText(MV_ALGEBRA_NOT_CONNECTED).GetText(), NoServerCaption,
                        MB_OK | MB_ICONEXCLAMATION);
            return result;
        }
    }
    if (!window_->IsWindow()) {
        // Below the main window's bars, clear of the tool windows shown.
        const RECT place =
            mvPlaceOwnedToolWindow(parent != nullptr && parent->IsWindow() ? parent->GetHandle() : nullptr,
                                   {window_->Attr.W, window_->Attr.H});
        window_->Attr.X = place.left;
        window_->Attr.Y = place.top;
        window_->Create();
    }
    if (!window_->IsWindowVisible()) {
        window_->ShowWindow(SW_SHOW);
    }
    return result;
}

bool mvfunctioncalculator::IsShown() const {
    return window_ != nullptr && window_->IsWindow() && window_->IsWindowVisible();
}

// A server that went away since the last line (a private one that ended,
// one that closed an idle connection) is found by this line: it is started
// or connected again once, and answers it.
mvstring mvfunctioncalculator::Query(const mvstring& line) {
    mvstring answer;
    for (int attempt = 0; attempt < QueryAttempts; ++attempt) {
        if (!client_.IsConnected() && ConnectOrStartServer() <= 0) {
            return FailureText(MV_ALGEBRA_NOT_CONNECTED);
        }
        client_.Query(answer, line);
        if (client_.GetQueryResult() != MV_ALGEBRA_CONNECTION_LOST) {
            break;
        }
    }
    switch (client_.GetQueryResult()) {
    case 1:
        return answer;
    case MV_ALGEBRA_CONNECTION_LOST:
        return FailureText(MV_ALGEBRA_NOT_CONNECTED);
    default:
        // What came of a reply that broke off is shown as it came.
        return answer.IsEmpty() ? FailureText(MV_ALGEBRA_NO_ANSWER) : answer;
    }
}

void mvfunctioncalculator::ForgetWindow(const mvfunctioncalculatorwindow* window) {
    if (window_ == window) {
        window_ = nullptr;
    }
}

// Helpers

int mvfunctioncalculator::ConnectOrStartServer() {
    const int result = client_.Connect(port_);
    if (result > 0) {
        return result;
    }
    const int started = client_.StartPrivate(serverProgram_, ServerStartMilliseconds);
    return started > 0 ? started : result;
}

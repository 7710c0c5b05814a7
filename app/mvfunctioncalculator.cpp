#include "app/mvfunctioncalculator.h"

#include "app/mvfunctioncalculatorwindow.h"
#include "platform/win/windialog.h"
#include "platform/win/winuser.h"

namespace {

constexpr LPCWSTR NoServerText = u"Cannot connect to Yacas server";
constexpr LPCWSTR NoServerCaption = u"Mirovanta Error";

} // namespace

// Construction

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
        result = client_.Connect(port_);
        if (result <= 0) {
            MessageBoxW(parent != nullptr ? parent->GetHandle() : nullptr, NoServerText, NoServerCaption,
                        MB_OK | MB_ICONEXCLAMATION);
            return result;
        }
    }
    if (!window_->IsWindow()) {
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

mvstring mvfunctioncalculator::Query(const mvstring& line) {
    if (!client_.IsConnected()) {
        client_.Connect(port_);
    }
    mvstring answer;
    client_.Query(answer, line);
    return answer;
}

void mvfunctioncalculator::ForgetWindow(const mvfunctioncalculatorwindow* window) {
    if (window_ == window) {
        window_ = nullptr;
    }
}

/*
 * A static control keeps its template text at set-up, and a message carrying a number above 0
 * fills it in and reveals the control.
 */
#include "ui/mvnumericstatic.h"

#include <string>

#include "ui/mvformattedstatic.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvnumericstatic, TStatic)
    EV_MESSAGE(SetNumberMessage, EvSetNumber),
END_RESPONSE_TABLE;
// clang-format on

mvnumericstatic::mvnumericstatic(TWindow* parent, int resourceId, int number)
    : TStatic(parent, resourceId), number_(number) {}

void mvnumericstatic::SetupWindow() {
    TStatic::SetupWindow();
    template_ = GetText();
}

LRESULT mvnumericstatic::EvSetNumber(WPARAM number, LPARAM) {
    number_ = static_cast<int>(number);
    // The number is stored before this test, so GetNumber reports it even when nothing is shown.
    if (number_ <= 0 || GetHandle() == nullptr) {
        return 0;
    }
    const std::string digits = std::to_string(number_);
    const std::u16string decimal(digits.begin(), digits.end());
    SetText(mvformattedstatic::Substitute(template_, {decimal}, u"diu").c_str());
    SetWindowPos(nullptr, TRect(), SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW);
    if (HWND placeholder = ::GetDlgItem(GetParentH(), -1); placeholder != nullptr) {
        ::ShowWindow(placeholder, SW_HIDE);
    }
    // Paints at once, without waiting for the message loop.
    UpdateWindow();
    return 0;
}

// mvnumericstatic: a static text of a dialog template that shows a number
// in its template text ("Now printing Page %d of"), hidden until a number
// above 0 arrives (message 0x464, WM_USER + 100, wParam the number, as the
// printer sends it to its abort dialog). Showing it hides the parent's
// control -1, the text that stands there meanwhile. The number goes into
// the template text kept at set-up, so each new number replaces the last.
#pragma once

#include <string>

#include "platform/owl/TStatic.h"

class mvnumericstatic : public TStatic {
public:
    static constexpr UINT SetNumberMessage = WM_USER + 100;

    mvnumericstatic(TWindow* parent, int resourceId, int number = 0);

    // Keeps the template text.
    void SetupWindow() override;

    // Shows a number above 0 in the template text; 0 or less changes nothing visible.
    LRESULT EvSetNumber(WPARAM number, LPARAM);
    int GetNumber() const { return number_; }

private:
    int number_;
    std::u16string template_;

    DECLARE_RESPONSE_TABLE(mvnumericstatic);
};

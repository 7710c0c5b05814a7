// TTextGadget: a text of a gadget window (a page number, a status), as wide
// as a number of average characters of the window's font, within its border.
#pragma once

#include <string>

#include "platform/owl/TGadget.h"

class TTextGadget : public TGadget {
public:
    // Texts are left-aligned.
    enum TAlign { Left };

    TTextGadget(int id = 0, TBorderStyle borderStyle = Recessed, TAlign align = Left, UINT numChars = 10,
                LPCWSTR text = nullptr);

    LPCWSTR GetText() const { return text_.c_str(); }
    // Replaces the text and redraws it when it changed.
    void SetText(LPCWSTR text);

    void GetDesiredSize(TSize& size) override;
    void Paint(TDC& dc) override;

private:
    UINT numChars_;
    std::u16string text_;
};

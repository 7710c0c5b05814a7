// TStatusBar: the gadget window along the bottom of a frame. Its first
// gadget is the message text (command hints, the application's status
// text); further gadgets (text gadgets of the documents) follow it.
//
// Not here: the keyboard mode indicators (the size-grip indicator is
// accepted and draws nothing, as the window layer cannot size by the mouse).
#pragma once

#include "platform/owl/TGadgetWindow.h"
#include "platform/owl/TTextGadget.h"

class TStatusBar : public TGadgetWindow {
public:
    enum TModeIndicator : UINT { SizeGrip = 64 };
    // The characters the message text has room for.
    static constexpr UINT MessageWidth = 64;

    // Takes the font (a TGadgetWindowFont when none is given).
    explicit TStatusBar(TWindow* parent = nullptr, TGadget::TBorderStyle borderStyle = TGadget::Recessed,
                        UINT modeIndicators = 0, TFont* font = nullptr, TModule* module = nullptr);

    void SetText(LPCWSTR text);
    LPCWSTR GetText() const;
    UINT GetModeIndicators() const { return modeIndicators_; }

private:
    TTextGadget* message_;
    UINT modeIndicators_;
};

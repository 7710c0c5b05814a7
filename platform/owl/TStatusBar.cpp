/*
 * Builds a horizontal gadget window around one text gadget, made and inserted in the constructor,
 * so the text calls use message_ without a null check.
 */
#include "platform/owl/TStatusBar.h"

TStatusBar::TStatusBar(TWindow* parent, TGadget::TBorderStyle borderStyle, UINT modeIndicators, TFont* font,
                       TModule* module)
    : TGadgetWindow(parent, Horizontal, font, module),
      message_(new TTextGadget(0, borderStyle, TTextGadget::Left, MessageWidth)),
      modeIndicators_(modeIndicators) {
    Insert(*message_);
}

void TStatusBar::SetText(LPCWSTR text) {
    message_->SetText(text);
}

LPCWSTR TStatusBar::GetText() const {
    return message_->GetText();
}

// TChooseFontDialog: the class library's font dialog over a caller's
// record (TData): the flags, the LOGFONT it starts from and receives, the
// point size, the text colour (with CF_EFFECTS), the font type and the size
// limits. Execute runs the platform's font dialog (ChooseFontW) owned by
// the parent's window and answers IDOK with the record filled, or IDCANCEL
// with the record as it was (its Error then says why, 0 for a cancel).
//
// Not here: custom templates and hooks, the style text (Style is kept but
// never shown), printer fonts given through DC (the record carries it to
// ChooseFontW only), and the modeless form.
#pragma once

#include <cstdint>

#include "platform/owl/TColor.h"
#include "platform/owl/TResId.h"
#include "platform/win/commdlg.h"
#include "platform/win/windialog.h"

class TModule;
class TWindow;

class TChooseFontDialog {
public:
    class TData {
    public:
        uint32_t Flags = 0;
        uint32_t Error = 0;
        HDC DC = nullptr;
        LOGFONTW LogFont{};
        // Tenths of a point.
        int PointSize = 0;
        TColor Color;
        LPWSTR Style = nullptr;
        uint16_t FontType = 0;
        int SizeMin = 0;
        int SizeMax = 0;
    };

    TChooseFontDialog(TWindow* parent, TData& data, TResId templateId = TResId(), LPCWSTR title = nullptr,
                      TModule* module = nullptr);
    TChooseFontDialog(const TChooseFontDialog&) = delete;
    TChooseFontDialog& operator=(const TChooseFontDialog&) = delete;

    int Execute();
    TData& GetData() { return data_; }

private:
    TWindow* parent_;
    TData& data_;
};

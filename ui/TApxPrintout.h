// TApxPrintout: the printout of a page window: one page, no page range to
// offer, on which the page window paints itself scaled to the printable
// area with its aspect kept (MM_ISOTROPIC) and centred. The source is the
// window's client area in its own logical units (y upwards), widened to the
// right edge of the printed key and lengthened down to its bottom, and 300
// units (3 mm) beyond, when the page gives a key rectangle before printing.
// Without scaling, the window paints in the device context's own mapping.
// The printouts of pages drawn otherwise (the 3D page) derive from it.
#pragma once

#include "platform/owl/TPrintout.h"
#include "platform/owl/TWindow.h"

class TPrinter;

class TApxPrintout : public TPrintout {
public:
    // Logical units printed below the key.
    static constexpr int KeyTrim = 300;

    TApxPrintout(TPrinter* printer, LPCWSTR title, TWindow* window, bool scale);

    void GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) override;
    bool HasPage(int page) override;
    void PrintPage(int page, TRect& rect, unsigned flags) override;

    // The printed key's rectangle in the window's logical units (y
    // upwards); empty until the page fills it.
    void SetKeyRect(const TRect& rect) { keyRect_ = rect; }
    const TRect& GetKeyRect() const { return keyRect_; }
    TWindow* GetWindow() const { return window_; }
    TPrinter* GetPrinter() const { return printer_; }
    bool GetScaleToPage() const { return scale_; }

    // The window's client area in its logical units, with the key's room.
    TRect SourceRect() const;

private:
    TWindow* window_;
    bool scale_;
    TPrinter* printer_;
    int mapMode_;
    TRect keyRect_{0, 0, 0, 0};
};

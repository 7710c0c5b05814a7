// TPrintDC: the device context of a printer, made from a printer setup
// (driver, device and output names and the DEVMODEW settings) or wrapping a
// context made elsewhere. Drawing code tells a printer's context from
// others by its exact class (a print preview's context, TPrintPreviewDC, is
// a class derived from it) to scale GDI+ output to the printer's dots.
//
// A printer context draws band by band while a print job prints a page
// (TPrinter runs the job; NextBand hands out the bands).
#pragma once

#include "platform/owl/TDC.h"
#include "platform/win/winprint.h"

class mvprinterdevice;

class TPrintDC : public TDC {
public:
    // A new printer context; IsValid tells whether the setup could make one.
    explicit TPrintDC(const mvprinterdevice& setup);
    // Wraps a context; with owned it is deleted with this object.
    explicit TPrintDC(HDC handle, bool owned = false) : TDC(handle), owned_(owned) {}
    ~TPrintDC() override;

    bool IsValid() const { return GetHDC() != nullptr; }
    // The next band of the page being printed (device units): true with the
    // band, which is empty once the page is done; false on a failure.
    bool NextBand(TRect& band, int& error);

protected:
    // For derived contexts that make their handle themselves.
    TPrintDC() = default;
    void SetOwnedHandle(HDC handle) {
        SetHandle(handle);
        owned_ = handle != nullptr;
    }

private:
    bool owned_ = false;
};

// mvprinterabortdialog: the "Printing" window shown while a page prints:
// the document's title, the printer and its output, and the page being
// printed (the printer sends the number to the numeric statics). Its
// Cancel stops the job once: it names the job's device context to the
// printer (TPrinter::UserAbortDC) and greys itself. The window cannot be
// closed while it shows: its system menu's Close is greyed.
#pragma once

#include <memory>

#include "platform/owl/TDialog.h"
#include "platform/owl/TModule.h"

class mvprinterabortdialog : public TDialog {
public:
    static constexpr int TemplateId = 32599;
    static constexpr int TitleControl = 101;
    static constexpr int DeviceControl = 102;
    static constexpr int PageControl = 104;
    static constexpr int BandControl = 105;

    // printerDC: the job's device context (null when the printout has none).
    mvprinterabortdialog(TWindow* parent, LPCWSTR title, LPCWSTR device, LPCWSTR port, HDC printerDC);

    void SetupWindow() override;
    HDC GetPrinterDC() const { return printerDC_; }

protected:
    void CmCancel();

private:
    std::unique_ptr<TModule> languageModule_;
    HDC printerDC_;

    DECLARE_RESPONSE_TABLE(mvprinterabortdialog);
};

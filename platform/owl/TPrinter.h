// TPrinter: the class library's printer: the setup of one printer (the
// print dialog's data: names, settings with paper, orientation and
// resolution, page ranges), the page-setup dialog (Setup) and print jobs
// (Print). A job asks the user for the printer and pages (the print dialog)
// when told to, makes the printer's device context, shows the application's
// abort window while it prints and prints each page of the printout band by
// band, letting the application's messages through between bands. The
// abort window stops the job by naming the job's device context in
// UserAbortDC. A failed job is reported through ReportError with the
// spooler code in GetError (SP_ERROR to SP_OUTOFMEMORY; SP_APPABORT when
// the abort window stopped it).
//
// The two hooks are the application's: CreateAbortWindow makes no window
// and ReportError shows nothing unless a derived printer does.
#pragma once

#include <vector>

#include "platform/owl/TPrintDC.h"
#include "platform/owl/TPrintDialog.h"
#include "platform/owl/TPrintout.h"

class TApplication;

class TPrinter {
public:
    // The job's abort window controls that the job tells the page and band
    // being printed (message mvnumericstatic, WM_USER + 100, wParam the number).
    static constexpr int PageNumberControl = 104;
    static constexpr int BandNumberControl = 105;
    static constexpr UINT SetNumberMessage = WM_USER + 100;

    // A printer with the print system's default setup.
    explicit TPrinter(TApplication* application = nullptr);
    virtual ~TPrinter() = default;
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    TPrintDialog::TData& GetSetup() { return data_; }
    const TPrintDialog::TData& GetSetup() const { return data_; }
    TApplication* GetApplication() const { return application_; }
    // The last job's spooler code; 0 after a job that printed.
    int GetError() const { return error_; }
    // The printable area in the printer's dots, and its resolution.
    TSize GetPageSize() const;
    TSize GetResolution() const;

    // The page-setup dialog: paper and orientation.
    virtual void Setup(TWindow* parent);
    // Prints the printout, asking first with the print dialog when prompt
    // is set: true when it printed; false when the user cancelled the
    // dialog (GetError 0) or the job failed (reported).
    virtual bool Print(TWindow* parent, TPrintout& printout, bool prompt);
    virtual void ReportError(TWindow* parent, TPrintout& printout);
    // The modeless window shown while a job prints (created), or null.
    virtual TWindow* CreateAbortWindow(TWindow* parent, TPrintout& printout);

    // The device context whose job the user stopped; null when none.
    static HDC UserAbortDC;

protected:
    // The print dialog; false when cancelled.
    virtual bool ExecPrintDialog(TWindow* parent);

private:
    // The pages to print: the chosen range, else the document's, else all
    // those the printout has.
    std::vector<int> PagesToPrint(TPrintout& printout, int minPage, int maxPage);
    // Prints one page band by band: 1, or the code that stops the job.
    int PrintBands(TPrintDC& dc, TPrintout& printout, int page, TWindow* abortWindow);
    // Lets the application's messages through (the abort window's Cancel
    // among them) until none waits.
    static void PumpMessages(TWindow* abortWindow);

    TApplication* application_;
    TPrintDialog::TData data_;
    int error_ = 0;
};

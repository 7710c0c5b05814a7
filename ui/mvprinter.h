// mvprinter: the application's printer. It reports a failed job in the
// program's own words ("'<title>' not printed. <reason>." captioned "Print
// Error", from the language module), and shows the program's "Printing"
// window while a job prints.
#pragma once

#include <string>

#include "platform/owl/TPrinter.h"

class mvprinter : public TPrinter {
public:
    static constexpr int MessageFormatId = 32591;
    static constexpr int CaptionId = 32597;

    explicit mvprinter(TApplication* application = nullptr);

    // For the spooler codes SP_ERROR to SP_OUTOFMEMORY: the message box
    // over the parent with the printout's title and the reason; nothing for
    // any other code or when a text is missing.
    void ReportError(TWindow* parent, TPrintout& printout) override;
    TWindow* CreateAbortWindow(TWindow* parent, TPrintout& printout) override;

    // The message for a spooler code and title; empty when there is none.
    static std::u16string ErrorMessage(int code, const std::u16string& title);
};

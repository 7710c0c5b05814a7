// GTK's print dialog answered as a user answers it, for the live tests of
// the full application: the program's printer set to GTK's "Print to File"
// printer writing a PDF file, and a real click on the dialog's Print button
// once the dialog shows that printer selected (GTK lists its printers a
// moment after the dialog shows). A dialog still open after the patience
// is cancelled and fails the test, instead of hanging it.
#pragma once

#include <chrono>
#include <string>

#include "platform/win/mvprinterdevice.h"

// The setup of GTK's "Print to File" printer writing a PDF file of A5
// sheets at the resolution.
mvprinterdevice mvPrintToPdfSetup(const std::string& path, short dotsPerInch);

class mvprintdialoghand {
public:
    // Only GTK's own file printer is looked for while the hand works: the
    // other back ends keep the dialog looking for printers for a minute
    // where there is no print server.
    mvprintdialoghand();
    ~mvprintdialoghand();
    mvprintdialoghand(const mvprintdialoghand&) = delete;
    mvprintdialoghand& operator=(const mvprintdialoghand&) = delete;

    // Whether the dialog closed after the click on Print.
    bool Finished() const { return state_ == answered; }

private:
    enum mvstate { waiting, clicked, answered, failed };
    static int Tick(void* self);
    void Run();

    mvstate state_ = waiting;
    char* backends_ = nullptr;
    std::chrono::steady_clock::time_point clickedAt_;
    std::chrono::steady_clock::time_point deadline_;
    unsigned source_ = 0;
};

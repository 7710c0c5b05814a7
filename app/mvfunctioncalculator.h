// mvfunctioncalculator: the application's function calculator, a window in
// which each line typed is sent to the algebra server on this machine when
// Enter is pressed, and the answer is written on the next line. The holder
// makes the window on the first show and keeps the connection to the
// server; the window is then only shown and hidden.
//
// A first connection that failed is tried again by the next query, so that
// a server started later still answers.
#pragma once

#include "app/mvyacasclient.h"
#include "core/mvstring.h"

class TWindow;
class mvfunctioncalculatorwindow;

class mvfunctioncalculator {
public:
    mvfunctioncalculator() = default;
    ~mvfunctioncalculator();
    mvfunctioncalculator(const mvfunctioncalculator&) = delete;
    mvfunctioncalculator& operator=(const mvfunctioncalculator&) = delete;

    // Hides the window when it shows (1); else makes it on first use and
    // connects, showing a message over parent when no server answers (the
    // connection's result, the window then not shown), and shows it: 1.
    int ShowOrHide(TWindow* parent);
    // The window exists, has been created and is visible.
    bool IsShown() const;
    // The server's answer to one line; without a connection one more
    // attempt is made first. Empty when there is still none.
    mvstring Query(const mvstring& line);

    mvfunctioncalculatorwindow* GetWindow() const { return window_; }
    // The window is being deleted (with its parent): the next show makes a new one.
    void ForgetWindow(const mvfunctioncalculatorwindow* window);
    // Tests run their own server on a free port.
    void SetPort(int port) { port_ = port; }
    mvyacasclient& GetClient() { return client_; }

private:
    mvfunctioncalculatorwindow* window_ = nullptr;
    mvyacasclient client_;
    int port_ = mvyacasclient::DefaultPort;
};

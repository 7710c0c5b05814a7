// mvfunctioncalculator: the application's function calculator, a window in
// which each line typed is sent to the algebra server on this machine when
// Enter is pressed, and the answer is written on the next line. The holder
// makes the window on the first show and keeps the connection to the
// server; the window is then only shown and hidden.
//
// A first connection that failed is tried again by the next query, so that
// a server started later still answers. A query that finds the server gone
// (its private server ended, or a server closed the idle connection)
// connects again, or starts a new private server, and asks once more. What
// cannot be mended is said on the answer's line: "Cannot connect to Yacas
// server", or "Yacas server did not answer" when nothing came back.
//
// When nothing answers on the port at the first show, the calculator starts
// Debian's Yacas as its own private server (ServerProgram): a child that
// reads the requests on its standard input and answers on its standard
// output, over a stream no other program can reach, so that nothing listens
// on a network address. It waits for it to be ready (at most
// ServerStartMilliseconds); the child ends with the calculator, or with the
// process. A server the user started on the port is used as it is.
// $MV_YACAS_PORT, when set, names another port (the tests' own).
#pragma once

#include "app/mvyacasclient.h"
#include "core/mvstring.h"
#include "platform/win/mvchildprocess.h"

class TWindow;
class mvfunctioncalculatorwindow;

class mvfunctioncalculator {
public:
    static constexpr const char16_t* ServerProgram = u"/usr/bin/yacas";
    static constexpr int ServerStartMilliseconds = 10000;
    // A lost connection is made again once for the line that found it lost.
    static constexpr int QueryAttempts = 2;

    mvfunctioncalculator();
    ~mvfunctioncalculator();
    mvfunctioncalculator(const mvfunctioncalculator&) = delete;
    mvfunctioncalculator& operator=(const mvfunctioncalculator&) = delete;

    // Hides the window when it shows (1); else makes it on first use and
    // connects, showing a message over parent when no server answers (the
    // connection's result, the window then not shown), and shows it: 1.
    int ShowOrHide(TWindow* parent);
    // The window exists, has been created and is visible.
    bool IsShown() const;
    // The server's answer to one line; without a connection, or with one
    // the server had left, one more attempt is made. The message of the
    // failure when there is still no answer.
    mvstring Query(const mvstring& line);

    mvfunctioncalculatorwindow* GetWindow() const { return window_; }
    // The window is being deleted (with its parent): the next show makes a new one.
    void ForgetWindow(const mvfunctioncalculatorwindow* window);
    // Tests run their own server on a free port.
    void SetPort(int port) { port_ = port; }
    // Tests name a program that is not there, or that never listens.
    void SetServerProgram(const std::u16string& program) { serverProgram_ = program; }
    mvyacasclient& GetClient() { return client_; }
    // The private server the calculator started, while it runs.
    const mvchildprocess& GetServer() const { return client_.GetPrivateServer(); }

private:
    // Connects to the server on the port, else starts a private one.
    int ConnectOrStartServer();

    mvfunctioncalculatorwindow* window_ = nullptr;
    mvyacasclient client_;
    int port_ = mvyacasclient::DefaultPort;
    std::u16string serverProgram_ = ServerProgram;
};

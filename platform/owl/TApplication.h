// TApplication: the application object of the class library: a module
// with a response table of its own (commands no window takes reach it), a
// main window and the message loop. One application object is current at
// a time (the last made); windows reach it through GetApplication.
//
// Run: Start (InitApplication once, then InitInstance, which by default
// makes the main window with InitMainWindow, creates and shows it), then
// MessageLoop until the quit message, then TermInstance. Each message goes
// first to ProcessAppMsg, which offers it to the PreProcessMsg of the
// window it is for and of that window's ancestors; what none takes is
// translated and dispatched. While no message waits, IdleAction runs
// (the main window's and its children's, and the active window's when it
// is not among them).
//
// Not implemented: command lines and previous instances (SetWinMainParams
// keeps them only), the document manager.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/owl/TEventHandler.h"
#include "platform/owl/TModule.h"
#include "platform/win/winuser.h"

class TWindow;

class TApplication : public TModule, public TEventHandler {
public:
    explicit TApplication(std::u16string_view name = u"", HINSTANCE instance = nullptr);
    ~TApplication() override;

    // The application object made last and still alive, or null.
    static TApplication* GetCurrent();

    // Runs the application: Start, MessageLoop, TermInstance; returns its status.
    virtual int Run();
    // The start-up without the loop: InitApplication (first time only) and InitInstance.
    virtual void Start();
    virtual void InitApplication();
    virtual void InitInstance();
    // Makes the main window (a plain top-level window titled with the name).
    virtual void InitMainWindow();
    virtual int TermInstance(int status);
    // Whether the application may end: its main window may close.
    virtual bool CanClose();
    // True when a window's PreProcessMsg took the message.
    virtual bool ProcessAppMsg(MSG& msg);
    // The main window's idle work; true asks for more calls.
    virtual bool IdleAction(long idleCount);
    // Takes, preprocesses and dispatches messages until the quit message
    // (its exit code) or until nothing can ever arrive (-1).
    virtual int MessageLoop();

    // A loop of its own that runs until EndModal; while it runs the given
    // window (if any) is disabled. Returns the EndModal result.
    int BeginModal(TWindow* window = nullptr, int flags = 0);
    void EndModal(int result);

    void SetWinMainParams(HINSTANCE instance, HINSTANCE previous, LPCWSTR commandLine, int cmdShow);
    int GetCmdShow() const { return cmdShow_; }
    void SetCmdShow(int cmdShow) { cmdShow_ = cmdShow; }
    LPCWSTR GetCmdLine() const { return commandLine_.c_str(); }

    TWindow* GetMainWindow() const { return mainWindow_.get(); }
    // The application owns the main window; a previous one is deleted.
    void SetMainWindow(TWindow* window);

    DECLARE_RESPONSE_TABLE(TApplication);

private:
    // One message: false when the loop must end (with status).
    bool PumpOne(int& status);

    std::unique_ptr<TWindow> mainWindow_;
    TApplication* previous_ = nullptr;
    bool started_ = false;
    int cmdShow_ = SW_SHOWNORMAL;
    std::u16string commandLine_;
    // The modal loops running, innermost last.
    struct ModalLoop {
        bool ended = false;
        int result = 0;
    };
    std::vector<ModalLoop> modalLoops_;
};

/*
 * Runs an application's start-up, its message loop and its nested modal loops. MessageLoop and
 * BeginModal both take their messages through PumpOne, which does idle work while the queue is
 * empty, then offers the message to ProcessAppMsg before dispatching it. Current() links the
 * newest application object to the one before it, and the shared filter looks it up for each
 * message. Modal loops nest on modalLoops_, whose last entry EndModal marks.
 */
#include "platform/owl/TApplication.h"

#include "platform/owl/TWindow.h"
#include "platform/win/mvmessageloop.h"

namespace {

TApplication*& Current() {
    static TApplication* current = nullptr;
    return current;
}

// Input a platform widget takes outside the queue goes the way of the
// loop's messages, through the current application.
class mvapplicationfilter : public mvmessagefilter {
public:
    bool PreTranslateMessage(MSG* message) override {
        TApplication* application = TApplication::GetCurrent();
        return application != nullptr && application->ProcessAppMsg(*message);
    }
};

mvapplicationfilter applicationFilter;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TApplication, TEventHandler)
END_RESPONSE_TABLE;
// clang-format on

TApplication::TApplication(std::u16string_view name, HINSTANCE instance)
    : TModule(name, instance), previous_(Current()) {
    // previous_ has already taken the old value in the initialiser list, so the destructor can put
    // it back.
    Current() = this;
    mvmessageloop::SetFallbackFilter(&applicationFilter);
}

TApplication::~TApplication() {
    // The main window goes first, while this object is still whole and can be reached by the
    // window's clean-up.
    mainWindow_.reset();
    if (Current() == this) {
        Current() = previous_;
    }
}

TApplication* TApplication::GetCurrent() {
    return Current();
}

int TApplication::Run() {
    Start();
    return TermInstance(MessageLoop());
}

void TApplication::Start() {
    if (!started_) {
        // Set before the call, so a Start from within InitApplication would not run it twice.
        started_ = true;
        InitApplication();
    }
    InitInstance();
}

void TApplication::InitApplication() {}

void TApplication::InitInstance() {
    InitMainWindow();
    if (mainWindow_ == nullptr) {
        return;
    }
    mainWindow_->SetFlag(TWindow::wfMainWindow);
    if (mainWindow_->Create()) {
        // cmdShow_ is read here, so SetCmdShow or SetWinMainParams must come before Start to
        // affect this first showing.
        mainWindow_->ShowWindow(cmdShow_);
    }
}

void TApplication::InitMainWindow() {
    if (mainWindow_ == nullptr) {
        SetMainWindow(new TWindow(static_cast<TWindow*>(nullptr), GetName(), this));
    }
}

int TApplication::TermInstance(int status) {
    return status;
}

bool TApplication::CanClose() {
    return mainWindow_ == nullptr || mainWindow_->CanClose();
}

// A message with a null hwnd skips the loop and is reported as not taken.
bool TApplication::ProcessAppMsg(MSG& msg) {
    // The window the message is for may have no object; its ancestors may.
    for (HWND handle = msg.hwnd; handle != nullptr; handle = GetParent(handle)) {
        TWindow* window = TWindow::GetWindowPtr(handle);
        if (window != nullptr && window->PreProcessMsg(msg)) {
            return true;
        }
    }
    return false;
}

// The main window's tree, and the active window when it is not in that
// tree (a frame shown by a modal loop, such as a print preview).
bool TApplication::IdleAction(long idleCount) {
    bool more = mainWindow_ != nullptr && mainWindow_->IdleAction(idleCount);
    TWindow* active = TWindow::GetWindowPtr(GetActiveWindow());
    for (TWindow* ancestor = active; ancestor != nullptr; ancestor = ancestor->GetParentO()) {
        if (ancestor == mainWindow_.get()) {
            return more;
        }
    }
    // The active window's call stands first so that it runs even when more is already true.
    return (active != nullptr && active->IdleAction(idleCount)) || more;
}

int TApplication::MessageLoop() {
    int status = 0;
    while (PumpOne(status)) {
    }
    return status;
}

bool TApplication::PumpOne(int& status) {
    MSG msg;
    // The message is only peeked at, so GetMessageW still finds it below. The count starts at 0
    // for each message and rises while IdleAction asks for more; after that GetMessageW waits.
    for (long idleCount = 0; !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && IdleAction(idleCount);
         ++idleCount) {
    }
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) {
        status = got == 0 ? static_cast<int>(msg.wParam) : -1;
        return false;
    }
    if (!ProcessAppMsg(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

int TApplication::BeginModal(TWindow* window, int) {
    // A window that was already disabled, perhaps by an outer modal loop, is left alone and so is
    // not enabled too early at the end.
    bool disabled = window != nullptr && window->IsWindowEnabled();
    if (disabled) {
        window->EnableWindow(false);
    }
    modalLoops_.push_back({});
    int status = 0;
    bool running = true;
    // back() is read again on each pass because a nested BeginModal may move the vector's storage;
    // by the time PumpOne returns, that loop has removed its own entry.
    while (!modalLoops_.back().ended && running) {
        running = PumpOne(status);
    }
    ModalLoop loop = modalLoops_.back();
    modalLoops_.pop_back();
    // The window object must outlive the loop, though its handle may be gone by now.
    if (disabled && window->IsWindow()) {
        window->EnableWindow(true);
    }
    if (!running && status != -1) {
        // The quit message belongs to the outer loop.
        PostQuitMessage(status);
    }
    // EndModal(2) gives 2; a loop ended by the quit message alone gives -1.
    return loop.ended ? loop.result : -1;
}

// Only marks the innermost loop, which stops once the message in hand is finished. Without a modal
// loop it does nothing.
void TApplication::EndModal(int result) {
    if (!modalLoops_.empty()) {
        modalLoops_.back() = {true, result};
    }
}

void TApplication::SetWinMainParams(HINSTANCE instance, HINSTANCE, LPCWSTR commandLine, int cmdShow) {
    SetHandle(instance);
    commandLine_ = commandLine != nullptr ? commandLine : u"";
    cmdShow_ = cmdShow;
}

void TApplication::SetMainWindow(TWindow* window) {
    if (mainWindow_ != nullptr && mainWindow_.get() != window) {
        mainWindow_->ClearFlag(TWindow::wfMainWindow);
    }
    // Resetting the unique_ptr to the pointer it already holds would delete the window and keep a
    // dangling pointer.
    if (mainWindow_.get() != window) {
        mainWindow_.reset(window);
    }
    if (window != nullptr) {
        window->SetFlag(TWindow::wfMainWindow);
    }
}

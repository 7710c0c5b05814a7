// A thread's message loop with message filters and idle handlers, as the
// window template library's loop object has them: each message taken from
// the queue is offered to the filters, newest first, and a filter that takes
// it ends its way there; the others are translated and dispatched. When the
// queue has run empty after some messages, the idle handlers run once.
//
// Input that a platform widget takes itself, outside the queue (the browser
// control's page on the live display), is offered to the running loop's
// filters through FilterInput before the widget acts on it, as it would
// pass the loop (or, with no such loop running, to the fallback filter of
// the loop that runs). Not here: nested loops of their own filters (a modal
// dialog's loop does not ask them), idle counts.
#pragma once

#include <vector>

#include "platform/win/winuser.h"

class mvmessagefilter {
public:
    virtual ~mvmessagefilter() = default;
    // True when the message is taken: it is then neither translated nor dispatched.
    virtual bool PreTranslateMessage(MSG* message) = 0;
};

class mvidlehandler {
public:
    virtual ~mvidlehandler() = default;
    virtual bool OnIdle() = 0;
};

class mvmessageloop {
public:
    void AddMessageFilter(mvmessagefilter* filter);
    void RemoveMessageFilter(mvmessagefilter* filter);
    void AddIdleHandler(mvidlehandler* handler);
    void RemoveIdleHandler(mvidlehandler* handler);

    // Runs until the quit message; its exit code.
    int Run();
    // Whether one of the filters takes the message.
    bool PreTranslateMessage(MSG* message);

    // Offers input taken outside the queue to the running loop's filters
    // (the innermost Run of the thread), else to the fallback filter; true
    // when one took it. False when neither is there.
    static bool FilterInput(MSG* message);
    // Whether FilterInput has anyone to ask.
    static bool FiltersInput();
    // The thread's innermost running loop, or null.
    static mvmessageloop* Running();
    // The filter asked while no loop of this kind runs: a loop of another
    // kind (the class library's application, which offers each message to
    // the windows it is for) filters the input so taken as its own
    // messages. Returns the filter it replaces; null takes it away.
    static mvmessagefilter* SetFallbackFilter(mvmessagefilter* filter);

private:
    void RunIdleHandlers();

    std::vector<mvmessagefilter*> filters_;
    std::vector<mvidlehandler*> idleHandlers_;
};

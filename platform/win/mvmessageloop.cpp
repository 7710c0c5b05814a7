/*
 * Takes messages from the queue one at a time, offers each to the filters and dispatches those
 * that none of them takes. The innermost Run is remembered per thread, so that FilterInput can
 * reach the same filters from outside the loop. Filters and handlers are plain pointers that the
 * loop does not delete, so they must be removed before they are destroyed.
 */
#include "platform/win/mvmessageloop.h"

#include <algorithm>

namespace {

thread_local mvmessageloop* runningLoop = nullptr;
thread_local mvmessagefilter* fallbackFilter = nullptr;

template <typename T> void RemoveFrom(std::vector<T*>& list, T* item) {
    // Drops each occurrence, so a filter added twice is gone after one removal; an unknown one
    // changes nothing.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

void mvmessageloop::AddMessageFilter(mvmessagefilter* filter) {
    filters_.push_back(filter);
}

void mvmessageloop::RemoveMessageFilter(mvmessagefilter* filter) {
    RemoveFrom(filters_, filter);
}

void mvmessageloop::AddIdleHandler(mvidlehandler* handler) {
    idleHandlers_.push_back(handler);
}

void mvmessageloop::RemoveIdleHandler(mvidlehandler* handler) {
    RemoveFrom(idleHandlers_, handler);
}

bool mvmessageloop::PreTranslateMessage(MSG* message) {
    // A filter may remove itself (or another) while it runs: walk a copy.
    const std::vector<mvmessagefilter*> filters = filters_;
    for (auto filter = filters.rbegin(); filter != filters.rend(); ++filter) {
        if ((*filter)->PreTranslateMessage(message)) {
            return true;
        }
    }
    return false;
}

void mvmessageloop::RunIdleHandlers() {
    // A copy, so that a handler can add or remove handlers meanwhile; the change counts from the
    // next round.
    const std::vector<mvidlehandler*> handlers = idleHandlers_;
    for (mvidlehandler* handler : handlers) {
        handler->OnIdle();
    }
}

int mvmessageloop::Run() {
    mvmessageloop* const outer = runningLoop;
    runningLoop = this;
    MSG message{};
    bool idle = true;
    for (;;) {
        // The peek leaves the message in the queue for GetMessageW. Clearing idle afterwards makes
        // the loop wait there instead of running the handlers again and again.
        if (idle && !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            RunIdleHandlers();
            idle = false;
        }
        if (!GetMessageW(&message, nullptr, 0, 0)) {
            break;
        }
        if (!PreTranslateMessage(&message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        idle = true;
    }
    // A nested Run hands the thread back to the loop around it.
    runningLoop = outer;
    return static_cast<int>(message.wParam);
}

bool mvmessageloop::FilterInput(MSG* message) {
    if (runningLoop != nullptr) {
        return runningLoop->PreTranslateMessage(message);
    }
    return fallbackFilter != nullptr && fallbackFilter->PreTranslateMessage(message);
}

bool mvmessageloop::FiltersInput() {
    return runningLoop != nullptr || fallbackFilter != nullptr;
}

mvmessagefilter* mvmessageloop::SetFallbackFilter(mvmessagefilter* filter) {
    mvmessagefilter* previous = fallbackFilter;
    fallbackFilter = filter;
    return previous;
}

mvmessageloop* mvmessageloop::Running() {
    return runningLoop;
}

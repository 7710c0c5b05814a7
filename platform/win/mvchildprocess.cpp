/*
 * Runs one child process at a time and sees that it is reaped once. While pid_ is above zero a
 * child is still unreaped; while watch_ is nonzero that reaping belongs to GLib, which reports it
 * to Exited. Without a watch, HasEnded polls for the end, and Stop forces it. Each of these sets
 * pid_ back to 0, which lets the object start another process.
 */
#include "platform/win/mvchildprocess.h"

#include <glib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <utility>

#include "platform/display/mvdisplay.h"
#include "platform/net/mvloopbackconnection.h"
#include "platform/win/unicode.h"

namespace {

// In the child, before the program starts.
void EndWithParent(gpointer) {
    // The setting survives the exec, so the kernel sends the signal even when the parent dies
    // without any cleanup.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
}

} // namespace

mvchildprocess::~mvchildprocess() {
    StopWatching();
    if (pid_ > 0) {
        g_spawn_close_pid(pid_);
    }
}

bool mvchildprocess::Start(const std::u16string& file, const std::vector<std::u16string>& arguments) {
    return Spawn(file, arguments, false);
}

bool mvchildprocess::StartHelper(const std::u16string& file, const std::vector<std::u16string>& arguments) {
    return Spawn(file, arguments, true);
}

bool mvchildprocess::StartHelperOnStream(const std::u16string& file,
                                         const std::vector<std::u16string>& arguments,
                                         mvloopbackconnection& connection) {
    // Tested before OpenPair, since the failure path below closes connection, which may be serving
    // the helper already running.
    if (pid_ > 0) {
        return false;
    }
    const int stream = connection.OpenPair();
    const bool started = stream >= 0 && Spawn(file, arguments, true, stream);
    if (stream >= 0) {
        // The helper has its own copy by now. With this one left open, its exit would not show as
        // end of stream.
        close(stream);
    }
    if (!started) {
        connection.Close();
    }
    return started;
}

bool mvchildprocess::Spawn(const std::u16string& file, const std::vector<std::u16string>& arguments,
                           bool helper, int stream) {
    if (pid_ > 0 || file.empty() || file.front() != u'/') {
        return false;
    }
    std::vector<std::string> texts = {Utf16ToUtf8(file)};
    for (const std::u16string& argument : arguments) {
        texts.push_back(Utf16ToUtf8(argument));
    }
    // The pointers are taken once texts is complete, because a growing vector moves its strings.
    std::vector<char*> argv;
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    GPid pid = 0;
    GError* error = nullptr;
    // With a stream, standard output carries the conversation and must not be discarded.
    const bool quiet = helper && stream < 0;
    // Without G_SPAWN_DO_NOT_REAP_CHILD neither waitpid nor a child watch could follow this pid.
    const auto flags =
        static_cast<GSpawnFlags>(G_SPAWN_DO_NOT_REAP_CHILD | (quiet ? G_SPAWN_STDOUT_TO_DEV_NULL : 0) |
                                 (helper ? G_SPAWN_STDERR_TO_DEV_NULL : 0));
    if (!g_spawn_async_with_fds(nullptr, argv.data(), nullptr, flags, helper ? &EndWithParent : nullptr,
                                nullptr, &pid, stream, stream, -1, &error)) {
        g_clear_error(&error);
        return false;
    }
    pid_ = pid;
    return true;
}

bool mvchildprocess::WatchExit(std::function<void()> ended) {
    if (pid_ <= 0 || watch_ != 0) {
        return false;
    }
    ended_ = std::move(ended);
    watch_ = g_child_watch_add(pid_, &mvchildprocess::Exited, this);
    // The loop waits for GLib's sources while the watch is open, headless too.
    mvHoldOutsideEvents();
    return true;
}

void mvchildprocess::Exited(int /*pid*/, int /*status*/, void* data) {
    auto* process = static_cast<mvchildprocess*>(data);
    // GLib removes the source after this call.
    process->watch_ = 0;
    mvReleaseOutsideEvents();
    g_spawn_close_pid(process->pid_);
    process->pid_ = 0;
    // Moved to a local because ended may destroy the object or start and watch a new process;
    // process is not touched after the call.
    std::function<void()> ended = std::move(process->ended_);
    if (ended) {
        ended();
    }
}

void mvchildprocess::Stop() {
    if (pid_ <= 0) {
        return;
    }
    // The watch goes first: HasEnded answers false while one is set, so the loop would run to its
    // deadline. The callback given to WatchExit is then not called.
    StopWatching();
    kill(pid_, SIGTERM);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(StopPatienceMilliseconds);
    while (!HasEnded()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            // SIGKILL cannot be caught, so this wait may block.
            waitpid(pid_, nullptr, 0);
            g_spawn_close_pid(pid_);
            pid_ = 0;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool mvchildprocess::HasEnded() {
    if (pid_ <= 0 || watch_ != 0) {
        return false;
    }
    // WNOHANG gives 0 while the child still runs.
    if (waitpid(pid_, nullptr, WNOHANG) != pid_) {
        return false;
    }
    g_spawn_close_pid(pid_);
    pid_ = 0;
    return true;
}

void mvchildprocess::StopWatching() {
    if (watch_ != 0) {
        // Removing the source means Exited will not run, so its release of the hold is done here.
        g_source_remove(watch_);
        watch_ = 0;
        mvReleaseOutsideEvents();
    }
}

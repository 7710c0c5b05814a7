// A program started by the program, in place of ShellExecuteExW on a program
// file with SEE_MASK_NOCLOSEPROCESS and the thread-pool wait on its process
// (RegisterWaitForSingleObject). The file is started directly: no shell, no
// search of PATH, each argument handed over as it is, so no text of them can
// become a command. The end of the process is heard on the user-interface
// thread, from the message loop's wait (a GLib child watch on the default
// main context), and the process is reaped there. Not here: verbs, owner
// windows, working folders, show commands, exit codes.
#pragma once

#include <functional>
#include <string>
#include <vector>

class mvloopbackconnection;

class mvchildprocess {
public:
    mvchildprocess() = default;
    // Stops watching; a process still running goes on, on its own.
    ~mvchildprocess();
    mvchildprocess(const mvchildprocess&) = delete;
    mvchildprocess& operator=(const mvchildprocess&) = delete;

    // Starts the program file (an absolute path) with the arguments; false
    // when it cannot be started (missing, not executable) or one already runs.
    bool Start(const std::u16string& file, const std::vector<std::u16string>& arguments);
    // Starts a helper of this process: as Start, but its output is discarded
    // and it gets SIGTERM when this process ends, even by a crash.
    bool StartHelper(const std::u16string& file, const std::vector<std::u16string>& arguments);
    // Starts a helper whose standard input and output are the end of a
    // private stream pair that connection does not keep (mvloopbackconnection::
    // OpenPair): it talks to this process alone and listens on no address.
    // Its errors are discarded; connection is closed when it cannot start.
    bool StartHelperOnStream(const std::u16string& file, const std::vector<std::u16string>& arguments,
                             mvloopbackconnection& connection);
    // Ends a running process (SIGTERM, SIGKILL when it has not ended after
    // StopPatienceMilliseconds) and reaps it; nothing when none runs.
    void Stop();
    // Whether the process has ended (it is reaped then); false when none runs.
    bool HasEnded();
    static constexpr int StopPatienceMilliseconds = 2000;
    // Calls ended once, from the message loop, when the process has ended;
    // false when no process runs. ended may destroy this object.
    bool WatchExit(std::function<void()> ended);
    // Whether a process was started and has not yet been seen to end.
    bool IsRunning() const { return pid_ > 0; }
    // The running process's id, 0 when none runs.
    int GetProcessId() const { return pid_; }

private:
    // stream: the helper's standard input and output, or -1 for none of ours.
    bool Spawn(const std::u16string& file, const std::vector<std::u16string>& arguments, bool helper,
               int stream = -1);
    static void Exited(int pid, int status, void* data);
    void StopWatching();

    int pid_ = 0;
    unsigned watch_ = 0;
    std::function<void()> ended_;
};

// Debian's Yacas as the tests' algebra server: started with "--server" on a
// loopback port that was free a moment before, and stopped by its process
// id (it listens on every interface, so it lives only as long as the test
// needs it). A port on which nothing listens serves the tests of a missing
// server.
#pragma once

#include <sys/types.h>

class mvyacasclient;

class mvtestyacasserver {
public:
    mvtestyacasserver() = default;
    ~mvtestyacasserver() { Stop(); }
    mvtestyacasserver(const mvtestyacasserver&) = delete;
    mvtestyacasserver& operator=(const mvtestyacasserver&) = delete;

    // A loopback port on which nothing listens.
    static int UnusedPort();
    // Whether the process holds a TCP socket that listens, on any address
    // (IPv4 or IPv6), or whether anything listens on port.
    static bool ListensOnNetwork(int pid);
    static bool PortListened(int port);
    // Whether a process of that id exists (a zombie counts).
    static bool ProcessExists(int pid);

    // Starts the server on port: false when it could not be started.
    bool Start(int port);
    void Stop();
    bool IsRunning() const { return pid_ > 0; }
    // Connects the client once the server accepts (Yacas reads its scripts
    // first, which takes a while on a busy machine): false when it ended or
    // did not accept within a minute.
    bool ConnectWhenReady(mvyacasclient& client) const;
    // Waits until the server accepts connections.
    bool WaitUntilReady() const;

private:
    pid_t pid_ = 0;
    int port_ = 0;
};

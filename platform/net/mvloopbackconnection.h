// mvloopbackconnection: a TCP connection to a server on this machine over
// IPv4, in place of the Windows sockets calls the algebra-server client
// makes. Every wait is bounded: connecting, sending and each receive take a
// time limit, so a server that stops answering never hangs the caller.
// The host name must resolve to a loopback address: the texts sent are the
// user's, and a name server that mapped "localhost" elsewhere would carry
// them off the machine.
//
// It may instead hold one end of a private stream (a socket pair, which no
// other process can connect to) whose other end is a helper program's
// standard input and output (mvchildprocess::StartHelperOnStream).
//
// Not here: IPv6, listening sockets, other hosts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class mvloopbackconnection {
public:
    enum mvconnectresult : int {
        Connected = 1,
        NoSocket = -1,       // no socket could be made
        NoLoopbackHost = -2, // the name did not resolve to an IPv4 loopback address
        NotConnected = -3,   // refused, failed or timed out
    };
    // Results of Receive besides a count of bytes.
    static constexpr long PeerClosed = 0;
    static constexpr long ReceiveTimedOut = -1;
    static constexpr long ReceiveFailed = -2;

    mvloopbackconnection() = default;
    ~mvloopbackconnection() { Close(); }
    mvloopbackconnection(const mvloopbackconnection&) = delete;
    mvloopbackconnection& operator=(const mvloopbackconnection&) = delete;

    // Connects to the port of the host (closing any connection held first).
    int Connect(const char* host, uint16_t port, int timeoutMilliseconds);
    // Makes a private stream pair, keeping one end (closing any connection
    // held first): the other end, which the caller hands on and closes, or
    // -1 when no pair could be made.
    int OpenPair();
    bool IsOpen() const { return socket_ >= 0; }
    // Sends every byte, waiting at most timeoutMilliseconds whenever the
    // connection cannot take more; false when it failed or stalled.
    bool SendAll(std::string_view bytes, int timeoutMilliseconds);
    // Waits at most timeoutMilliseconds for data: the bytes received (at
    // most capacity), PeerClosed, ReceiveTimedOut or ReceiveFailed.
    long Receive(char* buffer, size_t capacity, int timeoutMilliseconds);
    // 0 when a held connection was closed, -1 when none was held.
    int Close();

private:
    int socket_ = -1;
};

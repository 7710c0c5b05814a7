/*
 * Carries bytes over a single non-blocking stream socket, made either by Connect to a loopback
 * address or by OpenPair as one end of a socket pair. SendAll and Receive try the system call
 * first and wait in WaitFor only when it would block. All methods share socket_, where -1 means
 * that nothing is held.
 */
#include "platform/net/mvloopbackconnection.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// 127.0.0.0/8.
bool IsLoopback(const sockaddr_in& address) {
    return (ntohl(address.sin_addr.s_addr) >> 24) == 127;
}

// The first IPv4 address of the host when it is a loopback address.
bool ResolveLoopback(const char* host, sockaddr_in& address) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host == nullptr || getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr) {
        return false;
    }
    // Copied before freeaddrinfo releases the list it lies in.
    address = *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    freeaddrinfo(found);
    return IsLoopback(address);
}

// Waits for the events on the socket: true when one came in time.
bool WaitFor(int socket, short events, int timeoutMilliseconds) {
    pollfd wait{socket, events, 0};
    for (;;) {
        const int ready = poll(&wait, 1, timeoutMilliseconds);
        if (ready >= 0 || errno != EINTR) {
            // poll also reports errors and hang-ups that were not asked for, so true means only
            // that the next call on the socket will not block; that call finds the error.
            return ready == 1;
        }
    }
}

} // namespace

int mvloopbackconnection::Connect(const char* host, uint16_t port, int timeoutMilliseconds) {
    Close();
    // Non-blocking throughout: every wait goes through poll with a limit.
    socket_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (socket_ < 0) {
        return NoSocket;
    }
    sockaddr_in address{};
    if (!ResolveLoopback(host, address)) {
        Close();
        return NoLoopbackHost;
    }
    // Set after the lookup, which overwrites the whole address.
    address.sin_port = htons(port);
    if (connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        return Connected;
    }
    int failure = errno;
    if (failure == EINPROGRESS && WaitFor(socket_, POLLOUT, timeoutMilliseconds)) {
        socklen_t length = sizeof failure;
        // Becoming writable only shows that the attempt has ended; SO_ERROR tells how, with 0 for
        // success.
        if (getsockopt(socket_, SOL_SOCKET, SO_ERROR, &failure, &length) == 0 && failure == 0) {
            return Connected;
        }
    }
    Close();
    return NotConnected;
}

int mvloopbackconnection::OpenPair() {
    Close();
    int ends[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        return -1;
    }
    // Only the end kept waits through poll; the other end is the helper's,
    // which reads and writes it as its blocking standard streams.
    const int flags = fcntl(ends[0], F_GETFL);
    if (flags < 0 || fcntl(ends[0], F_SETFL, flags | O_NONBLOCK) != 0) {
        close(ends[0]);
        close(ends[1]);
        return -1;
    }
    socket_ = ends[0];
    // The caller must close its copy after handing it on, or Receive would not see the stream end
    // when the helper exits.
    return ends[1];
}

bool mvloopbackconnection::SendAll(std::string_view bytes, int timeoutMilliseconds) {
    while (IsOpen() && !bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // could end the process.
        const ssize_t sent = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<size_t>(sent));
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) ||
                   !WaitFor(socket_, POLLOUT, timeoutMilliseconds)) {
            return false;
        }
    }
    return IsOpen();
}

long mvloopbackconnection::Receive(char* buffer, size_t capacity, int timeoutMilliseconds) {
    // A capacity of 0 is refused because recv would return 0, which reads as PeerClosed.
    if (!IsOpen() || buffer == nullptr || capacity == 0) {
        return ReceiveFailed;
    }
    for (;;) {
        const ssize_t received = recv(socket_, buffer, capacity, 0);
        if (received >= 0) {
            return static_cast<long>(received);
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            return ReceiveFailed;
        }
        if (!WaitFor(socket_, POLLIN, timeoutMilliseconds)) {
            return ReceiveTimedOut;
        }
    }
}

int mvloopbackconnection::Close() {
    if (socket_ < 0) {
        return -1;
    }
    const int result = close(socket_);
    // Cleared even when close fails, since the number may soon belong to another descriptor.
    socket_ = -1;
    return result == 0 ? 0 : -1;
}

/*
 * Plays a scripted conversation with TCP clients from a background thread. The constructor has the
 * socket listening before it starts the thread, so the port is known once it returns. Serve takes
 * connections one after another, and Converse answers each request with the next reply. Waiting
 * for a client or for input goes through Wait, which gives up when the destructor sets the stop
 * flag. The mutex guards the request list and the counters are atomic, so the test's thread can
 * read them meanwhile.
 */
#include "mvscriptedalgebraserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

constexpr auto ChunkPause = 20ms;
constexpr int PollMilliseconds = 20;
constexpr auto CloseDeadline = 60s;

// A listening socket on a free loopback port; -1 when none could be made.
int ListenOnLoopback(int& port) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is left 0, so bind picks a free one and getsockname reads back which.
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 4) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener >= 0) {
            close(listener);
        }
        return -1;
    }
    port = ntohs(address.sin_port);
    return listener;
}

} // namespace

mvscriptedalgebraserver::mvscriptedalgebraserver(std::vector<mvreply> replies, bool hangUpAfterLast,
                                                 int connections)
    : replies_(std::move(replies)), hangUp_(hangUpAfterLast), connections_(connections) {
    listener_ = ListenOnLoopback(port_);
    if (listener_ >= 0) {
        thread_ = std::thread([this] { Serve(); });
    }
}

mvscriptedalgebraserver::~mvscriptedalgebraserver() {
    // Set before the join, or the thread could wait forever. The listener is closed only after the
    // join, because the thread may still be polling it.
    stop_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    close(listener_);
}

std::vector<std::string> mvscriptedalgebraserver::Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

bool mvscriptedalgebraserver::Wait(int socket) {
    pollfd wait{socket, POLLIN, 0};
    while (!stop_) {
        if (poll(&wait, 1, PollMilliseconds) == 1) {
            return true;
        }
    }
    return false;
}

std::string mvscriptedalgebraserver::ReadRequest(int connection) {
    std::string request;
    char c = 0;
    // One byte at a time, so that whatever follows the ";" stays in the socket for the next
    // request. A client that leaves early yields an empty string, which ends the conversation.
    while (Wait(connection) && recv(connection, &c, 1, 0) == 1) {
        request += c;
        if (c == ';') {
            return request;
        }
    }
    return {};
}

void mvscriptedalgebraserver::Serve() {
    for (int served = 0; served < connections_ && Wait(listener_); ++served) {
        const int connection = accept(listener_, nullptr, nullptr);
        ++accepted_;
        Converse(connection);
        close(connection);
        ++closed_;
    }
}

bool mvscriptedalgebraserver::WaitUntilClosed(int connections) const {
    const auto deadline = std::chrono::steady_clock::now() + CloseDeadline;
    while (closed_ < connections) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(ChunkPause);
    }
    return true;
}

void mvscriptedalgebraserver::Converse(int connection) {
    for (const mvreply& reply : replies_) {
        const std::string request = ReadRequest(connection);
        if (request.empty()) {
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(request);
        }
        for (const std::string& chunk : reply) {
            // MSG_NOSIGNAL makes a send to a departed client fail with an error instead of raising
            // SIGPIPE, which would end the test program.
            send(connection, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            std::this_thread::sleep_for(ChunkPause);
        }
    }
    if (!hangUp_) {
        Wait(connection); // until the client goes or the test ends
    }
}

/*
 * Answers HTTP requests from a background thread with replies that tests register by path. The
 * constructor opens a loopback listener and starts the thread, which waits on the listener and on
 * a pipe used for stopping. Each accepted connection is read up to the end of its headers,
 * answered in the registered manner and closed before the next is accepted. The registered replies
 * are shared with the test's thread under a mutex, and the request count is atomic. The destructor
 * wakes the thread through the pipe and joins it.
 */
#include "mvtesthttpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr int StallLimitMilliseconds = 60000;

constexpr size_t SliceSize = 16 * 1024;

bool SendAll(int connection, const char* bytes, size_t count) {
    while (count > 0) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error return; otherwise SIGPIPE could end the whole test process.
        const ssize_t sent = send(connection, bytes, count, MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes += sent;
        count -= static_cast<size_t>(sent);
    }
    return true;
}

bool SendText(int connection, const std::string& text) {
    return SendAll(connection, text.data(), text.size());
}

// The body in slices with a pause after each, chunk-framed or plain.
void SendBody(int connection, const std::string& body, bool chunked) {
    // A body of 40000 bytes goes out as 16384, 16384 and 7232 bytes; when chunked, the size lines
    // before them read 4000, 4000 and 1c40 in hexadecimal. An empty body skips the loop, and
    // chunked framing then sends just the closing zero chunk.
    for (size_t at = 0; at < body.size(); at += SliceSize) {
        const size_t count = std::min(SliceSize, body.size() - at);
        if (chunked) {
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", count);
            SendText(connection, size);
        }
        if (!SendAll(connection, body.data() + at, count) || (chunked && !SendText(connection, "\r\n"))) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (chunked) {
        SendText(connection, "0\r\n\r\n");
    }
}

// The path of the request line "GET /path HTTP/1.1"; empty when unreadable.
std::string ReadRequestPath(int connection) {
    std::string request;
    char buffer[4096];
    // The headers may arrive in several pieces, so reading goes on until the blank line that ends
    // them. A client that closes earlier yields an empty path.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return {};
        }
        request.append(buffer, static_cast<size_t>(got));
    }
    const size_t start = request.find(' ');
    const size_t end = request.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos) {
        return {};
    }
    return request.substr(start + 1, end - start - 1);
}

} // namespace

mvtesthttpserver::mvtesthttpserver() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the address is 0, so the system picks a free one and getsockname reads it back
    // for Url. If a step fails, listener_ returns to -1, Running reports false and no thread
    // starts.
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 || pipe(stopPipe_) != 0) {
        if (listener_ >= 0) {
            close(listener_);
        }
        listener_ = -1;
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
}

mvtesthttpserver::~mvtesthttpserver() {
    // The thread polls these descriptors, so it must be joined before they are closed. After a
    // failed constructor there is no thread to wake.
    if (thread_.joinable()) {
        const char stop = 1;
        (void)!write(stopPipe_[1], &stop, 1);
        thread_.join();
    }
    for (int descriptor : {listener_, stopPipe_[0], stopPipe_[1]}) {
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
}

std::string mvtesthttpserver::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void mvtesthttpserver::Serve(const std::string& path, std::string body, mvreply reply, std::string type) {
    std::lock_guard<std::mutex> lock(mutex_);
    resources_[path] = {std::move(body), reply, std::move(type)};
}

int mvtesthttpserver::UnusedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe); // bound but never listening, and now closed: connections are refused
    return ntohs(address.sin_port);
}

void mvtesthttpserver::Run() {
    for (;;) {
        pollfd waits[2] = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        // The stop byte is never read out of the pipe, so it stays visible to this poll even if it
        // first ended the wait of a stalled reply.
        if (poll(waits, 2, -1) < 0 || (waits[1].revents & POLLIN) != 0) {
            return;
        }
        if ((waits[0].revents & POLLIN) != 0) {
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection >= 0) {
                Answer(connection);
                close(connection);
            }
        }
    }
}

void mvtesthttpserver::Answer(int connection) {
    const std::string path = ReadRequestPath(connection);
    // Counted before the lookup, so unknown paths and unreadable requests count too.
    ++requests_;
    mvresource resource;
    bool found = false;
    {
        // The entry is copied so that the lock is not held during the slow sending, and Serve can
        // replace it meanwhile.
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto it = resources_.find(path); it != resources_.end()) {
            resource = it->second;
            found = true;
        }
    }
    if (!found) {
        SendText(connection,
                 "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
        return;
    }
    const std::string head =
        "HTTP/1.1 200 OK\r\nContent-Type: " + resource.type + "\r\nConnection: close\r\n";
    switch (resource.reply) {
    case mvreply::WithLength:
        SendText(connection, head + "Content-Length: " + std::to_string(resource.body.size()) + "\r\n\r\n");
        SendBody(connection, resource.body, false);
        break;
    case mvreply::Chunked:
        SendText(connection, head + "Transfer-Encoding: chunked\r\n\r\n");
        SendBody(connection, resource.body, true);
        break;
    // A body of 100 bytes is announced as 200; Run then closes the connection, and the client sees
    // it end 100 bytes early.
    case mvreply::ShortBody:
        SendText(connection,
                 head + "Content-Length: " + std::to_string(resource.body.size() * 2) + "\r\n\r\n");
        SendBody(connection, resource.body, false);
        break;
    case mvreply::ServerError:
        SendText(connection, "HTTP/1.1 500 Internal Server Error\r\nConnection: close\r\nContent-Length: " +
                                 std::to_string(resource.body.size()) + "\r\n\r\n" + resource.body);
        break;
    case mvreply::Stalls: {
        SendText(connection, head + "Content-Length: " + std::to_string(resource.body.size()) + "\r\n\r\n");
        // The head announces the full length but only half follows, rounded down: 2 bytes of 5.
        SendBody(connection, resource.body.substr(0, resource.body.size() / 2), false);
        // Until the client hangs up or the server stops.
        pollfd waits[2] = {{connection, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        poll(waits, 2, StallLimitMilliseconds);
        break;
    }
    }
}

// An algebra server of the test's own on a free loopback port: for each
// request (read up to its ";") it sends the next scripted reply, chunk by
// chunk with a pause between, so that the client receives them apart.
// After the last reply of a connection it keeps the connection open
// without a word, or closes it when told, as a server that hangs up an
// idle connection does; it then takes the next connection, up to the
// number it was given, and plays the script again there.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class mvscriptedalgebraserver {
public:
    using mvreply = std::vector<std::string>;

    mvscriptedalgebraserver(std::vector<mvreply> replies, bool hangUpAfterLast, int connections = 1);
    ~mvscriptedalgebraserver();
    mvscriptedalgebraserver(const mvscriptedalgebraserver&) = delete;
    mvscriptedalgebraserver& operator=(const mvscriptedalgebraserver&) = delete;

    int Port() const { return port_; }
    // Every request read so far, of every connection.
    std::vector<std::string> Requests();
    // The connections taken so far, and those it has closed.
    int Accepted() const { return accepted_; }
    int Closed() const { return closed_; }
    // Waits (at most a minute) until it has closed that many connections.
    bool WaitUntilClosed(int connections) const;

private:
    bool Wait(int socket);
    std::string ReadRequest(int connection);
    void Serve();
    void Converse(int connection);

    std::vector<mvreply> replies_;
    bool hangUp_;
    int connections_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::atomic<int> closed_{0};
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

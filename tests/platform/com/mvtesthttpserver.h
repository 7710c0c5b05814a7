// A small HTTP/1.1 server on the loopback interface for download tests. It
// runs on a thread of its own, serves one connection at a time, and answers
// each path as the test set it up: the body with its length, the body in
// chunks with no length, a length larger than the body sent (then the
// connection closes), a server error, a body that stalls half way, or 404
// for unknown paths. Bodies go out in slices with
// short pauses, so the client sees the data arrive over several rounds.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class mvtesthttpserver {
public:
    // ServerError answers 500 with the body; Stalls sends the head and half
    // the body, then nothing more until the client gives up (or 60 s pass).
    enum class mvreply { WithLength, Chunked, ShortBody, ServerError, Stalls };

    mvtesthttpserver();
    ~mvtesthttpserver();
    mvtesthttpserver(const mvtesthttpserver&) = delete;
    mvtesthttpserver& operator=(const mvtesthttpserver&) = delete;

    bool Running() const { return listener_ >= 0; }
    int Port() const { return port_; }
    std::string Url(const std::string& path) const;
    void Serve(const std::string& path, std::string body, mvreply reply = mvreply::WithLength,
               std::string type = "application/octet-stream");
    int RequestCount() const { return requests_.load(); }

    // A loopback port on which nothing listens (connections are refused).
    static int UnusedPort();

private:
    struct mvresource {
        std::string body;
        mvreply reply;
        std::string type;
    };

    void Run();
    void Answer(int connection);

    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, mvresource> resources_;
    std::atomic<int> requests_{0};
    std::thread thread_;
};

/*
 * Runs a yacas server as a child process for the tests and reads /proc to tell which TCP sockets
 * listen and who holds them. Start forks the child and keeps its id and port; the waiting methods
 * connect to that port while watching that id, and Stop ends the child by it, so Start has to come
 * first. The static checks on ports and processes use none of this state, so they also work for
 * processes started elsewhere.
 */
#include "mvtestyacasserver.h"

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/mvyacasclient.h"

namespace {

using namespace std::chrono_literals;

// 1200 attempts with a pause of 50 ms between them make 60 seconds, not counting the time the
// attempts take.
constexpr int ReadyAttempts = 1200;
constexpr auto ReadyPause = 50ms;

} // namespace

// The port in the address is left at 0, so bind lets the kernel pick a free one and getsockname
// reads back which. If any step fails the result is 0.
int mvtestyacasserver::UnusedPort() {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (listener >= 0 && bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    if (listener >= 0) {
        close(listener);
    }
    return port;
}

namespace {

// A listening socket in /proc/net/tcp or tcp6: its local port and inode.
struct mvlistener {
    int port;
    std::string inode;
};

// The local address ends in the port in hexadecimal: "0100007F:1F90" gives 0x1F90, which is 8080.
// The search for the colon runs from the right, as only the last part is wanted.
std::vector<mvlistener> Listeners() {
    constexpr const char* StateListen = "0A";
    std::vector<mvlistener> found;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream stream(table);
        std::string line;
        std::getline(stream, line); // the heading
        while (std::getline(stream, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, user, timeout, inode;
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> user >> timeout >>
                inode;
            const size_t colon = local.rfind(':');
            if (state == StateListen && colon != std::string::npos) {
                found.push_back({std::stoi(local.substr(colon + 1), nullptr, 16), inode});
            }
        }
    }
    return found;
}

} // namespace

// Each open descriptor of a process is a link in /proc, and one to a socket reads
// "socket:[inode]", so the inode ties it to a line of the TCP tables.
bool mvtestyacasserver::ListensOnNetwork(int pid) {
    const std::vector<mvlistener> listeners = Listeners();
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        for (const mvlistener& listener : listeners) {
            if (target == "socket:[" + listener.inode + "]") {
                return true;
            }
        }
    }
    return false;
}

bool mvtestyacasserver::PortListened(int port) {
    for (const mvlistener& listener : Listeners()) {
        if (listener.port == port) {
            return true;
        }
    }
    return false;
}

// Signal 0 only asks whether the process could be signalled. Ids of 0 or less are kept out because
// kill would take them as process groups.
bool mvtestyacasserver::ProcessExists(int pid) {
    return pid > 0 && kill(pid, 0) == 0;
}

// True means only that the fork worked. If yacas cannot be run, the child ends with 127 and
// ConnectWhenReady is what notices.
bool mvtestyacasserver::Start(int port) {
    Stop();
    port_ = port;
    const std::string portText = std::to_string(port);
    pid_ = fork();
    if (pid_ == 0) {
        // Lets the server end with the test program even if that dies before it reaches Stop; the
        // setting survives the exec.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (std::freopen("/dev/null", "w", stdout) == nullptr) {
            // With _exit the child neither runs the exit handlers nor flushes the buffers it
            // copied from the test program.
            _exit(126);
        }
        execlp("yacas", "yacas", "--server", portText.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid_ > 0;
}

void mvtestyacasserver::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Waiting reaps the child; otherwise it would stay a zombie, which ProcessExists counts as
        // existing.
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
}

bool mvtestyacasserver::ConnectWhenReady(mvyacasclient& client) const {
    for (int attempt = 0; attempt < ReadyAttempts && pid_ > 0; ++attempt) {
        if (client.Connect(port_) == 1) {
            return true;
        }
        if (waitpid(pid_, nullptr, WNOHANG) != 0) {
            return false; // ended at once: is yacas installed?
        }
        std::this_thread::sleep_for(ReadyPause);
    }
    return false;
}

bool mvtestyacasserver::WaitUntilReady() const {
    mvyacasclient probe;
    return ConnectWhenReady(probe);
}

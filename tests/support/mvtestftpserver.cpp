/*
 * Runs pyftpdlib as a child process and learns from its log which port it got. The constructor
 * returns once the port is known, the child has ended or the time limit has passed; IsRunning
 * tells the first case from the others. The destructor stops the child and removes the log, so Log
 * has to be read while the object lives.
 */
#include "tests/support/mvtestftpserver.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Debian's interpreter, where python3-pyftpdlib is installed (another
// python3 may come first on the path).
constexpr const char* Python = "/usr/bin/python3";
constexpr auto StartLimit = std::chrono::seconds(20);

} // namespace

mvtestftpserver::mvtestftpserver(const std::filesystem::path& root, const std::string& user,
                                 const std::string& password)
    : log_(root.parent_path() / (root.filename().string() + "-ftp.log")) {
    std::vector<std::string> arguments{Python, "-m", "pyftpdlib", "-i", "127.0.0.1",
                                       "-p",   "0",  "-w",        "-d", root.string()};
    if (!user.empty()) {
        arguments.insert(arguments.end(), {"-u", user, "-P", password});
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        // These pointers borrow from arguments, which must not change until the child has been
        // spawned.
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_TRUNC matters: a start line left by an earlier run would give the wrong port.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int spawned = posix_spawn(&pid_, Python, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // Marks that there is no child, so the destructor sends no signal.
        pid_ = -1;
        return;
    }
    const std::regex started("starting FTP server on 127\\.0\\.0\\.1:([0-9]+)");
    const auto limit = std::chrono::steady_clock::now() + StartLimit;
    // If time runs out, port_ stays 0 but pid_ is kept, so that the destructor still ends the slow
    // child.
    while (std::chrono::steady_clock::now() < limit) {
        std::smatch found;
        const std::string text = Log();
        if (std::regex_search(text, found, started)) {
            port_ = std::stoi(found[1].str());
            return;
        }
        // This call has already reaped the child. Its id may be given to another process, so it is
        // forgotten here and not signalled later.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

mvtestftpserver::~mvtestftpserver() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    // The error_code form does not throw when the log cannot be removed, as fits a destructor.
    std::filesystem::remove(log_, ignored);
}

std::u16string mvtestftpserver::Host() const {
    const std::string text = "127.0.0.1:" + std::to_string(port_);
    return std::u16string(text.begin(), text.end());
}

std::string mvtestftpserver::Log() const {
    // The file is opened afresh each time, so the text includes what the server has written since
    // the last call; a missing file gives an empty string.
    std::ifstream file(log_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

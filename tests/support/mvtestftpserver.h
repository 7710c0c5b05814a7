// A real FTP server on loopback for the upload tests: Debian's pyftpdlib
// serving a folder with write access, anonymous or for one user. It picks
// a free port (read from its first log line) and is stopped by its process
// id when the object goes. The log holds every command it was sent.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

class mvtestftpserver {
public:
    // user empty: anonymous logins only.
    explicit mvtestftpserver(const std::filesystem::path& root, const std::string& user = "",
                             const std::string& password = "");
    ~mvtestftpserver();
    mvtestftpserver(const mvtestftpserver&) = delete;
    mvtestftpserver& operator=(const mvtestftpserver&) = delete;

    bool IsRunning() const { return port_ > 0; }
    // "127.0.0.1:port", as a host field takes it.
    std::u16string Host() const;
    int Port() const { return port_; }
    std::string Log() const;

private:
    std::filesystem::path log_;
    pid_t pid_ = -1;
    int port_ = 0;
};

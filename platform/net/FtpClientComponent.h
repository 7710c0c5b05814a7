// FtpClientComponent: the FTP client that uploads exported web pages, in
// place of the outside FTP component the exporter creates. It keeps one
// control connection from Connect to Disconnect (libcurl's easy interface,
// whose connection cache reuses the logged-in session for every request)
// and offers what the exporter calls: host, user name, password, passive
// or active mode, connect and log in, change the remote directory, put a
// file, disconnect. Each call runs to its end before it returns (the
// exporter's dialog shows the wait cursor meanwhile).
//
// TLS: explicit TLS (AUTH TLS) is asked for and used when the server
// offers it, else the session goes on in plain FTP. The password is kept
// only in memory, wiped when replaced or when the object goes, and never
// written to a log or an error text.
//
// Host texts are a name or address with an optional ":port"; texts that
// could change the address's meaning (user parts, paths, blanks) are
// refused and the connection fails. Remote file names are one name, never
// a path. Not here: listings, downloads, renames, deletions.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class FtpClientComponent {
public:
    FtpClientComponent();
    ~FtpClientComponent();
    FtpClientComponent(const FtpClientComponent&) = delete;
    FtpClientComponent& operator=(const FtpClientComponent&) = delete;

    void SetHost(std::u16string_view host);
    void SetUserName(std::u16string_view user);
    void SetPassword(std::u16string_view password);
    void SetPassiveMode(bool passive);

    // Connects and logs in: 1 when logged in, else 0.
    long Connect();
    void Disconnect();
    // Enters a directory below the login directory ("/" first: from the
    // root; empty: stay): 1 when entered, else 0.
    long ChangeRemoteDirectory(std::u16string_view directory);
    // Uploads a local file as remoteName into the current directory:
    // non-zero when the whole file arrived.
    long PutFile(std::u16string_view localPath, std::u16string_view remoteName);

    // The libcurl code of the last request (0: success), for diagnostics.
    int LastError() const { return lastError_; }

private:
    struct mvsession;
    // Runs one request on the session: true on success.
    bool Perform(const std::string& path, bool upload, std::FILE* source, long long size);
    std::string BaseUrl() const;
    void WipePassword();

    std::unique_ptr<mvsession> session_;
    std::string host_;
    std::string user_;
    std::string password_;
    bool passive_ = true;
    bool connected_ = false;
    // The escaped path of the current directory, ending in "/".
    std::string directory_ = "/";
    int lastError_ = 0;
};

// Makes the component the exporter uploads through; null when it cannot
// be made. Replaceable, so tests can take the component away.
using mvftpclientfactory = std::function<std::unique_ptr<FtpClientComponent>()>;
std::unique_ptr<FtpClientComponent> CreateFtpClientComponent();
// Installs a factory (an empty one restores the real component) and returns the previous one.
mvftpclientfactory SetFtpClientFactory(mvftpclientfactory factory);

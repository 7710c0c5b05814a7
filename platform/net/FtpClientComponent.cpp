/*
 * Uploads files to an FTP server through one libcurl easy handle, held in session_. Connect checks
 * the host text, makes the handle and logs in; ChangeRemoteDirectory and PutFile do their work
 * only while connected_ is set. All three send their request through Perform, which builds the URL
 * from host_ and an escaped path and leaves the result in lastError_. directory_ carries the
 * entered directory on to the uploads that follow.
 */
#include "platform/net/FtpClientComponent.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/net/mvcurlfunctions.h"
#include "platform/win/unicode.h"

namespace {

// How long a request may wait for the server before it fails.
constexpr long ConnectSeconds = 20;
constexpr long ResponseSeconds = 30;
// A transfer slower than a byte a second for this long has stalled.
constexpr long StalledSeconds = 60;

// Leaves out "@", "/", "%" and blanks: "host:2121" passes, "me@host" does not.
bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_' || c == ':' || c == '[' || c == ']';
}

size_t ReadFromFile(char* buffer, size_t size, size_t count, void* file) {
    return std::fread(buffer, size, count, static_cast<std::FILE*>(file));
}

// libcurl loaded and started once for the process (the download engine
// makes its own start; libcurl counts them): false when it cannot be.
bool StartCurl() {
    // The static is set on the first call only, so a failure is kept too and later calls return
    // false without another try.
    static const bool started = mvcurl::Load() && mvcurl::curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return started;
}

mvftpclientfactory& CurrentFactory() {
    static mvftpclientfactory factory;
    return factory;
}

} // namespace

struct FtpClientComponent::mvsession {
    CURL* easy = mvcurl::curl_easy_init();
    ~mvsession() {
        if (easy != nullptr) {
            mvcurl::curl_easy_cleanup(easy);
        }
    }
    // One path segment as a URL holds it.
    std::string Escaped(const std::string& text) const {
        // The text returned belongs to libcurl and goes back through curl_free, which accepts
        // null. "my page" becomes "my%20page".
        char* escaped = mvcurl::curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
        std::string result = escaped != nullptr ? escaped : "";
        mvcurl::curl_free(escaped);
        return result;
    }
};

FtpClientComponent::FtpClientComponent() = default;

FtpClientComponent::~FtpClientComponent() {
    Disconnect();
    WipePassword();
}

void FtpClientComponent::SetHost(std::u16string_view host) {
    host_ = Utf16ToUtf8(host);
}

void FtpClientComponent::SetUserName(std::u16string_view user) {
    user_ = Utf16ToUtf8(user);
}

void FtpClientComponent::SetPassword(std::u16string_view password) {
    // Wiped before the assignment, which may free the old buffer with its bytes still in it.
    WipePassword();
    password_ = Utf16ToUtf8(password);
}

void FtpClientComponent::SetPassiveMode(bool passive) {
    passive_ = passive;
}

long FtpClientComponent::Connect() {
    Disconnect();
    if (host_.empty() || !std::all_of(host_.begin(), host_.end(), IsHostCharacter)) {
        lastError_ = CURLE_URL_MALFORMAT;
        return 0;
    }
    if (!StartCurl()) {
        lastError_ = CURLE_FAILED_INIT;
        return 0;
    }
    session_ = std::make_unique<mvsession>();
    if (session_->easy == nullptr) {
        lastError_ = CURLE_FAILED_INIT;
        return 0;
    }
    directory_ = "/";
    // Asking for the login directory without a transfer makes libcurl connect and log in. A
    // failure leaves session_ in place but connected_ false, which is what the other calls test.
    connected_ = Perform(directory_, false, nullptr, 0);
    return connected_ ? 1 : 0;
}

// Ending the session closes the control connection (QUIT).
void FtpClientComponent::Disconnect() {
    session_.reset();
    connected_ = false;
}

long FtpClientComponent::ChangeRemoteDirectory(std::u16string_view directory) {
    if (!connected_) {
        return 0;
    }
    const std::string text = Utf16ToUtf8(directory);
    // Built anew from the login directory, not from directory_. Empty segments are dropped:
    // "pub//www" gives "/pub/www/", and "/pub/www" gives "/%2Fpub/www/".
    std::string path = "/";
    bool first = true;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('/', start), text.size());
        const std::string segment = text.substr(start, end - start);
        if (!segment.empty()) {
            // A leading "/" names the root: its first directory goes as "%2F" plus the name.
            path += (first && !text.empty() && text.front() == '/' ? "%2F" : "") +
                    session_->Escaped(segment) + "/";
            first = false;
        }
        start = end + 1;
    }
    if (!Perform(path, false, nullptr, 0)) {
        return 0;
    }
    // Stored only after the request succeeded, so a failed change leaves uploads going to the
    // former directory.
    directory_ = path;
    return 1;
}

long FtpClientComponent::PutFile(std::u16string_view localPath, std::u16string_view remoteName) {
    const std::string name = Utf16ToUtf8(remoteName);
    if (!connected_ || name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        return 0;
    }
    const std::filesystem::path local(Utf16ToUtf8(localPath));
    std::error_code error;
    const auto size = std::filesystem::file_size(local, error);
    if (error || !std::filesystem::is_regular_file(local, error)) {
        return 0;
    }
    std::FILE* file = std::fopen(local.c_str(), "rb");
    if (file == nullptr) {
        return 0;
    }
    // directory_ is already escaped and ends in "/", so only the name is escaped here; escaping
    // the whole path would turn its separators into "%2F".
    const bool sent = Perform(directory_ + session_->Escaped(name), true, file, static_cast<long long>(size));
    std::fclose(file);
    return sent ? 1 : 0;
}

// Helpers

bool FtpClientComponent::Perform(const std::string& path, bool upload, std::FILE* source, long long size) {
    // Callers make sure that session_ holds a handle. Options stay on it between requests, so
    // those that differ for an upload are set both ways each time.
    CURL* easy = session_->easy;
    const std::string url = BaseUrl() + path;
    mvcurl::curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    mvcurl::curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    mvcurl::curl_easy_setopt(easy, CURLOPT_USERNAME, user_.c_str());
    mvcurl::curl_easy_setopt(easy, CURLOPT_PASSWORD, password_.c_str());
    mvcurl::curl_easy_setopt(easy, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    // Null selects passive mode; "-" selects active mode with the machine's default address.
    mvcurl::curl_easy_setopt(easy, CURLOPT_FTPPORT, passive_ ? nullptr : "-");
    mvcurl::curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    mvcurl::curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
    mvcurl::curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, ResponseSeconds);
    mvcurl::curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    mvcurl::curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, StalledSeconds);
    mvcurl::curl_easy_setopt(easy, CURLOPT_UPLOAD, upload ? 1L : 0L);
    mvcurl::curl_easy_setopt(easy, CURLOPT_NOBODY, upload ? 0L : 1L);
    mvcurl::curl_easy_setopt(easy, CURLOPT_READFUNCTION, ReadFromFile);
    mvcurl::curl_easy_setopt(easy, CURLOPT_READDATA, source);
    // -1 means an unknown size and clears the one left by an earlier upload.
    mvcurl::curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload ? size : -1));
    lastError_ = mvcurl::curl_easy_perform(easy);
    return lastError_ == CURLE_OK;
}

std::string FtpClientComponent::BaseUrl() const {
    return "ftp://" + host_;
}

void FtpClientComponent::WipePassword() {
    // Writing through volatile keeps the compiler from dropping the zeros as dead stores. The size
    // must still be the old one here, so clear comes last.
    volatile char* bytes = password_.data();
    for (size_t i = 0; i < password_.size(); ++i) {
        bytes[i] = 0;
    }
    password_.clear();
}

// The factory

std::unique_ptr<FtpClientComponent> CreateFtpClientComponent() {
    if (CurrentFactory()) {
        return CurrentFactory()();
    }
    return std::make_unique<FtpClientComponent>();
}

// The first call returns an empty factory, which can be passed back later to restore the default.
mvftpclientfactory SetFtpClientFactory(mvftpclientfactory factory) {
    return std::exchange(CurrentFactory(), std::move(factory));
}

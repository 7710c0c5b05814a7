// Implements resolution and encoding over libcurl's URL API (local names
// by hand, as libcurl resolves them); not IDN host names, nor Windows
// drive-letter paths.
#include "platform/com/mvurl.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

#include "platform/net/mvcurlfunctions.h"

namespace {

struct mvcurlurlfree {
    void operator()(CURLU* url) const { mvcurl::curl_url_cleanup(url); }
};

constexpr std::string_view LocalRoot = "file:///";

// RFC 3986's remove_dot_segments: "." and ".." steps taken out of a path.
std::string WithoutDotSegments(std::string_view path) {
    std::string output;
    while (!path.empty()) {
        if (path.starts_with("../")) {
            path.remove_prefix(3);
        } else if (path.starts_with("./") || path.starts_with("/./")) {
            path.remove_prefix(2);
        } else if (path == "/.") {
            path = "/";
        } else if (path.starts_with("/../") || path == "/..") {
            path = path.size() == 3 ? std::string_view("/") : path.substr(3);
            output.erase(std::min(output.size(), output.rfind('/')));
        } else if (path == "." || path == "..") {
            path = {};
        } else {
            const size_t end = path.find('/', 1);
            output.append(path.substr(0, end));
            path = end == std::string_view::npos ? std::string_view() : path.substr(end);
        }
    }
    return output;
}

// A name that is a path alone: no scheme, host, query or fragment.
bool IsPlainPath(std::string_view name) {
    const size_t colon = name.find(':');
    return !name.empty() && !name.starts_with("//") && name.find_first_of("?#") == std::string_view::npos &&
           (colon == std::string_view::npos || name.find('/') < colon);
}

// A path that begins with what libcurl takes for a drive letter ("/c:/",
// "/c|"), which it refuses in a file URL on this system.
bool StartsWithDrive(std::string_view path) {
    return path.size() >= 3 && path[0] == '/' && std::isalpha(static_cast<unsigned char>(path[1])) &&
           (path[2] == ':' || path[2] == '|') && (path.size() == 3 || path[3] == '/' || path[3] == '\\');
}

// The path of a file URL of this machine's root ("file:///..."), with no
// query or fragment; empty when the URL is not one.
std::string_view LocalPathOf(std::string_view url) {
    if (url.size() < LocalRoot.size() || mvurl::Scheme(url) != "file" ||
        url.substr(4, LocalRoot.size() - 4) != LocalRoot.substr(4) ||
        url.find_first_of("?#") != std::string_view::npos) {
        return {};
    }
    const std::string_view path = url.substr(LocalRoot.size() - 1);
    return StartsWithDrive(path) ? std::string_view() : path;
}

// A local name resolved against a local document (or none) without
// libcurl, as libcurl resolves it; nullopt for any other name, which
// libcurl resolves.
std::optional<std::string> ResolveLocally(std::string_view base, std::string_view reference) {
    const std::string encodedBase = mvurl::Encode(base);
    const std::string encoded = mvurl::Encode(reference);
    const std::string_view basePath = LocalPathOf(encodedBase);
    if (!base.empty() && basePath.empty()) {
        return std::nullopt;
    }
    std::string path;
    if (const std::string_view own = LocalPathOf(encoded); !own.empty()) {
        path = WithoutDotSegments(own);
    } else if (!basePath.empty() && IsPlainPath(encoded)) {
        const std::string joined = encoded.front() == '/'
                                       ? encoded
                                       : std::string(basePath.substr(0, basePath.rfind('/') + 1)) + encoded;
        path = WithoutDotSegments(joined);
    }
    if (path.empty() || StartsWithDrive(path)) {
        return std::nullopt;
    }
    return "file://" + path;
}

// The value of a hexadecimal digit; -1 for another character.
int HexValue(char c) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) {
        return -1;
    }
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

bool MustEncode(unsigned char c) {
    constexpr std::string_view Unsafe = " \"<>\\^`{|}";
    return c < 0x21 || c >= 0x7F || Unsafe.find(static_cast<char>(c)) != std::string_view::npos;
}

} // namespace

std::string mvurl::Encode(std::string_view text) {
    std::string encoded;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (MustEncode(byte)) {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            encoded += escape;
        } else {
            encoded.push_back(c);
        }
    }
    return encoded;
}

std::string mvurl::FromFileName(std::string_view path) {
    std::string encoded = Encode(path);
    // '#' and '?' in a file name belong to the name: no fragment, no query.
    std::string result = "file://";
    for (char c : encoded) {
        if (c == '#') {
            result += "%23";
        } else if (c == '?') {
            result += "%3F";
        } else {
            result.push_back(c);
        }
    }
    return result;
}

std::optional<std::string> mvurl::FilePath(std::string_view url) {
    if (Scheme(url) != "file") {
        return std::nullopt;
    }
    std::string_view rest = url.substr(std::string_view("file:").size());
    if (rest.starts_with("//")) {
        const size_t slash = rest.find('/', 2);
        std::string host(
            rest.substr(2, slash == std::string_view::npos ? std::string_view::npos : slash - 2));
        for (char& c : host) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (slash == std::string_view::npos ||
            (!host.empty() && host != "localhost" && host != "127.0.0.1")) {
            return std::nullopt;
        }
        rest.remove_prefix(slash);
    }
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (!rest.starts_with('/')) {
        return std::nullopt;
    }
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 &&
            HexValue(rest[i + 2]) >= 0) {
            path.push_back(static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2])));
            i += 2;
        } else {
            path.push_back(rest[i]);
        }
    }
    // A NUL byte would cut the name short.
    if (path.empty() || path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    return path;
}

std::string mvurl::Scheme(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) {
        return {};
    }
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte) && c != '+' && c != '-' && c != '.') {
            return {};
        }
        scheme.push_back(static_cast<char>(std::tolower(byte)));
    }
    return scheme;
}

std::optional<std::string> mvurl::Resolve(std::string_view base, std::string_view reference) {
    if (base.empty() && !reference.empty() && reference.front() == '/') {
        return Resolve({}, FromFileName(reference));
    }
    if (std::optional<std::string> local = ResolveLocally(base, reference)) {
        return local;
    }
    if (!mvcurl::Load()) {
        return std::nullopt;
    }
    std::unique_ptr<CURLU, mvcurlurlfree> url(mvcurl::curl_url());
    if (!url) {
        return std::nullopt;
    }
    // Any scheme parses; whether it can be fetched is the binding's question.
    constexpr unsigned Flags = CURLU_NON_SUPPORT_SCHEME;
    if (!base.empty() &&
        mvcurl::curl_url_set(url.get(), CURLUPART_URL, Encode(base).c_str(), Flags) != CURLUE_OK) {
        return std::nullopt;
    }
    if (mvcurl::curl_url_set(url.get(), CURLUPART_URL, Encode(reference).c_str(), Flags) != CURLUE_OK) {
        return std::nullopt;
    }
    char* text = nullptr;
    if (mvcurl::curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK || text == nullptr) {
        return std::nullopt;
    }
    std::string result(text);
    mvcurl::curl_free(text);
    return result;
}

// Implements resolution and encoding over libcurl's URL API; not IDN host
// names, nor Windows drive-letter paths.
#include "platform/com/mvurl.h"

#include <cctype>
#include <cstdio>
#include <memory>

#include "platform/net/mvcurlfunctions.h"

namespace {

struct mvcurlurlfree {
    void operator()(CURLU* url) const { mvcurl::curl_url_cleanup(url); }
};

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

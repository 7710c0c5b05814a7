// URL texts as downloads take them: relative references resolved against
// the document's URL, local paths as file URLs, and the scheme. Text that
// may not stand in a URL as it is (blanks, non-ASCII characters, quotes,
// angle brackets...) is percent-encoded first, as browsers do; percent
// signs already in the text are taken as encoding. Resolution is libcurl's
// URL parser (RFC 3986), except for plain local names: a path against a
// local document, or a local path itself, is resolved here as libcurl
// resolves it, so that opening a local page does not load libcurl and the
// network libraries behind it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class mvurl {
public:
    // The absolute URL that reference names, relative to base (UTF-8). With
    // an empty base the reference must be absolute, or an absolute local
    // path (taken as a file URL). nullopt when no URL results.
    static std::optional<std::string> Resolve(std::string_view base, std::string_view reference);
    // "file://" and the percent-encoded path of an absolute local path.
    static std::string FromFileName(std::string_view path);
    // The local path (decoded) that a file URL names: file:PATH, or
    // file://HOST/PATH with no host or this machine's (localhost,
    // 127.0.0.1); nullopt for any other URL.
    static std::optional<std::string> FilePath(std::string_view url);
    // The scheme in lower case ("http"); empty when the text has none.
    static std::string Scheme(std::string_view url);
    // Percent-encodes what may not stand in a URL as it is.
    static std::string Encode(std::string_view text);
};

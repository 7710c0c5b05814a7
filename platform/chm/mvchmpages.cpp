/*
 * Keeps the open help files in a process-wide table keyed by number and answers the browser's
 * requests for their entries. Serve registers the scheme on first success and hands out a number,
 * from which AddressOf builds addresses. When the browser asks for one, ServeAddress has Parse
 * split it, looks the file up and reads the entry. Escaped and Unescaped must stay each other's
 * inverse for entry names to survive the trip.
 */
#include "platform/chm/mvchmpages.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <map>

#include "platform/browser/mvbrowser.h"
#include "platform/win/unicode.h"

namespace {

struct mvfiletype {
    std::string_view extension;
    std::string_view mime;
};
constexpr std::array<mvfiletype, 9> FileTypes = {{
    {".htm", "text/html"},
    {".html", "text/html"},
    {".css", "text/css"},
    {".js", "text/javascript"},
    {".gif", "image/gif"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".bmp", "image/bmp"},
}};

struct mvserved {
    std::map<int, std::unique_ptr<mvchmfile>> files;
    // Numbers start at 1 because 0 means failure, and are not reused after Close, so an old
    // address cannot reach a newer file.
    int next = 1;
    bool registered = false;
};

mvserved& Served() {
    static mvserved served;
    return served;
}

std::string Unescaped(std::string_view text) {
    // GLib answers null for a malformed escape, which becomes an empty name here.
    gchar* plain = g_uri_unescape_segment(text.data(), text.data() + text.size(), nullptr);
    std::string result = plain != nullptr ? plain : "";
    g_free(plain);
    return result;
}

std::string Escaped(std::string_view path) {
    // Slashes stay as separators while "?" and "#" in a name are escaped, so Parse does not cut
    // there: "/a b#1.htm" becomes "/a%20b%231.htm".
    gchar* escaped = g_uri_escape_string(std::string(path).c_str(), "/", TRUE);
    std::string result = escaped;
    g_free(escaped);
    return result;
}

// mvchm://<number>/<entry>: the number and the entry ("/..."), or 0.
int Parse(std::string_view address, std::string& entry) {
    const std::string prefix = std::string(mvchmpages::Scheme) + "://";
    if (address.substr(0, prefix.size()) != prefix) {
        return 0;
    }
    address.remove_prefix(prefix.size());
    const size_t slash = address.find('/');
    if (slash == 0 || slash == std::string_view::npos) {
        return 0;
    }
    int number = 0;
    for (char c : address.substr(0, slash)) {
        // The limit is tested before each multiplication, so number never exceeds 10000009 and
        // cannot overflow an int.
        if (c < '0' || c > '9' || number > 1000000) {
            return 0;
        }
        number = number * 10 + (c - '0');
    }
    // Fragments and queries are the page's business, not the entry's name.
    std::string_view path = address.substr(slash);
    // The cut comes before unescaping, so an escaped "#" stays in the name: "/a%231.htm?x#y" gives
    // "/a#1.htm".
    path = path.substr(0, path.find_first_of("?#"));
    entry = Unescaped(path);
    return number;
}

bool ServeAddress(const std::u16string& address, std::string& data, std::string& mime) {
    std::string entry;
    const mvchmfile* file = mvchmpages::File(Parse(Utf16ToUtf8(address), entry));
    if (file == nullptr || !file->Read(entry, data)) {
        return false;
    }
    mime = mvchmpages::TypeOf(entry);
    return true;
}

} // namespace

int mvchmpages::Serve(std::unique_ptr<mvchmfile> file) {
    mvserved& served = Served();
    if (!served.registered) {
        // A failed registration leaves the flag false, so the next Serve tries again; the file
        // passed in is closed on return.
        served.registered = mvbrowser::RegisterScheme(Scheme, ServeAddress);
        if (!served.registered) {
            return 0;
        }
    }
    const int number = served.next++;
    served.files.emplace(number, std::move(file));
    return number;
}

void mvchmpages::Close(int number) {
    Served().files.erase(number);
}

// The table keeps ownership: the pointer is good only until Close is called for that number.
const mvchmfile* mvchmpages::File(int number) {
    auto found = Served().files.find(number);
    return found != Served().files.end() ? found->second.get() : nullptr;
}

std::u16string mvchmpages::AddressOf(int number, std::string_view entry) {
    std::string address = std::string(Scheme) + "://" + std::to_string(number);
    if (entry.empty() || entry.front() != '/') {
        address += '/';
    }
    return Utf8ToUtf16(address + Escaped(entry));
}

std::string mvchmpages::TypeOf(std::string_view entry) {
    std::string lower(entry);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const mvfiletype& type : FileTypes) {
        // Only the entry is lowered, so extensions in the table must be lower case. The size test
        // keeps the start position from wrapping for short names.
        if (lower.size() >= type.extension.size() &&
            lower.compare(lower.size() - type.extension.size(), type.extension.size(), type.extension) == 0) {
            return std::string(type.mime);
        }
    }
    return {};
}

/*
 * Hands web addresses, HTML files, folders and documents to the desktop through the gio program.
 * The Open functions first check the text and return false without launching when it does not
 * pass; what passes goes as UTF-8 to one of two launchers, one for addresses and one for paths.
 * Both launchers can be replaced for the whole process, and the defaults end in LaunchWithGio,
 * which waits for gio and reports whether it succeeded.
 */
#include "platform/win/mvshell.h"

#include <glib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>

#include "platform/win/unicode.h"

namespace {

struct mvwebscheme {
    std::u16string_view prefix;
    bool needsHost; // http and https name a host right after the prefix
};
// Only these may reach the launcher from CheckWebAddress; a text with another scheme is refused.
constexpr std::array<mvwebscheme, 3> WebSchemes = {{
    {u"http://", true},
    {u"https://", true},
    {u"mailto:", false},
}};

// Texts opened as http addresses, as the platform's protocol guessing did.
constexpr std::u16string_view GuessedPrefix = u"www.";
constexpr std::u16string_view GuessedScheme = u"http://";

// Characters that cannot start the host of an http address.
constexpr std::u16string_view NotHostStart = u"/\\?#@";

WCHAR LowerAscii(WCHAR c) {
    return c >= u'A' && c <= u'Z' ? static_cast<WCHAR>(c - u'A' + u'a') : c;
}

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](WCHAR a, WCHAR b) { return LowerAscii(a) == LowerAscii(b); });
}

// Blanks and control characters have no place in an address; refusing them
// also keeps a text from smuggling a second line or argument to the handler.
bool HasBlankOrControl(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), [](WCHAR c) {
        return c <= u' ' || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
    });
}

// Lets a blank pass, unlike HasBlankOrControl, because file names may hold one and
// g_filename_to_uri escapes it.
bool HasControl(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), [](WCHAR c) {
        return c < u' ' || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
    });
}

bool EndsWithIgnoringCase(std::u16string_view text, std::u16string_view suffix) {
    // The size test comes first, since the subtraction would otherwise step before the start of
    // the text.
    return text.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<ptrdiff_t>(suffix.size()),
                      [](WCHAR a, WCHAR b) { return LowerAscii(a) == LowerAscii(b); });
}

bool IsRegularFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool LaunchWithGio(const std::string& address) {
    // The spawn call takes writable char pointers, hence the local strings. The argument goes to
    // gio as it is, with no shell between, and the array must end in null.
    std::string program = "gio";
    std::string verb = "open";
    std::string argument = address;
    char* arguments[] = {program.data(), verb.data(), argument.data(), nullptr};
    gint status = 0;
    GError* error = nullptr;
    const GSpawnFlags flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                                       G_SPAWN_STDERR_TO_DEV_NULL);
    if (!g_spawn_sync(nullptr, arguments, nullptr, flags, nullptr, nullptr, nullptr, nullptr, &status,
                      &error)) {
        g_clear_error(&error);
        return false;
    }
    // status is a wait status, not an exit code; a gio ended by a signal counts as a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The folder as a file: address for gio, which takes any other text as a
// path relative to its own working folder or as an option.
bool OpenFolderWithGio(const std::string& path) {
    // Gives null for a path that is not absolute. The string belongs to the caller, so it is freed
    // once the launch is over.
    gchar* address = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    if (address == nullptr) {
        return false;
    }
    const bool opened = LaunchWithGio(address);
    g_free(address);
    return opened;
}

mvfolderlauncher& CurrentFolderLauncher() {
    static mvfolderlauncher launcher = OpenFolderWithGio;
    return launcher;
}

mvwebaddresslauncher& CurrentLauncher() {
    static mvwebaddresslauncher launcher = LaunchWithGio;
    return launcher;
}

} // namespace

std::u16string CheckWebAddress(std::u16string_view address) {
    if (address.empty() || HasBlankOrControl(address)) {
        return {};
    }
    std::u16string candidate(address);
    // Comes before the scheme loop, so that the completed address is checked like one typed in
    // full.
    if (StartsWithIgnoringCase(candidate, GuessedPrefix)) {
        candidate.insert(0, GuessedScheme);
    }
    for (const mvwebscheme& scheme : WebSchemes) {
        if (!StartsWithIgnoringCase(candidate, scheme.prefix)) {
            continue;
        }
        const std::u16string_view rest = std::u16string_view(candidate).substr(scheme.prefix.size());
        // Refuses a bare prefix, and for http and https a rest that starts with a slash or the
        // like, which names no host; mailto: only needs something after it.
        if (rest.empty() ||
            (scheme.needsHost && NotHostStart.find(rest.front()) != std::u16string_view::npos)) {
            return {};
        }
        return candidate;
    }
    return {};
}

bool OpenWebAddress(std::u16string_view address) {
    const std::u16string checked = CheckWebAddress(address);
    return !checked.empty() && CurrentLauncher()(Utf16ToUtf8(checked));
}

// The file: address comes from GLib, which escapes every character that
// could end the path or start another part of the address.
bool OpenHtmlFile(std::u16string_view path) {
    if (path.empty() || path.front() != u'/' || HasControl(path) ||
        !(EndsWithIgnoringCase(path, u".html") || EndsWithIgnoringCase(path, u".htm"))) {
        return false;
    }
    const std::string file = Utf16ToUtf8(path);
    if (!IsRegularFile(file)) {
        return false;
    }
    gchar* address = g_filename_to_uri(file.c_str(), nullptr, nullptr);
    if (address == nullptr) {
        return false;
    }
    const std::string checked = address;
    g_free(address);
    return CurrentLauncher()(checked);
}

mvwebaddresslauncher SetWebAddressLauncher(mvwebaddresslauncher launcher) {
    mvwebaddresslauncher previous = std::move(CurrentLauncher());
    // An empty launcher brings back the default, so the stored one can be called without a test.
    CurrentLauncher() = launcher ? std::move(launcher) : mvwebaddresslauncher(LaunchWithGio);
    return previous;
}

bool OpenFolder(std::u16string_view path) {
    // g_filename_to_uri in the default launcher needs an absolute path. Whether the folder exists
    // is left to the launcher.
    if (path.empty() || path.front() != u'/') {
        return false;
    }
    return CurrentFolderLauncher()(Utf16ToUtf8(path));
}

bool OpenDocument(std::u16string_view path) {
    if (path.empty() || path.front() != u'/') {
        return false;
    }
    const std::string file = Utf16ToUtf8(path);
    struct stat status = {};
    // A folder or a missing file is refused here; the extension does not matter, unlike in
    // OpenHtmlFile.
    if (stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    return CurrentFolderLauncher()(file);
}

// Affects both OpenFolder and OpenDocument, which share this launcher.
mvfolderlauncher SetFolderLauncher(mvfolderlauncher launcher) {
    mvfolderlauncher previous = std::move(CurrentFolderLauncher());
    CurrentFolderLauncher() = launcher ? std::move(launcher) : mvfolderlauncher(OpenFolderWithGio);
    return previous;
}

// Opening web addresses and folders with the desktop's default handler, in
// place of the platform's Internet Shortcut object and ShellExecuteW "open"
// on an address or a folder.
// Only web addresses are opened: http:// and https:// with a host, and
// mailto: with a recipient ("www." texts are taken as http, as the
// platform's protocol guessing did). Anything else (files, programs, other
// schemes, texts with blanks or control characters) is refused and reaches
// no program. A checked address is handed to "gio open" as one argument of
// its own (never a shell command line), which starts the user's default
// browser or mail program. A folder is handed over as the file: address of
// its absolute path, so no text of it can be taken for an option or another
// scheme. An HTML page on this machine (an existing regular file named
// .html or .htm, given by its absolute path) is opened in the browser as
// its file: address. Not: other files, programs or other verbs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The address OpenWebAddress would open (scheme guessed for "www." texts),
// or the empty text when the address is refused.
std::u16string CheckWebAddress(std::u16string_view address);

// Opens a web address with the desktop's default handler; false when the
// address is refused or the handler could not be started.
bool OpenWebAddress(std::u16string_view address);

// Opens an existing HTML file (absolute path, ".html" or ".htm") in the
// default browser as its file: address; false when the path is refused or
// the handler could not be started.
bool OpenHtmlFile(std::u16string_view path);

// Starts the default handler for a checked address (UTF-8); true when it
// started. Replaceable, so tests can watch what would be opened.
using mvwebaddresslauncher = std::function<bool(const std::string& address)>;

// Installs a launcher (an empty one restores "gio open") and returns the
// previous one.
mvwebaddresslauncher SetWebAddressLauncher(mvwebaddresslauncher launcher);

// Installs a launcher for the lifetime of the object (tests).
class mvscopedwebaddresslauncher {
public:
    explicit mvscopedwebaddresslauncher(mvwebaddresslauncher launcher)
        : previous_(SetWebAddressLauncher(std::move(launcher))) {}
    ~mvscopedwebaddresslauncher() { SetWebAddressLauncher(std::move(previous_)); }
    mvscopedwebaddresslauncher(const mvscopedwebaddresslauncher&) = delete;
    mvscopedwebaddresslauncher& operator=(const mvscopedwebaddresslauncher&) = delete;

private:
    mvwebaddresslauncher previous_;
};

// Opens a folder (an absolute path) in the desktop's file manager; false
// when the path is not absolute or the handler could not be started (a
// missing folder fails there). Nothing is shown on failure.
bool OpenFolder(std::u16string_view path);

// Opens a document (an absolute path of an existing file, such as the
// manual) with the desktop's default program for its kind; false when the
// path is not absolute, names no file, or the handler could not be started
// (no program for that kind of file fails there). Goes through the same
// launcher as OpenFolder.
bool OpenDocument(std::u16string_view path);

// Starts the desktop's handler (the file manager for a folder) on an
// absolute path (UTF-8); true when it started. Replaceable, so tests can
// watch what would be opened.
using mvfolderlauncher = std::function<bool(const std::string& path)>;

// Installs a folder launcher (an empty one restores "gio open") and returns
// the previous one.
mvfolderlauncher SetFolderLauncher(mvfolderlauncher launcher);

// Installs a folder launcher for the lifetime of the object (tests).
class mvscopedfolderlauncher {
public:
    explicit mvscopedfolderlauncher(mvfolderlauncher launcher)
        : previous_(SetFolderLauncher(std::move(launcher))) {}
    ~mvscopedfolderlauncher() { SetFolderLauncher(std::move(previous_)); }
    mvscopedfolderlauncher(const mvscopedfolderlauncher&) = delete;
    mvscopedfolderlauncher& operator=(const mvscopedfolderlauncher&) = delete;

private:
    mvfolderlauncher previous_;
};

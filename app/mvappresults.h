// Result codes of the application frame and the page windows. The message
// of a negative code N is string 65536 - N, shown under caption string 4000
// "Mirovanta Error". Readers and writers of pages pass on the codes of the
// object model and the persistent streams (core/mvresults.h) unchanged.
#pragma once

enum mvappresult : int {
    // The file is no page this program can read: its header text is not one
    // of the four page headers, its page kind is unknown, or its version is
    // outside 1 to 6 (a page of a newer program): "Cannot load the specified
    // Mirovanta Page..." (string 65336).
    MV_PAGE_NOT_LOADABLE = -200,
    // The page file could not be opened or its stream header is not ours:
    // "Unable to open Mirovanta Page" (string 65334).
    MV_PAGE_NOT_OPENED = -202,
    // Memory ran out while a page was made or read: "Insufficient memory to
    // open Mirovanta Page" (string 65335).
    MV_PAGE_OUT_OF_MEMORY = -201,
    // The page could not be written completely to its file (folder not
    // writable, disk full...); the old file is kept: "Unable to save
    // Mirovanta Page" (string 65333).
    MV_PAGE_NOT_SAVED = -203,
    // Results of mvyacasclient::Connect: the calculator shows the message
    // of the last, "Cannot connect to Yacas server" (string 65254), for
    // all of them.
    MV_ALGEBRA_NO_SOCKET = -280,     // no socket could be made
    MV_ALGEBRA_NO_HOST = -281,       // "localhost" names no loopback address
    MV_ALGEBRA_NOT_CONNECTED = -282, // no server answered on the port
    // How a query of the function calculator failed: the server gave no
    // whole answer (the calculator's line "Yacas server did not answer",
    // string 65253), or had gone before it was asked (connected again).
    MV_ALGEBRA_NO_ANSWER = -283,
    MV_ALGEBRA_CONNECTION_LOST = -284,
    // Why a page could not be shown, one message each (strings 65331 down
    // to 65319). No file of that name, no page at that address (HTTP 404,
    // 410): "The page file could not be found."
    MV_PAGE_NOT_FOUND = -205,
    // An empty file or a file of another kind (text, a picture):
    // "This is not a Mirovanta page file."
    MV_PAGE_NOT_A_PAGE = -206,
    // A page file cut short or damaged: "The page file is damaged..."
    MV_PAGE_DAMAGED = -207,
    // The server answered with an HTTP error status: "The server answered %i..."
    MV_PAGE_SERVER_ERROR = -208,
    // The server could not be reached: "Could not connect to the server..."
    MV_PAGE_NO_CONNECTION = -209,
    // No data arrived for 60 s: "The download of the page timed out..."
    MV_PAGE_TIMED_OUT = -210,
    // Larger than any page may be: "The file is too large..."
    MV_PAGE_TOO_LARGE = -211,
    // A page of another kind than the window shows: "This page is a kind of
    // page that this window cannot show."
    MV_PAGE_WRONG_KIND = -212,
    // A file that this user may not read (or in a folder they may not
    // enter): "You are not allowed to read this page file."
    MV_PAGE_NOT_READABLE = -213,
    // A folder, a FIFO, a socket or a device, refused before it is read:
    // "This is a folder or a device, not a page file."
    MV_PAGE_NOT_A_FILE = -214,
    // A path whose symbolic links lead round in a loop: "The page file's
    // path is a loop of symbolic links."
    MV_PAGE_LINK_LOOP = -215,
    // Any other reason the system gives (a name too long, an input or
    // output error...): "The page file could not be read: %s.", with the
    // system's own words for it.
    MV_PAGE_NOT_READ = -216,
    // A control whose File names no page file at all (a web page's File
    // param empty, cut short, or holding control characters; an address
    // that cannot be read): "The File parameter names no page file...".
    MV_PAGE_NOT_NAMED = -217,
    // An instructions file of a kind no instructions window shows (by its
    // extension): "This is not a valid Instructions File" (string 65296).
    MV_INSTRUCTIONS_NOT_VALID = -240,
    // An instructions file that could not be read: "Unable to load
    // Instructions File..." (string 65295).
    MV_INSTRUCTIONS_NOT_LOADED = -241,
    // A component the main window needs (the command bars) cannot be made:
    // "A component required for Mirovanta cannot be found..." (string 65236).
    MV_COMPONENT_MISSING = -300,
    // A command-bar layout file that cannot be read, or that the command
    // bars refuse: "Unable to open specified configuration file" (string 65225).
    MV_LAYOUT_NOT_OPENED = -311,
    // Web-page export. The FTP server refused the connection or the login:
    // "Failed to connect to Host" (string 65186).
    MV_EXPORT_NOT_CONNECTED = -350,
    // The page or its page file did not arrive on the server: "Failed to
    // Upload Files" (string 65185).
    MV_EXPORT_NOT_UPLOADED = -351,
    // The server has no remote directory of that name: "Remote Directory not
    // found on Host" (string 65184).
    MV_EXPORT_NO_REMOTE_DIRECTORY = -352,
    // "Templates/Default.html" beside the library is missing, unreadable or
    // too large (string 65183).
    MV_EXPORT_NO_TEMPLATE = -353,
    // The HTML file could not be written (folder not writable, disk full);
    // nothing was written (string 65182).
    MV_EXPORT_NOT_WRITTEN = -354,
    // The FTP client could not be made; nothing was uploaded (string 65181).
    MV_EXPORT_NO_FTP = -355,
    // A file name that names a folder too ("a/b"), or an HTML file named
    // like its own page file (".mvg"): nothing was written (string 65180).
    MV_EXPORT_BAD_FILE_NAME = -356,
};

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
    // The page could not be written completely to its file (folder not
    // writable, disk full...); the old file is kept: "Unable to save
    // Mirovanta Page" (string 65333).
    MV_PAGE_NOT_SAVED = -203,
    // Results of mvyacasclient::Connect, which have no strings: the
    // calculator shows its own message for all of them.
    MV_ALGEBRA_NO_SOCKET = -280,     // no socket could be made
    MV_ALGEBRA_NO_HOST = -281,       // "localhost" names no loopback address
    MV_ALGEBRA_NOT_CONNECTED = -282, // no server answered on the port
};

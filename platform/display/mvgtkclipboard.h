// The desktop's clipboard and the process's clipboard kept in step for
// text. When another program takes the desktop's clipboard, its text
// replaces the process's clipboard (CF_UNICODETEXT); when the process puts
// new text on its clipboard, the desktop's clipboard offers it to other
// programs, a picture on it (CF_DIB) is offered as "image/png", and a
// metafile (CF_ENHMETAFILE) as "image/png" and "image/svg+xml" (an SVG
// drawing that shows the metafile's picture), so that it replaces what
// other programs can paste instead of emptying their clipboard. A
// picture another program offers without text (an image copied in a
// browser, a drawing program or an image viewer) comes in as CF_DIB. The
// process's clipboard stays the one the window layer reads and writes.
//
// Not here: other formats, and the primary selection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/windef.h"

class mvgtkclipboard {
public:
    // Takes the desktop's current text.
    mvgtkclipboard();
    ~mvgtkclipboard();
    mvgtkclipboard(const mvgtkclipboard&) = delete;
    mvgtkclipboard& operator=(const mvgtkclipboard&) = delete;

    // Offers the process's clipboard text to the desktop when it has changed
    // since the last look (the message loop calls this before it waits).
    void Publish();

    // A text another program put on the desktop's clipboard.
    void Received(const char* utf8);
    // A picture another program put there: a packed DIB.
    void ReceivedPicture(const std::vector<uint8_t>& dib);
    // The desktop's clipboard changed hands; reads it unless we hold it.
    void OwnerChanged();

    // The text of the desktop's clipboard (UTF-8) when another program
    // offers it only under the X names of text (UTF8_STRING, STRING, TEXT,
    // COMPOUND_TEXT), as terminals and xclip do, and under no MIME type:
    // readers that look for MIME types alone (the browser's paste) would
    // find nothing. Empty when text comes under a MIME type, or none.
    // Waits for the owner's answers.
    static std::optional<std::string> TextOfferedWithoutMimeType();

private:
    // The process clipboard's text block last carried across either way;
    // handles are never reused, so a new block means new contents.
    HGLOBAL carried_ = nullptr;
    HGLOBAL carriedPicture_ = nullptr;
    HGLOBAL carriedMetafile_ = nullptr;
    unsigned long ownerChange_ = 0;
    // Stands for this process as the desktop clipboard's owner (a GObject)
    // and holds the text offered.
    void* owner_ = nullptr;
};

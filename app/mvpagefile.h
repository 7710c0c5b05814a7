// mvpagefile: the frame that every page file and every undo snapshot starts
// with (the header text of the page kind, the version word and the page-kind
// word), the checks made on it when a page is read, the safe writing of a
// page file and the message box that reports a failed open or save. The
// bodies that follow the frame belong to the page windows
// (TMVantaMDIBaseChild::WritePage, ReadPage).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/win/windef.h"

class ipstream;
class mvstring;
class opstream;

class mvpagefile {
public:
    // The version every page is written with, and the oldest one read.
    static constexpr uint32_t CurrentVersion = 6;
    static constexpr uint32_t OldestVersion = 1;

    // Page kinds: the page-kind word of the frame.
    enum : int {
        GraphPage = 0,          // 2D graph page
        StatisticsPage = 1,     // statistics page
        DirectX3dPage = 2,      // 3D graph page (Direct3D)
        ComplexNumbersPage = 3, // complex numbers page
    };

    // What the frame of a page said.
    struct TFrame {
        uint32_t Version = 0;
        int Kind = -1;
    };

    // The header text of a page kind; empty for no kind.
    static std::string_view GetHeaderText(int kind);
    // The page-kind tag, the extension of a page embedded in a web page
    // ("mvg2d", "mvg1d", "mvg3d", "mvgcn"); empty for no kind.
    static std::u16string_view GetKindTag(int kind);
    static bool IsVersionReadable(uint32_t version) {
        return version >= OldestVersion && version <= CurrentVersion;
    }

    // Writes the frame of a page of the kind: its header text, the current
    // version and the kind word.
    static void WriteFrame(opstream& os, int kind);
    // Reads a frame: 1, or MV_PAGE_NOT_LOADABLE when the header text does not
    // begin with one of the four page headers, the kind word names no page
    // kind, or the stream ends first. The header that matched is not
    // remembered: the kind word alone tells the page kind. The version is
    // handed on unchecked; each page's reader decides on it.
    static int ReadFrame(ipstream& is, TFrame& frame);

    // Writes a page file so that a failure never costs the old one: the page
    // is written into a new file in the same folder, which replaces the old
    // file only after it was written, flushed and synced completely; the new
    // file keeps the permissions of the one it replaces. writePage writes
    // the page (frame and body) and returns its result. 1, or
    // MV_PAGE_NOT_SAVED with the old file as it was and no new file left.
    static int Save(const mvstring& path, const std::function<int(opstream&)>& writePage);

    // Shows the message of a failed open or save over owner: the text of the
    // code (string 65536 + code), or of fallback when the code has none,
    // under the error caption with the exclamation icon.
    static void ReportError(HWND owner, int code, int fallback);
    // What to tell the user of a page that could not be read: frameRead
    // says whether the stream header and the frame were read whole. A page
    // of a version above ours was made by a newer program
    // (MV_PAGE_NOT_LOADABLE); a file without our frame is not a page
    // (MV_PAGE_NOT_A_PAGE); a failure of the body is damage
    // (MV_PAGE_DAMAGED), unless memory ran out (MV_OUT_OF_MEMORY).
    static int ReadFailure(bool frameRead, const TFrame& frame, int result);
};

// mvpagefile: the frame that every page file and every undo snapshot starts
// with (the header text of the page kind, the version word and the page-kind
// word), the checks made on it when a page is read, the safe writing of a
// page file and the message box that reports a failed open or save. The
// bodies that follow the frame belong to the page windows
// (TMVantaMDIBaseChild::WritePage, ReadPage).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/win/windef.h"

class ipstream;
class mvfileinstream;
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
    // The page-kind tag, the extension a page of the kind is saved under and
    // the desktop knows the kind by ("mvg2d", "mvg1d", "mvg3d", "mvgcn");
    // empty for no kind.
    static std::u16string_view GetKindTag(int kind);
    // Whether a file's name is that of a page file: it ends in a kind's
    // extension or in one of the older ".mvg" and ".mvs", in any case.
    static bool IsPageFileName(std::u16string_view name);
    // The patterns of every page file's name, as a file dialog's filter
    // wants them ("*.mvg2d;...;*.mvs").
    static std::u16string PageFilePatterns();
    // The control's PageType value that shows the kind ("2D", "1D", "3D",
    // "CN"); empty for no kind.
    static std::u16string_view GetPageType(int kind);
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

    // The largest page file opened (as the largest download): a page of a
    // great many objects stays far below it.
    static constexpr uint64_t LargestFile = uint64_t{256} * 1024 * 1024;

    // Opens a page file and reads its stream header and frame: 1, with the
    // stream at the page's body; else the code of the message that says
    // why not: from the file's entry, before a byte is read,
    // MV_PAGE_NOT_FOUND, MV_PAGE_NOT_READABLE, MV_PAGE_NOT_A_FILE,
    // MV_PAGE_TOO_LARGE, MV_PAGE_LINK_LOOP or MV_PAGE_NOT_READ (with the
    // system's error number in systemError when given); then
    // MV_PAGE_NOT_LOADABLE for a version above ours, MV_PAGE_NOT_A_PAGE for
    // a file without our header and frame.
    static int OpenFile(const mvstring& path, std::unique_ptr<mvfileinstream>& stream, TFrame& frame,
                        int* systemError = nullptr);
    // The same for a stream whose header was read (a file's, a download's):
    // 1 with the frame read; MV_PAGE_NOT_READABLE when the stream could
    // not be opened; MV_PAGE_NOT_A_PAGE without our stream header, or with
    // one but neither a page header text nor a page kind; MV_PAGE_DAMAGED
    // for our header with a version of 0, a frame cut short, or a page
    // header text with a kind word that names no page; MV_PAGE_NOT_LOADABLE
    // for a stream or page version above ours. With anyHeaderText (a
    // download, whose header text is not compared) the kind decides alone.
    static int ReadHeaderAndFrame(ipstream& is, TFrame& frame, bool anyHeaderText = false);

    // Writes a page file so that a failure never costs the old one: the page
    // is written into a new file in the same folder, which replaces the old
    // file only after it was written, flushed and synced completely; the new
    // file keeps the permissions of the one it replaces. writePage writes
    // the page (frame and body) and returns its result. 1, or
    // MV_PAGE_NOT_SAVED with the old file as it was and no new file left;
    // then systemError, when given, holds the system's error number of the
    // step that failed (0 when the page's writer failed).
    static int Save(const mvstring& path, const std::function<int(opstream&)>& writePage,
                    int* systemError = nullptr);

    // Shows the message of a failed open or save over owner: the text of the
    // code (string 65536 + code), or of fallback when the code has none,
    // then the detail when there is one, under the error caption with the
    // exclamation icon.
    static void ReportError(HWND owner, int code, int fallback, const mvstring* detail = nullptr);
    // The text of a failed open: the code's message and, for damage, the
    // record where the stream broke in plain words; for MV_PAGE_NOT_READ the
    // system's words for systemError.
    static mvstring FailureText(int code, const ipstream* stream, int systemError = 0);
    // The text of a failed save: the code's message and, when the system
    // gave a reason, its words for it.
    static mvstring SaveFailureText(int code, int systemError);
    // What a page that opened had to leave out (objects, pictures,
    // records), a line for each kind with its count; empty for nothing.
    static mvstring LeftOutText(const ipstream& is);
    // Shows that text once over owner, under the error caption with the
    // exclamation icon; false (and nothing shown) when it is empty.
    static bool ReportLeftOut(HWND owner, const mvstring& text);
    // What to tell the user of a page that could not be read: frameRead
    // says whether the stream header and the frame were read whole. A page
    // of a version above ours was made by a newer program
    // (MV_PAGE_NOT_LOADABLE); a file without our frame is not a page
    // (MV_PAGE_NOT_A_PAGE); a failure of the body is damage
    // (MV_PAGE_DAMAGED), unless memory ran out (MV_OUT_OF_MEMORY) or the
    // page's own version is above ours.
    static int ReadFailure(bool frameRead, const TFrame& frame, int result);
};

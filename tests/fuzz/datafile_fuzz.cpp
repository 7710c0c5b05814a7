// Fuzz harness: CSV and TXT data files as users import them, whatever their
// bytes: decoded, read into a grid's cells and headers, written and read
// again (which must give the same cells), and pasted into the data-entry
// grid of the statistics dialogs. The input layout is in fuzzformats.h.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/support/fuzzcheck.h"
#include "fuzz/support/fuzzformats.h"
#include "fuzz/support/fuzzinput.h"
#include "platform/owl/TWindow.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvspreaddatafile.h"
#include "platform/win/winclipboard.h"
#include "statistics/data/mvspreadsheetcontrol.h"

namespace {

// The headers and the rows down to the last holding data, over the
// columns of the model read first.
std::u16string Data(const mvspreadmodel& model, int columns) {
    return model.BlockText(1, mvspreadmodel::Header, columns, mvspreadmodel::Header) +
           model.BlockText(1, 1, columns, model.LastDataCell().second);
}

// One grid for every run, in a window of its own, as the raw data set
// dialog sets it up.
mvspreadsheetcontrol& Grid() {
    static mvspreadsheetcontrol* grid = [] {
        auto* host = new TWindow(static_cast<TWindow*>(nullptr), u"datafile");
        auto* made = new mvspreadsheetcontrol(host, 7311, u"", 0, 0, 200, 200);
        host->Create();
        made->SetMenuOptions(mvspreadsheetcontrol::GROW_ROWS | mvspreadsheetcontrol::EDIT_COLUMN_HEADER |
                             mvspreadsheetcontrol::PASTE_HEADERS);
        return made;
    }();
    return *grid;
}

void Paste(const std::u16string& text) {
    mvspreadsheetcontrol& grid = Grid();
    grid.SetMaxCols(1);
    grid.SetMaxRows(100);
    grid.ClearRange(1, 1, 1, 100);
    grid.SetActiveCell(1, 1);
    if (!mvSetClipboardText(grid.GetHandle(), text)) {
        return;
    }
    grid.Paste();
    // What the paste and the clipboard posted, so that nothing piles up.
    mvmessagepump::PumpPending();
    FuzzCheck(grid.GetMaxRows() >= 100 && grid.GetMaxRows() <= mvspreadmodel::MaxRows,
              "the grid grows within its limits");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzinput input(data, size);
    const uint8_t selector = input.TakeByte();
    const std::u16string_view separator = (selector & FuzzDataFileTab) != 0     ? u"\t"
                                          : (selector & FuzzDataFileComma) != 0 ? u","
                                                                                : u";";
    const bool headers = (selector & FuzzDataFileHeaders) != 0;
    const size_t pieceBytes = static_cast<size_t>(selector >> FuzzDataFilePieceShift) + 1;
    const std::string_view bytes = input.TakeRest();
    std::u16string text;
    const bool decoded = DecodeDataFileText(bytes, text);
    mvspreadmodel model;
    mvdatafilefailure failure;
    const bool read = decoded && ReadDataFileText(text, separator, headers, model, &failure);
    // Read in pieces straight from the bytes: the same cells, or the same
    // refusal.
    mvspreadmodel inPieces;
    mvdatafilefailure pieceFailure;
    FuzzCheck(ReadDataFileBytes(bytes, separator, headers, inPieces, &pieceFailure, pieceBytes) == read,
              "the bytes read in pieces as the decoded text does");
    if (!decoded) {
        FuzzCheck(pieceFailure.reason == mvdatafilefailure::Unreadable, "undecodable bytes are unreadable");
        return 0;
    }
    FuzzCheck(pieceFailure.reason == failure.reason && pieceFailure.row == failure.row &&
                  pieceFailure.col == failure.col,
              "the bytes read in pieces are refused as the decoded text is");
    if (read) {
        FuzzCheck(inPieces.Columns() == model.Columns() && inPieces.Rows() == model.Rows() &&
                      Data(inPieces, model.Columns()) == Data(model, model.Columns()),
                  "the bytes read in pieces give the same cells");
        std::u16string again;
        FuzzCheck(DecodeDataFileText(WriteDataFileText(model, separator, headers), again),
                  "what is written decodes");
        mvspreadmodel reread;
        FuzzCheck(ReadDataFileText(again, separator, headers, reread), "what is written reads");
        FuzzCheck(Data(reread, model.Columns()) == Data(model, model.Columns()),
                  "what is written reads back the same");
    }
    Paste(text);
    return 0;
}

// The data files of the spreadsheet grid: comma-separated (CSV, the
// locale's list separator between fields) and tab-separated (TXT) texts,
// one grid row per line and one column per field.
//
// Written: UTF-8 without a byte-order mark, CR LF after every line, the
// column headers as the first line when asked; a field holding the
// separator, a quote, CR or LF, or starting with U+FEFF, goes in quotes,
// its quotes doubled.
// Read: UTF-8 with or without a byte-order mark, UTF-16 (either order)
// with one (a surrogate without its partner read as U+FFFD); text that is
// not well-formed UTF-8 is read as Windows-1252.
// Lines end at CR LF, LF or CR; quoted fields as written, and a quote
// left open runs to the end of the text. A file with more columns or rows
// than the grid holds, over MaxDataFileBytes, or with a field longer than
// its column's maximum length is refused with the reason: a value is never
// cut short.
//
// Not here: cell delimiters, log files and the grid library's other
// options.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/mvspreadmodel.h"

// Larger files are refused before they are read.
inline constexpr size_t MaxDataFileBytes = 64u << 20;

// Why a data file was not read, and where.
struct mvdatafilefailure {
    enum Reason : int {
        None,        // read
        Unreadable,  // missing, not a regular file, not readable, or not text
        TooLarge,    // over MaxDataFileBytes, or more lines than the grid has rows
        TooWide,     // a line with more fields than the grid has columns (at row)
        CellTooLong, // a field longer than its column holds (at row, col)
    };
    Reason reason = None;
    // The line's row in the grid (mvspreadmodel::Header for the headers'
    // line) and the field's column, from 1.
    int row = 0;
    int col = 0;
    // The column's maximum length, for CellTooLong.
    int limit = 0;
};

// The text of a data file's bytes, by its byte-order mark; false for a
// UTF-16 text of an odd number of bytes.
bool DecodeDataFileText(std::string_view bytes, std::u16string& text);

// Replaces every cell and header of the model by the text's fields (the
// first line into the column headers when headers is set) and sizes the
// grid to them: as many columns as the longest line has fields (at least
// 1) and one row per data line (at least 1). An empty separator means a
// tab. False, with the model partly filled, when the text is past the
// grid's limits (and why, in failure when given): read into a copy.
bool ReadDataFileText(std::u16string_view text, std::u16string_view separator, bool headers,
                      mvspreadmodel& model, mvdatafilefailure* failure = nullptr);
// The same from a data file's bytes, decoded a piece of pieceBytes at a
// time (Unreadable when DecodeDataFileText would fail).
bool ReadDataFileBytes(std::string_view bytes, std::u16string_view separator, bool headers,
                       mvspreadmodel& model, mvdatafilefailure* failure = nullptr,
                       size_t pieceBytes = 16 * 1024);

// Columns 1 to the grid's count of rows 1 to the last holding data, as a
// data file's bytes (the headers first when asked).
std::string WriteDataFileText(const mvspreadmodel& model, std::u16string_view separator, bool headers);

// The same through files (names in UTF-16). Loading fills the model only
// when the whole file reads; false when it cannot be read, is too large or
// does not fit the grid (and why, in failure when given). Saving replaces the file whole or not at all
// (written beside it, then renamed); false when any step fails.
bool LoadDataFile(std::u16string_view fileName, std::u16string_view separator, bool headers,
                  mvspreadmodel& model, mvdatafilefailure* failure = nullptr);
bool SaveDataFile(std::u16string_view fileName, const mvspreadmodel& model, std::u16string_view separator,
                  bool headers);

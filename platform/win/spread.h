// The spreadsheet grid control, window class "fpUSpread80": the data-entry
// grid of the program's dialogs, in place of the outside grid library. A
// grid of text cells in columns and rows (1-based) with a header row (its
// column headers at row SS_HEADER) and a header column (the row numbers,
// or texts at column SS_HEADER). The user moves the active cell with the
// mouse and the arrow keys (Enter moves down, Tab right), selects a block
// by dragging, types into the active cell (a first character replaces its
// text, Backspace takes one off, Escape puts the text back), clears with
// Delete and copies or cuts with Ctrl+C and Ctrl+X. A change the user
// makes (also ticking a check-box cell) is reported to the parent as
// WM_COMMAND with SSN_DATACHANGE; calls
// of the functions below report nothing. The grid scrolls by rows. A new
// grid has 2 columns and 100 rows.
//
// The functions are the roles the program asks of the grid; each takes the
// grid's window and returns FALSE (or 0) for another window or a place
// outside the grid.
//
// Data files (platform/win/mvspreaddatafile.h): SSLoadTextFile replaces
// the cells and headers by a file's, or leaves the grid as it was;
// SSExportToTextFile and SSSaveTabFile write the grid's rows down to the
// last holding data.
//
// Not here: cell types other than text and check boxes, formulas, the grid library's own
// options and styles, printing, sorting, header editing, the grid's own
// context menu, cell delimiters and log files of the data files.
#pragma once

#include "platform/win/mvspreaddatafile.h"
#include "platform/win/windef.h"

inline constexpr LPCWSTR SPREAD_CLASSW = u"fpUSpread80";
// The header row (column headers) and header column (row headers).
inline constexpr int SS_HEADER = -32767;
// WM_COMMAND notification code: the user changed the cells.
inline constexpr WORD SSN_DATACHANGE = 0x34;
// Value types of SSGetArray.
inline constexpr int SS_VALUE_DOUBLE = 3;

// Options of SSLoadTextFile: the first line holds the column headers;
// replace what the grid holds (every load does).
inline constexpr long SS_LOADTEXT_COLHEADERS = 0x1;
inline constexpr long SS_LOADTEXT_CLEARDATA = 0x4;
// Option of SSExportToTextFile: the column headers as the first line.
inline constexpr long SS_EXPORTTEXT_COLHEADERS = 0x1;

// Text cells: a maximum length (0 for none). Check-box cells hold "1"
// when ticked and "0" (or nothing) when not; a click or the space bar
// toggles them, which the grid reports as a change. Types are kept by
// column.
struct SS_CELLTYPE {
    int maxLength = 0;
    bool checkBox = false;
};

int SSGetMaxCols(HWND grid);
BOOL SSSetMaxCols(HWND grid, int columns);
int SSGetMaxRows(HWND grid);
BOOL SSSetMaxRows(HWND grid, int rows);
BOOL SSGetActiveCell(HWND grid, int* col, int* row);
BOOL SSSetActiveCell(HWND grid, int col, int row);
// Whether a block is selected, with its corners.
BOOL SSGetSelectBlock(HWND grid, int* col1, int* row1, int* col2, int* row2);
BOOL SSSetSelectBlock(HWND grid, int col1, int row1, int col2, int row2);
BOOL SSClearRange(HWND grid, int col1, int row1, int col2, int row2);
// Fills the block from tab- and line-separated text of the given length
// (-1: up to its terminator).
BOOL SSSetRangeText(HWND grid, int col1, int row1, int col2, int row2, LPCWSTR text, int length);
BOOL SSSetCellText(HWND grid, int col, int row, LPCWSTR text);
// Copies the cell's text into the buffer (cut to its size, terminated):
// the characters copied.
int SSGetCellText(HWND grid, int col, int row, LPWSTR buffer, int size);
int SSGetCellTextLength(HWND grid, int col, int row);
// The block's texts (tab between cells, CR LF after each row) in a new
// global memory block that the caller frees; null when it cannot be made.
HGLOBAL SSGetBlockText(HWND grid, int col1, int row1, int col2, int row2);
BOOL SSDefineTextCellType(SS_CELLTYPE* type, int maxLength);
BOOL SSDefineCheckBoxCellType(SS_CELLTYPE* type);
// Applies a cell type to a column (row -1) or a cell.
BOOL SSSetCellType(HWND grid, int col, int row, const SS_CELLTYPE* type);
// A column's width in device pixels.
BOOL SSSetColumnWidth(HWND grid, int col, int width);
// The last column and row that hold text; (0, 0) for an empty grid.
BOOL SSGetLastValidCell(HWND grid, int* col, int* row);
// The cells of the block as doubles, row by row, each row left to right,
// by the user's decimal separator; an empty cell or one that is not a
// number gives 0. FALSE for a value type other than SS_VALUE_DOUBLE.
BOOL SSGetArray(HWND grid, double* values, int col1, int row1, int col2, int row2, int valueType);
// The clipboard: the selected block (else the active cell) copied, cut, or
// the clipboard's text pasted from the active cell on (within the grid).
BOOL SSClipboardCopy(HWND grid);
BOOL SSClipboardCut(HWND grid);
BOOL SSClipboardPaste(HWND grid);
// Data files: the column delimiter (null or empty: a tab) between fields,
// CR LF after each line (other row delimiters are not offered). The cell
// delimiter and the log file are not used. Loading leaves the active cell
// at (1, 1) and no block. FALSE when the file cannot be read or written.
BOOL SSLoadTextFile(HWND grid, LPCWSTR fileName, LPCWSTR cellDelimiter, LPCWSTR columnDelimiter,
                    LPCWSTR rowDelimiter, long options, LPCWSTR logFile);
// Why the grid's last SSLoadTextFile failed (reason None after one that
// read, or for no grid).
mvdatafilefailure SSGetLoadTextFileFailure(HWND grid);
BOOL SSExportToTextFile(HWND grid, LPCWSTR fileName, LPCWSTR cellDelimiter, LPCWSTR columnDelimiter,
                        LPCWSTR rowDelimiter, long options, LPCWSTR logFile);
// Tab-separated with the column headers first.
BOOL SSSaveTabFile(HWND grid, LPCWSTR fileName);

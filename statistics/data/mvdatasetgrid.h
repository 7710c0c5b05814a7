// The numeric grid of the data-set dialogs (raw data, (x, f) tables) and of
// the shape dialog: its set-up as a grid of one or two columns, the texts
// values are written with, and cells read back as values with a validity
// code. A cell that is empty, or whose text is no number, reads as an
// empty value.
#pragma once

#include <cfloat>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/owl/TRect.h"

class mvdialog;
class mvspreadsheetcontrol;
class TSpread;

namespace mvdatasetgrid {

// What an empty cell is stored as.
constexpr double EmptyValue = DBL_MAX;
constexpr int32_t EmptyCellCode = -4;
constexpr int Rows = 100;
constexpr int CellTextLimit = 255;

// Moves the grid to its place (pixels at 96 dpi, scaled for the screen),
// keeps it left to right under a right-to-left locale whose language runs
// left to right, gives it the dialog's font, 100 rows, the columns (each
// numeric, sharing the width) and the column headers.
void SetUp(mvdialog& dialog, mvspreadsheetcontrol& grid, TRect place, int columns);
// The numeric cell type and the shared width for one more column.
void SetUpColumn(TSpread& grid, int col, int columns);

// A wait cursor for the life of a long command of a data-set dialog.
class mvwaitcursor {
public:
    mvwaitcursor();
    ~mvwaitcursor();
    mvwaitcursor(const mvwaitcursor&) = delete;
    mvwaitcursor& operator=(const mvwaitcursor&) = delete;
};

// The shortest text that reads back as the value, in the user's decimal
// separator.
std::u16string ValueText(double value);
// The cell as a value and its code; false for an empty value.
bool ReadCell(const TSpread& grid, int col, int row, double& value, int32_t& code);
// The last row holding data in any column; 0 for none.
int LastDataRow(const TSpread& grid);
// Whether some row 1 .. lastRow of the column holds no number.
bool HasEmptyCell(const TSpread& grid, int col, int lastRow);
// Why a transformation did not parse: the message of its entry error code.
void ShowTransformationError(mvdialog& dialog, int code);
// The notice that empty or invalid cells are ignored.
void ShowEmptyCellsNotice(mvdialog& dialog);
// A message's text with its "%i" replaced by the numbers in turn (a row, a
// column...).
std::u16string WithNumbers(std::u16string text, std::initializer_list<int> numbers);

} // namespace mvdatasetgrid

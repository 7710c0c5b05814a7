// The "Import" and "Export" commands of the data-entry grids (raw data set,
// (x, f) table, data sets of the 2D page): the file dialogs with the CSV
// and TXT filters, the header question, the grid's data files
// (platform/win/mvspreaddatafile.h) and the messages of a failure. CSV
// fields are separated by the user's list separator, TXT fields by a tab;
// both end their lines with CR LF. They work on the grid alone: the data
// set takes its contents at its dialog's next grid read.
#pragma once

#include <functional>

class TSpread;
class TWindow;

// Result codes of the data files.
enum mvdatafileresult : int {
    MV_DATA_FILE_UNREADABLE = -305, // "Unable to open specified data file" (string 65231)
    MV_DATA_FILE_UNWRITABLE = -306, // "Unable to save specified data file" (string 65230)
};

// Saves the grid in the format of the chosen filter: 1 when written, 0
// when cancelled, MV_DATA_FILE_UNWRITABLE (after its message) on failure.
int ExportGridToFile(TWindow& owner, TSpread& grid);

// Opens a data file into the grid, its first line as the column headers
// when the user says so. On success the grid keeps `columns` columns and at
// least 100 rows, and loadedColumns (when given) says how many the file
// filled; when it grows from one column to two, setUpSecondColumn prepares
// the new one. 1 when read, 0 when cancelled, MV_DATA_FILE_UNREADABLE
// (after its message, the grid as it was) on failure.
int ImportGridFromFile(TWindow& owner, TSpread& grid, int columns,
                       const std::function<void()>& setUpSecondColumn = {}, int* loadedColumns = nullptr);

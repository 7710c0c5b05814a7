// mvspreadsheetcontrol: the program's spreadsheet control, the data-entry
// grid of its dialogs (a TSpread). Its option flags let the grid grow as
// the user enters data: Enter and the arrow keys past the last column or
// row add one, and pasted text adds what it needs; a pasted first line
// with a letter in it can become the column headers. Ctrl+V and
// Shift+Insert paste, Delete clears the selected block or the active cell.
//
// Not here yet: the control's right-click menu, header editing and the
// whole-grid transfer of the statistics dialogs.
#pragma once

#include <cstdint>
#include <string_view>

#include "statistics/data/TSpread.h"

class mvspreadsheetcontrol : public TSpread {
public:
    // Option flags.
    enum : int32_t {
        GROW_COLUMNS = 0x1,       // input past the last column adds a column
        GROW_ROWS = 0x2,          // input past the last row adds a row
        EDIT_COLUMN_HEADER = 0x4, // menu entry "&Edit Column Header..."
        EDIT_ROW_HEADER = 0x8,    // menu entry "Edit Row &Header..."
        PASTE_HEADERS = 0x10,     // a pasted first line holding a letter becomes the column headers
    };

    mvspreadsheetcontrol(TWindow* parent, int id, LPCWSTR title, int x, int y, int width, int height,
                         TModule* module = nullptr);

    void SetMenuOptions(int32_t flags) { options_ = flags; }
    int32_t GetMenuOptions() const { return options_; }

    // Pastes the clipboard's text at the active cell, growing the grid for
    // it; with PASTE_HEADERS a first line holding a letter fills the column
    // headers from the active column. False without text on the clipboard.
    bool Paste();
    // Adds the columns and rows the text needs from the active cell on, by
    // the option flags; the grid never shrinks.
    void GrowToFitPastedText(std::u16string_view text);
    // Clears the selected block, else the active cell.
    void DeleteSelection();

protected:
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvKeyUp(UINT key, UINT repeatCount, UINT flags);

private:
    bool InLastColumn() const;
    bool InLastRow() const;
    // Pastes text whose first line is taken as the column headers.
    void PasteWithHeaders(std::u16string_view text);

    int32_t options_ = 0;
    int32_t enterHandled_ = 0; // Enter's key-down grew the grid; its key-up must not

    DECLARE_RESPONSE_TABLE(mvspreadsheetcontrol);
};

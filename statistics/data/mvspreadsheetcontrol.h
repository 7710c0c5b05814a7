// mvspreadsheetcontrol: the program's spreadsheet control, the data-entry
// grid of its dialogs (a TSpread). Its option flags let the grid grow as
// the user enters data: Enter and the arrow keys past the last column or
// row add one, and pasted text adds what it needs; a pasted first line
// with a letter in it can become the column headers. Ctrl+V and
// Shift+Insert paste, Delete clears the selected block or the active cell.
//
// Its right-click menu (the program's shared popup menu) offers Cut, Copy,
// Paste, Delete, the header edits the option flags ask for, and Select All
// (Cut, Copy and Delete greyed without a block, Paste without text); the
// dialog data transfer moves the whole grid as tab- and CR LF-separated
// text.
//
// Not here: "Set Column Headers" and "Set Row Headers", which no menu
// offers.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "statistics/data/TSpread.h"

class mvstring;
class TCommandEnabler;
class TPopupMenu;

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

    // Commands of the right-click menu.
    enum : int {
        CM_CUT = 24322,
        CM_COPY = 24323,
        CM_PASTE = 24324,
        CM_DELETE = 24325,
        CM_SELECT_ALL = 24330,
        CM_EDIT_COLUMN_HEADER = 2652,
        CM_EDIT_ROW_HEADER = 2653,
    };

    ~mvspreadsheetcontrol() override;

    // Stores the flags and rebuilds the right-click menu.
    void SetMenuOptions(int32_t flags);
    int32_t GetMenuOptions() const { return options_; }
    // The right-click menu's entries for the option flags: each caption the
    // string of the command id + 10000 when the language has one.
    void RebuildContextMenu();
    const TPopupMenu& GetContextMenu() const { return *contextMenu_; }
    // Whether a command of the right-click menu can run now.
    bool IsCommandEnabled(int command) const;

    // Pastes the clipboard's text at the active cell, growing the grid for
    // it; with PASTE_HEADERS a first line holding a letter fills the column
    // headers from the active column. False without text on the clipboard.
    bool Paste();
    // Adds the columns and rows the text needs from the active cell on, by
    // the option flags; the grid never shrinks.
    void GrowToFitPastedText(std::u16string_view text);
    // Clears the selected block, else the active cell.
    void DeleteSelection();
    // The header of the active column (CM_EDIT_COLUMN_HEADER) or row,
    // edited in the single-value dialog "Edit Header".
    void EditHeader(int command);
    // Dialog data transfer of the whole grid as text: into the buffer (an
    // mvstring) on TF_GETDATA, from it (the grid grown to take it) on
    // TF_SETDATA.
    UINT Transfer(void* buffer, TTransferDirection direction) override;

protected:
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvKeyUp(UINT key, UINT repeatCount, UINT flags);
    void EvContextMenu(HWND window, int x, int y);
    void CmCut();
    void CmCopy();
    void CmPaste();
    void CmDelete();
    void CmSelectAll();
    void CmEditColumnHeader() { EditHeader(CM_EDIT_COLUMN_HEADER); }
    void CmEditRowHeader() { EditHeader(CM_EDIT_ROW_HEADER); }
    void CeBlockSelected(TCommandEnabler& enabler);
    void CePaste(TCommandEnabler& enabler);

private:
    bool InLastColumn() const;
    bool InLastRow() const;
    // Pastes text whose first line is taken as the column headers.
    void PasteWithHeaders(std::u16string_view text);

    int32_t options_ = 0;
    int32_t enterHandled_ = 0; // Enter's key-down grew the grid; its key-up must not
    std::unique_ptr<TPopupMenu> contextMenu_;

    DECLARE_RESPONSE_TABLE(mvspreadsheetcontrol);
};

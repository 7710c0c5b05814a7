// TSpread: the class-library control for a spreadsheet grid window (class
// "fpUSpread80", platform/win/spread.h): one member per grid operation the
// program uses, each passing the control's window and its arguments on.
// Columns and rows count from 1; row SS_HEADER addresses the column
// headers and column SS_HEADER the row headers.
#pragma once

#include <string>

#include "platform/owl/TControl.h"
#include "platform/win/spread.h"

class TSpread : public TControl {
public:
    TSpread(TWindow* parent, int id, LPCWSTR title, int x, int y, int width, int height,
            TModule* module = nullptr);

    int GetMaxCols() const { return SSGetMaxCols(GetHandle()); }
    bool SetMaxCols(int columns) { return SSSetMaxCols(GetHandle(), columns) != FALSE; }
    int GetMaxRows() const { return SSGetMaxRows(GetHandle()); }
    bool SetMaxRows(int rows) { return SSSetMaxRows(GetHandle(), rows) != FALSE; }
    // False without an active cell.
    bool GetActiveCell(int* col, int* row) const { return SSGetActiveCell(GetHandle(), col, row) != FALSE; }
    bool SetActiveCell(int col, int row) { return SSSetActiveCell(GetHandle(), col, row) != FALSE; }
    bool ClearRange(int col1, int row1, int col2, int row2) {
        return SSClearRange(GetHandle(), col1, row1, col2, row2) != FALSE;
    }
    // Tab- and CR LF-separated text of the given length into the block.
    bool SetRangeText(int col1, int row1, int col2, int row2, LPCWSTR text, int length) {
        return SSSetRangeText(GetHandle(), col1, row1, col2, row2, text, length) != FALSE;
    }
    bool SetCellText(int col, int row, LPCWSTR text) {
        return SSSetCellText(GetHandle(), col, row, text) != FALSE;
    }
    int GetCellText(int col, int row, LPWSTR buffer, int size) const {
        return SSGetCellText(GetHandle(), col, row, buffer, size);
    }
    // 0 for an empty cell.
    int GetCellTextLength(int col, int row) const { return SSGetCellTextLength(GetHandle(), col, row); }
    // The cell's whole text.
    std::u16string GetCellString(int col, int row) const;
    // The cell's text as a number by the user's decimal separator; false
    // (value unchanged) for an empty cell or a text that is no number.
    bool GetCellNumber(int col, int row, double& value) const;
    // Row -1: the whole column.
    bool SetCellType(int col, int row, const SS_CELLTYPE& type) {
        return SSSetCellType(GetHandle(), col, row, &type) != FALSE;
    }
    static SS_CELLTYPE DefineTextCellType(int maxLength) {
        SS_CELLTYPE type;
        SSDefineTextCellType(&type, maxLength);
        return type;
    }
    static SS_CELLTYPE DefineCheckBoxCellType() {
        SS_CELLTYPE type;
        SSDefineCheckBoxCellType(&type);
        return type;
    }
    bool SetColumnWidth(int col, int width) { return SSSetColumnWidth(GetHandle(), col, width) != FALSE; }
    // The last column and row holding data.
    bool GetLastValidCell(int* col, int* row) const {
        return SSGetLastValidCell(GetHandle(), col, row) != FALSE;
    }
    // The block as doubles, row by row.
    bool GetArray(double* values, int col1, int row1, int col2, int row2) const {
        return SSGetArray(GetHandle(), values, col1, row1, col2, row2, SS_VALUE_DOUBLE) != FALSE;
    }

protected:
    LPCWSTR GetClassName() override { return SPREAD_CLASSW; }
};

// The cells of a spreadsheet grid apart from any window: a grid of columns
// and rows (1-based) whose cells hold texts, the column headers (row
// SpreadHeader) and row headers (column SpreadHeader), a maximum text
// length per column, the active cell and a selected block. Texts as
// blocks: tab between the cells of a row, CR LF after a row.
//
// Cells are kept row by row (each row's texts in one string,
// mvspreadrow), each row only as long as its last text, and rows only down
// to the last one holding text, so a large empty grid costs nothing and
// filling one row after another is a run of appends.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win/mvspreadrow.h"

class mvspreadmodel {
public:
    // The row of the column headers and the column of the row headers.
    static constexpr int Header = -32767;
    // The grid's limits: larger counts are held to them.
    static constexpr int MaxColumns = 1024;
    static constexpr int MaxRows = 1000000;

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    // Counts below 0 count as 0, above the limits as the limits; cells
    // beyond a smaller grid are dropped.
    void SetColumns(int columns);
    void SetRows(int rows);
    // Room for rows that will hold texts (at most the grid's limit), so that
    // a long file read row by row is not moved as it grows.
    void ReserveRows(size_t rows);
    bool IsCell(int col, int row) const { return col >= 1 && col <= columns_ && row >= 1 && row <= rows_; }

    // A cell's text, or a header's; empty for none.
    std::u16string Text(int col, int row) const;
    // Stores a cell's or a header's text, cut to the column's maximum
    // length; false for a place outside the grid.
    bool SetText(int col, int row, std::u16string_view text);
    // The same, taking the text over.
    bool TakeText(int col, int row, std::u16string&& text);
    // Stores a data line's fields as the row's cells (row Header: the
    // column headers), uncut: the caller checked their lengths. Fields
    // beyond the grid's columns are left out.
    void SetRowFields(int row, const std::vector<std::u16string>& fields, size_t count);
    // Empties every cell and header.
    void ClearAll();
    // Empties the cells of the block that lie in the grid.
    void Clear(int col1, int row1, int col2, int row2);
    // Fills the block from tab- and line-separated text (CR LF, LF or CR):
    // line i into row row1 + i, field j into col1 + j, within the block and
    // the grid. Row SpreadHeader fills column headers.
    void SetBlockText(int col1, int row1, int col2, int row2, std::u16string_view text);
    // The block's texts: tab between cells, CR LF after each row.
    std::u16string BlockText(int col1, int row1, int col2, int row2) const;
    // The last column and the last row that hold a non-empty cell; (0, 0)
    // for an empty grid.
    std::pair<int, int> LastDataCell() const;

    // 0: no limit.
    void SetMaxLength(int col, int length);
    int MaxLength(int col) const;

    int activeCol = 1;
    int activeRow = 1;
    // The selected block (corners in any order); none while blockCol1 is 0.
    int blockCol1 = 0;
    int blockRow1 = 0;
    int blockCol2 = 0;
    int blockRow2 = 0;
    bool HasBlock() const { return blockCol1 != 0; }
    void ClearBlock() { blockCol1 = blockRow1 = blockCol2 = blockRow2 = 0; }

private:
    bool IsPlace(int col, int row) const;
    // The row of cells that holds a place inside the grid (row Header: the
    // column headers), rows added to reach it.
    mvspreadrow& RowOf(int row);
    // A place's text; empty where none is stored.
    std::u16string_view Find(int col, int row) const;
    // Drops empty texts at the ends of the rows given and of the header
    // row, then empty rows at the end.
    void Trim(int firstRow, int lastRow);

    int columns_ = 0;
    int rows_ = 0;
    std::vector<mvspreadrow> cells_; // by row - 1
    mvspreadrow columnHeaders_;
    std::map<int, std::u16string> rowHeaders_;
    std::map<int, int> maxLengths_;
};

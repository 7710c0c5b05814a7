// mvdeenterstartpointsdialog: "Enter Start Points" (template 5052): the
// start points of a differential equation's point set in a two-column grid
// (x, y), and three ways to fill it: a point at every tick of the x-axis,
// of the y-axis, or a number of evenly spaced points on the line between
// two typed points. The caller gives the page's grid and the point-set
// text (a line "x TAB y" a point, CR LF between lines) and takes the text
// back after OK; the grid exchanges it as one block and grows for it.
#pragma once

#include "core/mvequationstring.h"
#include "core/mvstring.h"
#include "ui/mvdialog.h"
#include "ui/mvfiveequationstrings.h"

class mvgrid;
class mvspreadsheetcontrol;

class mvdeenterstartpointsdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5052;
    enum : int {
        ID_GRID = 7080,
        ID_X_AXIS = 7081,
        ID_Y_AXIS = 7082,
        ID_START_LINE = 7083,
        ID_X_START = 7084,
        ID_Y_START = 7085,
        ID_X_END = 7086,
        ID_Y_END = 7087,
        ID_POINT_COUNT = 7088,
        ID_POINT_COUNT_UPDOWN = 7089,
    };
    // The grid's place and size, in pixels at 96 dpi (its width without
    // the scroll bar), and its first rows.
    static constexpr int GridX = 24;
    static constexpr int GridY = 29;
    static constexpr int GridWidth = 165;
    static constexpr int GridHeight = 118;
    static constexpr int GridRows = 100;
    static constexpr int CellTextLimit = 255;
    // The most points of a start line: the up-down's limit.
    static constexpr int MaxLinePoints = 32767;

    mvdeenterstartpointsdialog(TWindow* parent, void* transfer, TResId templateId = ResourceId,
                               TModule* module = nullptr);

    // The settings dialogs' "Enter Start Points": the dialog over the page's
    // grid with the text; on OK the text becomes the one edited. True on OK.
    static bool EditPointSet(TWindow* parent, mvgrid* page, mvequationstring& text);

    void SetupWindow() override;
    // OK: the grid's points become the start-points text.
    void CloseWindow(int retVal = IDCANCEL) override;

    // The grid's rows as a point-set text (the rows with nothing in them
    // left out).
    mvstring GetText() const;
    // Empties the grid and fills it with the text, growing it as needed.
    void FillGrid(const mvstring& text);

    // The texts of the three buttons: a point at each x tick (y 0), at each
    // y tick (x 0), and count points from (x1, y1) to (x2, y2).
    static mvstring AxisPointsText(const mvgrid& grid, bool alongX);
    static mvstring LinePointsText(double x1, double y1, double x2, double y2, int count);

    mvgrid* grid = nullptr; // the page's, not owned
    mvstring startPointsText;

protected:
    INT_PTR DialogFunction(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FillStartLine();

    mvspreadsheetcontrol* spread_;
};

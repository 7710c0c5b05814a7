// mv3dgroupdialog: "Edit Shape" (template 5114), the dialog of a 3D shape.
// The vertices are typed into a grid (x, y, z and a "Select" check box a
// row), imported from or exported to a CSV or TXT file, or come from a
// preset solid; triangles or lines are added over the ticked rows, removed
// one at a time or cleared, and listed with their corners. The dialog works
// on the shape itself: every change is made at once and Cancel undoes
// nothing. Closing mentions empty cells once, and an empty grid with no
// elements closes as cancelled.
#pragma once

#include "ui/mvdialog.h"

class mv3dgroupobject;
class mvdoublelistcontrol;
class mvspreadsheetcontrol;
class TCheckBox;
class TRadioButton;

class mv3dgroupdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5114;
    enum : int {
        GridId = 7780,
        ImportId = 7781,
        ExportId = 7782,
        AddId = 7783,
        RemoveId = 7784,
        ClearId = 7785,
        PresetsId = 7786,
        ElementsId = 7787,
        CornersId = 7788,
        LinesId = 7789,
        TrianglesId = 7790,
        FillId = 7791,
    };
    // The grid's columns.
    enum : int { XColumn = 1, YColumn = 2, ZColumn = 3, SelectColumn = 4, Columns = 4 };
    // The grid's place and size in pixels at 96 dpi.
    static constexpr int GridX = 24;
    static constexpr int GridY = 29;
    static constexpr int GridWidth = 180;
    static constexpr int GridHeight = 152;

    mv3dgroupdialog(mv3dgroupobject& shape, TWindow* parent, TModule* module = nullptr);

    void SetupWindow() override;
    // OK and Cancel alike: the empty-cells notice, and Cancel for an empty
    // shape.
    void CloseWindow(int retVal = IDCANCEL) override;

    // The vertices into the grid's rows ("%lG"; an invalid component
    // empty).
    void FillGridFromVertices();
    // The grid's rows into the vertices: row r is vertex r, rows past the
    // last vertex add vertices; none are removed.
    void GridToVertices();
    mvspreadsheetcontrol* GetGrid() const { return grid_; }
    mvdoublelistcontrol* GetElementList() const { return elements_; }

protected:
    void CmImport();
    void CmExport();
    // A triangle (or line) over the ticked rows; the ticks are cleared.
    void CmAdd();
    void CmRemove();
    void CmClear();
    // A preset solid in place of the vertices and elements.
    void CmPresets();
    // The render mode and the element list from the grouping buttons.
    void CmGroupingChanged();
    // The selected element's corners in the static below the list.
    void ShowElementPoints();

private:
    // The last row holding a value in x, y or z; 0 for none.
    int LastVertexRow() const;
    void SetUpSelectColumn(int col);
    void ClearTicks();
    void Refill();

    mv3dgroupobject& shape_;
    mvspreadsheetcontrol* grid_ = nullptr;
    mvdoublelistcontrol* elements_ = nullptr;
    TRadioButton* lines_ = nullptr;
    TRadioButton* triangles_ = nullptr;
    TCheckBox* fill_ = nullptr;

    DECLARE_RESPONSE_TABLE(mv3dgroupdialog);
};

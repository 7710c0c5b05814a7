// mvdatasetgroupobjectdialog: "Edit Data Set" (template 5058) of a data set
// on the 2D page. The pairs are typed, pasted or imported into a two-column
// grid whose headers are the x and y names; the buttons scale either
// column by its formula, sort by either, swap the columns, remember and
// recall the pairs, clear and export. Every command reads the grid into the
// data set, changes the data set and writes it back, so Cancel keeps what
// the commands did; OK reads the grid once more and takes the headers as
// the names.
#pragma once

#include "statistics/data/mvdatasetgroupobject.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;
class mvspreadsheetcontrol;
class TCheckBox;
class TEdit;

class mvdatasetgroupobjectdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5058;
    enum : int {
        NameId = 7140,
        GridId = 7141,
        ImportId = 7142,
        ExportId = 7143,
        XTransformationId = 7144,
        YTransformationId = 7145,
        XHeaderAsLabelId = 7146,
        YHeaderAsLabelId = 7147,
        MemoryId = 7148,
        RecallId = 7149,
        ScaleXId = 7150,
        ScaleYId = 7151,
        SortXId = 7152,
        SortYId = 7153,
        SwapId = 7154,
        ClearDataId = 7155,
        ShowStatisticsId = 7156,
        JoinPointsId = 7157,
        AutoscaleId = 7158,
        PlaceholderId = 7159,
    };
    // The grid's place in pixels at 96 dpi, before its scroll bar.
    static constexpr int GridX = 24;
    static constexpr int GridY = 92;
    static constexpr int GridWidth = 165;
    static constexpr int GridHeight = 250;

    mvdatasetgroupobjectdialog(mvdatasetgroupobject& data, TWindow* parent,
                               mvdatasetgroupobject::mvtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;
    // OK: the empty-cells notice, the grid into the data set, the headers
    // as its names; then the transfer.
    void CloseWindow(int retVal = IDCANCEL) override;

    // The pairs into the grid, an invalid value as an empty cell.
    void DataToGrid();
    // Rows 1 to the last holding data into the pairs.
    int GridToData();
    mvspreadsheetcontrol* GetGrid() const { return grid_; }

protected:
    void CmScaleX();
    void CmScaleY();
    void CmSortX();
    void CmSortY();
    void CmSwap();
    void CmClearData();
    void CmMemory();
    void CmRecall();
    void CmImport();
    void CmExport();

private:
    void Scale(int which);
    void Sort(int which);

    mvdatasetgroupobject& data_;
    mvspreadsheetcontrol* grid_;
    TEdit* name_;
    mvequationeditcontrol* xTransformation_;
    mvequationeditcontrol* yTransformation_;

    DECLARE_RESPONSE_TABLE(mvdatasetgroupobjectdialog);
};

// mvxfrawdatasetdialog: "Edit (x, f) Raw Data" (template 5077): left class
// limits and frequencies typed, pasted or imported into a two-column grid,
// with memory and recall, "Integers (1...n)" for the limits, export, and
// what the two headers are used for. Every command reads the grid into the
// table first (supplying the final right limit where a common step shows
// it) and writes the table back where it changes it; OK reads the grid and
// takes the headers as the labels.
#pragma once

#include <cstdint>

#include "ui/mvdialog.h"

class mvspreadsheetcontrol;
class mvxfrawdatasetobject;
class TCheckBox;
class TSpread;

class mvxfrawdatasetdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5077;
    enum : int {
        GridId = 7540,
        MemoryId = 7541,
        RecallId = 7542,
        ClearDataId = 7543,
        IntegersId = 7544,
        XAsNameId = 7545,
        XAsLabelId = 7546,
        FAsLabelId = 7547,
        ImportId = 7548,
        ExportId = 7549,
    };
    // The grid's place in pixels at 96 dpi, before its scroll bar.
    static constexpr int GridX = 24;
    static constexpr int GridY = 31;
    static constexpr int GridWidth = 165;
    static constexpr int GridHeight = 152;

    struct mvtransfer {
        uint16_t xAsName = 0;
        uint16_t xAsLabel = 0;
        uint16_t fAsLabel = 0;
    };

    mvxfrawdatasetdialog(mvxfrawdatasetobject& table, TWindow* parent, mvtransfer* transfer,
                         TModule* module = nullptr);

    void SetupWindow() override;
    void CloseWindow(int retVal = IDCANCEL) override;

    // GridToData's result when a frequency is refused (after its message).
    static constexpr int FrequencyRefused = -2;

    void DataToGrid();
    // Reads the grid into the table: its result, or FrequencyRefused with
    // the table as it was when a cell of the f column holds text that is no
    // count (a number from 0 to the largest whole number a class counts):
    // the message names its row and column, and that cell becomes active.
    int GridToData();
    mvspreadsheetcontrol* GetGrid() const { return grid_; }

    // The export of any data-entry grid: the (x, f) table's, and the
    // shape dialog's.
    static int ExportGridToFile(TWindow& owner, TSpread& grid);

protected:
    void CmImport();
    void CmExport();
    void CmClearData();
    void CmMemory();
    void CmRecall();
    void CmIntegers();

private:
    bool RefuseBadFrequency();

    mvxfrawdatasetobject& table_;
    mvspreadsheetcontrol* grid_;

    DECLARE_RESPONSE_TABLE(mvxfrawdatasetdialog);
};

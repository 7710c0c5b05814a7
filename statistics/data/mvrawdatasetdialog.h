// mvrawdatasetdialog: "Edit Raw Data Set" (template 5075, or 5076 with a
// name edit for a data set shown ungrouped). The values are typed, pasted
// or imported into a one-column grid; the buttons sort, transform,
// remember and recall them, draw samples from a chosen distribution and
// export them. Every command reads the grid into the data set, changes the
// data set and writes it back, so Cancel keeps what the commands did; OK
// reads the grid once more and takes the column header as the x label.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;
class mvrawdatasetobject;
class mvspreadsheetcontrol;
class TCheckBox;
class TEdit;
class TStatic;

class mvrawdatasetdialog : public mvdialog {
public:
    static constexpr int GroupedResourceId = 5075;
    static constexpr int UngroupedResourceId = 5076;
    enum : int {
        NameId = 7310,
        GridId = 7311,
        TransformationId = 7312,
        ScaleId = 7313,
        SampleSizeId = 7314,
        SelectDistributionId = 7315,
        EditDistributionId = 7316,
        DistributionLabelId = 7317,
        CreateSampleId = 7318,
        UseAsNameId = 7319,
        UseAsLabelId = 7320,
        MemoryId = 7321,
        RecallId = 7322,
        SortId = 7323,
        ImportId = 7324,
        ExportId = 7325,
        ClearDataId = 7326,
    };
    static constexpr int NameLimit = 255;
    // The grid's place in pixels at 96 dpi, before its scroll bar.
    static constexpr int GridX = 24;
    static constexpr int GridY = 29;
    static constexpr int UngroupedGridY = 100;
    static constexpr int GridWidth = 101;
    static constexpr int GridHeight = 220;

    // The transfer record, in the order of the dialog's controls.
    struct mvtransfer {
        mvequationstring transformation;
        mvequationstring sampleSize;
        uint16_t useAsName = 0;
        uint16_t useAsLabel = 0;
        char16_t name[NameLimit] = {}; // template 5076 only
    };

    mvrawdatasetdialog(mvrawdatasetobject& data, TWindow* parent, mvtransfer* transfer, int resourceId,
                       TModule* module = nullptr);

    void SetupWindow() override;
    // OK: the empty-cells notice, the grid into the data set, the header
    // as its x label; then the validators and the transfer.
    void CloseWindow(int retVal = IDCANCEL) override;

    // The data set into the grid's column 1, rows 1 on; an invalid entry
    // as an empty cell.
    void DataToGrid();
    // Rows 1 to the last holding data into the data set: 1, or -100
    // without memory (nothing read).
    int GridToData();
    mvspreadsheetcontrol* GetGrid() const { return grid_; }

protected:
    void CmScaleX();
    void CmSelectDistribution();
    void CmEditDistribution();
    void CmCreateSample();
    void CmUseHeaderAsName();
    void CmMemory();
    void CmRecall();
    void CmSortByX();
    void CmImport();
    void CmExport();
    void CmClearData();

private:
    void ShowDistributionName();
    // "Edit Distrib." and "Create Sample" only while there is a distribution.
    void UpdateDistributionButtons();
    // The sample-size edit's leading whole number, held to 0..10000.
    int32_t TypedSampleSize() const;

    mvrawdatasetobject& data_;
    mvspreadsheetcontrol* grid_;
    mvequationeditcontrol* transformation_;
    mvequationeditcontrol* sampleSize_;
    TCheckBox* useAsName_;
    TCheckBox* useAsLabel_;
    TEdit* name_ = nullptr;
    TStatic* distributionLabel_;
    int gridY_;

    DECLARE_RESPONSE_TABLE(mvrawdatasetdialog);
};

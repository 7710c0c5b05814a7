// mvgroupobjectdialog: the "Enter Shape" dialog (template 5043) of a shape.
// The corners are typed into a spreadsheet grid (x in column 1, y in column
// 2, a row per corner) or come from a preset ("Flag", "Unit Square",
// "Rectangle"); the end corner, to which the closing edge runs, is chosen
// with an up-down and shown as "x, y"; "Fill Shape" fills it. On OK the
// grid's rows become the shape's value pairs, a cell that is empty or holds
// no number a pair whose coordinate is invalid (mentioned once in a
// message); the page then makes
// the shape's corner points from the valid pairs. An empty grid closes the
// dialog as cancelled.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "platform/win/commctrl.h"
#include "ui/mvdialog.h"

class mvequationeditcontrol;
class mvgroupobject;
class mvspreadsheetcontrol;
class TCheckBox;
class TEdit;
class TRadioButton;
class TUpDown;

class mvgroupobjectdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5043;
    enum : int {
        GridId = 6081,
        FlagId = 6082,
        UnitSquareId = 6083,
        UserDefinedId = 6084,
        RectangleId = 6085,
        EndPointId = 6086,
        EndPointUpDownId = 6087,
        FillId = 6088,
        EndIndexId = 6089,
    };
    static constexpr int TextLimit = 255;
    // Icons of the presets.
    enum : int { FlagIconId = 1038, UnitSquareIconId = 1039, RectangleIconId = 1040 };
    // The grid's place and size in pixels at 96 dpi, before its scroll bar.
    static constexpr int GridX = 24;
    static constexpr int GridY = 29;
    static constexpr int GridWidth = 165;
    static constexpr int GridHeight = 152;
    static constexpr int GridRows = 100;

    // The transfer record, in the order of the dialog's controls.
    struct mvtransfer {
        uint16_t flag = BST_UNCHECKED;
        uint16_t unitSquare = BST_UNCHECKED;
        uint16_t rectangle = BST_UNCHECKED;
        uint16_t userDefined = BST_CHECKED;
        mvequationstring endPoint;
        char16_t endIndex[TextLimit] = {};
        uint16_t fill = BST_UNCHECKED;

        void SetEndIndex(int index);
        // The index text's whole number (its first 10 characters); 0 for none.
        int GetEndIndex() const;
    };

    mvgroupobjectdialog(TWindow* parent, mvgroupobject& shape, mvtransfer* transfer,
                        TModule* module = nullptr);

    void SetupWindow() override;
    // OK takes the grid into the shape's pairs first (or cancels an empty grid).
    void CloseWindow(int retVal = IDCANCEL) override;

    // The end corner's texts, when index is below the grid's last data row.
    void ShowEndPoint(int index);
    // The pairs into the grid: a row per pair, an invalid coordinate empty.
    void FillGridFromValues();
    // The grid's rows 1 .. lastRow into the shape's pairs; a cell that is
    // empty or holds no number gives an invalid coordinate.
    void TransferGridToValues(int lastRow);
    mvspreadsheetcontrol* GetGrid() const { return grid_; }

protected:
    void PresetChosen(UINT id);
    bool EvEndPointDeltaPos(NMUPDOWN& change);
    void UpdateEndPointRange();

private:
    void SetPresetImages();

    mvgroupobject& shape_;
    mvspreadsheetcontrol* grid_ = nullptr;
    TRadioButton* presets_[4] = {};
    mvequationeditcontrol* endPoint_ = nullptr;
    TUpDown* endPointUpDown_ = nullptr;
    TEdit* endIndex_ = nullptr;
    TCheckBox* fill_ = nullptr;

    DECLARE_RESPONSE_TABLE(mvgroupobjectdialog);
};

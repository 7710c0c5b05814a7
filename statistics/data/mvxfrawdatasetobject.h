// mvxfrawdatasetobject: an (x, f) table (type id 273): grouped data as left
// class limits x and frequencies f, row i standing for the class from x(i)
// to x(i + 1), so n classes take n + 1 rows and the last frequency is
// empty. A grouped data set of the statistics page owns it as parent 0; it
// draws nothing and takes no input itself.
#pragma once

#include <cfloat>
#include <cstdint>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvstring.h"
#include "core/mvtypeids.h"

class mvxfrawdatasetobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_XF_RAW_DATA_SET;
    static constexpr int NameStringId = 15106;   // "(x, f) Table"
    static constexpr int XLabelStringId = 19081; // "x"
    static constexpr int FLabelStringId = 19066; // "f"
    static constexpr int RightToLeftFLabelStringId = 19071;
    static constexpr double EmptyValue = DBL_MAX;
    static constexpr int32_t EmptyCellCode = -4;
    // Header flags: the x header as the data set's name (x flags) and as an
    // axis label (x and f flags).
    enum : int32_t {
        HEADER_AS_NAME = 0x1,
        HEADER_AS_LABEL = 0x2,
    };

    struct mvrow {
        double x = 0.0;
        double f = 0.0;
        int32_t xCode = 0;
        int32_t fCode = 0;
    };

    mvxfrawdatasetobject();
    explicit mvxfrawdatasetobject(StreamableInit);
    ~mvxfrawdatasetobject() override;

    // The f label of a new table: "f", or its right-to-left form.
    static mvstring DefaultFLabel();

    // mvobject
    mvstring GetName() const override { return name; }
    // "Edit (x, f) Raw Data": 1 after OK, which takes the header choices;
    // 2 after Cancel. Commands in the dialog change the rows either way.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // "<name>: n=<rows>\t" then the base's details; empty without a page.
    mvstring GetDetailsText(int flags) override;

    int GetCount() const { return static_cast<int>(rows_.size()); }
    const std::vector<mvrow>& GetRows() const { return rows_; }
    // 0 outside the table.
    double GetX(int row) const;
    // The frequency truncated when its code is 0; -1 otherwise or outside.
    int GetFrequency(int row) const;
    // The step (truncated) shared by every pair of neighbouring rows with
    // valid x and f; 0 when they differ, it is 0 or no pair qualifies.
    int GetCommonStep() const;

    // Results: 1, or -100 without memory (the table unchanged).
    // rows fresh rows (0, 0, valid) when reallocating or growing; else cut.
    int SetRowCount(int rows, bool reallocate);
    void SetRow(int row, const mvrow& values);
    // The table from the grid's data rows 1 to L (given in order): a last
    // frequency left empty makes x(L) the final right limit; otherwise a
    // common step supplies row L + 1 at x(L) + step, and without one the
    // last frequency is emptied so x(L) becomes the limit.
    int TakeGridRows(const std::vector<mvrow>& gridRows);
    int StoreBackup();
    // As the raw data set's: the backup over the rows from index at, grown
    // with empty rows to reach its end.
    int InsertBackup(int at);

    mvstring name;
    mvstring xLabel;
    mvstring fLabel;
    int32_t xHeaderFlags = 0;
    int32_t fHeaderFlags = 0;

    DECLARE_STREAMER(mvxfrawdatasetobject, 2);

private:
    std::vector<mvrow> rows_;
    std::vector<mvrow> backup_;
};

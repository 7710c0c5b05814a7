// mvdatasetgroupobject: a set of (x, y) data on the 2D page (type id 247).
// The pairs are the shape's coordinate list, one per row of its grid, an
// empty cell kept as the largest double with code -4; its points are the
// shape's vertices, one per valid pair, made by the page. Each point is a
// parent of the data set (flag 0x80), so dragging one recalculates the data
// set, which takes the points' places into its pairs and refreshes its
// statistics window. "Join Points" draws a line through the valid pairs in
// list order; without it the shape draws nothing of its own.
//
// The data set's dialog edits the pairs as a grid: its commands (scale,
// sort, swap, memory and recall) work on the data set itself, so Cancel
// keeps what they did.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvequationstring.h"
#include "core/mvstring.h"
#include "core/mvtypeids.h"
#include "objects2d/constructions/mvgroupobject.h"

class mvstatisticsresultsdialog;

// One pair as a value: x and y with their validity codes.
struct mvdatapair {
    double x = 0.0;
    double y = 0.0;
    int32_t xCode = 0;
    int32_t yCode = 0;
    bool IsValid() const { return xCode >= 0 && yCode >= 0; }
};

// The bivariate statistics of the valid pairs (population moments).
struct mvbivariatestatistics {
    int n = 0;
    double meanX = 0.0;
    double meanY = 0.0;
    double varianceX = 0.0;
    double varianceY = 0.0;
    double covariance = 0.0;
};

class mvdatasetgroupobject : public mvgroupobject {
public:
    static constexpr int32_t TypeId = TYPE_DATA_SET_GROUP;
    static constexpr int NameStringId = 15080;    // "Data Set"
    static constexpr int XLetterStringId = 19081; // "x"
    static constexpr int YLetterStringId = 19082; // "y"
    static constexpr int NameLimit = 255;
    // Header flags: what the column headers become on the page.
    enum : int32_t {
        HEADER_X_AS_AXIS_LABEL = 0x1,
        HEADER_Y_AS_AXIS_LABEL = 0x2,
    };
    // Which coordinate a command works on.
    enum : int { COORDINATE_X = 0, COORDINATE_Y = 1 };
    // GetSpearmanCoefficient when it is not defined.
    static constexpr int SpearmanUndefined = -99;

    // The dialog's transfer record, in the order of its controls.
    struct mvtransfer {
        char16_t name[NameLimit] = {};
        mvequationstring xTransformation;
        mvequationstring yTransformation;
        uint16_t xHeaderAsLabel = 0;
        uint16_t yHeaderAsLabel = 0;
        uint16_t showStatistics = 0;
        uint16_t joinPoints = 0;
        uint16_t autoscale = 0;
    };

    mvdatasetgroupobject();
    // For reading: the record gives the rest.
    explicit mvdatasetgroupobject(StreamableInit);
    // The statistics window goes with the data set.
    ~mvdatasetgroupobject() override;

    // mvobject
    mvstring GetName() const override { return name; }
    // The pairs from the points, then the statistics window.
    void Recalculate() override;
    // "Edit Data Set": 1 after OK (name, transformations, header flags,
    // statistics window, "Join Points", autoscale), 2 after Cancel.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // The options go to the data set and to every one of its points.
    const mvaxisobjectdrawoptions& SetDrawOptions(const mvaxisobjectdrawoptions& options, int mask) override;
    // A data set is not dragged as a whole.
    int MoveBy(TDC* dc, double* dx, double* dy) override;

    // mvgroupobject: a new point takes the data set's line colour and point style.
    void InsertVertex(mvcursor* point, int edge, bool atEdge) override;

    // Every x (which 0) or y (which 1) becomes its formula at (x, y); a
    // value that does not evaluate to a finite number (an empty input among
    // them) becomes empty. A formula that does not
    // parse changes nothing and gives its entry error code (-101, -103,
    // -119 or -100); 0 without a page; else 1.
    int ApplyTransformation(int which);
    // Sorts the pairs by x (0) or y (1), each pair kept whole.
    void SortPairs(int which);
    // Exchanges x and y, values and codes, in every pair.
    void SwapCoordinates();
    // "Memory": 1, or -100 without memory.
    int StoreBackup();
    // "Recall": the backup written over the pairs from index at, the list
    // grown with empty pairs to reach its end; 1, or -100 without a backup.
    int InsertBackup(int at);
    // Makes the statistics window anew and shows it; 1.
    int ShowStatisticsResults(TWindow* parent, const mvstring& caption);
    // Refreshes a visible statistics window.
    void UpdateStatistics();
    void ApplyDialogTransfer(const mvtransfer& transfer);
    // "Join Points" on or off: the line runs through the pairs, not closed.
    void SetJoined(bool joined);
    bool IsJoined() const { return (shapeFlags_ & SHAPE_OUTLINE) != 0; }

    // Statistics of the valid pairs.
    mvbivariatestatistics ComputeStatistics() const;
    // Spearman's coefficient with mean ranks for ties: 1 with the value,
    // or SpearmanUndefined.
    int GetSpearmanCoefficient(double* value) const;

    // The pairs as values, in list order; and the list made of them.
    std::vector<mvdatapair> GetPairs() const;
    int SetPairs(const std::vector<mvdatapair>& pairs);

    mvstatisticsresultsdialog* GetStatisticsWindow() const { return statistics_; }
    // Whether the statistics window exists and is shown.
    bool IsStatisticsShown() const;

    mvstring name;
    mvstring xName;
    mvstring yName;
    mvequationstring xTransformation;
    mvequationstring yTransformation;
    int32_t headerFlags = 0;
    bool autoscale = true;

    DECLARE_STREAMER(mvdatasetgroupobject, 3);

private:
    void SetDefaults();
    void DestroyStatisticsWindow();

    mvstatisticsresultsdialog* statistics_ = nullptr;
    std::vector<mvdatapair> backup_;
    bool hasBackup_ = false;
};

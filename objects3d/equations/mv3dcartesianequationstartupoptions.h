// mv3dcartesianequationstartupoptions: the start-up options of a surface
// z=f(x,y), x=f(y,z) or y=f(x,z): the number of cells of its sampling grid
// along each of the two independent variables (x then y for z=f(x,y), y
// then z for x=f(y,z), x then z for y=f(x,z)), and the curve kind (7, 0 or
// 1) that tells which form the counts belong to. The settings dialog
// "Edit Cartesian Equation Settings" (mv3dcartesiansettingsdialog) edits
// the counts.
#pragma once

#include <cstdint>

#include "objects3d/equations/mv3dequationstartupoptions.h"

class mvequationstring;
struct mvsettingstransferbuffer;

class mv3dcartesianequationstartupoptions : public mv3dequationstartupoptions {
public:
    static constexpr int32_t DefaultDivisions = 50;
    // The largest number of cells a surface may have.
    static constexpr int32_t MaximumCells = 200000;
    static constexpr int32_t DefaultCurveKind = 7;

    mv3dcartesianequationstartupoptions() = default;
    // For reading: the defaults; the record gives the rest.
    explicit mv3dcartesianequationstartupoptions(StreamableInit);
    ~mv3dcartesianequationstartupoptions() override = default;

    // mvobject: the settings dialog (resource 5109): 1 on OK, after the
    // counts took the entries that evaluate; 2 on cancel or when the dialog
    // cannot be made.
    int Edit(TWindow* parent, mvstring& caption) override;
    // mv3dequationstartupoptions: kinds 0, 1 and 7 only.
    void TakeCurveKind(int32_t kind) override;

    // The counts a surface may be sampled with: both at least 1 and their
    // product at most MaximumCells (so a damaged page cannot ask for a
    // grid beyond the dialog's limits).
    static bool AreDivisionsUsable(int32_t first, int32_t second);
    // Whether the counts' product, signs aside, is at most MaximumCells:
    // the most the dialog lets through (two negative counts pass it).
    static bool IsWithinCellLimit(int32_t first, int32_t second);
    // The dialog's record from the options: the equation text (cut to the
    // record), the two counts as whole numbers.
    void FillTransfer(mvsettingstransferbuffer& transfer) const;
    // What OK does with the record: each entry that parses without a
    // constant and evaluates at 0 becomes its count, truncated towards 0;
    // any other entry leaves its count.
    void ApplyTransfer(const mvsettingstransferbuffer& transfer);
    // The count an entry gives: true with its value truncated towards 0
    // when it parses without a constant, evaluates at 0 and fits a count.
    static bool EvaluateDivisions(const mvequationstring& entry, int32_t& count);

    int32_t curveKind = DefaultCurveKind;
    int32_t firstDivisions = DefaultDivisions;
    int32_t secondDivisions = DefaultDivisions;

    DECLARE_STREAMER(mv3dcartesianequationstartupoptions, 1);
};

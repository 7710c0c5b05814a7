// mvdiscreteprobabilitycalcsobject: one probability question about a
// discrete distribution, its parent 0 (type id 266): P(r1 ≤ X ≤ r2) (mode
// 0), P(X ≤ r2) (mode 1, r1 follows the distribution's range minimum) or
// P(X ≥ r1) (mode 2, r2 follows its maximum). On the page a band along the
// x axis between two diamond handles marks the range; dragging a handle
// moves its end (past the other end the two swap) and makes the question
// mode 0. Its result line, "P(3≤r≤5) = 0.5684 = 56.84%", is its description.
#pragma once

#include <cstdint>

#include "core/mvstring.h"
#include "core/mvtypeids.h"
#include "statistics/distributions/mvprobabilitycalcsobject.h"
#include "ui/mvdialog.h"

class mvdistributionbaseobject;

class mvdiscreteprobabilitycalcsobject : public mvprobabilitycalcsobject {
public:
    static constexpr int32_t TypeId = TYPE_DISCRETE_CALCULATIONS;
    static constexpr int NameStringId = 15099;
    enum : int32_t {
        MODE_BETWEEN = 0,
        MODE_AT_MOST = 1,
        MODE_AT_LEAST = 2,
    };
    // HitTest's answers.
    enum : int {
        HIT_NONE = 0,
        HIT_BAND = 1,
        HIT_HANDLE = 2,
    };

    mvdiscreteprobabilitycalcsobject() = default;
    explicit mvdiscreteprobabilitycalcsobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The result line; empty without a page.
    mvstring GetDescription() const override;
    void Recalculate() override;
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys, TPoint* point) override;
    int HitTest(TPoint* point) override;
    mvstring GetDetailsText(int flags) override;

    double GetResult() const { return result_; }
    bool IsDragging() const { return draggingLower_ != 0 || draggingUpper_ != 0; }

    int32_t lowerR = 3;
    int32_t upperR = 5;
    int32_t mode = MODE_BETWEEN;

    DECLARE_STREAMER(mvdiscreteprobabilitycalcsobject, 1);

private:
    // The logical places of the handles' centres and the axis.
    struct layout {
        int left;
        int right;
        int axis;
        int px; // logical units of one device pixel
        int py;
    };
    layout Layout() const;
    bool NearHandle(const TPoint& point, int x, const layout& l) const;
    // The whole number a dragged handle at logical x stands for.
    int DraggedR(int x, bool lower) const;
    void DrawBand(TDC& dc, const layout& l, TColor colour);
    void DrawHandles(TDC& dc, const layout& l);
    bool IsExclusiveOr() const;

    double result_ = 0.0;
    int32_t draggingLower_ = 0;
    int32_t draggingUpper_ = 0;
};

class TRadioButton;
class TEdit;

// "Edit Discrete Probability Calculations" (template 5089): between two
// values, cumulative at most or at least; the edits of the chosen kind are
// enabled.
class mvdiscreteprobabilitycalcsdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5089;
    static constexpr int BetweenId = 7430;
    static constexpr int AtMostId = 7431;
    static constexpr int AtLeastId = 7432;
    static constexpr int LowerId = 7433;
    static constexpr int UpperId = 7434;
    static constexpr int AtMostRId = 7435;
    static constexpr int AtLeastRId = 7436;
    // Only a translated template has these two; right to left they take the
    // common font.
    static constexpr int FirstRightToLeftLabelId = 7437;
    static constexpr int SecondRightToLeftLabelId = 7438;

    struct mvtransfer {
        uint16_t between = 1;
        uint16_t atMost = 0;
        uint16_t atLeast = 0;
        WCHAR lower[256] = {};
        WCHAR upper[256] = {};
        WCHAR atMostR[256] = {};
        WCHAR atLeastR[256] = {};
    };

    mvdiscreteprobabilitycalcsdialog(TWindow* parent, mvtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;

protected:
    void UpdateEnabling();

private:
    TRadioButton* between_;
    TRadioButton* atMost_;
    TEdit* edits_[4];

    DECLARE_RESPONSE_TABLE(mvdiscreteprobabilitycalcsdialog);
};

// mvcontinuouspdfcalcsobject: probability questions about a continuous
// distribution, its parent 0 (type id 267): the probability between two
// limits, below one or above one (kinds 0 to 2), and the limit below or
// above which a given probability lies (kinds 4 and 3), for a normal also
// split over both tails. The region is hatched with 31 vertical lines
// under the scaled density; handles on the x axis at the limits can be
// dragged, and while one is dragged every kind integrates between its
// limits. Its result line, "P(X≥a) = p = 100p%", is its description.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/mvstring.h"
#include "core/mvtypeids.h"
#include "statistics/distributions/mvprobabilitycalcsobject.h"
#include "ui/mvdialog.h"

class mvdistributionbaseobject;

class mvcontinuouspdfcalcsobject : public mvprobabilitycalcsobject {
public:
    static constexpr int32_t TypeId = TYPE_CONTINUOUS_CALCULATIONS;
    static constexpr int NameStringId = 15100;
    enum : int32_t {
        KIND_BETWEEN = 0,
        KIND_AT_MOST = 1,
        KIND_AT_LEAST = 2,
        KIND_FIND_AT_LEAST = 3, // a found from P(X ≥ a)
        KIND_FIND_AT_MOST = 4,  // b found from P(X ≤ b)
    };
    // The handles, as held by a drag.
    enum : int32_t {
        PART_NONE = 0,
        PART_A = 1,
        PART_B = 2,
        PART_C = 3,
        PART_D = 4,
    };
    // HitTest's answers.
    enum : int {
        HIT_NONE = 0,
        HIT_HATCH = 1,
        HIT_HANDLE = 2,
    };
    // Intervals of the probability integral; a region has one more hatch line.
    static constexpr int Intervals = 30;
    // A press becomes a drag beyond this many device pixels.
    static constexpr int DragThresholdPixels = 3;

    mvcontinuouspdfcalcsobject() = default;
    explicit mvcontinuouspdfcalcsobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The result line; empty without a page.
    mvstring GetDescription() const override;
    // The probability, or for kinds 3 and 4 (not while dragging) the limits.
    void Recalculate() override;
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys, TPoint* point) override;
    int HitTest(TPoint* point) override;
    mvstring GetDetailsText(int flags) override;

    // a, b, c and d into the distribution's range, the probability into [0, 1].
    void ClampLimits();
    // Kinds 3 and 4: the limit (and with two tails the other tail's) that
    // cuts off the probability; other kinds only clamp.
    void FindLimitForProbability();

    bool IsDragging() const { return dragging_ != 0; }
    int32_t GetDragPart() const { return dragPart_; }

    double a = -2.0;
    double b = 1.0;
    double c = -2.0;
    double d = 1.0;
    double probability = 0.1;
    int32_t kind = KIND_BETWEEN;
    uint8_t twoTailed = 0;

    DECLARE_STREAMER(mvcontinuouspdfcalcsobject, 4);

private:
    struct handle {
        int32_t part;
        double x;
    };
    // The handles of the kind, in the order a press tries them.
    std::vector<handle> Handles() const;
    // The one left and one right handle a hit test tries.
    std::vector<handle> HitHandles() const;
    TPoint HandlePoint(double x) const;
    // The hatch lines' feet and tops over [from, to], logical units.
    std::vector<std::pair<TPoint, TPoint>> HatchLines(double from, double to) const;
    std::vector<std::pair<TPoint, TPoint>> AllHatchLines() const;
    void DrawHatch(TDC& dc);
    void DrawHandles(TDC& dc);
    // Walks from start by step until the area passed exceeds target,
    // refining the step tenfold at each overshoot; the place reached.
    double WalkToArea(double start, double step, double target, double end) const;
    // Moves the dragged handle to world x, with its partner in the other tail.
    void MoveDraggedHandle(double x);
    int DragAction(TWindow* window, TDC* dc, UINT message, const TPoint& point);

    int32_t dragPart_ = PART_NONE;
    TPoint dragStart_{0, 0};
    uint8_t dragging_ = 0;
};

class TRadioButton;
class TEdit;

// "Edit Continuous p.d.f. Calculations" (template 5090): the five kinds,
// each with its edits; the 1- or 2-tailed choice only for finding x of
// P(X≥x) on a normal distribution.
class mvcontinuouspdfcalcsdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5090;
    static constexpr int BetweenId = 7440;
    static constexpr int AtMostId = 7441;
    static constexpr int AtLeastId = 7442;
    static constexpr int LowerId = 7443;
    static constexpr int UpperId = 7444;
    static constexpr int AtMostXId = 7445;
    static constexpr int AtLeastXId = 7446;
    static constexpr int FindAtLeastId = 7449;
    static constexpr int FindAtMostId = 7450;
    static constexpr int AtLeastPercentId = 7451;
    static constexpr int AtMostPercentId = 7452;
    static constexpr int OneTailId = 7453;
    static constexpr int TwoTailsId = 7454;
    // The percent signs beside the two percentages (right-to-left: common font).
    static constexpr int AtLeastPercentSignId = 7457;
    static constexpr int AtMostPercentSignId = 7458;
    static constexpr int TextLimit = 256;

    struct mvtransfer {
        uint16_t between = 1;
        uint16_t atMost = 0;
        uint16_t atLeast = 0;
        WCHAR lower[TextLimit] = {};
        WCHAR upper[TextLimit] = {};
        WCHAR atMostX[TextLimit] = {};
        WCHAR atLeastX[TextLimit] = {};
        uint16_t findAtLeast = 0;
        uint16_t findAtMost = 0;
        WCHAR atLeastPercent[TextLimit] = {};
        WCHAR atMostPercent[TextLimit] = {};
        uint16_t oneTail = 1;
        uint16_t twoTails = 0;
    };

    mvcontinuouspdfcalcsdialog(TWindow* parent, mvtransfer* transfer, bool normal, TModule* module = nullptr);

    void SetupWindow() override;

protected:
    void UpdateControls();

private:
    static constexpr int KindCount = 5;
    TRadioButton* kinds_[KindCount];
    TEdit* edits_[6];
    TRadioButton* tails_[2];
    bool normal_;

    DECLARE_RESPONSE_TABLE(mvcontinuouspdfcalcsdialog);
};

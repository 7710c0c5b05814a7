// mvprobabilitybyareaobject: the part of a histogram between two x values,
// Lower-x and Upper-x, shaded, with the frequency it holds (a bar cut by a
// limit counts in proportion to the part of its width covered) and that
// frequency as a probability of the data set's total (type id 253). The
// limits are typed, or set as a cumulative range from the first bar or up
// to the last, or dragged by two handles on the x axis. The histogram is
// parent 0.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "platform/owl/TRect.h"

class mvgroupeddatasetobject;
class mvhistogramobject;

class mvprobabilitybyareaobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_PROBABILITY_BY_AREA;
    static constexpr int NameStringId = 15086; // "Probability by Area"
    // The range measured.
    enum : int32_t { MODE_BETWEEN = 0, MODE_BELOW = 1, MODE_ABOVE = 2 };
    // HitTest's answers.
    enum : int { HIT_NONE = 0, HIT_AREA = 1, HIT_HANDLE = 2 };
    // HandleMouse's result bits.
    enum : int { MOUSE_STATUS = 0x1, MOUSE_RECOMPUTE = 0x4 };

    mvprobabilitybyareaobject();
    explicit mvprobabilitybyareaobject(StreamableInit);
    ~mvprobabilitybyareaobject() override;

    // mvobject
    mvstring GetName() const override;
    // "Lower-x = 5, Upper-x = 25, Frequency = 13, Probability = 0.65".
    mvstring GetDescription() const override;
    // The limits from the mode, kept within the bars and in order; then the
    // results.
    void Recalculate() override;
    // "Edit Probability by Area Options": 1 after OK, 2 after Cancel.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    // A press on a handle starts its drag; moves and the release set the
    // dragged limit.
    int HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys, TPoint* point) override;
    // HIT_AREA in the shading, HIT_HANDLE on a handle.
    int HitTest(TPoint* point) override;
    // Parent 0 is the histogram.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    double GetFrequency() const { return frequency_; }
    double GetProbability() const { return probability_; }

    double lowerX = 0.0;
    double upperX = 1.0;
    double cumulativeBelow = 1.0;
    double cumulativeAbove = 1.0;
    int32_t mode = MODE_BETWEEN;

    DECLARE_STREAMER(mvprobabilitybyareaobject, 2);

private:
    // One shaded part of a bar.
    struct mvshade {
        int bar;
        double left;
        double right;
        double height;
        double share; // of the bar's frequency
    };

    mvgroupeddatasetobject* DataSet() const;
    // The covered parts of the bars between the limits, left to right.
    std::vector<mvshade> Shades() const;
    // A shade's rectangle in logical units, one device pixel wider and lower.
    TRect ShadeBox(const mvshade& shade) const;
    void ComputeResults();
    void DrawSmooth(TDC& dc, const std::vector<mvshade>& shades, TColor line, TColor fill) const;
    void DrawPlain(TDC& dc, const std::vector<mvshade>& shades, TColor line, TColor fill) const;
    void DrawHandles(TDC& dc) const;
    TPoint HandleCentre(double x) const;
    // Moves the dragged limit to the pointer, within the bars and the page.
    int Drag(TDC* dc, const TPoint& point);

    mvhistogramobject* histogram_ = nullptr; // parent 0, not owned
    double frequency_ = 0.0;
    double probability_ = 0.0;
    int32_t draggingLower_ = 0;
    int32_t draggingUpper_ = 0;
};

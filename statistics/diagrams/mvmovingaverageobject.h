// mvmovingaverageobject: the moving average of a line graph on the
// statistics page (type id 272): for a period ("Unit") of p nodes, the mean
// frequency of every run of p consecutive nodes, placed midway between the
// run's first and last x, joined into a line. The period is typed in its
// dialog or stepped in the "Adjust Unit" window, which the object owns and
// stores with itself; it stays within 1 and the line graph's x span. The
// line graph is parent 0; the averages are never stored.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvequationstring.h"
#include "core/mvpoint.h"
#include "core/mvtypeids.h"
#include "ui/mvanimationwindowslot.h"
#include "ui/mvparameteranimationdialog.h"

class mvlinegraphobject;

class mvmovingaverageobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_MOVING_AVERAGE;
    static constexpr int NameStringId = 15105; // "Moving Average"
    static constexpr int32_t DefaultPeriod = 4;

    mvmovingaverageobject();
    explicit mvmovingaverageobject(StreamableInit);
    ~mvmovingaverageobject() override;
    mvmovingaverageobject(const mvmovingaverageobject&) = delete;
    mvmovingaverageobject& operator=(const mvmovingaverageobject&) = delete;

    // mvobject
    mvstring GetName() const override;
    // The averages of the line graph's nodes.
    void Recalculate() override;
    // "Edit Moving Average": 1 after OK (the period typed, held to 1 and the
    // span), 2 after Cancel.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    // The "Adjust Unit" window: 1, or 0 when it cannot be made.
    int EditAnimation(TWindow* window, mvstring& caption) override;
    // A typed period within 1 and the span is taken; the step as typed.
    void ApplyAnimationTexts() override;
    void AdjustStep(TWindow* window, int action, double value, int index) override;
    double GetValue(int) override { return period_; }
    double GetAltValue(int) override { return step_; }
    // All 0 without averages.
    void GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    // 1 on a segment between two averages.
    int HitTest(TPoint* point) override;
    // Parent 0 is the line graph.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override;
    // The name alone.
    mvstring GetDetailsText(int flags) override;

    const std::vector<mvpoint>& GetAverages() const { return averages_; }
    int32_t GetPeriod() const { return period_; }
    // A period below 1 is refused (false).
    bool SetPeriod(int32_t period);
    // The line graph's x span: the whole part of its last node's x less
    // that of its first, plus 1; 1 without a line graph.
    int32_t GetSpan() const;
    mvparameteranimationdialog* GetAnimationWindow() const { return animation_.Get(); }

    DECLARE_STREAMER(mvmovingaverageobject, 2);

private:
    // The averages' points in logical units.
    std::vector<TPoint> Pixels() const;
    mvparameteranimationdialog* MakeAnimationWindow();

    mvlinegraphobject* graph_ = nullptr; // parent 0, not owned
    std::vector<mvpoint> averages_;
    int32_t period_ = DefaultPeriod;
    int32_t step_ = 1;
    mvequationstringpair animationTexts_;
    mvanimationwindowslot<mvparameteranimationdialog> animation_;
};

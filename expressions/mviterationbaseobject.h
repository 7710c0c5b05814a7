// mviterationbaseobject: the common base of the numerical-method objects of
// a 2D page, which step a root-finding method one iteration at a time. It
// keeps the step counter (how many stored steps are shown) and the number
// of steps a recalculation replays; the subclasses keep the steps.
#pragma once

#include <cstdint>

#include "core/mvaxisobject.h"
#include "core/mvstring.h"

class mviterationbaseobject : public mvaxisobject {
public:
    mviterationbaseobject();
    explicit mviterationbaseobject(StreamableInit);

    // 1 when a step was shown or computed, -1 when stepping is stopped.
    virtual int Step(TDC* dc);
    virtual void StepBack(TDC*) {}
    virtual void Reset(TDC*) {}
    virtual void ApplyStartValue() {}
    virtual int GetStepCount() const { return shownCount_; }
    // The results-box line of the last step.
    virtual mvstring GetLastStepText() const { return mvstring(); }

    int32_t GetReplayCount() const { return replayCount_; }

    DECLARE_STREAMER(mviterationbaseobject, 1);

protected:
    int32_t shownCount_ = 0;
    int32_t replayCount_ = 0;
};

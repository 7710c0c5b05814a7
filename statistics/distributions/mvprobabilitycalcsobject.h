// mvprobabilitycalcsobject: what the discrete and continuous probability
// calculations share: their one parent, the distribution they ask, and
// the details text around their result line. It has no record of its own:
// each calculation writes the mvaxisobject part and its own fields.
#pragma once

#include "core/mvaxisobject.h"

class mvdistributionbaseobject;
class TWindow;

class mvprobabilitycalcsobject : public mvaxisobject {
public:
    // HandleMouse's result bits.
    enum : int {
        MOUSE_STATUS = 0x1,
        MOUSE_REDRAW = 0x4,
    };
    using mvaxisobject::mvaxisobject;

    // mvaxisobject
    // Index 0 takes the object when it is a distribution.
    void SetParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override;

    mvdistributionbaseobject* GetDistribution() const { return distribution_; }

protected:
    // Unless flag 2 leaves it out, the name and ": "; then the result line
    // (the description) and a tab.
    mvstring ResultDetails(int flags) const;
    // While a handle moves, the drag cursor; when it is let go, the arrow,
    // and the mouse given back.
    static void ShowDragCursor(TWindow* window, bool released);

    mvdistributionbaseobject* distribution_ = nullptr;
};

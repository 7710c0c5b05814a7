// mvregressionlineobject: the least-squares straight line through points of
// the 2D page (type id 221): y on x (y = m·x + c) or x on y (x = m·y + c),
// as the kind word the page gives it says. Its points are the vertices of
// one shape (a data set's, shared, so points the shape gains count at the
// next recalculation) or single points. It follows them on every
// recalculation, runs across the page, holds points on it and reports its
// equation; it has nothing to edit.
#pragma once

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvinfinitelineobject.h"
#include "objects2d/constructions/mvmeanparents.h"

class mvregressionlineobject : public mvinfinitelineobject {
public:
    static constexpr int32_t TypeId = TYPE_REGRESSION_LINE;
    // The kind word: 0 the x-on-y line, any other the y-on-x line.
    enum : int32_t { KIND_X_ON_Y = 0, KIND_Y_ON_X = 1 };
    enum : int {
        XOnYNameId = 15047,    // "x-on-y Regression Line"
        YOnXNameId = 15048,    // "y-on-x Regression Line"
        BestFitNameId = 15049, // "Line of Best Fit", the y-on-x line at the Standard level
    };

    mvregressionlineobject();
    explicit mvregressionlineobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The fit, while the object has a page. Without points the last line stays.
    void Recalculate() override;
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // A shape shares its vertex list; other objects are appended as points.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override;
    mvaxisobject* GetParent(int index) const override;
    // "<name>: y=2x-3" and a tab, then the base's text; empty without a page.
    mvstring GetDetailsText(int flags) override;

    bool IsYOnX() const { return constructionVariant_ != KIND_X_ON_Y; }

    DECLARE_STREAMER(mvregressionlineobject, 1);

private:
    mvmeanparents parents_;
};

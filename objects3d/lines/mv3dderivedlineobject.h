// mv3dderivedlineobject: a straight line through a 3D point (parent 0)
// whose direction another object of the page (parent 1, the source) gives:
// a vector, the normal of a surface or the tangent of a curve. The line
// is drawn, picked, described and holds points as any straight line; each
// subclass says which sources it takes and how it reads the direction.
// While the source cannot give one the line keeps its last direction.
// Nothing is typed: there is no dialog.
#pragma once

#include "objects3d/lines/mv3dstraightlineobject.h"

class mv3dderivedlineobject : public mv3dstraightlineobject {
public:
    mv3dderivedlineobject() = default;
    explicit mv3dderivedlineobject(StreamableInit);

    // mvobject
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    // 3 (the point, the source and an empty third) while the variant word
    // is not 0, as the page builds them; else 1.
    int GetParentCount() const override;
    mvaxisobject* GetParent(int index) const override;

    // mv3dstraightlinebaseobject
    // The point from parent 0, then the direction from the source: 1, or
    // the direction's result (0 or negative) with the point moved and the
    // direction kept; 0 without a point.
    int ComputeLine() override;

    mv3daxisobject* GetSource() const { return source_; }

protected:
    // The source a parent makes: null when it is not of the kind taken.
    virtual mv3daxisobject* AcceptSource(mvaxisobject* parent) const = 0;
    // The direction at the point: 1, or 0 or negative with it untouched.
    virtual int ComputeDirection(mv3dcursor& point, double direction[3]) = 0;

    // The record of every derived line (class version 1): word32 2 and the
    // straight line's record, whose parents are the point and the source.
    static void WriteDerivedLine(const mv3dderivedlineobject& line, opstream& os);
    static int ReadDerivedLine(mv3dderivedlineobject& line, ipstream& is, uint32_t classVersion);

    mv3daxisobject* source_ = nullptr;
};

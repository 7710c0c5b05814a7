// mv3dderivedvectorobject: a 3D vector from a point (parent 0, its tail)
// whose components another object of the page (parent 1, the source)
// gives at that point: the unit normal of a surface, or the velocity or
// acceleration of a curve. It is drawn, picked and described as any
// vector, and the page gives it a head point. While the source cannot give
// components the vector keeps its last ones. Nothing is typed: there is
// no dialog.
#pragma once

#include "objects3d/lines/mv3dvectorobject.h"

class mv3dderivedvectorobject : public mv3dvectorobject {
public:
    mv3dderivedvectorobject() = default;
    explicit mv3dderivedvectorobject(StreamableInit);

    // mvobject
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;

    // mv3dstraightlinebaseobject
    // The tail from parent 0, then the components from the source: the
    // tail's result when it is not above 0; else 1, whether or not the
    // source gave components.
    int ComputeLine() override;

    mv3daxisobject* GetSource() const { return source_; }

protected:
    // The source a parent makes: null when it is not of the kind taken.
    virtual mv3daxisobject* AcceptSource(mvaxisobject* parent) const = 0;
    // The components at the tail: true, or false with them untouched.
    virtual bool ComputeComponents(double components[3]) = 0;

    // The record of every derived vector (class version 1): word32 4 and
    // the vector's record, whose parents are the tail and the source.
    static void WriteDerivedVector(const mv3dderivedvectorobject& vector, opstream& os);
    static int ReadDerivedVector(mv3dderivedvectorobject& vector, ipstream& is, uint32_t classVersion);

    mv3daxisobject* source_ = nullptr;
};

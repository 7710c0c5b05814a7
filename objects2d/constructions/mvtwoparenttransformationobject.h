// mvtwoparenttransformationobject: an image of a shape that also follows a
// second page object, its parent 1 (the centre of a rotation or an
// enlargement, the mirror line of a reflection, the vector of a
// translation); the vertices are parents 2 onwards. Without its source or
// its second parent the image is not recalculated and keeps its place.
#pragma once

#include "objects2d/constructions/mvtransformationobject.h"

class mvtwoparenttransformationobject : public mvtransformationobject {
public:
    explicit mvtwoparenttransformationobject(mvgroupobject* source = nullptr);
    explicit mvtwoparenttransformationobject(StreamableInit);

    mvaxisobject* GetSecondParent() const { return second_; }

protected:
    int GetExtraParentCount() const override { return 1; }
    mvaxisobject* GetExtraParent(int) const override { return second_; }
    // Kept only when the kind accepts it; null otherwise.
    void SetExtraParent(mvaxisobject* parent, int) override;
    // Which objects the kind can follow: any, unless it says otherwise.
    virtual bool AcceptsSecondParent(const mvaxisobject&) const { return true; }
    // Whether both the source and the second parent are there.
    bool HasParents() const { return source_ != nullptr && second_ != nullptr; }

    mvaxisobject* second_ = nullptr; // not owned: the image is its dependant
};

// mvtranslationtransformationobject (type id 242): a shape moved by a vector,
// its parent 1: a vector object of the page (its components), or a line
// through two points (from its first point to its second). With any other
// parent there is no displacement and the image stays where it was. No
// parameter and no dialog.
#pragma once

#include <cstdint>

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvtwoparenttransformationobject.h"

class mvtranslationtransformationobject : public mvtwoparenttransformationobject {
public:
    static constexpr int32_t TypeId = TYPE_TRANSLATION;
    static constexpr int NameStringId = 15072; // "Translation Transformation"

    explicit mvtranslationtransformationobject(mvgroupobject* source = nullptr);
    explicit mvtranslationtransformationobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }

    DECLARE_STREAMER(mvtranslationtransformationobject, 1);

private:
    // The displacement the parent stands for: false for none.
    bool Displacement(double& dx, double& dy) const;
};

// mv3dtypeidregistration: the registration of one 3D class with the 3D
// type-id factory (Create3dObjectOfType), made in the class's own .cpp with
// REGISTER_3D_OBJECT_TYPE. The factory holds the ids 70 to 703; an id no
// class has registered gives null.
#pragma once

#include <cstdint>

class mv3daxisobject;

class mv3dtypeidregistration {
public:
    using Builder = mv3daxisobject* (*)();
    // Registers the class for as long as the registration lives; a later
    // registration of the same id stands in until it goes (tests use it).
    mv3dtypeidregistration(int32_t typeId, Builder builder);
    ~mv3dtypeidregistration();
    mv3dtypeidregistration(const mv3dtypeidregistration&) = delete;
    mv3dtypeidregistration& operator=(const mv3dtypeidregistration&) = delete;

private:
    int32_t typeId_;
    Builder previous_ = nullptr;
};

// A new, empty object of the class registered for the type id, or null for
// an id outside the table, an id no class has registered, or no memory. The
// caller owns it.
mv3daxisobject* Create3dObjectOfType(int32_t typeId);

// The registration's name joins the class and the line: a class may
// register more than one id, which the class names.
#define MV_3D_REGISTRATION_NAME_OF(cls, line) typeIdRegistrationOf3d_##cls##_##line
#define MV_3D_REGISTRATION_NAME(cls, line) MV_3D_REGISTRATION_NAME_OF(cls, line)
#define REGISTER_3D_OBJECT_TYPE(cls, typeId)                                                                 \
    static const mv3dtypeidregistration MV_3D_REGISTRATION_NAME(cls, __LINE__)(                              \
        typeId, []() -> mv3daxisobject* { return new cls(); })

// mvtypeidregistration: the registration of one drawn class with the
// type-id factory (mvaxisobject::CreateObjectOfType), made in the class's
// own .cpp with REGISTER_OBJECT_TYPE. The factory knows only the ids of its
// table (IsKnownTypeId); an id that no class has registered gives null.
#pragma once

#include <cstdint>

class mvaxisobject;

// Registers a class for as long as it lives; a later registration of the
// same id stands in until it goes (tests put their own classes in).
class mvtypeidregistration {
public:
    using Builder = mvaxisobject* (*)();
    mvtypeidregistration(int32_t typeId, Builder builder);
    ~mvtypeidregistration();
    mvtypeidregistration(const mvtypeidregistration&) = delete;
    mvtypeidregistration& operator=(const mvtypeidregistration&) = delete;

    // Whether the factory's table has the id.
    static bool IsKnownTypeId(int32_t typeId);

private:
    int32_t typeId_;
    Builder previous_ = nullptr;
};

// In a drawn class's own .cpp: the factory builds the class for its type id.
#define REGISTER_OBJECT_TYPE(cls, typeId)                                                                    \
    static const mvtypeidregistration typeIdRegistrationOf_##cls(                                            \
        typeId, []() -> mvaxisobject* { return new cls(); })

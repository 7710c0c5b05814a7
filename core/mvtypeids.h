// Type ids of the drawn classes (mvaxisobject::GetTypeId) that the core
// itself tests, and the ranges the dependency walks treat alike.
#pragma once

#include <cstdint>

enum mvtypeid : int32_t {
    TYPE_AXIS_OBJECT = 200,      // mvaxisobject itself, text boxes, images and the like
    TYPE_FREE_POINT = 201,       // mvcursor
    TYPE_VECTOR_CURSOR = 202,    // mvvectorcursor
    TYPE_LOCUS = 236,            // mvlocusobject: never drawn by the dependency walks
    TYPE_DATA_SET_GROUP = 247,   // mvdatasetgroupobject: a data set of the 2D page, a shape of its points
    TYPE_DEPENDENT_TEXTBOX = 279 // mvdependenttextbox
};

// Equations: the id is the equation's type code.
constexpr bool IsEquationType(int32_t id) {
    return id >= 0 && id <= 64;
}
// Curve branches (mvexpression subclasses).
constexpr bool IsBranchType(int32_t id) {
    return id >= 100 && id <= 165;
}
// Groups and transformations, which a deferred recalculation leaves to the page.
constexpr bool IsGroupOrTransformationType(int32_t id) {
    return id >= 238 && id <= 245;
}

// Walks over the 3D page's lists: every entry of a type in list order, the
// list's cursor kept; the selected entries of a list as a vector; and the
// questions the scene's commands ask of an object (null answers no).
#pragma once

#include <memory>
#include <vector>

#include "core/mvdoublelist.h"
#include "objects3d/lines/mv3dvectorobject.h"
#include "platform/d3d9/d3d9.h"
#include "scene3d/mv3daxisobjectlist.h"

namespace mvscene3dwalk {

// Visits every entry that is a T; the cursor stays where it was.
template <class T, class Visit> void ForEach(const mvdoublelist& list, Visit visit) {
    mvdoublelistinstance* instance = list.GetInstance();
    if (instance == nullptr) {
        return;
    }
    const int32_t former = instance->GetCurrentIndex();
    // Taken first: a visit may remove entries.
    std::vector<T*> entries;
    for (const mvdoublelistnode* node = instance->GetHead(); node != nullptr; node = node->next) {
        if (T* entry = dynamic_cast<T*>(node->object)) {
            entries.push_back(entry);
        }
    }
    for (T* entry : entries) {
        visit(*entry);
    }
    instance->MoveTo(former);
}

// A device pass over every T while the running result is not negative.
template <class T, class Pass> HRESULT Pass3d(const mvdoublelist& list, HRESULT result, Pass pass) {
    mvdoublelistinstance* instance = list.GetInstance();
    if (instance == nullptr || result < 0) {
        return result;
    }
    for (const mvdoublelistnode* node = instance->GetHead(); node != nullptr && result >= 0;
         node = node->next) {
        if (T* entry = dynamic_cast<T*>(node->object)) {
            result = pass(*entry);
        }
    }
    return result;
}

// The selected 3D objects of a list in list order, the one at the list's
// cursor last (mv3daxisobjectlist::CopySelected).
inline std::vector<mv3daxisobject*> Selected(const mv3daxisobjectlist& list) {
    std::vector<mv3daxisobject*> selected;
    const std::unique_ptr<mv3daxisobjectlist> copy = list.CopySelected();
    if (copy == nullptr || copy->GetInstance() == nullptr) {
        return selected;
    }
    for (const mvdoublelistnode* node = copy->GetInstance()->GetHead(); node != nullptr; node = node->next) {
        if (auto* object = dynamic_cast<mv3daxisobject*>(node->object)) {
            selected.push_back(object);
        }
    }
    return selected;
}

inline bool IsVectorObject(const mv3daxisobject* object) {
    return dynamic_cast<const mv3dvectorobject*>(object) != nullptr;
}

inline bool IsPlane(mv3daxisobject* object) {
    double a, b, c, d;
    return object != nullptr && object->GetPlane(&a, &b, &c, &d);
}

inline bool IsStraightLine3d(mv3daxisobject* object) {
    double x, y, z, dx, dy, dz;
    return object != nullptr && object->GetStraightLine3d(&x, &y, &z, &dx, &dy, &dz);
}

// The object a point lies on: its parent 0.
inline mv3daxisobject* ParentOf(const mv3daxisobject* point) {
    return point != nullptr && point->GetParentCount() > 0
               ? dynamic_cast<mv3daxisobject*>(point->GetParent(0))
               : nullptr;
}

} // namespace mvscene3dwalk

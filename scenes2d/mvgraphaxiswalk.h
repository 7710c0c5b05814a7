// Walks of the scene's lists. They follow the nodes, so the list's cursor
// (shared by every handle of the list) is left where it was.
#pragma once

#include "core/mvdoublelist.h"
#include "core/mvobject.h"

#include <type_traits>
#include <vector>

// Calls visit(T&) for each member of the list that is a T, in list order,
// while visit returns true (a visit returning void never stops); false when
// a visit stopped the walk.
template <class T, class Visit> bool ForEachMember(const mvdoublelist& list, Visit visit) {
    const mvdoublelistinstance* instance = list.GetInstance();
    if (instance == nullptr) {
        return true;
    }
    for (const mvdoublelistnode* node = instance->GetHead(); node != nullptr; node = node->next) {
        T* member = MemberCast<T>(node->object);
        if (member == nullptr) {
            continue;
        }
        if constexpr (std::is_void_v<decltype(visit(*member))>) {
            visit(*member);
        } else if (!visit(*member)) {
            return false;
        }
    }
    return true;
}

// The members of the list that are a T, in list order.
template <class T = mvaxisobject> std::vector<T*> Members(const mvdoublelist& list) {
    std::vector<T*> members;
    ForEachMember<T>(list, [&](T& member) { members.push_back(&member); });
    return members;
}

// The number of members in the list.
inline int32_t MemberCount(const mvdoublelist& list) {
    return list.GetInstance() != nullptr ? list.GetInstance()->GetCount() : 0;
}

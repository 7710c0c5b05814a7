// mvbranchlist: what an equation of the 2D page (mvequation) and one of the
// 3D page (mv3dequation) do alike with the branches that plot them: walk
// them, find one by index, insert a new one, hand a replaced branch's
// dependants to its heir, copy constants, and ask the current branch. The
// equations keep what differs: the branch classes, their context and how a
// released branch forgets its equation.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvdoublelist.h"
#include "core/mvresults.h"

class mvconstantlist;

namespace mvbranchlist {

// The branches in list order, taken before a walk so that it may change the
// list.
template <class Branch> std::vector<Branch*> Take(const mvdoublelist& list) {
    std::vector<Branch*> taken;
    for (const mvdoublelistnode* node = list.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        if (auto* branch = dynamic_cast<Branch*>(node->object)) {
            taken.push_back(branch);
        }
    }
    return taken;
}

// Calls visit(branch) on every branch taken before the first visit; the
// cursor is put back afterwards.
template <class Branch, class Visit> void ForEach(const mvdoublelist& list, Visit visit) {
    mvdoublelistinstance* instance = list.GetInstance();
    const int32_t former = instance->GetCurrentIndex();
    for (Branch* branch : Take<Branch>(list)) {
        visit(*branch);
    }
    instance->MoveTo(former);
}

// The branch at index (-1: the one at the cursor); null when there is none.
template <class Branch> Branch* At(const mvdoublelist& list, int index) {
    const mvdoublelistinstance* instance = list.GetInstance();
    if (instance == nullptr || instance->GetCount() == 0 || index < -1 || index >= instance->GetCount()) {
        return nullptr;
    }
    return dynamic_cast<Branch*>(index == -1 ? instance->GetCurrent() : instance->GetAt(index));
}

int Count(const mvdoublelist& list);

// Puts a new branch into the list after the branch at index (at the end
// when there is none): the branch, or null (deleted) when the list cannot
// take it.
template <class Branch> Branch* Insert(mvdoublelist& list, int index, Branch* branch) {
    mvdoublelistinstance* instance = list.GetInstance();
    int inserted = 0;
    if (index < 0 || index >= instance->GetCount()) {
        inserted = instance->Append(branch);
    } else {
        instance->MoveTo(index);
        inserted = instance->InsertAfter(branch);
    }
    if (inserted < 1) {
        delete branch;
        return nullptr;
    }
    return branch;
}

// The heir takes the children of the branch it replaces.
void HandChildren(const mvaxisobject& old, mvaxisobject& heir);

// Every dependant of root whose parent slot holds old gets heir there (null
// when old goes without an heir).
void RepointDependants(mvaxisobject& root, const mvaxisobject& old, mvaxisobject* heir);

// Appends a copy of every constant of source to target.
void CopyConstants(const mvconstantlist& source, mvconstantlist& target);

// The current branch's answer, or MV_UNDEFINED when there is no branch.
template <class Branch, class Object, class... Args>
int AskCurrent(Branch* branch, int (Object::*operation)(Args...), std::type_identity_t<Args>... args) {
    return branch != nullptr ? (branch->*operation)(args...) : MV_UNDEFINED;
}

} // namespace mvbranchlist

/*
 * Works on branches through their common base, so that one body serves several branch classes.
 * List entries that are not of the wanted class are skipped by the casts. When a branch is
 * replaced, one function passes its children on and another exchanges it in the parent slots that
 * point to it.
 */
#include "expressions/mvbranchlist.h"

#include <new>

#include "expressions/mvconstant.h"
#include "expressions/mvconstantlist.h"

namespace mvbranchlist {

int Count(const mvdoublelist& list) {
    const mvdoublelistinstance* instance = list.GetInstance();
    return instance != nullptr ? instance->GetCount() : 0;
}

void HandChildren(const mvaxisobject& old, mvaxisobject& heir) {
    for (const mvdoublelistnode* node = old.GetChildren().GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        if (auto* child = dynamic_cast<mvaxisobject*>(node->object)) {
            heir.AddChild(child);
        }
    }
}

void RepointDependants(mvaxisobject& root, const mvaxisobject& old, mvaxisobject* heir) {
    mvdoublelist dependants;
    // The list only borrows the dependants. They are gathered before any parent changes, so the
    // walk does not run over links being altered.
    dependants.GetInstance()->SetOwnsObjects(false);
    root.CollectDependents(dependants);
    for (const mvdoublelistnode* node = dependants.GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        auto* dependant = dynamic_cast<mvaxisobject*>(node->object);
        // The old branch may fill several slots, so the search goes on after a match.
        for (int i = 0; dependant != nullptr && i < dependant->GetParentCount(); ++i) {
            if (dependant->GetParent(i) == &old) {
                dependant->SetParent(heir, i);
            }
        }
    }
}

void CopyConstants(const mvconstantlist& source, mvconstantlist& target) {
    for (const mvdoublelistnode* node = source.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        const auto* constant = dynamic_cast<const mvconstant*>(node->object);
        mvconstant* copy = constant != nullptr ? new (std::nothrow) mvconstant() : nullptr;
        if (copy == nullptr) {
            continue;
        }
        copy->CopyValues(*constant);
        // A negative result means the list did not take the copy, which is then still owned here.
        if (target.GetInstance()->Append(copy) < 0) {
            delete copy;
        }
    }
}

} // namespace mvbranchlist

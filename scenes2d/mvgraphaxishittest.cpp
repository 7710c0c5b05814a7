// What lies under the mouse on a 2D graph page. The mouse asks in the order
// text boxes, points, objects and equations, images. Objects and equations
// are searched cyclically from just after their list's cursor: when the
// cursor is kept on what was found, the next click at the same place finds
// the next object there, so overlapping curves are reached in turn.
#include "core/mvaxisobject.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxisinput.h"
#include "scenes2d/mvgraphaxiswalk.h"

namespace {

bool Hits(mvaxisobject& object, const TPoint& point) {
    TPoint probe = point;
    return object.HitTest(&probe) != 0;
}

// The first unselected member hit, walking from the head (or from the tail
// when topmostFirst), else the last selected member hit on the way.
mvaxisobject* PreferUnselectedHit(const mvdoublelist& list, const TPoint& point, const mvaxisobject* ignore,
                                  bool topmostFirst) {
    const mvdoublelistinstance* instance = list.GetInstance();
    if (instance == nullptr) {
        return nullptr;
    }
    mvaxisobject* selectedHit = nullptr;
    for (const mvdoublelistnode* node = topmostFirst ? instance->GetTail() : instance->GetHead();
         node != nullptr; node = topmostFirst ? node->previous : node->next) {
        auto* member = dynamic_cast<mvaxisobject*>(node->object);
        if (member == nullptr || member == ignore || !IsShownObject(*member) || !Hits(*member, point)) {
            continue;
        }
        if (member->IsSelected() == 0) {
            return member;
        }
        selectedHit = member;
    }
    return selectedHit;
}

// The search of one list that starts just after its cursor and wraps round
// to end on the cursor. visit(object) answers whether the search ends
// there. Returns the index where it ended, or -1.
template <class Visit> int32_t SearchFromCursor(const mvdoublelist& list, Visit visit) {
    const mvdoublelistinstance* instance = list.GetInstance();
    if (instance == nullptr || instance->GetCount() == 0) {
        return -1;
    }
    const int32_t count = instance->GetCount();
    const int32_t cursor = instance->GetCurrentIndex();
    const int32_t start = cursor < 0 || cursor >= count - 1 ? 0 : cursor + 1;
    for (int32_t step = 0; step < count; ++step) {
        const int32_t index = (start + step) % count;
        auto* object = dynamic_cast<mvaxisobject*>(instance->GetAt(index));
        if (object != nullptr && visit(*object)) {
            return index;
        }
    }
    return -1;
}

// keepCursor: the cursor goes to the found index, or to the last entry when
// nothing was found; else it stays.
void PlaceCursor(const mvdoublelist& list, int32_t found, int keepCursor) {
    mvdoublelistinstance* instance = list.GetInstance();
    if (keepCursor == 0 || instance == nullptr || instance->GetCount() == 0) {
        return;
    }
    instance->MoveTo(found >= 0 ? found : instance->GetCount() - 1);
}

} // namespace

mvaxisobject* mvgraphaxis::HitTestTextBoxes(const TPoint& point) {
    return PreferUnselectedHit(textBoxes, point, nullptr, false);
}

// The objects are hit-tested too when a point is found, so that their
// last-hit data refers to this place as well.
mvaxisobject* mvgraphaxis::HitTestPoints(const TPoint& point, const mvaxisobject* ignore) {
    mvaxisobject* found = PreferUnselectedHit(points, point, ignore, false);
    if (found != nullptr) {
        HitTestObjects(point, nullptr, 0);
    }
    return found;
}

mvaxisobject* mvgraphaxis::HitTestImages(const TPoint& point) {
    return PreferUnselectedHit(images, point, nullptr, true);
}

mvaxisobject* mvgraphaxis::HitTestObjects(const TPoint& point, const mvaxisobject* ignore, int keepCursor) {
    // Solver results lie on the curves they solve and must stay reachable.
    mvaxisobject* solver = nullptr;
    ForEachMember<mvaxisobject>(objects, [&](mvaxisobject& object) {
        if (object.GetCurveKind() == mvaxisobject::CURVE_CONSTRUCTED_POINT && &object != ignore &&
            IsShownObject(object) && Hits(object, point)) {
            solver = &object;
        }
        return solver == nullptr;
    });
    if (solver != nullptr) {
        return solver;
    }

    mvaxisobject* result = nullptr;
    const int32_t foundObject = SearchFromCursor(objects, [&](mvaxisobject& object) {
        if (object.GetCurveKind() == mvaxisobject::CURVE_CONSTRUCTED_POINT || !IsShownObject(object) ||
            !Hits(object, point)) {
            return false;
        }
        auto* equation = dynamic_cast<mvequation*>(&object);
        result = equation != nullptr ? equation->GetBranch(-1) : &object;
        if (result == ignore) {
            result = nullptr;
        }
        return result != nullptr;
    });
    PlaceCursor(objects, foundObject, keepCursor);
    if (result != nullptr) {
        return result;
    }

    // A selected branch of a selected equation is taken only when nothing
    // else lies there.
    mvaxisobject* fallback = nullptr;
    const int32_t foundEquation = SearchFromCursor(equations, [&](mvaxisobject& object) {
        auto* equation = dynamic_cast<mvequation*>(&object);
        if (equation == nullptr || !IsShownObject(*equation) || !Hits(*equation, point)) {
            return false;
        }
        mvexpression* branch = equation->GetBranch(-1);
        if (branch != nullptr && branch != ignore &&
            (equation->IsSelected() == 0 || branch->IsSelected() == 0)) {
            result = branch;
            return true;
        }
        if (fallback == nullptr && equation != ignore) {
            fallback = equation;
        }
        return false;
    });
    PlaceCursor(equations, foundEquation, keepCursor);
    return result != nullptr ? result : fallback;
}

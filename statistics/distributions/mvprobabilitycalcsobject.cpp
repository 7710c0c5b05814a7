/*
 * Links a probability calculation to the distribution it asks and builds its details line; an
 * object that is not a distribution leaves the link null, and parent indexes other than 0 are
 * ignored.
 */
#include "statistics/distributions/mvprobabilitycalcsobject.h"

#include "statistics/distributions/mvdistributionbaseobject.h"

namespace {} // namespace

void mvprobabilitycalcsobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        distribution_ = dynamic_cast<mvdistributionbaseobject*>(parent);
    }
}

mvaxisobject* mvprobabilitycalcsobject::GetParent(int index) const {
    return index == 0 ? distribution_ : nullptr;
}

mvstring mvprobabilitycalcsobject::ResultDetails(int flags) const {
    mvstring text;
    if ((flags & DETAILS_NO_NAME) == 0) {
        text = GetName() + mvstring(u": ");
    }
    return text + GetDescription() + mvstring(u"\t");
}

/*
 * Shows the mean of its parents as a marked place that is not a point for other constructions. An
 * mvmeanparents member keeps the parents and averages them, while mvplacedpointobject supplies the
 * place x_, y_ and the record.
 */
#include "objects2d/constructions/mvcentroidobject.h"

#include "core/mvstreams.h"
#include "objects2d/constructions/mvcentroidcursor.h"
#include "platform/owl/TStreamableClass.h"

// Construction

mvcentroidobject::mvcentroidobject(StreamableInit) : mvplacedpointobject(streamableInit) {}

// Overridden operations

mvstring mvcentroidobject::GetName() const {
    return mvstring::LoadLanguageText(mvcentroidcursor::NameStringId);
}

void mvcentroidobject::Recalculate() {
    // The fields themselves are the outputs, so no later step stores the mean, and Mean alone
    // decides what they hold when there are no points.
    parents_.Mean(x_, y_);
}

void mvcentroidobject::SetParent(mvaxisobject* parent, int) {
    parents_.Set(parent);
}

void mvcentroidobject::RemoveParent(mvaxisobject* parent, int) {
    parents_.Remove(parent);
}

int mvcentroidobject::GetParentCount() const {
    return parents_.GetCount();
}

mvaxisobject* mvcentroidobject::GetParent(int index) const {
    return parents_.Get(index);
}

// Persistence: the record of mvplacedpointobject, version 1.

void mvcentroidobject::Streamer::Write(opstream& os) const {
    GetObject()->WritePlace(os);
}

int mvcentroidobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return GetObject()->ReadPlace(is, classVersion);
}

REGISTER_STREAMABLE(mvcentroidobject);
REGISTER_OBJECT_TYPE(mvcentroidobject, mvcentroidobject::TypeId);

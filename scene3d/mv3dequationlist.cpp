#include "scene3d/mv3dequationlist.h"

#include <array>

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "scene3d/mv3daxisobject.h"

namespace {

constexpr std::array<TColor, 8> EquationColours = {
    TColor(255, 0, 0), TColor(0, 0, 255),   TColor(192, 0, 192), TColor(0, 192, 0),
    TColor(0, 0, 192), TColor(192, 192, 0), TColor(0, 192, 192), TColor(153, 51, 0),
};

} // namespace

bool mv3dequationlist::IsEquationTypeId(int32_t typeId) {
    for (int32_t code : {70, 71, 72, 80, 81, 82, 90, 95, 96}) {
        if (typeId == code) {
            return true;
        }
    }
    return false;
}

// Construction

mv3dequationlist::mv3dequationlist() = default;

mv3dequationlist::mv3dequationlist(StreamableInit) : mv3daxisobjectlist(streamableInit) {}

// Overridden operations

void mv3dequationlist::SetGrid(mvdirectx3dgrid* grid) {
    mv3daxisobjectlist::SetGrid(grid);
    ForEach3dObject([grid](mv3daxisobject& object) {
        if (IsEquationTypeId(object.GetTypeId())) {
            object.Set3dGrid(grid);
        }
    });
}

// New operations

void mv3dequationlist::GetNextColour(TColor* out) const {
    const int32_t count = GetInstance() != nullptr ? GetInstance()->GetCount() : 0;
    *out = EquationColours[static_cast<size_t>(count % static_cast<int32_t>(EquationColours.size()))];
}

// Persistence
//
// Record, version 1: the layout of the 3D object list, holding the 3D
// equations only. The reader does not go by the stored type id: every new
// entry is made as a 3D equation, which reads its own type code. The grid,
// the deleted equations and the option are not stored.

void mv3dequationlist::Streamer::Write(opstream& os) const {
    const mv3dequationlist* list = GetObject();
    uint32_t count = 0;
    list->ForEach3dObject(
        [&count](mv3daxisobject& object) { count += IsEquationTypeId(object.GetTypeId()); });
    os.writeWord32(count);
    os.writeWord32(static_cast<uint32_t>(list->GetStoredIndex()));
    list->ForEach3dObject([&os](mv3daxisobject& object) {
        if (IsEquationTypeId(object.GetTypeId())) {
            WriteObjectReference(os, &object);
        }
    });
}

int mv3dequationlist::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    return GetObject()->ReadEntries(
        is, [](int32_t) -> mvaxisobject* { return Create3dObjectOfType(EquationTypeId); }, false);
}

REGISTER_STREAMABLE(mv3dequationlist);

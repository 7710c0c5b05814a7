#include "scene3d/mv3daxisobjectlist.h"

#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "platform/owl/TPoint.h"
#include "platform/owl/TStreamableClass.h"
#include "scene3d/mv3daxisobject.h"

// Construction

mv3daxisobjectlist::mv3daxisobjectlist() = default;

mv3daxisobjectlist::mv3daxisobjectlist(StreamableInit) : mvdoublelist(streamableInit) {}

// New operations

void mv3daxisobjectlist::SetGrid(mvdirectx3dgrid* grid) {
    grid_ = grid;
}

bool mv3daxisobjectlist::AnyShown(bool shown) {
    bool found = false;
    ForEach3dObject([&found, shown](mv3daxisobject& object) {
        found = found || ((object.GetFlags() & mvaxisobject::FLAG_HIDDEN) == 0) == shown;
    });
    return found;
}

int mv3daxisobjectlist::ShowAll(bool show) {
    ForEach3dObject([show](mv3daxisobject& object) {
        const uint32_t flags = object.GetFlags();
        object.SetFlags(show ? flags & ~mvaxisobject::FLAG_HIDDEN : flags | mvaxisobject::FLAG_HIDDEN);
    });
    return 1;
}

// The ray through the point: its direction in view space from the
// projection's scales, into world space with the inverse view, then into
// the world transform's object space (the axes cube).
bool mv3daxisobjectlist::MakePickRay(IDirect3DDevice9* device, const TPoint* point, D3DXVECTOR3* origin,
                                     D3DXVECTOR3* direction) {
    D3DXMATRIX projection;
    D3DXMATRIX view;
    D3DXMATRIX world;
    D3DVIEWPORT9 viewport;
    if (device == nullptr || point == nullptr ||
        FAILED(device->GetTransform(D3DTS_PROJECTION, &projection)) ||
        FAILED(device->GetTransform(D3DTS_VIEW, &view)) ||
        FAILED(device->GetTransform(D3DTS_WORLD, &world)) || FAILED(device->GetViewport(&viewport))) {
        return false;
    }
    const D3DXVECTOR3 v((2.0f * static_cast<float>(point->x) / static_cast<float>(viewport.Width) - 1.0f) /
                            projection._11,
                        -((2.0f * static_cast<float>(point->y) / static_cast<float>(viewport.Height) - 1.0f) /
                          projection._22),
                        1.0f);
    D3DXMATRIX inverseView;
    D3DXMATRIX inverseWorld;
    if (D3DXMatrixInverse(&inverseView, nullptr, &view) == nullptr ||
        D3DXMatrixInverse(&inverseWorld, nullptr, &world) == nullptr) {
        return false;
    }
    *direction = D3DXVECTOR3(v.x * inverseView._11 + v.y * inverseView._21 + v.z * inverseView._31,
                             v.x * inverseView._12 + v.y * inverseView._22 + v.z * inverseView._32,
                             v.x * inverseView._13 + v.y * inverseView._23 + v.z * inverseView._33);
    *origin = D3DXVECTOR3(inverseView._41, inverseView._42, inverseView._43);
    D3DXVec3TransformCoord(origin, origin, &inverseWorld);
    D3DXVec3TransformNormal(direction, direction, &inverseWorld);
    return true;
}

// Distances are only compared, so the ray's direction stays as it comes.
mv3daxisobject* mv3daxisobjectlist::Pick(IDirect3DDevice9* device, const TPoint* point, double maxDistance,
                                         int mode, double* distance) {
    mv3daxisobject* best = nullptr;
    double bestDistance = -1.0;
    D3DXVECTOR3 origin;
    D3DXVECTOR3 direction;
    if (GetInstance() != nullptr && MakePickRay(device, point, &origin, &direction)) {
        if (mode == PICK_SELECT) {
            DeselectAll();
        }
        ForEach3dObject([&](mv3daxisobject& object) {
            if ((object.GetFlags() & mvaxisobject::FLAG_HIDDEN) != 0) {
                return;
            }
            const double reach = object.PickDistance(&origin, &direction);
            if (reach >= 0 && reach <= maxDistance && (best == nullptr || reach <= bestDistance)) {
                best = &object;
                bestDistance = reach;
            }
        });
        if (best != nullptr && mode == PICK_SELECT) {
            best->SetSelected(1);
        } else if (best != nullptr && mode == PICK_TOGGLE) {
            best->SetSelected(best->IsSelected() != 0 ? 0 : 1);
        }
    }
    if (distance != nullptr) {
        *distance = best != nullptr ? bestDistance : -1.0;
    }
    return best;
}

void mv3daxisobjectlist::DeselectAll() {
    ForEach3dObject([](mv3daxisobject& object) { object.SetSelected(0); });
}

std::unique_ptr<mv3daxisobjectlist> mv3daxisobjectlist::CopySelected() const {
    auto copy = std::make_unique<mv3daxisobjectlist>();
    const mvobject* current = GetCurrent();
    mv3daxisobject* currentSelected = nullptr;
    ForEach3dObject([&](mv3daxisobject& object) {
        if (object.IsSelected() == 0) {
            return;
        }
        if (&object == current) {
            currentSelected = &object;
        } else {
            copy->GetInstance()->Append(&object);
        }
    });
    if (currentSelected != nullptr) {
        copy->GetInstance()->Append(currentSelected);
    }
    return copy;
}

// Persistence
//
// Record, version 1: word32 count of 3D objects; word32 cursor index; each
// 3D object as an object reference (its id; on
// first meeting its word32 type id and record). On a plain platform stream
// only the count and index. Read back, each object is bound to the list's
// grid, recalculated with its dependants and appended; a type id that the
// 3D factory does not know fails the read with -204.

void mv3daxisobjectlist::Streamer::Write(opstream& os) const {
    const mv3daxisobjectlist* list = GetObject();
    uint32_t count = 0;
    list->ForEach3dObject([&count](mv3daxisobject&) { ++count; });
    os.writeWord32(count);
    os.writeWord32(static_cast<uint32_t>(list->GetStoredIndex()));
    list->ForEach3dObject([&os](mv3daxisobject& object) { WriteObjectReference(os, &object); });
}

int mv3daxisobjectlist::ReadEntries(ipstream& is, mvaxisobject* (*make)(int32_t typeId), bool recalculate) {
    if (GetInstance() == nullptr) {
        Adopt(new mvdoublelistinstance());
    }
    const uint32_t count = is.readWord32();
    const auto cursor = static_cast<int32_t>(is.readWord32());
    // Each entry is at least its 4-byte id (nothing at all on a plain stream).
    if (dynamic_cast<mvinstream*>(&is) == nullptr || !is.checkCount(count, 4)) {
        return is.result();
    }
    for (uint32_t i = 0; i < count && is.good(); ++i) {
        mv3daxisobject* object = nullptr;
        if (mv3daxisobject::Read3dReference(is, object, grid_, make) < 0 || object == nullptr) {
            continue;
        }
        object->Set3dGrid(grid_);
        if (recalculate) {
            object->Recalculate();
            object->RecalculateDependents3d(nullptr, 0);
        }
        if (GetInstance()->Append(object) < 0) {
            is.setError(MV_OUT_OF_MEMORY);
        }
    }
    // The current member as it was written, so that the page saves again as
    // it was read.
    if (is.good() && cursor >= 0 && cursor < GetInstance()->GetCount()) {
        GetInstance()->MoveTo(cursor);
    }
    return is.result();
}

int mv3daxisobjectlist::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    return GetObject()->ReadEntries(is, nullptr, true);
}

REGISTER_STREAMABLE(mv3daxisobjectlist);

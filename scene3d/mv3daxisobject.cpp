#include "scene3d/mv3daxisobject.h"

#include <algorithm>
#include <cmath>

#include "core/mvangles.h"
#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr double DegreeFactor = mvangles::DegreesToRadians;
// The draw-options members that the draw-options dialog's OK applies.
constexpr int EditedDrawOptions3d = 0x7ED;
// The dialog's option groups: point options, and the fill pages.
constexpr int PointOptionGroups = 0x1;
constexpr int FillOptionGroups = 0x1C;

} // namespace

// Construction

mv3daxisobject::mv3daxisobject() {
    drawOptions_.selectedColour = TColor::White;
}

mv3daxisobject::mv3daxisobject(StreamableInit) : mvaxisobject(streamableInit) {}

mv3daxisobject::~mv3daxisobject() {
    ReleaseClipTexture();
}

// Overridden operations of mvaxisobject

// Releases this object's device objects only (no device, no forwarding).
int mv3daxisobject::Refresh() {
    InvalidateDeviceObjects(nullptr, 0);
    DeleteDeviceObjects(nullptr, 0);
    return FinalCleanup(nullptr, 0);
}

int mv3daxisobject::EditDrawOptions(TWindow* window, mvstring& caption) {
    int groups = (flags_ & FLAG_NO_POINT_STYLE) != 0 ? 0 : PointOptionGroups;
    if ((flags_ & FLAG_FILLED) != 0) {
        groups |= FillOptionGroups;
    }
    const int result = drawOptions_.Edit(window, caption, groups, nullptr);
    if (result == 1) {
        const mvaxisobjectdrawoptions edited = drawOptions_;
        SetDrawOptions(edited, EditedDrawOptions3d);
    }
    return result;
}

// flags: 1 the value `index`, 2 the alternative value, else `value`; 4 an
// angle (8: given in radians, shown in the page's unit). Otherwise the
// curve kind chooses the axis the value is shown for.
mvstring mv3daxisobject::FormatValue(double value, int flags, int index) {
    mvstring text;
    if (grid3d_ == nullptr) {
        return text;
    }
    double shown = (flags & 1) != 0 ? GetValue(index) : (flags & 2) != 0 ? GetAltValue(index) : value;
    if ((flags & 4) != 0) {
        if (grid3d_->angleMode == mvdirectx3dgrid::DEGREES && (flags & 8) != 0) {
            shown /= DegreeFactor;
        }
        grid3d_->FormatValue(&text, shown, mvdirectx3dgrid::KIND_ANGLE);
        return text;
    }
    switch (curveKind_) {
    case CURVE_X_OF_Y:
        grid3d_->FormatValue(&text, shown, mvdirectx3dgrid::KIND_Y);
        break;
    case CURVE_Y_OF_X:
    case CURVE_THETA:
        grid3d_->FormatValue(&text, shown, mvdirectx3dgrid::KIND_X);
        break;
    case CURVE_Z:
        grid3d_->FormatValue(&text, shown, mvdirectx3dgrid::KIND_Z);
        break;
    default:
        text = mvstring(shown, grid3d_->precision);
        break;
    }
    return text;
}

// A construction shows the details of the object it made (the dependant at
// the child list's cursor), unless that is a free or vector point.
mvstring mv3daxisobject::GetDetailsText(int flags) {
    auto* child = dynamic_cast<mv3daxisobject*>(children_.GetCurrent());
    if (child == nullptr || child->GetTypeId() == TYPE_3D_POINT ||
        child->GetTypeId() == TYPE_3D_VECTOR_POINT) {
        return mvstring();
    }
    return child->GetDetailsText(flags);
}

// The 3D operations

void mv3daxisobject::Set3dGrid(mvdirectx3dgrid* grid) {
    grid3d_ = grid;
    const mvdoublelistinstance* children = children_.GetInstance();
    for (int32_t index = 0; index < children->GetCount(); ++index) {
        if (auto* child = dynamic_cast<mv3daxisobject*>(children->GetAt(index))) {
            child->Set3dGrid(grid);
        }
    }
}

HRESULT mv3daxisobject::Forward(HRESULT (mv3daxisobject::*operation)(IDirect3DDevice9*, int),
                                IDirect3DDevice9* device, int flags) {
    if ((flags & DEVICE_FORWARD) == 0) {
        return 0;
    }
    mvdoublelistinstance* children = children_.GetInstance();
    const int32_t former = children->GetCurrentIndex();
    children->MoveTo(0);
    HRESULT result = 0;
    while (!children->IsAtEnd() && result >= 0) {
        if (auto* child = dynamic_cast<mv3daxisobject*>(children->GetCurrent())) {
            result = (child->*operation)(device, flags);
        }
        children->MoveNext();
    }
    children->MoveTo(former);
    return result;
}

HRESULT mv3daxisobject::OneTimeSceneInit(IDirect3DDevice9* device, int flags) {
    return Forward(&mv3daxisobject::OneTimeSceneInit, device, flags);
}

HRESULT mv3daxisobject::InitDeviceObjects(IDirect3DDevice9* device, int flags) {
    return Forward(&mv3daxisobject::InitDeviceObjects, device, flags);
}

HRESULT mv3daxisobject::RestoreDeviceObjects(IDirect3DDevice9* device, int flags) {
    return Forward(&mv3daxisobject::RestoreDeviceObjects, device, flags);
}

HRESULT mv3daxisobject::FrameMove(IDirect3DDevice9* device, int flags) {
    return Forward(&mv3daxisobject::FrameMove, device, flags);
}

HRESULT mv3daxisobject::Render(IDirect3DDevice9* device, int flags) {
    return Forward(&mv3daxisobject::Render, device, flags);
}

void mv3daxisobject::SetAmbientColour(IDirect3DDevice9* device, TColor colour) {
    D3DMATERIAL9 material;
    device->GetMaterial(&material);
    material.Ambient =
        D3DCOLORVALUE{colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f, 1.0f};
    device->SetMaterial(&material);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
}

void mv3daxisobject::BeginTranslucentDrawing(IDirect3DDevice9* device) const {
    if (drawOptions_.transparent) {
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    }
}

D3DCOLOR mv3daxisobject::WithTransparency(TColor colour) const {
    const double percent = drawOptions_.transparency;
    const double clamped = std::isfinite(percent) ? std::clamp(percent, 0.0, 100.0) : 0.0;
    const auto alpha = static_cast<uint32_t>(255.0 - clamped / 100.0 * 255.0);
    return D3DCOLOR_ARGB(alpha, colour.Red(), colour.Green(), colour.Blue());
}

HRESULT mv3daxisobject::InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) {
    return Forward(&mv3daxisobject::InvalidateDeviceObjects, device, flags);
}

HRESULT mv3daxisobject::DeleteDeviceObjects(IDirect3DDevice9* device, int flags) {
    return Forward(&mv3daxisobject::DeleteDeviceObjects, device, flags);
}

HRESULT mv3daxisobject::FinalCleanup(IDirect3DDevice9* device, int flags) {
    return Forward(&mv3daxisobject::FinalCleanup, device, flags);
}

int mv3daxisobject::EvaluateAt(double*, double, double) {
    return 0;
}

int mv3daxisobject::EvaluateAtParameter(double*, double) {
    return 0;
}

int mv3daxisobject::HandleMouse3d(IDirect3DDevice9*, UINT, UINT, const D3DXVECTOR3*, const D3DXVECTOR3*) {
    return 0;
}

int mv3daxisobject::MoveBy(IDirect3DDevice9*, double*, double*, double*) {
    return 0;
}

double mv3daxisobject::PickDistance(const D3DXVECTOR3*, const D3DXVECTOR3*) {
    return -1.0;
}

int mv3daxisobject::ConstrainPoint(mv3dgridsnap*, double*, double*, double*, double*, double*, int) {
    return 0;
}

void mv3daxisobject::OnConstantChanged(IDirect3DDevice9*, const mvstring&) {}

// CollectDependents gives each descendant once, at its last place in the
// depth-first order, so everything it depends on comes before it.
void mv3daxisobject::RecalculateDependents3d(IDirect3DDevice9* device, int flags) {
    mvdoublelist collected;
    collected.GetInstance()->SetOwnsObjects(false);
    CollectDependents(collected);
    const mvdoublelistinstance* list = collected.GetInstance();
    for (int32_t index = 0; index < list->GetCount(); ++index) {
        auto* object = dynamic_cast<mv3daxisobject*>(list->GetAt(index));
        if (object == nullptr) {
            continue;
        }
        object->Recalculate();
        if (device != nullptr && (flags & DEVICE_FORWARD) != 0) {
            object->InvalidateDeviceObjects(device, DEVICE_REBUILD);
            object->RestoreDeviceObjects(device, DEVICE_REBUILD);
        }
    }
}

bool mv3daxisobject::GetStraightLine3d(double*, double*, double*, double*, double*, double*) {
    return (flags_ & FLAG_STRAIGHT_LINE) != 0;
}

bool mv3daxisobject::GetPlane(double*, double*, double*, double*) {
    return (flags_ & FLAG_PLANE) != 0;
}

int mv3daxisobject::EditAnimation3d(IDirect3DDevice9*, TWindow*, mvstring&) {
    return 1;
}

void mv3daxisobject::Animate(IDirect3DDevice9*, int, double) {}

void mv3daxisobject::GetExtent3d(double*, double*, double*, double*, double*, double*) {}

// Persistence
//
// Record, version 1, written before every 3D class's own fields:
//   word32 1 and the (empty) mvobject part
//   word32 construction variant, curve kind, flags, selected (the plot
//     state is not stored)
//   the draw options as an embedded object
//   word32 parent count; the parents as object references (id; on first
//     meeting word32 type id and the object's record)
//   word32 dependant count; word32 the child list's cursor; the
//     dependants as object references
// On a plain platform stream only the counts are written. The reader makes
// new objects with the 3D factory and binds them to the grid of the object
// being read; a type id the factory does not know fails with -204.

int mv3daxisobject::Read3dReference(ipstream& is, mv3daxisobject*& object, mvdirectx3dgrid* grid,
                                    mvaxisobject* (*make)(int32_t typeId)) {
    object = nullptr;
    mvaxisobject* read = nullptr;
    if (make == nullptr) {
        make = [](int32_t typeId) -> mvaxisobject* { return Create3dObjectOfType(typeId); };
    }
    // Only 3D objects come from a 3D factory.
    const int result = ReadObjectReference(
        is, read, make, [grid](mvaxisobject& made) { static_cast<mv3daxisobject&>(made).Set3dGrid(grid); });
    if (result == MV_UNKNOWN_OBJECT_TYPE) {
        is.setError(MV_UNKNOWN_OBJECT_TYPE);
        return is.error();
    }
    object = dynamic_cast<mv3daxisobject*>(read);
    if (read != nullptr && object == nullptr) {
        is.setError(PS_CLASS_MISMATCH);
        return is.error();
    }
    return result;
}

void mv3daxisobject::Streamer::Write(opstream& os) const {
    const mv3daxisobject& object = *GetObject();
    WriteBaseObject<mvobject>(&object, os);
    for (int32_t word : {object.constructionVariant_, object.curveKind_, static_cast<int32_t>(object.flags_),
                         object.selected_}) {
        os.writeWord32(static_cast<uint32_t>(word));
    }
    WriteEmbeddedObject(os, object.drawOptions_);
    const int parents = object.GetParentCount();
    os.writeWord32(static_cast<uint32_t>(parents));
    for (int index = 0; index < parents; ++index) {
        WriteObjectReference(os, object.GetParent(index));
    }
    const mvdoublelistinstance& children = *object.children_.GetInstance();
    uint32_t dependants = 0;
    for (const mvdoublelistnode* node = children.GetHead(); node != nullptr; node = node->next) {
        dependants += dynamic_cast<const mv3daxisobject*>(node->object) != nullptr ? 1 : 0;
    }
    os.writeWord32(dependants);
    os.writeWord32(static_cast<uint32_t>(children.GetStoredIndex()));
    for (const mvdoublelistnode* node = children.GetHead(); node != nullptr; node = node->next) {
        if (const auto* child = dynamic_cast<const mv3daxisobject*>(node->object)) {
            WriteObjectReference(os, child);
        }
    }
}

int mv3daxisobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mv3daxisobject& object = *GetObject();
    if (ReadBaseObject<mvobject>(&object, is) != PS_OK) {
        return is.result();
    }
    object.constructionVariant_ = static_cast<int32_t>(is.readWord32());
    object.curveKind_ = static_cast<int32_t>(is.readWord32());
    object.flags_ = is.readWord32();
    object.selected_ = static_cast<int32_t>(is.readWord32());
    ReadEmbeddedObject(is, object.drawOptions_);
    const bool references = dynamic_cast<mvinstream*>(&is) != nullptr;
    const uint32_t parents = is.readWord32();
    // Each reference is at least its 4-byte id.
    if (!is.good() || (references && !is.checkCount(parents, 4))) {
        return is.result();
    }
    for (uint32_t index = 0; references && index < parents && is.good(); ++index) {
        mv3daxisobject* parent = nullptr;
        if (Read3dReference(is, parent, object.grid3d_) >= 0 && parent != nullptr) {
            object.SetParent(parent, static_cast<int>(index));
        }
    }
    const uint32_t dependants = is.readWord32();
    const auto cursor = static_cast<int32_t>(is.readWord32());
    if (!is.good() || (references && !is.checkCount(dependants, 4))) {
        return is.result();
    }
    for (uint32_t index = 0; references && index < dependants && is.good(); ++index) {
        mv3daxisobject* child = nullptr;
        if (Read3dReference(is, child, object.grid3d_) < 0 || child == nullptr) {
            continue;
        }
        // A dependant that leads back here (a damaged file) would keep the
        // ring alive for ever.
        if (child->LeadsTo(object)) {
            is.setError(PS_BAD_REFERENCE);
            break;
        }
        object.AddChild(child);
    }
    // The child list's cursor picks the dependant whose details a
    // construction shows; it is kept as it was written.
    mvdoublelistinstance& children = *object.children_.GetInstance();
    if (is.good() && cursor >= 0 && cursor < children.GetCount()) {
        children.MoveTo(cursor);
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3daxisobject);

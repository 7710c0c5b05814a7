/*
 * Lets the parents' result alone decide where a 3D point lies and whether it shows. SetFound
 * stores the outcome in valid_, and the drawing, picking and details code branch on that flag,
 * falling back to the dependants' drawing in mv3daxisobject or to a miss. A subclass therefore has
 * to report its result through SetFound before the others are right.
 */
#include "objects3d/lines/mv3dderivedcursor.h"

namespace {} // namespace

// Construction

mv3dderivedcursor::mv3dderivedcursor() {
    state = STATE_DERIVED;
    snap = 0;
}

mv3dderivedcursor::mv3dderivedcursor(StreamableInit) : mv3dcursor(streamableInit) {
    state = STATE_DERIVED;
    snap = 0;
}

// Overridden operations

int mv3dderivedcursor::Edit(TWindow*, mvstring&) {
    return 1;
}

HRESULT mv3dderivedcursor::Render(IDirect3DDevice9* device, int flags) {
    return valid_ ? mv3dcursor::Render(device, flags) : mv3daxisobject::Render(device, flags);
}

// -1.0 is a miss: mv3dfootcursor, for one, takes results of 0 and above as hits.
double mv3dderivedcursor::PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) {
    return valid_ ? mv3dcursor::PickDistance(origin, direction) : -1.0;
}

void mv3dderivedcursor::SetPosition(IDirect3DDevice9*, double, double, double, double, double, int, int) {}

// Helpers

mvstring mv3dderivedcursor::PositionDetails(int flags) const {
    mvstring details;
    if (grid3d_ == nullptr) {
        return details;
    }
    if ((flags & DETAILS_NO_NAME) == 0) {
        details = GetName() + mvstring(u": ");
    }
    return details + BracketedPosition();
}

mvstring mv3dderivedcursor::FoundDetails(int flags, int noneStringId, const mvstring& extra) {
    mvstring details;
    if (!valid_) {
        details = mvstring::LoadLanguageText(noneStringId);
    } else if (grid3d_ != nullptr) {
        details = PositionDetails(flags) + extra + mvstring(u"\t");
    }
    return details + mv3daxisobject::GetDetailsText(flags);
}

void mv3dderivedcursor::SetFound(bool found, const double position[3]) {
    valid_ = found;
    // Without a position the array is not read, so a caller may pass anything in it.
    if (found) {
        for (int axis = 0; axis < 3; ++axis) {
            Coordinate(axis).SetValue(position[axis]);
        }
    }
}

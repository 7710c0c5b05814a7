// mv3dderivedcursor: the base of the 3D points that their parents place (a
// mean, where lines or planes meet, a foot of a perpendicular). Such a
// point follows its parents and carries constructions like any point, but
// is fixed and never snapped: it is not dragged, stepped or typed, and
// goes only where Recalculate puts it. While its parents give no position
// (not valid) its last one is stale: it is neither drawn nor picked.
#pragma once

#include "core/mvstring.h"
#include "objects3d/lines/mv3dcursor.h"

class mv3dderivedcursor : public mv3dcursor {
public:
    // Fixed, not snapped, valid.
    mv3dderivedcursor();
    explicit mv3dderivedcursor(StreamableInit);

    // mvobject
    // No co-ordinates dialog: 1 at once.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mv3daxisobject
    // The point's own drawing only while valid.
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;

    // mv3dcursor
    // The point is never placed by hand.
    void SetPosition(IDirect3DDevice9* device, double x, double y, double z, double p1, double p2, int flags,
                     int mode) override;

    bool IsValid() const { return valid_; }

protected:
    // "Name: (x, y, z)" (without the name for flags 2); empty without a
    // grid.
    mvstring PositionDetails(int flags) const;
    // Details: PositionDetails, the extra text and a tab (nothing without
    // a grid) while valid, else the text of the string noneStringId alone;
    // then the dependant's details.
    mvstring FoundDetails(int flags, int noneStringId, const mvstring& extra = mvstring());
    // A found position; not found keeps the last one and is not valid.
    void SetFound(bool found, const double position[3]);

    bool valid_ = true;
};

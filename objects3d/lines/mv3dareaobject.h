// mv3dareaobject: the area of the 3D page (type id 535), the region of the
// plane z = 0 between a bounding curve and a second one (or the axis), cut
// off at two limits and measured by one of the area's four rules over a
// number of divisions. Its direction is the construction variant word:
//   0 along x: the bounds are curves y = f(x) and the limits x values;
//   1 along y: the bounds are curves x = f(y) and the limits y values;
// with any other value it computes and draws nothing.
//
// Parents: 0 the first bound, 1 the second bound (none: the value is
// measured down to 0 and the strips are shaded down to the page's axis),
// 2 and 3 the limit points (both there: the limits follow them). A bound
// is any 3D object whose EvaluateAt(a, 0) gives the curve's other
// coordinate at a.
//
// It draws translucent double-sided strips (Simpson's rule along the true
// curves in ten thin strips a division, outlined by its ordinates), their
// outlines drawn a little in front, and a cube at the centroid when shown.
// Its "Adjust Number of Divisions" tool window is owned, not stored. The
// volume of revolution turns the area about a line and reads its bounds,
// limits, rule and divisions through the operations below.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "core/mvpoint.h"
#include "objects2d/calculus/mvareaparents.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "objects3d/solids/mv3dsolidbuffer.h"
#include "scene3d/mv3daxisobject.h"
#include "ui/mvanimationwindowslot.h"

class mv3dareaanimationdialog;
class mv3dcursor;

class mv3dareaobject : public mv3daxisobject {
public:
    static constexpr int32_t TypeId = 535;
    static constexpr int NameStringId = 15261;
    enum : int32_t { ALONG_X = 0, ALONG_Y = 1 };
    // Operations of AdjustDivisions.
    enum : int { DIVISIONS_UP = 0, DIVISIONS_DOWN = 1, DIVISIONS_SET = 2 };
    // Shaded sub-strips of each division under Simpson's rule.
    static constexpr int32_t SimpsonSubStrips = 10;
    // Vertices of one strip (four triangles: two faces, both sides).
    static constexpr UINT StripVertices = 12;
    static constexpr double DefaultTransparency = 40.0;

    // Rectangle (-) with 5 divisions from 0 to 1, no centroid, 40 %
    // see-through, no parents.
    mv3dareaobject();
    explicit mv3dareaobject(StreamableInit);
    // Closes and deletes the tool window and releases the device objects.
    ~mv3dareaobject() override;

    // mvobject
    mvstring GetName() const override;
    // The value, the centroid (when shown) and the valid flag.
    void Recalculate() override;
    // "Edit Area": 1 after OK (the caller recalculates and rebuilds), else
    // the dialog's result.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // 0 and 1 take 3D objects, 2 and 3 3D points; anything else is null.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 4; }
    mvaxisobject* GetParent(int index) const override;
    // "Area: value" (or "Invalid"), the centroid when shown, each ending in
    // a tab, then the base's; empty without a page grid.
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject
    // The clip texture, the geometry when none is built, then the base.
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override;
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // The nearest strip triangle along the ray, or -1.
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;
    // Shows "Adjust Number of Divisions", made on first use: 1, or 0 when
    // it cannot be made.
    int EditAnimation3d(IDirect3DDevice9* device, TWindow* parent, mvstring& text) override;

    // New operations
    // The strips, outlines and centroid cube: the last Direct3D result, or
    // 0 when nothing is built.
    virtual HRESULT BuildGeometry(IDirect3DDevice9* device);
    // The bounds at t: 0, or -99 (no bound, no grid) or the bound's failure.
    // Without a second bound it is 0 there, or with axisFallback the
    // coordinate at which the page's axes cross.
    int EvaluateFirstBound(double* out, double t) const;
    int EvaluateSecondBound(double* out, double t, bool axisFallback) const;
    // The limits: the points' coordinates (smaller first) when both are
    // there, else the stored ones; untouched for another direction.
    void GetLimits(double* from, double* to) const;
    // A step of the divisions (up to 1000, down to 1, or set within
    // 1..1000), then the area, its dependants and their device objects
    // are rebuilt and the details go to the status bar.
    void AdjustDivisions(IDirect3DDevice9* device, int operation, int value);
    // The four triangles of a strip whose first bound's ends are p1 and
    // p3 and second bound's p2 and p4 (scene points): 12 vertices, or 0
    // without room.
    UINT BuildStripQuad(mv3dvertex* out, D3DXVECTOR3 p1, D3DXVECTOR3 p2, D3DXVECTOR3 p3, D3DXVECTOR3 p4,
                        D3DCOLOR colour) const;
    HRESULT BuildCentroidMarker(IDirect3DDevice9* device);

    int32_t GetDirection() const { return constructionVariant_; }
    int32_t GetRule() const { return rule_; }
    void SetRule(int32_t rule) { rule_ = rule; }
    int32_t GetDivisions() const { return divisions_; }
    void SetDivisions(int32_t divisions);
    void SetLimits(double from, double to) {
        from_ = from;
        to_ = to;
    }
    double GetAreaValue() const { return value_; }
    bool IsValid() const { return valid_ != 0; }
    bool ShowsCentroid() const { return showCentroid_ != 0; }
    // Points may be dropped on the area only while its centroid shows.
    void SetShowCentroid(bool show);
    const mvpoint& GetCentroid() const { return centroid_; }
    bool HasLimitPoints() const { return parents_.HasLimitPoints(); }
    mv3dareaanimationdialog* GetAnimationWindow() const { return window_.Get(); }
    const mv3dsolidbuffer& GetStrips() const { return strips_; }
    const mv3dsolidbuffer& GetOutlines() const { return outlines_; }
    const mv3dsolidbuffer& GetCentroidMarker() const { return marker_; }

    DECLARE_STREAMER(mv3dareaobject, 1);

private:
    bool IsDirection() const { return constructionVariant_ == ALONG_X || constructionVariant_ == ALONG_Y; }
    double LimitCoordinate(mv3dcursor& point) const;
    // The scene point of (t, value) along the direction.
    D3DXVECTOR3 ScenePoint(double t, double value) const;
    // Both bounds at t for drawing (with the axis fallback).
    bool DrawnBoundsAt(double t, double& f, double& g) const;
    UINT FillOutlines(mv3dvertex* out, D3DCOLOR colour) const;
    UINT FillStrips(mv3dvertex* out, D3DCOLOR colour) const;

    mvareaparents<mv3daxisobject, mv3dcursor> parents_;
    mvanimationwindowslot<mv3dareaanimationdialog> window_;
    mv3dsolidbuffer outlines_;
    mv3dsolidbuffer strips_;
    mv3dsolidbuffer marker_;
    double from_ = 0.0;
    double to_ = 1.0;
    int32_t rule_ = 0;
    int32_t divisions_ = 5;
    double value_ = 0.0;
    int32_t showCentroid_ = 0;
    mvpoint centroid_;
    int32_t valid_ = 0;
    mvequationstring divisionsText_;
};

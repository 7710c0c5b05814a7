// mv3daxisobject: the base of every object of the 3D page. Beyond the drawn
// object it links to the page's 3D grid (the map of axes values to scene
// coordinates), carries the Direct3D device-object life cycle, which every
// object does for itself and then forwards down its dependants (flags bit
// 0), answers ray picks and the geometric queries constructions use, and
// clips drawing to the axes box on devices with fewer than six user clip
// planes: with software clip planes, or with a 4 by 4 alpha mask texture
// on two texture stages.
//
// Every parent and dependant of a 3D object is a 3D object; walks over the
// dependants pass over anything else.
#pragma once

#include <cstdint>

#include "core/mvaxisobject.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/d3dx9math.h"
#include "scene3d/mv3dtypeidregistration.h"

class mv3dgridsnap;
class mvdirectx3dgrid;
class ipstream;

class mv3daxisobject : public mvaxisobject {
public:
    enum : uint32_t { FLAG_PLANE = 0x1000 };
    enum : int32_t { TYPE_3D_OBJECT = 500, TYPE_3D_POINT = 501, TYPE_3D_VECTOR_POINT = 502 };
    // Flags of the device-object operations.
    enum : int {
        DEVICE_FORWARD = 0x1, // pass the operation on to the dependants
        DEVICE_REBUILD = 0x2, // a rebuild after a recalculation: this object only
    };
    // Curve kinds that choose how FormatValue shows a value.
    enum : int32_t { CURVE_Z = 7 };

    // The second colour (selection) is white on the 3D page.
    mv3daxisobject();
    explicit mv3daxisobject(StreamableInit);
    // Releases the clip texture; derived destructors call Refresh first.
    ~mv3daxisobject() override;

    // mvaxisobject
    int Refresh() override;
    int GetTypeId() const override { return TYPE_3D_OBJECT; }
    int EditDrawOptions(TWindow* window, mvstring& caption) override;
    mvstring FormatValue(double value, int flags, int index) override;
    mvstring GetDetailsText(int flags) override;

    using mvaxisobject::ConstrainPoint;
    using mvaxisobject::MoveBy;
    using mvaxisobject::OnConstantChanged;

    // The 3D operations, in slot order.
    virtual void Set3dGrid(mvdirectx3dgrid* grid);
    virtual HRESULT OneTimeSceneInit(IDirect3DDevice9* device, int flags);
    virtual HRESULT InitDeviceObjects(IDirect3DDevice9* device, int flags);
    virtual HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags);
    virtual HRESULT FrameMove(IDirect3DDevice9* device, int flags);
    virtual HRESULT Render(IDirect3DDevice9* device, int flags);
    virtual HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags);
    virtual HRESULT DeleteDeviceObjects(IDirect3DDevice9* device, int flags);
    virtual HRESULT FinalCleanup(IDirect3DDevice9* device, int flags);
    // The dependent coordinate at two independent ones: 0, or -99 when
    // undefined (the base has nothing to evaluate).
    virtual int EvaluateAt(double* out, double a, double b);
    virtual int EvaluateAtParameter(double* out, double t);
    // A mouse message with the pick ray; the page's result bits (1 status,
    // 2 redraw, 4 recompute).
    virtual int HandleMouse3d(IDirect3DDevice9* device, UINT message, UINT keys, const D3DXVECTOR3* origin,
                              const D3DXVECTOR3* direction);
    virtual int MoveBy(IDirect3DDevice9* device, double* dx, double* dy, double* dz);
    // Distance along the ray to the object, or negative for a miss.
    virtual double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction);
    virtual int ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double* parameter1,
                               double* parameter2, int flags);
    virtual void OnConstantChanged(IDirect3DDevice9* device, const mvstring& name);
    // Recalculates every dependant once, after all it depends on; with a
    // device and flags bit 0 their device objects are rebuilt too.
    virtual void RecalculateDependents3d(IDirect3DDevice9* device, int flags);
    virtual bool GetStraightLine3d(double* x, double* y, double* z, double* dx, double* dy, double* dz);
    virtual bool GetPlane(double* a, double* b, double* c, double* d);
    virtual int EditAnimation3d(IDirect3DDevice9* device, TWindow* parent, mvstring& text);
    virtual void Animate(IDirect3DDevice9* device, int mode, double value);
    virtual void GetExtent3d(double* xMinimum, double* xMaximum, double* yMinimum, double* yMaximum,
                             double* zMinimum, double* zMaximum);

    // Clipping to the axes box, for devices without six user clip planes.
    // A derived RestoreDeviceObjects creates the texture first (returning a
    // failure at once), its InvalidateDeviceObjects releases it, and its
    // Render draws between Begin and End when Begin gives 0.
    HRESULT CreateClipTexture(IDirect3DDevice9* device);
    int ReleaseClipTexture();
    int BeginBoxClipping(IDirect3DDevice9* device);
    int EndBoxClipping(IDirect3DDevice9* device);
    // Sets user clip plane index to a plane of the object space (the axes
    // cube), keeping a x + b y + c z + d >= 0, whatever the world matrix.
    static void SetBoxClipPlane(IDirect3DDevice9* device, DWORD index, const D3DXPLANE& plane);

    // The one-sided ray and triangle test of all picking (float arithmetic):
    // a hit writes the distance along the ray in lengths of the direction,
    // negative behind the origin. Triangles seen from the back and those
    // whose determinant is below 0.0001 are missed; edges count as hits.
    static bool IntersectRayTriangle(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction,
                                     const D3DXVECTOR3* a, const D3DXVECTOR3* b, const D3DXVECTOR3* c,
                                     double* distance);

    // The pick ray (scene coordinates) against the axes box, the cube from
    // -1 to 1 widened by a ten-thousandth (at the grid's precision) of each
    // range: 1 with the nearest and farthest crossings of the ray's line
    // with the faces, else 0 (also without a grid).
    int ClipRayToAxesBox(IDirect3DDevice9* device, const D3DXVECTOR3* origin, const D3DXVECTOR3* direction,
                         D3DXVECTOR3* nearPoint, D3DXVECTOR3* farPoint) const;
    // Where the point lies along the ray's stretch inside the box, from 0
    // (near) to 1 (far); -1 when the ray misses the box.
    double RayFractionInAxesBox(IDirect3DDevice9* device, const D3DXVECTOR3* origin,
                                const D3DXVECTOR3* direction, const D3DXVECTOR3* point) const;
    // The point at that fraction of the ray's stretch inside the box: 1, or
    // 0 (out untouched) when the ray misses the box.
    int PointAtRayFractionInAxesBox(IDirect3DDevice9* device, const D3DXVECTOR3* origin,
                                    const D3DXVECTOR3* direction, double fraction, D3DXVECTOR3* out) const;

    mvdirectx3dgrid* Get3dGrid() const { return grid3d_; }
    IDirect3DTexture9* GetClipTexture() const { return clipTexture_; }

    // Reads an object reference of a 3D record: a new object comes from the
    // 3D factory (or `make`, given the stored type id) bound to the grid; an
    // unknown type id fails the stream with -204.
    static int Read3dReference(ipstream& is, mv3daxisobject*& object, mvdirectx3dgrid* grid,
                               mvaxisobject* (*make)(int32_t typeId) = nullptr);

    DECLARE_STREAMER(mv3daxisobject, 1);

protected:
    // Lighting on, with the device material's ambient colour set to the
    // colour (opaque).
    static void SetAmbientColour(IDirect3DDevice9* device, TColor colour);
    // Source-alpha blending while the draw options make the object
    // see-through; the caller switches blending off after drawing.
    void BeginTranslucentDrawing(IDirect3DDevice9* device) const;
    // The colour with the alpha of the draw options' transparency
    // percentage: 255 opaque, 0 invisible.
    D3DCOLOR WithTransparency(TColor colour) const;

    mvdirectx3dgrid* grid3d_ = nullptr;
    IDirect3DTexture9* clipTexture_ = nullptr;

private:
    // Calls the operation on every 3D dependant while the results are not
    // negative, when flags ask for it; the child list's cursor stays.
    HRESULT Forward(HRESULT (mv3daxisobject::*operation)(IDirect3DDevice9*, int), IDirect3DDevice9* device,
                    int flags);
};

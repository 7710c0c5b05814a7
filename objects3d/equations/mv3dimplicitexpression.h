// mv3dimplicitexpression: the branch of an implicit 3D equation (type code
// 90): the zero set of F(x, y, z), its text being "F=0" as the classifier
// writes it. The axes box is divided into a lattice of cubes (16 along each
// axis, or as the start-up options say), F is sampled once at every
// lattice vertex, and marching cubes turns each cube into up to five
// triangles, written twice (both windings, opposite normals) straight into
// the vertex buffer; normals are the direction in which F falls, by
// central differences. A cube with a corner where F is not defined gives no
// triangles. No point can be held on the surface.
#pragma once

#include <cstdint>

#include "objects3d/equations/mv3dexpression.h"

class mv3dimplicitequationstartupoptions;
class mvsecondaryterm;

class mv3dimplicitexpression : public mv3dexpression {
public:
    enum : int32_t { TYPE_IMPLICIT = 190 };
    // Cubes along each axis without options.
    static constexpr int32_t DefaultCubes = 16;
    // Each cube gives at most five triangles, each drawn on both sides.
    static constexpr int32_t VerticesPerCube = 30;
    // The central-difference step of the normals, in axes values.
    static constexpr double NormalStep = 0.01;

    mv3dimplicitexpression();
    mv3dimplicitexpression(mv3dequation* owner, const mvstring& branchText);
    explicit mv3dimplicitexpression(StreamableInit);

    // mvaxisobject
    int GetTypeId() const override { return TYPE_IMPLICIT; }
    // mv3daxisobject
    // Cut at z = -1 and z = 1 on devices with 2 to 5 clip planes.
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    // -99: no point can be held on an implicit surface.
    int ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double* parameter1,
                       double* parameter2, int flags) override;
    // mv3dexpression
    void SetContext(mvdirectx3dgrid* grid, mvconstantlist* constantList, mv3dequationstartupoptions* options,
                    int32_t angleUseCode, int32_t curveKind) override;
    // The whole lattice: 0 without a grid, the device's failure when the
    // buffer cannot be made or locked, else the unlock's result.
    HRESULT BuildMesh(IDirect3DDevice9* device) override;
    // x the main variable, y and z secondary terms; parses F (the text up
    // to its "="): 1 or the parse error.
    int PrepareEvaluator() override;
    void ForgetStartupOptions(const mv3dequationstartupoptions* gone) override;

    // F at (x, y, z): 0 with the value, else the evaluator's code or -99.
    int EvaluateF(double* out, double x, double y, double z);
    // The cubes along x, y and z: the options' counts held to 1 to 30, or
    // 16 each.
    void GetCubeCounts(int32_t counts[3]) const;

    mv3dimplicitequationstartupoptions* options = nullptr; // the equation's
    int32_t vertexIndex = -1;                              // the last vertex written by a build

    DECLARE_STREAMER(mv3dimplicitexpression, 1);

private:
    // The unit normal at a point of the surface (in axes values).
    D3DXVECTOR3 GradientNormal(double x, double y, double z);

    mvsecondaryterm* yTerm_ = nullptr; // of the evaluator, after a successful parse
    mvsecondaryterm* zTerm_ = nullptr;
};

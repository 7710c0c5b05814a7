// mv3dcartesianexpression: what the three cartesian surface branches share:
// z=f(x,y) (mvzfxyexpression), x=f(y,z) (mvxfyzexpression) and y=f(x,z)
// (mvyfxzexpression) differ only in which axis is the subject, which the
// table of each class (mv3dcartesianaxes) says. A branch samples its
// function over the axes box's ranges of its two independent variables on
// the grid its start-up options ask for (51 x 51 without options),
// evaluates at a point, moves a point held on it onto the surface, and on
// devices with 2 to 5 user clip planes clips itself along its subject axis.
#pragma once

#include <cstdint>

#include "objects3d/equations/mv3dexpression.h"

class mv3dcartesianequationstartupoptions;
class mvsecondaryterm;

// The axes of one form, as 0 x, 1 y, 2 z.
struct mv3dcartesianaxes {
    int32_t typeId;
    int32_t curveKind;
    int subject;
    int rows;    // the main variable: the grid's rows run over it
    int columns; // the secondary term: the grid's columns run over it
    int32_t snapMode;
};

class mv3dcartesianexpression : public mv3dexpression {
public:
    static constexpr int32_t DefaultGridSize = 51;
    // Rows of the grid sampled together (one evaluator call): two of the
    // evaluator's blocks.
    static constexpr int32_t RowsTogether = 16;

    // mvaxisobject
    int GetTypeId() const override { return axes_.typeId; }
    // mv3daxisobject
    // Cut along the subject axis on devices with 2 to 5 clip planes.
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    // The subject at main variable a and secondary term b: 0, -99 when the
    // branch has no parsed text or no secondary term, else the evaluator's
    // code.
    int EvaluateAt(double* out, double a, double b) override;
    // Puts the point's subject coordinate on the surface (its other two
    // snapped to the grid first with flags bit 0): -99 without a snap,
    // else EvaluateAt's result; the point stays where the surface is not
    // defined.
    int ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double* parameter1,
                       double* parameter2, int flags) override;
    // mv3dexpression
    void SetContext(mvdirectx3dgrid* grid, mvconstantlist* constantList, mv3dequationstartupoptions* options,
                    int32_t angleUseCode, int32_t curveKind) override;
    HRESULT BuildMesh(IDirect3DDevice9* device) override;
    // 1, the base's result below 1, or the parse error.
    int PrepareEvaluator() override;
    void ForgetStartupOptions(const mv3dequationstartupoptions* gone) override;

    // The grid's rows and columns: the options' counts plus one, or 51 x 51
    // without options or with counts a surface cannot be sampled with.
    void GetGridSize(int32_t* rows, int32_t* columns) const;
    const mv3dcartesianaxes& GetAxes() const { return axes_; }

    mv3dcartesianequationstartupoptions* options = nullptr; // the equation's

protected:
    explicit mv3dcartesianexpression(const mv3dcartesianaxes& axes);
    mv3dcartesianexpression(const mv3dcartesianaxes& axes, mv3dequation* owner, const mvstring& branchText);
    mv3dcartesianexpression(const mv3dcartesianaxes& axes, StreamableInit);

private:
    // The grid, sized for the branch, is sampled a few rows at a time once
    // prepared: each vertex the surface's scene position
    // where it is defined, else invalid at the origin.
    void PrepareSampling(const SurfaceMeshGrid& grid);
    void SampleRows(int32_t columns, int32_t first, int32_t count, const SurfaceMeshGrid::rowslot* rows);

    const mv3dcartesianaxes& axes_;
    mvsecondaryterm* secondaryTerm_ = nullptr; // of the evaluator, after a successful parse
};

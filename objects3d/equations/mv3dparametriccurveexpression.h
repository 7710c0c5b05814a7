// mv3dparametriccurveexpression: the branch of a parametric space curve
// (type code 82), x = f(t), y = g(t), z = h(t) over the parameter range of
// its start-up options. Its text holds the three components separated by
// the locale's list separator, in any order; each has an evaluator (the
// branch's own for x). The device side is a thin line strip through the
// samples and a tube of 16 sides carried along the curve by moving frames
// (a Frenet frame at the start, then each frame turned from the one before
// by the angle between the tangents); the strip is drawn at the default
// width, the lit tube at any thicker one, and the tube is what picking
// hits. A point held on the curve is clamped to the range or snapped to
// the nearest sample.
//
// The curves y=f(x) and x=f(y) drawn in the plane of the axes derive from
// it and supply their own components (EvaluateXAt, EvaluateYAt,
// EvaluateAtParameter), which the strip, the tube and the frames use.
#pragma once

#include <cstdint>

#include "core/mvangles.h"
#include "objects3d/equations/mv3dexpression.h"

class mv3dparametriccurveequationstartupoptions;

class mv3dparametriccurveexpression : public mv3dexpression {
public:
    enum : int32_t { TYPE_SPACE_CURVE = 182 };
    // The range without options: a turn in fiftieths.
    static constexpr double DefaultStart = 0.0;
    static constexpr double DefaultFinish = mvangles::FullTurn;
    static constexpr double DefaultStep = 0.12566370616;
    // Widths: the width shown is the stored one over WidthUnit; up to
    // ThinWidth the curve is a strip, beyond it a tube of radius width /
    // 100 x 1.5 (ThinRadius for the picking tube of a thin curve).
    static constexpr double WidthUnit = 0.3514598;
    static constexpr double ThinWidth = 0.25;
    static constexpr float ThinRadius = 0.015f;
    static constexpr int TubeSides = 16;
    // Two triangles each side of every quadrilateral, both windings.
    static constexpr int VerticesPerTubeStep = TubeSides * 12;
    // A start frame is looked for this many steps back from the start.
    static constexpr int StartFrameTries = 10;
    // The most tube steps one build makes (about 100 MB of vertices).
    static constexpr int32_t MaximumTubeSteps = 20000;

    mv3dparametriccurveexpression();
    mv3dparametriccurveexpression(mv3dequation* owner, const mvstring& branchText);
    explicit mv3dparametriccurveexpression(StreamableInit);
    // Releases the strip, then the tube.
    ~mv3dparametriccurveexpression() override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_SPACE_CURVE; }
    // x and y at t: 0, or the evaluator's code.
    int EvaluateXAt(double* out, double t) override;
    int EvaluateYAt(double* out, double t) override;
    // mv3daxisobject
    // The strip (unlit) or the lit tube, clipped to the box.
    HRESULT Render(IDirect3DDevice9* device, int flags) override;
    HRESULT InvalidateDeviceObjects(IDirect3DDevice9* device, int flags) override;
    // z at t.
    int EvaluateAtParameter(double* out, double t) override;
    // The nearest tube triangle along the ray, inside the box or not; -1
    // for none.
    double PickDistance(const D3DXVECTOR3* origin, const D3DXVECTOR3* direction) override;
    // With flag 2, t clamped to the range and the point put there; with
    // flag 1, the point moved to the nearest sample at the snap's
    // parameter step. -99 without a snap (or without either flag when
    // only flag 2 could answer).
    int ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double* parameter1,
                       double* parameter2, int flags) override;
    // mv3dexpression
    // Splits the text into its components; options whose angle-use code
    // changed (not from unset) go back to their defaults.
    void SetContext(mvdirectx3dgrid* grid, mvconstantlist* constantList, mv3dequationstartupoptions* options,
                    int32_t angleUseCode, int32_t curveKind) override;
    // The strip (thin curves only) and the tube: 0 without a grid or when
    // the range gives no samples, else the tube's first device failure or
    // the last unlock's result.
    HRESULT BuildMesh(IDirect3DDevice9* device) override;
    // The three components in t: 1, 0 without grid or constants, or the
    // first parse error.
    int PrepareEvaluator() override;
    int SetConstantValue(const mvstring& constantName, double value) override;
    void ForgetStartupOptions(const mv3dequationstartupoptions* gone) override;

    // The components of a text ("x=...", "y=...", "z=..." in any order,
    // separated by the locale's list separator); missing ones are empty.
    static void SplitComponents(const mvstring& text, mvstring& x, mvstring& y, mvstring& z);
    // The curve's difference across half a step around t (axes units, not
    // normalised): 0 or the first evaluation's failure.
    int GetTangent(D3DXVECTOR3* out, double t);
    // The tangent half a step after t less the one half a step before.
    int GetSecondDifference(D3DXVECTOR3* out, double t);
    // The frame at t (rows normal, tangent, binormal, position, in scene
    // coordinates): 0 regular, 1 degenerate (no curvature), or the first
    // failure with out unchanged.
    int GetFrenetFrame(D3DXMATRIX* out, double t);
    // The move that carries previous to the frame at t, in previous's own
    // coordinates (the frame at t is out x previous): 0, or the first
    // failure with out unchanged.
    int GetRelativeFrame(D3DXMATRIX* out, double t, const D3DXMATRIX* previous);
    // The sample of the curve nearest (x, y, z) over start, start + step,
    // ... below finish + step replaces (x, y, z, t); nothing changes when
    // no sample is defined or the range gives no samples. 0.
    int FindNearestSample(double* x, double* y, double* z, double* t, double start, double finish,
                          double step);

    // The parameter range: the options', or a turn in fiftieths.
    void GetRange(double* start, double* finish, double* step) const;
    // x, y and z at t: 0 or the first failure.
    int EvaluatePoint(double t, double* x, double* y, double* z);
    // The width is drawn as a tube.
    bool IsThick() const;
    // A component text's formula: the text after its "x=" ...
    static mvstring FormulaOf(const mvstring& component);

    mv3dparametriccurveequationstartupoptions* options = nullptr; // the equation's
    IDirect3DVertexBuffer9* stripBuffer = nullptr;
    int32_t stripVertexCount = 0;
    mvevaluator yEvaluator;
    mvevaluator zEvaluator;
    mvstring xText; // each with its "x=", "y=" or "z="
    mvstring yText;
    mvstring zText;

    DECLARE_STREAMER(mv3dparametriccurveexpression, 1);

protected:
    // The strip through the samples (thin curves only); a failure leaves
    // it empty.
    void BuildStrip(IDirect3DDevice9* device, double start, double finish, double step, D3DCOLOR colour);
    // The tube: 0, or the first device failure.
    HRESULT BuildTube(IDirect3DDevice9* device, double start, double finish, double step, D3DCOLOR colour);
    void ReleaseStrip();
    // A point and a direction of the curve in scene coordinates.
    D3DXVECTOR3 PointToScene(double x, double y, double z) const;
    D3DXVECTOR3 DirectionToScene(const D3DXVECTOR3& direction) const;
};

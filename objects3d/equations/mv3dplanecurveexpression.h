// mv3dplanecurveexpression: what the curves y=f(x) (mv3dyfxexpression) and
// x=f(y) (mv3dxfyexpression) drawn in the plane z = 0 of the 3D axes share:
// a parametric space curve whose parameter is the independent coordinate,
// whose other coordinate is the branch's formula and whose z is 0. The
// range runs over the box's x (or y) range, fitted again at each build
// while the start-up options are automatic, or as the options fix it. A
// point held on the curve keeps z = 0 and, with a fixed range, its
// independent coordinate within the range.
#pragma once

#include <cstdint>

#include "objects3d/equations/mv3dparametriccurveexpression.h"

class mv3das2dcartesianequationstartupoptions;

// The form of one class, axes as 0 x, 1 y.
struct mv3dplanecurveform {
    int32_t typeId;
    int32_t curveKind;
    int independent; // the axis the parameter runs along
    int32_t snapMode;
};

class mv3dplanecurveexpression : public mv3dparametriccurveexpression {
public:
    // A curve in the plane of the axes (the page offers constructions
    // between two such curves).
    static constexpr uint32_t FLAG_IN_PLANE = 0x8000;

    ~mv3dplanecurveexpression() override = default;

    // mvaxisobject
    int GetTypeId() const override { return form_.typeId; }
    // The independent coordinate is t, the other f(t).
    int EvaluateXAt(double* out, double t) override;
    int EvaluateYAt(double* out, double t) override;
    // mv3daxisobject
    // f(a); b is not used.
    int EvaluateAt(double* out, double a, double b) override;
    // 0 with 0: the curve lies in z = 0.
    int EvaluateAtParameter(double* out, double t) override;
    // -99 without a snap. With flag 1 the point is snapped along the
    // independent axis and put in z = 0; a fixed range holds the independent
    // coordinate; the other becomes f of it where f is defined. f's result.
    int ConstrainPoint(mv3dgridsnap* snap, double* x, double* y, double* z, double* parameter1,
                       double* parameter2, int flags) override;
    // mv3dexpression
    // The base's context (the text has one component); the options serve
    // the curve's range too.
    void SetContext(mvdirectx3dgrid* grid, mvconstantlist* constantList, mv3dequationstartupoptions* options,
                    int32_t angleUseCode, int32_t curveKind) override;
    // Automatic options fit their range to the box first.
    HRESULT BuildMesh(IDirect3DDevice9* device) override;
    // The formula after "y=" (or "x=") in the independent variable: 1, or
    // the base's result below 1, or the parse error.
    int PrepareEvaluator() override;
    void ForgetStartupOptions(const mv3dequationstartupoptions* gone) override;

    mv3das2dcartesianequationstartupoptions* planeOptions = nullptr; // the equation's

protected:
    explicit mv3dplanecurveexpression(const mv3dplanecurveform& form);
    mv3dplanecurveexpression(const mv3dplanecurveform& form, mv3dequation* owner, const mvstring& branchText);
    mv3dplanecurveexpression(const mv3dplanecurveform& form, StreamableInit);

    // The record of both classes: class version 1, then the parametric
    // curve's part.
    static void WritePlaneCurveRecord(opstream& os, const mv3dplanecurveexpression& curve);
    static int ReadPlaneCurveRecord(ipstream& is, uint32_t classVersion, mv3dplanecurveexpression& curve);

private:
    const mv3dplanecurveform& form_;
};

// mvtransformationobject: what every image of a shape under a transformation
// of the 2D page shares (reflections in the axes, matrices, and the
// rotation, enlargement, reflection in a line, translation, shear and
// stretch). An image is a shape itself: its corners are fixed points that
// the page makes for it (state 13, flag 0x200, owning shape the image),
// drawn, filled, measured and hit like the source shape's, and moved only
// by the image's own recalculation. It is never dragged as a whole.
//
// Parents: 0 the source shape; then the extra parents the kind needs (a
// centre, a mirror line or a vector: GetExtraParentCount of them); then the
// image's vertex points. The source holds the image as a dependant, and the
// image holds its vertex points as dependants, so GetVertexParentOffset > 0
// tells a point reader that its owning shape keeps it, not the other way
// round.
//
// The values are a copy of the source's pairs (same validity codes), which
// Recalculate maps through the kind's transformation (MapSourcePairs).
//
// A kind with a typed parameter (rotation, enlargement, shear or stretch)
// answers GetTransformationParameter; the constants, the value, the step
// and the steps of its tool window then go through it here.
#pragma once

#include <cstdint>
#include <functional>

#include "core/mvpoint.h"
#include "objects2d/constructions/mvgroupobject.h"

namespace Gdiplus {
class Graphics;
class Pen;
} // namespace Gdiplus
class ipstream;
class mvtransformationparameter;
class opstream;

class mvtransformationobject : public mvgroupobject {
public:
    // A new image of the source (which may be null: the type-id factory).
    explicit mvtransformationobject(mvgroupobject* source = nullptr);
    // For reading.
    explicit mvtransformationobject(StreamableInit);

    // mvobject
    // No dialog: 1 at once.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    // Index 0 the source (its pairs are copied), then the extra parents,
    // then the vertices: a vertex at an index held already replaces it, the
    // next index appends, a larger one does nothing.
    void SetParent(mvaxisobject* parent, int index) override;
    // The source or an extra parent is forgotten (it may be going: nothing
    // of it is read); a vertex leaves as a shape's does.
    void RemoveParent(mvaxisobject* parent, int index) override;
    // The source and extra parents drop the image; the vertices as a shape's.
    void DetachFromParents(int first, int last) override;
    int GetParentCount() const override;
    mvaxisobject* GetParent(int index) const override;
    // The name and a tab.
    mvstring GetDetailsText(int flags) override;
    // With a parameter: a constant its text names changed, so the value is
    // evaluated again, and the image and its dependants follow.
    void OnConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    // With a parameter: its constants.
    void GetConstants(mvconstantlist& constants) override;
    // With a parameter: the tool window's value and step texts.
    void ApplyAnimationTexts() override;
    // With a parameter on a page: one step of it, drawn around the change
    // (clipped to the plot area).
    void AdjustStep(TWindow* window, int action, double value, int index) override;
    // With a parameter: its value, and its step.
    double GetValue(int index) override;
    double GetAltValue(int index) override;

    // mvgroupobject
    // A copy of the source's pairs; nothing without a source.
    void RebuildVertexValues() override;
    int GetVertexParentOffset() const override { return 1 + GetExtraParentCount(); }

    mvgroupobject* GetSource() const { return source_; }

protected:
    // The kind's parents between the source and the vertices.
    virtual int GetExtraParentCount() const { return 0; }
    virtual mvaxisobject* GetExtraParent(int) const { return nullptr; }
    virtual void SetExtraParent(mvaxisobject*, int) {}
    // The kind's typed parameter, or null.
    virtual mvtransformationparameter* GetTransformationParameter() { return nullptr; }
    // After the parameter followed a changed constant (before the redraw).
    virtual void ParameterFollowedConstant() {}

    // Details of a parameterised kind: empty without a page; unless flag 2
    // the name and ": "; then the value's text and a tab.
    mvstring ValueDetails(int flags, const mvstring& value);
    // "Factor = " and the value at the page's precision (the details of
    // the enlargement and the shear or stretch).
    mvstring FactorDetails(int flags);
    // Dashed construction lines in the line colour: anti-aliased in the
    // smooth mode, else a dotted pen (exclusive-or in that mode). A segment
    // between world points; an ellipse about a world centre with world
    // radii (a circle on equal scales).
    void DrawDashedSegment(TDC& dc, double x0, double y0, double x1, double y1);
    void DrawDashedEllipse(TDC& dc, double cx, double cy, double radius);

    // Walks the source's pairs, the image's pairs and its vertex points in
    // step: each image pair becomes map(source pair); when the image has as
    // many vertices as pairs, the vertex moves there too (outside the axes
    // allowed, dependants redrawn). Then the end index is the source's, and
    // the perimeter and area are measured again (an image's measurements
    // would otherwise stay those of its first pairs). Nothing without a
    // source.
    void MapSourcePairs(const std::function<mvpoint(double x, double y)>& map);

    // The record's base part: word32 2 and the shape record, in which the
    // source, the extra parents and the vertices travel as parents.
    static void WriteImageBase(const mvtransformationobject& image, opstream& os);
    // Reads it back; the image is not dragged as a whole whatever it says.
    static int ReadImageBase(mvtransformationobject& image, ipstream& is);
    // The record of a kind that stores nothing more: the base part, read
    // only at the one version the kind writes.
    static int ReadImageRecord(mvtransformationobject& image, ipstream& is, uint32_t classVersion,
                               uint32_t version);

    mvgroupobject* source_ = nullptr; // not owned: a page object whose dependant the image is

private:
    // The pen of the construction lines around a drawing by either device.
    void DrawDashed(TDC& dc, const std::function<void(Gdiplus::Graphics&, Gdiplus::Pen&)>& smooth,
                    const std::function<void()>& plain);
};

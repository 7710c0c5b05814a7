// mvlinefromtwopointsobject: the segment or line through two points (type
// id 209), shown as a distance (kind 0), as a gradient with its
// rise-and-run triangle (kind 1) or as a whole straight line with its
// equation (kind 2); the kind is the construction variant. Two points at
// one place make no line: it keeps its last gradient and is not drawn.
#pragma once

#include <cstdint>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "objects2d/constructions/mvstraightline.h"

class mvcursor;

class mvlinefromtwopointsobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_LINE_FROM_TWO_POINTS;
    enum : int32_t { KIND_DISTANCE = 0, KIND_GRADIENT = 1, KIND_STRAIGHT_LINE = 2 };
    static constexpr int DistanceStringId = 15028;
    static constexpr int GradientStringId = 15029;
    static constexpr int StraightLineStringId = 15027;
    static constexpr int InvalidStringId = 16300;
    // GetVisibleEnds' failure.
    static constexpr int NoEnds = -99;

    mvlinefromtwopointsobject();
    explicit mvlinefromtwopointsobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    int Edit(TWindow*, mvstring&) override { return 1; }

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    int GetStraightLine(double* gradient, double* intercept) override;
    // Kinds 0 and 1: the points, first then second.
    int GetSegment(double* x1, double* y1, double* x2, double* y2) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    int EvaluateY(double* out, double v) override { return line_.EvaluateY(out, v); }
    int EvaluateXAt(double* out, double v) override { return line_.EvaluateX(out, v); }
    int EditAnimation(TWindow*, mvstring&) override { return 1; }
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    // The ends of the drawn line on the page: 0, or NoEnds without both
    // points or a page, or when an evaluation failed.
    int GetVisibleEnds(mvpoint& from, mvpoint& to) const;
    // Where the defining points are now (z 0).
    mvpoint GetFirstPoint() const;
    mvpoint GetSecondPoint() const;
    const mvstraightline& GetLine() const { return line_; }
    bool IsCoincident() const { return coincident_ != 0; }

    DECLARE_STREAMER(mvlinefromtwopointsobject, 2);

private:
    bool IsSegment() const {
        return constructionVariant_ == KIND_DISTANCE || constructionVariant_ == KIND_GRADIENT;
    }
    // The rise-and-run legs of a gradient segment: from the lower point
    // across, then up to the upper one. Nothing unless the points differ in
    // x and in y.
    bool GetTriangle(mvpoint& lower, mvpoint& corner, mvpoint& upper) const;
    mvstring GradientDetails(int flags) const;

    mvcursor* first_ = nullptr; // not owned
    mvcursor* second_ = nullptr;
    mvstraightline line_;
    int32_t coincident_ = 0;
};

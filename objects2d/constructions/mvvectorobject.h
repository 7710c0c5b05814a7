// mvvectorobject: a vector of the 2D page (type id 214), an arrow from a
// tail point along components typed as a column (x, y) or in polar form
// (r, θ). The texts may name constants and use the page's angle unit, so a
// vector follows its tail, its constants and the page's unit. It is also a
// straight line: it keeps the line through its tail along its direction
// (curve kind 1 y = m·x + c; kind 0 x = m·y + c for an upright vector;
// gradient and intercept 1e100 for the null vector), which points,
// intersections and angles use.
//
// The base of the dependent, join, sum and parametric vectors: they set
// the components and call Recalculate, which derives the line. Every vector
// has a tip point (mvvectorcursor) made by the page.
#pragma once

#include <cstdint>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvevaluatedparameter.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvstraightline.h"

class mvvectorobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_VECTOR;
    static constexpr int NameStringId = 15035; // "Vector"
    // The flag by which a tip point knows its parent as a vector.
    static constexpr uint32_t FLAG_VECTOR = 0x4;
    // Entry modes.
    enum : int32_t { ENTRY_COLUMN = 0, ENTRY_POLAR = 1 };
    // An x component closer to 0 than this makes the vector upright.
    static constexpr double UprightBand = 1e-8;
    // Gradient and intercept of the null vector.
    static constexpr double NullLine = 1e100;

    mvvectorobject();
    explicit mvvectorobject(StreamableInit);
    ~mvvectorobject() override;

    // mvobject
    mvstring GetName() const override;
    // Follows a change of the page's angle unit, then derives the line.
    void Recalculate() override;
    // "Edit Vector": 1 after OK, 2 after cancel or without a page.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    // Notes the page's angle unit, so that joining a page evaluates nothing.
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    int GetStraightLine(double* gradient, double* intercept) override;
    // Tail and tip (a missing tail counts as the origin); returns 1.
    int GetSegment(double* x1, double* y1, double* x2, double* y2) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    // Keeps a point on the segment between tail and tip.
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    void OnConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    void GetConstants(mvconstantlist& constants) override;
    int EvaluateY(double* out, double v) override { return line_.EvaluateY(out, v); }
    int EvaluateXAt(double* out, double v) override { return line_.EvaluateX(out, v); }
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    // Takes the dialog's texts as its OK does: column entry x and y, or
    // polar entry r and θ (the components then r·cos(θ) and r·sin(θ)).
    void SetColumnTexts(const mvstring& x, const mvstring& y);
    void SetPolarTexts(const mvstring& r, const mvstring& theta);

    double GetX() const { return x_.GetValue(); }
    double GetY() const { return y_.GetValue(); }
    const mvevaluatedparameter& GetXParameter() const { return x_; }
    const mvevaluatedparameter& GetYParameter() const { return y_; }
    const mvevaluatedparameter& GetRParameter() const { return r_; }
    const mvevaluatedparameter& GetThetaParameter() const { return theta_; }
    int32_t GetEntryMode() const { return entryMode_; }
    int32_t GetLastAngleUnit() const { return lastAngleUnit_; }
    const mvstraightline& GetLine() const { return line_; }
    mvcursor* GetTail() const { return tail_; }
    const mvconstantlist& GetConstantList() const { return constants_; }

    DECLARE_STREAMER(mvvectorobject, 4);

protected:
    // The components a derived vector computed: set without their texts'
    // formulas.
    void SetComponents(double x, double y);
    // The polar r and θ of the present components, as numbers (without a
    // page their values stay).
    void SetPolarFromComponents();
    mvconstantlist& Constants() { return constants_; }
    // The tail point as the vector's parent 0 (null for an object that is
    // no point).
    void SetTail(mvaxisobject* parent);

private:
    // The page's angle unit (degrees without a page).
    int32_t PageAngleUnit() const;
    // Binds a parameter to the constant list and the page's angle unit.
    void Bind(mvevaluatedparameter& parameter);
    // Updates the constant list from the texts (sorted when changed).
    void UpdateConstants(const mvstring& texts);
    // The segment drawn when an end is off the device's range: along the
    // line within the visible ranges, without a head. False when the line
    // does not show.
    bool ClippedSegment(mvpoint& from, mvpoint& to) const;
    mvstring MathMLDetails() const;

    mvcursor* tail_ = nullptr; // not owned
    mvconstantlist constants_;
    mvstraightline line_;
    mvevaluatedparameter x_{1.0};
    mvevaluatedparameter y_{1.0};
    mvevaluatedparameter r_{1.0};
    mvevaluatedparameter theta_{0.0};
    int32_t entryMode_ = ENTRY_COLUMN;
    int32_t lastAngleUnit_ = 1;
};

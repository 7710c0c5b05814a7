// mvinequalityregion: what an inequality branch (y compared with f(x), or
// x with g(y)) adds to its boundary curve: the side of the boundary it
// shades and the dots that shade it. The side is decided by the region
// equation, an implicit equation built from the inequality as the user
// typed it, whose first branch gives f(x, y) = left side - right side; a
// point is dotted where the sign of f matches the region mode. Dots lie on
// a lattice of one point per 4 x 4 device pixels over the window (over
// start..finish of the independent variable where that is narrower), built
// once per sampling and kept as their pixel positions, so that painting
// only sets pixels. The mode's low bits say whether the boundary is broken
// (a strict relation) or solid.
#pragma once

#include <cstdint>
#include <vector>

#include "curves2d/mvadaptivesampler.h"
#include "expressions/mvequation.h"
#include "platform/win/windef.h"

class mvexpression;
class mvgrid;
class TDC;

class mvinequalityregion {
public:
    // Region mode bits.
    enum : int32_t {
        MODE_STRICT = 0x1,       // "<" or ">": broken boundary
        MODE_NOT_STRICT = 0x2,   // "≤" or "≥": solid boundary
        MODE_DOT_POSITIVE = 0x4, // dot where f(x, y) > 0
        MODE_DOT_NEGATIVE = 0x8, // dot where f(x, y) < 0
    };
    // The shading preference: the points that fail the inequality, or
    // those that satisfy it.
    enum : int32_t { SHADE_REJECTED = 0, SHADE_ACCEPTED = 1 };
    // Device pixels between lattice points, across and down.
    static constexpr int LatticePitch = 4;
    // A lattice larger than this (a device of tens of thousands of pixels
    // each way) is not dotted.
    static constexpr size_t MaxDots = size_t{1} << 22;

    explicit mvinequalityregion(mvadaptivesampler::Orientation orientation);
    mvinequalityregion(const mvinequalityregion&) = delete;
    mvinequalityregion& operator=(const mvinequalityregion&) = delete;

    // Sets the whole mode from the first relation sign ("<", then ">", "≤",
    // "≥") of the typed text in its internal form (where "<=" is "≤"), or of
    // the branch's own text when the typed text holds none; without either
    // the mode stays. The typed text decides because the region equation is
    // built from it, while the branch's text may be the rearranged one,
    // whose sides, and so whose relation, are swapped.
    void SettleRelation(const mvstring& typedForm, const mvstring& branchText, int32_t shade);
    // Chooses the dotted side again for a new shading preference; the
    // boundary bits stay.
    void ApplyShade(const mvstring& typedForm, const mvstring& branchText, int32_t shade);
    // Builds the region equation on the grid from the typed text, with the
    // constants of the list (its cursor stays), the owner's variable names
    // and f(x) and g(x) definitions.
    void BuildEquation(mvgrid* grid, const mvstring& typed, mvconstantlist* constants,
                       const mvequation* owner, const mvstring& xName, const mvstring& yName);
    // Prepares the region equation's branches.
    void PrepareEquation();
    void SetVariableNames(const mvstring& xName, const mvstring& yName);
    // Passes a constant's new value to the region equation: its result.
    int SetConstantValue(const mvstring& name, double value);

    // f(x, y): 0 and the value, or the failure's code (-99 without a branch).
    int Evaluate(double* out, double x, double y) const;
    // Whether the point lies on the dotted side (f has a value of the mode's sign).
    bool IsDotted(double x, double y) const;

    // Builds the dots over start..finish of the independent variable (met
    // with the window) and the window's range of the other.
    void BuildDots(const mvgrid& grid, double start, double finish);
    void ClearDots();
    // Sets the pixels of the dots in lattice order while their position
    // along the independent axis is not beyond limit (logical).
    void PaintDots(TDC& dc, COLORREF colour, int32_t limit) const;
    // Direct plotting: sets the pixels of the lattice points of one column
    // (row for x=g(y)) at the independent value, every pitch device pixels.
    void ShadeLine(TDC& dc, const mvgrid& grid, COLORREF colour, double independent, int pitch) const;

    int32_t GetMode() const { return mode_; }
    bool IsStrict() const { return (mode_ & MODE_STRICT) != 0; }
    const std::vector<POINT>& GetDots() const { return dots_; }
    mvequation& GetEquation() { return equation_; }

private:
    bool IsYOfX() const { return orientation_ == mvadaptivesampler::Y_OF_X; }
    // f at the point given by its independent value and its other coordinate.
    bool IsDottedAt(double independent, double other) const {
        return IsYOfX() ? IsDotted(independent, other) : IsDotted(other, independent);
    }

    mvadaptivesampler::Orientation orientation_;
    int32_t mode_ = MODE_STRICT;
    mvequation equation_{mvequation::TYPE_IMPLICIT};
    mvexpression* firstBranch_ = nullptr; // of the region equation
    std::vector<POINT> dots_;
};

// mvevoluteobject: the family of normals (or tangents) of a curve at evenly
// spaced values of its variable, whose envelope shows the curve's evolute
// (or, for tangents, the curve itself) (type id 207). Each member is an
// mvevoluteline across the visible area; the family is made again whenever
// the curve (parent 0) changes. The range and the choice of normals or
// tangents are set in "Edit Evolute"; the kind word of the mvaxisobject
// part keeps the choice (0 normals, 1 tangents).
//
// A range whose step is not positive or that gives more than MaxLines
// lines makes none, so that a recalculation always ends.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "objects2d/calculus/mvevoluteline.h"

class mvevoluteobject : public mvaxisobject {
public:
    static constexpr int TypeId = TYPE_EVOLUTE;
    static constexpr int NameStringId = 15023; // "Evolute"
    static constexpr double MaxLines = 100000.0;
    // The kind word.
    enum : int32_t {
        NORMALS = 0,
        TANGENTS = 1,
    };

    mvevoluteobject();
    explicit mvevoluteobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // Makes the family again.
    void Recalculate() override;
    // "Edit Evolute": 1 after OK, 2 when cancelled or without a curve.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    // The first line hit becomes the current one.
    int HitTest(TPoint* point) override;
    // A point held on the current line: snapped along its variable, then
    // placed on the line; −99 without a current line.
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    int EvaluateY(double* out, double v) override;
    int EvaluateXAt(double* out, double w) override;
    // Index 0 sets the curve, and the default range when the curve is new
    // or of another kind.
    void SetParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override { return index == 0 ? curve_ : nullptr; }
    mvstring GetDetailsText(int flags) override;

    // The range by the curve's kind.
    void SetDefaultRange();
    const std::vector<mvevoluteline>& GetLines() const { return lines_; }
    double GetStart() const { return start_; }
    double GetFinish() const { return finish_; }
    double GetStep() const { return step_; }
    void SetRange(double start, double finish, double step);

    DECLARE_STREAMER(mvevoluteobject, 1);

private:
    // The line at the list's current position, or null.
    const mvevoluteline* CurrentLine() const;
    // The member at t, or false when the curve cannot be evaluated there.
    bool LineAt(double t, mvevoluteline& line) const;
    void DrawLine(TDC& dc, const mvevoluteline& line) const;

    mvaxisobject* curve_ = nullptr;
    std::vector<mvevoluteline> lines_;
    int64_t current_ = -1;
    double start_ = 0.0;
    double finish_ = 1.0;
    double step_ = 0.1;
};

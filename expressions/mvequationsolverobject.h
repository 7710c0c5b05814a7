// mvequationsolverobject: a drawn object of a 2D page that keeps an equation
// solver on one or two curves and lists every solution it finds across the
// page's x range, in increasing x.
//
// Each solution is marked by a filled square of five device pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvpoint.h"
#include "core/mvtypeids.h"
#include "expressions/mvequationsolver.h"

class mvequationsolverobject : public mvaxisobject {
public:
    static constexpr int TypeId = TYPE_EQUATION_SOLVER;
    static constexpr int NameStringId = 15081;
    static constexpr int NoSolutionsStringId = 16313;
    static constexpr int SolutionStringId = 16314;
    // The short details text lists at most this many solutions.
    static constexpr size_t ShortListLength = 5;
    // Details flags.
    enum : int {
        DETAILS_LONG = 0x1,
        DETAILS_NO_NAME = 0x2,
    };

    mvequationsolverobject();
    explicit mvequationsolverobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    // The parent-order dialog: 1 after OK (the parents exchanged when the
    // second was chosen), 2 after Cancel or without both parents.
    int Edit(TWindow* parent, mvstring& caption) override;
    // mvaxisobject
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    void SetParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    void SetSolverMode(int mode);
    int GetSolverMode() const { return mode_; }
    mvequationsolver& GetSolver() { return solver_; }
    const std::vector<mvpoint>& GetSolutions() const { return solutions_; }

    DECLARE_STREAMER(mvequationsolverobject, 1);

private:
    mvstring SolutionsText(int flags) const;

    mvaxisobject* first_ = nullptr;
    mvaxisobject* second_ = nullptr;
    std::vector<mvpoint> solutions_;
    int32_t mode_ = mvequationsolver::MODE_ROOTS;
    mvequationsolver solver_;
};

/*
 * Fills a list of solution points by running the embedded solver again and again across the grid's
 * x range, then draws, hit-tests, snaps to and prints that list. Recalculate is the one place that
 * searches; the display and text methods only read what it, or a stream read, left in solutions_.
 * The solver keeps its own pointers to the grid and both curves, so they must be handed over with
 * SetCurves whenever they change and before a search.
 */
#include "expressions/mvequationsolverobject.h"

#include <cmath>

#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "expressions/mvsolverhelpers.h"
#include "expressions/mvsolverresults.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvgrid.h"

REGISTER_OBJECT_TYPE(mvequationsolverobject, mvequationsolverobject::TypeId);

// Construction

mvequationsolverobject::mvequationsolverobject() {
    flags_ |= FLAG_FILLED;
    curveKind_ = CURVE_CONSTRUCTED_POINT;
    drawOptions_.capabilities = 0; // no gradient or transparency for the markers
}

mvequationsolverobject::mvequationsolverobject(StreamableInit) : mvaxisobject(streamableInit) {}

// Overridden operations

mvstring mvequationsolverobject::GetName() const {
    return LoadSolverText(NameStringId);
}

void mvequationsolverobject::Recalculate() {
    // Cleared before the checks, so a missing grid or first curve leaves an empty list, not the
    // points of earlier curves.
    solutions_.clear();
    if (grid_ == nullptr || first_ == nullptr ||
        (second_ != nullptr && second_->GetCurveKind() != first_->GetCurveKind())) {
        return;
    }
    // SetParent does not tell the solver about a new curve, so the current pointers are passed on
    // here. In parametric mode this also rebuilds the function from the curves' present texts.
    solver_.SetCurves(grid_, first_, second_);
    const double step = solver_.GetPixelStep();
    // Each search starts one step past the last solution; the scan's wrap
    // back to the start of the range ends the collection.
    double x = grid_->xMin - 2 * step;
    // With xMin -10 and a step of 0.02, x begins at -10.04 and the first search at -10.02, so a
    // sample before the left edge exists for a sign change there to be compared with. A solution
    // at 1 makes the next search start at 1.02. A result not beyond x means the scan has wrapped,
    // which keeps the list strictly increasing. An unusable step makes FindSolution return 0, so
    // the loop ends at once.
    while (solver_.FindSolution(x + step) == 1 && solver_.GetXResult() > x) {
        x = solver_.GetXResult();
        solutions_.emplace_back(x, solver_.GetYResult(), 0.0);
    }
}

int mvequationsolverobject::Edit(TWindow* parent, mvstring&) {
    return EditParentOrder(*this, parent);
}

void mvequationsolverobject::SetAxis(mvgrid* grid) {
    mvaxisobject::SetAxis(grid);
    solver_.SetCurves(grid, first_, second_);
}

void mvequationsolverobject::Draw(TDC* dc, int, int) {
    if (grid_ != nullptr && dc != nullptr) {
        DrawResultMarkers(*dc, *this, *grid_, solutions_.data(), solutions_.size());
    }
}

int mvequationsolverobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    return HitTestResultMarkers(*grid_, solutions_.data(), solutions_.size(), *point);
}

int mvequationsolverobject::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int) {
    // An empty list must be turned away here, because the nearest point is dereferenced below; x
    // and y then stay as they were.
    if (snap == nullptr || solutions_.empty()) {
        return MV_UNDEFINED;
    }
    const mvpoint* nearest = NearestResult(solutions_.data(), solutions_.size(), *x, *y);
    *x = nearest->x;
    *y = nearest->y;
    return 0;
}

// Stores the pointer alone: the solver and solutions_ keep their old state until Recalculate.
// Other indexes are ignored.
void mvequationsolverobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        first_ = parent;
    } else if (index == 1) {
        second_ = parent;
    }
}

mvaxisobject* mvequationsolverobject::GetParent(int index) const {
    return index == 0 ? first_ : index == 1 ? second_ : nullptr;
}

mvstring mvequationsolverobject::GetDetailsText(int flags) {
    const bool longForm = (flags & DETAILS_LONG) != 0;
    mvstring text;
    if ((flags & DETAILS_NO_NAME) == 0) {
        text = GetName() + mvstring(longForm ? u":\r\n" : u": ");
    }
    text += SolutionsText(flags);
    if (longForm) {
        return text;
    }
    return text + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// New operations

void mvequationsolverobject::SetSolverMode(int mode) {
    // The mode is held twice and both copies must agree. Switching to parametric mode builds no
    // function yet; the next SetCurves does.
    mode_ = mode;
    solver_.SetMode(mode);
}

// Helpers

mvstring mvequationsolverobject::SolutionsText(int flags) const {
    if (solutions_.empty()) {
        return LoadSolverText(NoSolutionsStringId);
    }
    const int precision = grid_ != nullptr ? grid_->precision : 4;
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT);
    mvstring text;
    if ((flags & DETAILS_LONG) != 0) {
        const mvstring solution = LoadSolverText(SolutionStringId);
        for (size_t i = 0; i < solutions_.size(); ++i) {
            if (i > 0) {
                text += mvstring(u"\r\n");
            }
            text += solution + mvstring(u": x=") + mvstring(solutions_[i].x, precision) + separator +
                    mvstring(u" y=") + mvstring(solutions_[i].y, precision);
        }
        return text;
    }
    for (size_t i = 0; i < solutions_.size() && i < ShortListLength; ++i) {
        if (i > 0) {
            text += separator + mvstring(u" ");
        }
        text += mvstring(u"(") + mvstring(solutions_[i].x, precision) + separator + mvstring(u" ") +
                mvstring(solutions_[i].y, precision) + mvstring(u")");
    }
    // Seven solutions print as the first five and the dots; exactly five print without them.
    if (solutions_.size() > ShortListLength) {
        text += mvstring(u" ...");
    }
    return text;
}

// Persistence
//
// Record, version 1 (the reader knows no other):
//   the mvaxisobject part (word32 4, then its record, with both parents)
//   word32 solver mode
//   the solver: an embedded mvequationsolver
//   word32 solution count
//   word32 the current solution index (not used when read)
//   each solution: an embedded mvpoint
// The reader connects the solver to the grid and parents again.

void mvequationsolverobject::Streamer::Write(opstream& os) const {
    const mvequationsolverobject& object = *GetObject();
    WriteBaseObject<mvaxisobject>(&object, os);
    os.writeWord32(static_cast<uint32_t>(object.mode_));
    WriteEmbeddedObject(os, object.solver_);
    os.writeWord32(static_cast<uint32_t>(object.solutions_.size()));
    os.writeWord32(0);
    for (const mvpoint& solution : object.solutions_) {
        WriteEmbeddedObject(os, solution);
    }
}

int mvequationsolverobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvequationsolverobject& object = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&object, is) != PS_OK) {
        return is.result();
    }
    object.mode_ = static_cast<int32_t>(is.readWord32());
    ReadEmbeddedObject(is, object.solver_);
    const uint32_t count = is.readWord32();
    is.readWord32(); // the current index
    // One check covers the mode, the solver and both words, before the count is used.
    if (!is.good()) {
        return is.result();
    }
    // Must follow the reading of the solver, since SetCurves looks at its mode to decide whether
    // to build the parametric function.
    object.solver_.SetCurves(object.grid_, object.GetParent(0), object.GetParent(1));
    object.solutions_.clear();
    // Each stored point needs a frame of its own, so a failed read ends a count that lies.
    for (uint32_t i = 0; i < count && is.good(); ++i) {
        mvpoint solution;
        if (ReadEmbeddedObject(is, solution) != PS_OK) {
            break;
        }
        object.solutions_.push_back(solution);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvequationsolverobject);

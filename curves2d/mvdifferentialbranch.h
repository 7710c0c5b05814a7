// mvdifferentialbranch: the part that the branches of first- and
// second-order differential equations share, between mvexpression and
// each of them: the branch's copy of its equation's options, the solution
// kept as records (computed by Plot when missing, dropped by Invalidate,
// hit-tested and drawn as polylines a chunk at a time), the point object
// that the start point follows in mode "Point", the start marker, and the
// plot-state machine of direct plotting (plot mode 1), whose steps each
// order takes in its own way. It stores nothing of its own: each branch
// writes its mvexpression part and its options.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/mvstreams.h"
#include "curves2d/mvcurvepen.h"
#include "curves2d/mvdifferentialcurve.h"
#include "curves2d/mvparametercurve.h"
#include "curves2d/mvrunpainter.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvdestartupoptions.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TDC.h"
#include "scenes2d/mvgrid.h"

template <class Options, class Record> class mvdifferentialbranch : public mvexpression {
public:
    // Direction states of the integration.
    enum : int32_t { FORWARD = 0, BACKWARD = 1, FINISHED = 2 };

    mvdifferentialbranch() { curveKind_ = CURVE_IMPLICIT; }
    mvdifferentialbranch(mvequation* owner, const mvstring& branchText) : mvexpression(owner, branchText) {
        curveKind_ = CURVE_IMPLICIT;
    }
    explicit mvdifferentialbranch(StreamableInit) : mvexpression(streamableInit), options(streamableInit) {}

    // mvobject: in mode "Point" the start point follows the point object,
    // in the equation's options too (the list is shared).
    void Recalculate() override;

    // mvaxisobject, in slot order
    // Computes the records when there are none.
    int Prepare(int flags) override;
    int Invalidate(int flags) override;
    // repaint 0 draws the next chunk of a progressive plot; any other value
    // redraws what is done so far.
    void Draw(TDC* dc, int repaint, int) override;
    int HitTest(TPoint* point) override {
        return point != nullptr ? mvdifferentialcurve::HitTest(grid_, records, *point) : 0;
    }
    // The nearest record.
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int) override {
        return mvdifferentialcurve::Constrain(snap, records, x, y);
    }
    double DistanceFrom(TPoint*) override { return -1.0; }
    // A point object (index 0) becomes the followed point.
    void SetParent(mvaxisobject* parent, int index) override {
        if (index == 0) {
            followed_ = dynamic_cast<mvcursor*>(parent);
        }
    }
    void DetachFromParents(int first, int last) override {
        mvexpression::DetachFromParents(first, last);
        followed_ = nullptr;
    }
    int GetParentCount() const override { return followed_ != nullptr ? 1 : 0; }
    mvaxisobject* GetParent(int) const override { return followed_; }

    // mvexpression
    void CopyStartupOptions() override {
        const auto* given =
            equation != nullptr ? dynamic_cast<const Options*>(equation->GetStartupOptions()) : nullptr;
        if (given != nullptr) {
            options = *given;
        }
    }

    // Back to the start point for the current direction.
    virtual void ResetToStart() = 0;

    Options options;
    std::vector<Record> records;
    double x0 = 0.0;
    double y0 = 0.0;
    int32_t direction = FORWARD;
    int32_t stepCounter = 0;
    int32_t lastPointVisible = 0;
    int32_t lastEvaluationFailed = 0;

protected:
    // The number of the start point that a followed point moves.
    virtual int FollowedStartNumber() const = 0;
    // The status texts while plotting: the derivative's value at a record
    // (0, or the evaluation's code), its name ("y' = ") and, for first
    // order, the step.
    virtual int RecordValue(const Record& record, double* value) = 0;
    virtual mvstring StatusPrefix() const = 0;
    virtual mvstring StepText(const Record&) const { return mvstring(); }
    // Whether y' is drawn broken beside the curve, and where.
    virtual bool DrawsGradient() const { return false; }
    virtual int32_t GradientScreenY(const Record&) const { return 0; }
    // Direct drawing: the steps in use brought up to date, one step drawn,
    // and what ends a direction after a step.
    virtual void UpdateStepsInUse() = 0;
    virtual void DrawStep(TDC& dc, bool quick, int32_t chunk) = 0;
    virtual void AfterDirectStep(bool quick, int32_t entry) = 0;
    virtual bool StopsOffScreen() const = 0;
    // Draws a branch that has no steps (the slope field): true when it did.
    virtual bool DrawWithoutSteps(TDC&) { return false; }

    void DrawStartMarker(TDC& dc) {
        mvdifferentialcurve::DrawStartMarker(dc, *grid_, x0, y0,
                                             drawOptions_.drawingMode == mvsampledcurve::DirectMode &&
                                                 options.startPointMode == mvdestartupoptions::MODE_POINT);
    }
    // Records first..last as polylines (the gradient's after the curve's),
    // then the head marker and status text at the last while plotting.
    void DrawRecordRange(TDC& dc, int32_t first, int32_t last);
    void ShowRecordStatus(const Record& record);
    void AdvanceDirection() { direction = direction == FORWARD ? BACKWARD : FINISHED; }
    void ShowMarker(TDC& dc, double x, double y) {
        marker_.Show(*this, dc, TPoint(grid_->WorldToPixelX(x), grid_->WorldToPixelY(y)));
    }

    mvaxisobject* followed_ = nullptr; // not owned
    bool plotted_ = false;
    mvdifferentialcurve::headmarker marker_;

private:
    // The plot-state step that opens a direct draw: false when nothing is
    // to be drawn; else chunk is the steps to draw now and whole is true
    // for a draw that does not show its progress.
    bool BeginDirectDraw(int repaint, int32_t& chunk, bool& whole);
    void DrawDirect(TDC& dc, int repaint);
    void DrawSteps(TDC& dc, bool quick, int32_t chunk);
};

template <class Options, class Record> void mvdifferentialbranch<Options, Record>::Recalculate() {
    if (options.startPointMode != mvdestartupoptions::MODE_POINT || followed_ == nullptr) {
        return;
    }
    double px = 0.0;
    double py = 0.0;
    followed_->GetPosition(&px, &py);
    if (px == x0 && py == y0) {
        return;
    }
    x0 = px;
    y0 = py;
    options.SetStartPoint(FollowedStartNumber(), x0, y0);
    ResetToStart();
    // The solution of the old start is of no use any more.
    records.clear();
    plotted_ = false;
}

template <class Options, class Record> int mvdifferentialbranch<Options, Record>::Prepare(int flags) {
    if (!plotted_) {
        const int result = Plot();
        if (result < 1) {
            return result;
        }
    }
    return mvaxisobject::Prepare(flags);
}

template <class Options, class Record> int mvdifferentialbranch<Options, Record>::Invalidate(int flags) {
    std::vector<Record>().swap(records);
    plotted_ = false;
    pointCount = 0;
    return mvexpression::Invalidate(flags);
}

template <class Options, class Record>
void mvdifferentialbranch<Options, Record>::Draw(TDC* dc, int repaint, int) {
    if (grid_ == nullptr || dc == nullptr) {
        return;
    }
    if (drawOptions_.drawingMode == mvsampledcurve::DirectMode) {
        DrawDirect(*dc, repaint);
        return;
    }
    if (DrawWithoutSteps(*dc)) {
        return;
    }
    mvsampledcurve::Progress(*this, repaint, [&](int32_t from, int32_t to) {
        DrawStartMarker(*dc);
        DrawRecordRange(*dc, from, to);
    });
}

template <class Options, class Record>
void mvdifferentialbranch<Options, Record>::DrawRecordRange(TDC& dc, int32_t first, int32_t last) {
    const auto count = static_cast<int32_t>(records.size());
    last = std::min(last, count - 1);
    for (const bool ofGradient : {false, true}) {
        if (ofGradient && !DrawsGradient()) {
            break;
        }
        mvrunpainter painter(dc, *this,
                             ofGradient ? mvrunpainter::PEN_THIN_COSMETIC : mvrunpainter::PEN_LINE_STYLE);
        painter.SetBroken(ofGradient);
        for (int32_t i = std::max(first, 0); i <= last; ++i) {
            const Record& record = records[i];
            if (mvdifferentialcurve::IsDrawn(record)) {
                painter.Add(record.screenX, ofGradient ? GradientScreenY(record) : record.screenY);
            } else {
                painter.EndRun();
            }
        }
        painter.EndRun();
    }
    if (last >= 0 && mvparametercurve::FinishDrawingStep(*this, first, last, count)) {
        const Record& record = records[last];
        if (mvdifferentialcurve::IsDrawn(record)) {
            TPoint marker(record.screenX, record.screenY);
            DrawPointMarker(dc, marker, false);
        }
        if (plotState_ == PLOT_PLOTTING) {
            ShowRecordStatus(record);
        }
    }
}

template <class Options, class Record>
void mvdifferentialbranch<Options, Record>::ShowRecordStatus(const Record& record) {
    double value = 0.0;
    if (record.firstCode < 0 || record.secondCode < 0 || RecordValue(record, &value) != 0) {
        ShowStatusText(mvdifferentialcurve::PointText(*grid_, StatusPrefix(),
                                                      mvdifferentialcurve::InvalidText(), record.first,
                                                      record.second),
                       false);
        return;
    }
    mvstring status =
        mvdifferentialcurve::PointText(*grid_, StatusPrefix(), mvdifferentialcurve::Number(*grid_, value),
                                       record.first, record.second) +
        StepText(record);
    if (record.firstCode == mvdifferentialcurve::OffWindowCode) {
        status += mvdifferentialcurve::OffScreenSuffix();
    }
    ShowStatusText(status, false);
}

template <class Options, class Record>
bool mvdifferentialbranch<Options, Record>::BeginDirectDraw(int repaint, int32_t& chunk, bool& whole) {
    const int32_t state = plotState_;
    const bool redraw = repaint != 0;
    chunk = std::max(GetChunkSize(), 0);
    whole = redraw || state == PLOT_ALL_NOW || state == PLOT_FINISH;
    switch (state) {
    case PLOT_COMPLETE:
    case PLOT_ALL_NOW:
        if (state == PLOT_COMPLETE && !redraw) {
            return false;
        }
        direction = FORWARD;
        ResetToStart();
        chunk = mvdifferentialcurve::WholePlot;
        return true;
    case PLOT_START:
        if (redraw) {
            return false;
        }
        direction = FORWARD;
        ResetToStart();
        return true;
    case PLOT_PLOTTING:
    case PLOT_PAUSED:
        if (!redraw) {
            return state == PLOT_PLOTTING;
        }
        // A repaint draws again what was drawn: the forward pass whole when
        // the backward one had begun, else as far as it went.
        if (direction != FORWARD) {
            chunk = mvdifferentialcurve::WholePlot;
            direction = FORWARD;
        } else {
            chunk = stepCounter;
        }
        ResetToStart();
        return true;
    case PLOT_FINISH:
        chunk = mvdifferentialcurve::WholePlot;
        return true;
    default:
        return false;
    }
}

template <class Options, class Record>
void mvdifferentialbranch<Options, Record>::DrawDirect(TDC& dc, int repaint) {
    UpdateStepsInUse();
    const int32_t state = plotState_;
    const int32_t countedBefore = stepCounter;
    if (repaint != 0) {
        marker_.Forget();
    }
    if (state == PLOT_FINISH) {
        marker_.Remove(*this, dc);
    }
    int32_t chunk = 0;
    bool quick = false;
    if (!BeginDirectDraw(repaint, chunk, quick)) {
        return;
    }
    if (DrawWithoutSteps(dc)) {
        SetPlotState(PLOT_COMPLETE);
        return;
    }
    if (!quick) {
        SetPlotState(PLOT_PLOTTING);
    }
    DrawStartMarker(dc);
    const mvcurvepen pen(dc, mvsampledcurve::CurveColour(*this), drawOptions_.lineThickness * 100.0,
                         PS_ENDCAP_ROUND | PS_JOIN_ROUND | PS_SOLID,
                         mvdifferentialcurve::DirectExclusive(*this, options.startPointMode ==
                                                                         mvdestartupoptions::MODE_POINT));
    DrawSteps(dc, quick, chunk);
    if (direction == BACKWARD && quick) {
        if (state == PLOT_PLOTTING || state == PLOT_PAUSED) {
            chunk = countedBefore;
        }
        DrawSteps(dc, quick, chunk);
    }
    if (direction == FINISHED) {
        marker_.Remove(*this, dc);
        SetPlotState(PLOT_COMPLETE);
        direction = FORWARD;
        ResetToStart();
        if (quick && !StopsOffScreen()) {
            ShowStatusText(mvstring(), false);
        }
    }
}

template <class Options, class Record>
void mvdifferentialbranch<Options, Record>::DrawSteps(TDC& dc, bool quick, int32_t chunk) {
    if ((direction != FORWARD && direction != BACKWARD) || chunk <= 0) {
        return;
    }
    const int32_t entry = direction;
    for (int32_t steps = 0; direction == entry && steps < chunk; ++steps) {
        DrawStep(dc, quick, chunk);
        ++stepCounter;
        AfterDirectStep(quick, entry);
    }
    if (direction != entry) {
        ResetToStart();
    }
}

// The record of both branch classes: the mvexpression part (word32 2, then
// its record), then the branch's options as an embedded object.
template <class Branch> void WriteDifferentialBranch(const Branch& branch, opstream& os) {
    WriteBaseObject<mvexpression>(&branch, os);
    WriteEmbeddedObject(os, branch.options);
}

template <class Branch> int ReadDifferentialBranch(Branch& branch, ipstream& is) {
    if (ReadBaseObject<mvexpression>(&branch, is) != PS_OK) {
        return is.result();
    }
    ReadEmbeddedObject(is, branch.options);
    return is.result();
}

// mvyfxexpression: the branch of a y=f(x) equation (type codes 0, 2 and 3,
// and codes without a branch class of their own). It keeps a copy of the
// equation's cartesian start-up options, samples f over their range into
// its sample buffer (adaptively, mvadaptivesampler) whenever it is prepared
// after a change, and draws the buffer progressively a chunk per step
// (mvsampledcurve). In plot mode 1 it instead evaluates f column by column
// of the device straight onto the window, with a moving head marker.
//
// The x=f(y) branch (mvxfyexpression) is the same curve with the roles of
// x and y exchanged: its orientation makes y the independent variable, the
// window test look at the x range and direct plotting walk pixel rows.
// Below, "column" and "x" name the independent axis of either.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvtypeids.h"
#include "curves2d/mvadaptivesampler.h"
#include "curves2d/mvcartesianequationstartupoptions.h"
#include "curves2d/mvsamplebuffer.h"
#include "expressions/mvexpression.h"
#include "platform/owl/TPoint.h"

class mvyfxexpression : public mvexpression {
public:
    static constexpr int TypeId = TYPE_Y_OF_X_BRANCH;
    // Values beyond this many window heights count as infinite.
    static constexpr double WindowHeightsLimit = 100000.0;
    // The code of a valid value outside start..finish.
    static constexpr int OutsideRange = 2;

    mvyfxexpression();
    mvyfxexpression(mvequation* owner, const mvstring& branchText);
    explicit mvyfxexpression(StreamableInit);
    ~mvyfxexpression() override;

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    // mvobject: tracked for objects of exactly this class, whose record is
    // the branch's.
    uint64_t GetRecordStamp() const override;
    // repaint 0 advances progressive plotting by one step; any other value
    // redraws what is done so far.
    void Draw(TDC* dc, int repaint, int) override;
    // 1 within five device pixels of the sampled curve.
    int HitTest(TPoint* point) override;
    // Puts a point attached to the curve onto it (x kept inside start..finish
    // in manual mode): the code of f at x; -99 without a snap object.
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    // Samples when the branch holds no samples; Invalidate frees them.
    int Prepare(int flags) override;
    int Invalidate(int flags) override;
    // f(x): 0 valid, 2 outside start..finish, -1 beyond 100000 window
    // heights (widths for x=f(y)), else the evaluator's code.
    int EvaluateY(double* out, double x) override;

    // mvexpression, in slot order
    void CopyStartupOptions() override;
    // Samples f into the buffer; 1 always (no buffer without a grid or memory).
    int Plot() override;
    void EvaluateYMany(const double* xs, int count, double* values, int* codes) override;
    // Parses the text after its "y=" with x as the main variable (after "x="
    // with y for x=f(y)): the parse result.
    int PrepareEvaluator() override;

    // Puts a point attached to a curve of the orientation onto it, without
    // holding it to a range: with flag bit 0 it snaps along the independent
    // axis first; then the other coordinate is the curve's value (its code);
    // -99 without a snap object.
    static int ConstrainToCurve(mvaxisobject& curve, mvgridsnap* snap, double* x, double* y, int flags,
                                mvadaptivesampler::Orientation orientation);
    // The pip of the independent axis within half a step of x replaces it:
    // true, else false.
    bool SnapToPip(double* x, double step) const;
    // Direct plotting of columns from..to (logical x), a device pixel (w
    // logical units) or less apart: gathered into polylines when full, else
    // drawn one by one with a moving head marker and status text.
    void DrawPixelColumns(TDC* dc, bool full, int from, int to, int w);

    mvcartesianequationstartupoptions options;
    // Direct-plotting state: the last independent value and its value.
    double lastX = 0.0;
    double lastY = 0.0;
    int32_t offWindow = 0;   // the head marker of the last point sits on the independent axis
    int32_t lastInvalid = 0; // the last column had no value
    double columnStep = 0.0; // logical units
    // The samples of the last Plot (pointCount holds their number).
    mvsamplebuffer samples;

    DECLARE_STREAMER(mvyfxexpression, 1);

protected:
    // Samples the range into the buffer (none without a grid or memory).
    void SampleRange(const mvcartesianequationstartupoptions& range, mvadaptivesampler::Stepping stepping);
    // The pen of direct plotting (full: the columns drawn at once): its
    // style bits, and whether it is cosmetic (one pixel wide).
    virtual DWORD DirectPenStyle(bool full, bool& cosmetic) const;
    // Called after each column of direct plotting, at its value of x.
    virtual void AfterColumn(TDC&, double) {}

    bool IsYOfX() const { return orientation_ == mvadaptivesampler::Y_OF_X; }

    // Which variable is the independent one: x here, y for x=f(y).
    mvadaptivesampler::Orientation orientation_ = mvadaptivesampler::Y_OF_X;

private:
    // One call of DrawPixelColumns: its context, the polyline it gathers
    // when full, and the value it looked up at the next column.
    struct ColumnPass {
        ColumnPass(TDC& context, bool isFull, int width, int left, int right)
            : dc(context), full(isFull), w(width), leftPixel(left), rightPixel(right) {}

        TDC& dc;
        bool full;
        int w;
        int leftPixel; // of xmin and xmax
        int rightPixel;
        std::vector<TPoint> run;
        double aheadX = 0.0;
        double aheadY = 0.0;
        int aheadCode = 0;
        bool aheadKnown = false;

        void DrawRun();
    };

    // What EvaluateY makes of the evaluator's code and value at x.
    struct coderules {
        double lowest; // values beyond these are infinite
        double highest;
        double start; // x outside these is out of range
        double finish;

        // Without branches, so that a loop over many values runs in vector
        // registers.
        int Code(int code, double value, double x) const {
            const bool infinite = value < lowest || value > highest;
            const bool outside = code == mvexpressionresults::EvaluateOk && (x < start || x > finish);
            const int inRange = outside ? OutsideRange : code;
            return infinite ? mvexpressionresults::EvaluateInfinite : inRange;
        }
        // Whether Code leaves every code of the points as it is: every one
        // valid, within the range and not infinite (most batches; the test
        // runs in vector registers, Code point by point does not).
        bool KeepsAll(const double* xs, int count, const double* values, const int* codes) const {
            bool changes = false;
            for (int i = 0; i < count; ++i) {
                changes |= (codes[i] != mvexpressionresults::EvaluateOk) | (values[i] < lowest) |
                           (values[i] > highest) | (xs[i] < start) | (xs[i] > finish);
            }
            return !changes;
        }
    };
    coderules GetCodeRules() const;
    // The plot-state machine of direct plotting.
    void DrawDirect(TDC& dc, int repaint);
    int EvaluateColumn(ColumnPass& pass, double x, double& y);
    int LookAhead(ColumnPass& pass, double column);
    void PlotValidColumn(ColumnPass& pass, double c, double x, double y);
    void PlotInvalidColumn(ColumnPass& pass, double c, double x, double y);
    void MoveMarkerToAxis(TDC& dc, double x, bool shown);
    // The head marker at the last point (on the independent axis when off
    // the window).
    void DrawLastMarker(TDC& dc);
    TPoint LastMarkerPoint() const;
    static int32_t ProgressIndexOf(const mvcartesianequationstartupoptions& range, double position,
                                   int32_t room);
    // Whether a value lies in the window's range of the dependent variable.
    bool InsideWindow(double y) const;
    // The logical point of an independent value and its value.
    TPoint PointOf(double independent, double value) const;
    // The point on the independent axis at an independent value.
    TPoint AxisPointOf(double independent) const;
    // Logical position along the independent axis, and back.
    int PixelOf(double independent) const;
    double IndependentAt(double pixel) const;
    // The status text while plotting at a point (x first whatever the orientation).
    mvstring PlottingText(double independent, double value, bool valid) const;
};

// mvparametergradientexpression: what the gradient curves of polar and
// parametric sources share (mvpolargradientexpression and
// mvparametricgradientexpression derive from it over their source's
// branch class). Such a curve shows the source's gradient dy/dx against
// its x: the points (x(t), dy/dx at t) for the parameter over the source's
// range, each value held within 100000 windows of the page (the gradient
// where the source runs vertically has none). Samples leave out runs off
// the window but keep the line to its edge. The curve answers the
// parameter queries of its base with its own points, so points can be
// put on it and its gradient taken in turn.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "curves2d/mvcurves2dresults.h"
#include "curves2d/mvgradientcurve.h"
#include "curves2d/mvparametercurve.h"
#include "curves2d/mvparametertrace.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpressionresults.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "platform/owl/TDC.h"
#include "scenes2d/mvgrid.h"

template <class Base, class Options, mvgradientcurve::Family Kind>
class mvparametergradientexpression : public Base {
public:
    // GetPointParameter flags.
    enum : int {
        FIND_NEAREST = 0x1,
        POINT_AT_PARAMETER = 0x2,
    };

    mvparametergradientexpression(mvequation* owner, const mvstring& branchText)
        : Base(owner, branchText), curve_(*this, Kind) {}
    explicit mvparametergradientexpression(StreamableInit)
        : Base(streamableInit), gradientOptions(streamableInit), curve_(*this, Kind) {}

    // mvaxisobject, in slot order
    int Prepare(int flags) override {
        if (curve_.samples.empty()) {
            const int result = Plot();
            if (result < 1) {
                return result;
            }
        }
        return mvaxisobject::Prepare(flags);
    }
    int Invalidate(int flags) override {
        curve_.samples.clear();
        this->pointCount = 0;
        return mvexpression::Invalidate(flags);
    }
    void Draw(TDC* dc, int repaint, int) override {
        if (this->grid_ == nullptr || dc == nullptr) {
            return;
        }
        if (this->GetDrawOptions().drawingMode == mvsampledcurve::DirectMode) {
            DrawDirect(*dc, repaint);
            return;
        }
        curve_.Draw(*dc, repaint, gradientOptions.drawTangent != 0,
                    [this](const mvgradientsample& sample, double& x, double& y) {
                        return SourcePoint(sample.parameter, x, y);
                    });
    }
    int HitTest(TPoint* point) override {
        return this->grid_ != nullptr && point != nullptr ? curve_.HitTest(*point) : 0;
    }
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override {
        return mvparametercurve::Constrain(*this, snap, this->options.start, this->options.finish, x, y,
                                           flags);
    }
    // Bit 1: the point at the parameter (held in the range): 0 for polar
    // curves, the first failing code for parametric ones; else the nearest
    // point in the snap's θ steps (bit 0 turns the snap to θ only).
    int GetPointParameter(mvgridsnap* snap, double* x, double* y, double* parameter, int flags) override {
        if (snap == nullptr) {
            return mvcurves2dresults::NoSnap;
        }
        const double start = this->options.start;
        const double finish = std::max(start, this->options.finish);
        if ((flags & POINT_AT_PARAMETER) != 0) {
            *parameter = std::clamp(*parameter, start, finish);
            const int xCode = EvaluateXAt(x, *parameter);
            const int yCode = EvaluateYAt(y, *parameter);
            return Kind == mvgradientcurve::FAMILY_POLAR ? 0 : xCode != 0 ? xCode : yCode;
        }
        if ((flags & FIND_NEAREST) != 0) {
            snap->SetSnapMode(mvgridsnap::SNAP_THETA);
        }
        mvparametercurve::FindNearest(*this, start, finish, snap->thetaStep, *x, *y, *parameter);
        return 0;
    }
    // The source's x at the parameter, guarded on the page's x range.
    int EvaluateXAt(double* out, double parameter) override {
        if (source_ == nullptr || this->grid_ == nullptr) {
            return mvexpressionresults::EvaluateUndefined;
        }
        return mvgradientcurve::Guard(source_->EvaluateXAt(out, parameter), *out, this->grid_->xMin,
                                      this->grid_->xMax);
    }
    // The source's dy/dx at the parameter, guarded on the page's y range.
    int EvaluateYAt(double* out, double parameter) override {
        if (source_ == nullptr || this->grid_ == nullptr) {
            return mvexpressionresults::EvaluateUndefined;
        }
        return mvgradientcurve::Guard(source_->EvaluateGradient(out, parameter), *out, this->grid_->yMin,
                                      this->grid_->yMax);
    }
    // A source branch of the family becomes the source.
    void SetParent(mvaxisobject* parent, int index) override {
        if (index == 0) {
            source_ = dynamic_cast<Base*>(parent);
        }
    }
    void RemoveParent(mvaxisobject* parent, int) override {
        if (parent == source_) {
            source_ = nullptr;
        }
    }
    // The source lets go of the curve, and the curve of the source.
    void DetachFromParents(int first, int last) override {
        Base::DetachFromParents(first, last);
        source_ = nullptr;
    }
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int) const override { return source_; }

    // mvexpression, in slot order
    // The equation's gradient options: the range (which the source gave
    // them) and the tangent choice.
    void CopyStartupOptions() override {
        if (this->equation == nullptr) {
            return;
        }
        if (const auto* gradient = dynamic_cast<const Options*>(this->equation->GetStartupOptions())) {
            gradientOptions = *gradient;
            this->options = *gradient;
        }
    }
    // Samples the points over the range: 1 always.
    int Plot() override {
        std::vector<mvgradientsample>& samples = curve_.samples;
        samples.clear();
        this->pointCount = 0;
        const double start = this->options.start;
        const double finish = this->options.finish;
        const double step = this->options.step;
        if (this->grid_ == nullptr || !(step > 0.0) || !(finish >= start) ||
            !((step + (finish - start)) / step < double{mvgradientcurve::MaxSamples})) {
            return 1;
        }
        const mvgrid& grid = *this->grid_;
        samples.reserve(static_cast<size_t>((step + (finish - start)) / step + 1.5));
        mvgradientsample sample = SampleAt(start);
        for (double t = start; t < finish + step; t += step) {
            const mvgradientsample next = SampleAt(std::min(t + step, finish));
            const size_t n = samples.size();
            if (sample.Code() == 0 && mvparametercurve::OffWindow(grid, sample.x, sample.y)) {
                const bool leadsIn = n == 0 || samples[n - 1].Code() == mvgradientsample::BreakCode ||
                                     (samples[n - 1].HasValue() &&
                                      mvparametercurve::OffWindow(grid, samples[n - 1].x, samples[n - 1].y));
                if (leadsIn && mvparametercurve::OffWindow(grid, next.x, next.y)) {
                    sample.xCode = sample.yCode = mvgradientsample::BreakCode;
                }
            }
            samples.push_back(sample);
            sample = next;
        }
        this->pointCount = static_cast<int32_t>(samples.size());
        return 1;
    }
    // Binds the evaluator (the curve has no formula of its own).
    int PrepareEvaluator() override { return mvexpression::PrepareEvaluator(); }
    mvconstantlist* GetConstantList() override {
        return source_ != nullptr ? source_->GetConstantList() : nullptr;
    }
    double GetParameterStart() const override {
        return source_ != nullptr ? source_->GetParameterStart() : 0.0;
    }
    double GetParameterFinish() const override {
        return source_ != nullptr ? source_->GetParameterFinish() : 0.0;
    }
    double GetParameterStep() const override {
        return source_ != nullptr ? source_->GetParameterStep() : 0.0;
    }

    Base* GetSource() const { return source_; }
    const std::vector<mvgradientsample>& GetSamples() const { return curve_.samples; }

    Options gradientOptions;

protected:
    Base* source_ = nullptr; // not owned

private:
    // The source's point at the parameter: its code (negative: none).
    int SourcePoint(double parameter, double& x, double& y) {
        if (source_ == nullptr) {
            return mvexpressionresults::EvaluateUndefined;
        }
        const int code = source_->EvaluateXAt(&x, parameter);
        return code < 0 ? code : source_->EvaluateYAt(&y, parameter);
    }
    // Direct plotting over the source's parameter range: the points (x,
    // gradient) traced step by step, dashed, with the tangent following
    // the point.
    void DrawDirect(TDC& dc, int repaint) {
        const double a = GetParameterStart();
        const double b = GetParameterFinish();
        const double h = GetParameterStep();
        if (!mvparametercurve::RangeFits(a, b, h)) {
            this->SetPlotState(PLOT_COMPLETE);
            return;
        }
        mvparametertrace::curve shape;
        shape.point = [this](double u, double& x, double& g, double& r) {
            r = 0.0;
            double sourceX = 0.0;
            double sourceY = 0.0;
            int code = EvaluateXAt(&x, u);
            code = code < 0 ? code : EvaluateYAt(&g, u);
            return code < 0 ? code : SourcePoint(u, sourceX, sourceY);
        };
        shape.status = [this](double u, double, double g, double, bool valid) {
            return curve_.ParameterReadOut(u, g, valid);
        };
        if (gradientOptions.drawTangent != 0) {
            shape.mark = [this](TDC& on, double u) {
                double x = 0.0;
                double y = 0.0;
                double g = 0.0;
                if (SourcePoint(u, x, y) >= 0 && EvaluateYAt(&g, u) >= 0) {
                    mvgradientcurve::DrawTangent(on, *this, x, y, g, true, false);
                }
            };
        }
        shape.dashed = true;
        shape.first = a;
        shape.finish = b;
        mvparametertrace::PlotRange(*this, this->trace, dc, shape, a, b, h, repaint);
    }

    // x, then (when x has a value) the gradient; the code is the last one
    // taken.
    mvgradientsample SampleAt(double t) {
        mvgradientsample sample;
        sample.parameter = t;
        int code = EvaluateXAt(&sample.x, t);
        if (code >= 0) {
            code = EvaluateYAt(&sample.y, t);
        }
        sample.xCode = sample.yCode = code;
        curve_.Place(sample);
        return sample;
    }

    mvgradientcurve curve_;
};

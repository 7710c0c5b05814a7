// mvsteppediteration: what the stepped iterations of a 2D page share (the
// Newton-Raphson, x=g(x) and bisection iterations). Each keeps its steps as elements
// of its own kind (Element answers Value and Change); Step shows a stored
// step again or computes a new one from the current value, StepBack hides
// the last shown step (or clears a stop), and a recalculation replays as
// many steps as were shown from the start value (the x of the start point
// when there is one). An evaluation that fails stops the iteration with
// "Overflow", a step too large to show with "Divergent"; a subclass can end
// the run its own way (ended_), which Step answers with GetStoppedResult
// until StepBack or Reset. The modeless
// iteration window that Edit opens belongs to the iteration.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/mvequationstring.h"
#include "core/mvstreams.h"
#include "expressions/mvevaluator.h"
#include "expressions/mviterationbaseobject.h"
#include "expressions/mvsolverhelpers.h"
#include "expressions/mvsolverresults.h"
#include "platform/owl/TDC.h"
#include "scenes2d/mvgrid.h"
#include "ui/mviterationdialog.h"

template <class Element> class mvsteppediteration : public mviterationbaseobject {
public:
    static constexpr int OverflowStringId = 16365;
    static constexpr int DivergentStringId = 16366;
    // Iteration window flag: the start value comes from a point, not typed.
    static constexpr int32_t LockStartValues = 0x1;

    mvsteppediteration() = default;
    explicit mvsteppediteration(StreamableInit) : mviterationbaseobject(streamableInit) {}
    // Closes and deletes an open iteration window.
    ~mvsteppediteration() override {
        if (dialog_ != nullptr) {
            dialog_->Destroy();
            delete dialog_;
        }
    }

    // mvobject
    void Recalculate() override {
        if (!IsStopped()) {
            replayCount_ = shownCount_;
        }
        Reset(nullptr);
        double pointX = 0.0;
        double pointY = 0.0;
        if (startPoint_ != nullptr && startPoint_->GetPosition(&pointX, &pointY) >= 0) {
            startValue_ = pointX;
        }
        currentValue_ = startValue_;
        replayText_ = mvstring();
        for (int32_t i = 0; i < replayCount_ && !IsStopped(); ++i) {
            Step(nullptr);
            replayText_ += GetLastStepText();
        }
        if (dialog_ != nullptr && dialog_->IsWindow()) {
            dialog_->ShowResults(replayText_);
            dialog_->ShowInterval(startValue_, 0.0, shownCount_);
        }
    }
    // Opens the modeless iteration window over the parent (again, when it
    // was closed): 1, or 0 when it cannot be made.
    int Edit(TWindow* parent, mvstring&) override {
        FillEntries();
        if (dialog_ == nullptr) {
            dialog_ = new mviterationdialog(this, parent, entries);
        }
        dialog_->SetCaption(LoadSolverText(GetCaptionStringId()).GetText());
        dialog_->flags = GetDialogFlags();
        if (!dialog_->IsWindow() && !dialog_->Create()) {
            return 0;
        }
        dialog_->ShowWindow(SW_SHOW);
        return 1;
    }

    // mvaxisobject
    // The shown steps.
    void Draw(TDC* dc, int, int) override {
        if (grid_ == nullptr) {
            return;
        }
        for (int32_t i = 0; i < shownCount_ && i < static_cast<int32_t>(elements_.size()); ++i) {
            DrawElement(dc, elements_[static_cast<size_t>(i)]);
        }
    }
    int HitTest(TPoint* point) override {
        if (grid_ == nullptr || point == nullptr) {
            return 0;
        }
        for (int32_t i = 0; i < shownCount_ && i < static_cast<int32_t>(elements_.size()); ++i) {
            if (HitsElement(elements_[static_cast<size_t>(i)], *point)) {
                return 1;
            }
        }
        return 0;
    }
    // An iteration has no curve value.
    int EvaluateY(double* out, double) override {
        *out = 0.0;
        return 0;
    }
    mvstring GetDetailsText(int flags) override {
        return GetName() + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
    }

    // mviterationbaseobject
    int Step(TDC* dc) override {
        if (!CanStep()) {
            return 1;
        }
        if (IsStopped()) {
            return GetStoppedResult();
        }
        if (shownCount_ < static_cast<int32_t>(elements_.size())) {
            // A step taken back earlier is shown again as it was.
            DrawElement(dc, elements_[static_cast<size_t>(shownCount_)]);
            ++shownCount_;
            return 1;
        }
        if (ComputeStep()) {
            DrawElement(dc, elements_.back());
        }
        return 1;
    }
    void StepBack(TDC* dc) override {
        if (grid_ == nullptr) {
            return;
        }
        if (IsStopped()) {
            divergent_ = overflow_ = ended_ = 0;
            return;
        }
        if (shownCount_ > 0) {
            --shownCount_;
            // Drawn again, the step leaves the screen in the exclusive-or mode.
            DrawElement(dc, elements_[static_cast<size_t>(shownCount_)]);
        }
    }
    void Reset(TDC* dc) override {
        Draw(dc, 0, 0);
        elements_.clear();
        shownCount_ = 0;
        divergent_ = overflow_ = ended_ = 0;
    }
    // The first entry, parsed and evaluated, when it gives a number.
    void ApplyStartValue() override {
        double value = 0.0;
        if (ValueOfText(entries[0], value)) {
            SetStartValue(value);
        }
    }
    // The results line of the last step: the value and the change at the
    // page's precision, or why the iteration stopped; a line break first
    // unless it is the first line.
    mvstring GetLastStepText() const override {
        mvstring text;
        if (shownCount_ > 1 || (shownCount_ > 0 && IsStopped())) {
            text += mvstring(u"\r\n");
        }
        if (IsStopped()) {
            return text + GetStopText();
        }
        if (grid_ != nullptr && shownCount_ > 0 && shownCount_ <= static_cast<int32_t>(elements_.size())) {
            const Element& last = elements_[static_cast<size_t>(shownCount_ - 1)];
            text += mvstring(last.Value(), grid_->precision);
            text += mvstring(u"\t");
            text += mvstring(last.Change(), grid_->precision);
        }
        return text;
    }

    double GetStartValue() const { return startValue_; }
    void SetStartValue(double value) { startValue_ = currentValue_ = value; }
    bool IsDivergent() const { return divergent_ != 0; }
    bool IsOverflow() const { return overflow_ != 0; }
    const std::vector<Element>& GetElements() const { return elements_; }
    // The text that the last recalculation collected for the results box.
    const mvstring& GetReplayText() const { return replayText_; }
    mviterationdialog* GetDialog() const { return dialog_; }

    mvequationstring entries[3]; // the window's entries; the first is the start value

protected:
    // Whether the iteration has what a step needs (page, parents).
    virtual bool CanStep() const = 0;
    // A new step from the current value (AddStep), or a flag set: false.
    virtual bool ComputeStep() = 0;
    virtual void DrawElement(TDC* dc, const Element& element) const = 0;
    virtual bool HitsElement(const Element& element, const TPoint& point) const = 0;
    virtual int GetCaptionStringId() const = 0;
    // Why the run stopped, for the results box.
    virtual mvstring GetStopText() const {
        return LoadSolverText(overflow_ != 0 ? OverflowStringId : DivergentStringId);
    }
    // What Step answers once the run has stopped.
    virtual int GetStoppedResult() const { return -1; }
    // The window's texts before it opens: the start value and two empty.
    virtual void FillEntries() {
        entries[0] = mvequationstring(mvstring(startValue_));
        entries[1] = mvequationstring();
        entries[2] = mvequationstring();
    }
    // The window's flags: one start value, fixed while a point gives it.
    virtual int32_t GetDialogFlags() const {
        return mviterationdialog::ONE_START_VALUE | (startPoint_ != nullptr ? LockStartValues : 0);
    }

    // A start text's value at x = 0: false when it does not parse, or gives
    // a value the curve could never be evaluated at.
    static bool ValueOfText(const mvequationstring& text, double& value) {
        mvevaluator evaluator;
        if (evaluator.Parse(text.GetInternalForm()) <= 0) {
            return false;
        }
        double result = 0.0;
        if (evaluator.Evaluate(&result, 0.0) < 0 || !std::isfinite(result)) {
            return false;
        }
        value = result;
        return true;
    }
    bool IsStopped() const { return divergent_ != 0 || overflow_ != 0 || ended_ != 0; }
    // Whether a change is too large to show at the page's precision (or no number).
    bool Diverges(double change) const { return !(change < std::pow(10.0, grid_->precision)); }
    void AddStep(const Element& element, double next) {
        elements_.push_back(element);
        ++shownCount_;
        currentValue_ = next;
    }

    // The record after the base part:
    //   start value, current value: 8 bytes each, IEEE doubles
    //   word32 element count
    //   word32 the current element index (not used when read)
    //   each element: an embedded Element record
    void WriteSteps(opstream& os) const {
        os.writeDouble(startValue_);
        os.writeDouble(currentValue_);
        WriteStepList(os);
    }
    // Reads what WriteSteps wrote. A shown count beyond the elements read
    // is held to their number with holdShownCount, else fails the read.
    int ReadSteps(ipstream& is, bool holdShownCount) {
        startValue_ = is.readDouble();
        currentValue_ = is.readDouble();
        return ReadStepList(is, holdShownCount);
    }
    // The element count, the current index and the elements.
    void WriteStepList(opstream& os) const {
        os.writeWord32(static_cast<uint32_t>(elements_.size()));
        os.writeWord32(static_cast<uint32_t>(shownCount_ > 0 ? shownCount_ - 1 : 0));
        for (const Element& element : elements_) {
            WriteEmbeddedObject(os, element);
        }
    }
    // Reads what WriteStepList wrote (holdShownCount as for ReadSteps).
    int ReadStepList(ipstream& is, bool holdShownCount) {
        const uint32_t count = is.readWord32();
        is.readWord32(); // the current index
        if (!is.good()) {
            return is.result();
        }
        elements_.clear();
        for (uint32_t i = 0; i < count && is.good(); ++i) {
            Element element;
            if (ReadEmbeddedObject(is, element) != PS_OK) {
                break;
            }
            elements_.push_back(element);
        }
        if (!is.good()) {
            return is.result();
        }
        const auto stored = static_cast<int32_t>(elements_.size());
        if (holdShownCount) {
            shownCount_ = std::clamp(shownCount_, 0, stored);
        } else if (shownCount_ < 0 || shownCount_ > stored) {
            return MV_BAD_SOLVER_RECORD;
        }
        return is.result();
    }

    mvaxisobject* startPoint_ = nullptr;
    mviterationdialog* dialog_ = nullptr; // owned
    double startValue_ = 0.0;
    double currentValue_ = 0.0;
    int32_t divergent_ = 0;
    int32_t overflow_ = 0;
    int32_t ended_ = 0; // the subclass's own stop
    std::vector<Element> elements_;
    mvstring replayText_;
};

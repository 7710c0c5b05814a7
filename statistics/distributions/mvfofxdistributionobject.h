// mvfofxdistributionobject: a continuous distribution whose shape the user
// types (type id 265): f(x) on a ≤ x ≤ b and, optionally, g(x) on
// b < x ≤ c. The density is |f| / A (or |g| / A), A being the area under
// the absolute pieces, so any shape becomes a density without the user
// scaling it; A, the mean and the standard deviation come by Simpson's rule
// over 5000 intervals. The curve is the base's sampled one, unscaled. It
// has no modes, parents or animation.
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "core/mvtypeids.h"
#include "expressions/mvevaluatedparameter.h"
#include "expressions/mvevaluator.h"
#include "statistics/distributions/mvdistributionbaseobject.h"
#include "ui/mvdialog.h"

class mvfofxdistributionobject : public mvdistributionbaseobject {
public:
    static constexpr int32_t TypeId = TYPE_F_OF_X_DISTRIBUTION;
    static constexpr int NameStringId = 15098;
    // Panels of the area and moment integrals.
    static constexpr int Intervals = 5000;

    // f(x) = x² on [-2, 2], g(x) = 1 up to 4 and off.
    mvfofxdistributionobject();
    explicit mvfofxdistributionobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // The area, mean and standard deviation.
    void Recalculate() override;
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    void GetExtent(double* xFrom, double* xTo, double* yFrom, double* yTo) override;
    void Draw(TDC* dc, int mode, int drawMode) override;
    int HitTest(TPoint* point) override;
    // |piece(x)| / A; 0 outside the pieces; undefined while A is 0.
    int EvaluateY(double* out, double x) override;
    // "μ=mean, σ²=variance, k=1/A", k being the factor that makes the typed
    // function a density.
    mvstring GetDetailsText(int flags) override;

    // mvdistributionbaseobject
    // Rejection sampling under the pieces; a when they are nowhere above 0.
    double GetRandomValue() override;
    double GetRangeMin() const override { return a.GetValue(); }
    double GetRangeMax() const override { return UpperEnd(); }

    // Parses both pieces' internal forms into their evaluators.
    void ParsePieces();
    double GetArea() const { return area_; }

    mvevaluatedparameter a{-2.0};
    mvevaluatedparameter b{2.0};
    mvevaluatedparameter c{4.0};
    mvequationstring firstPiece{u"x\u00B2"};
    mvequationstring secondPiece{u"1"};
    int32_t secondPieceOn = 0;

    DECLARE_STREAMER(mvfofxdistributionobject, 2);

private:
    // c with the second piece, else b.
    double UpperEnd() const { return secondPieceOn != 0 ? c.GetValue() : b.GetValue(); }
    // |piece(x)| of x's piece; false outside the pieces or where it fails.
    bool AbsolutePiece(double x, double* out);
    // Which piece x belongs to: 1 the first, 2 the second, 0 neither.
    int PieceOf(double x) const;
    // Simpson's rule over [a, UpperEnd()] in Intervals panels, each panel
    // integrating the evaluator of the piece of its first point (its
    // absolute value when asked); panels that fail to evaluate are skipped.
    double Simpson(mvevaluator& onFirst, mvevaluator& onSecond, bool absolute) const;
    void TakeAngleUnit(bool propagate);

    mvevaluator first_;
    mvevaluator second_;
    double area_ = 0.0;
};

class mvequationeditcontrol;
class TCheckBox;

// "Edit f(x) Distribution" (template 5088): f(x) on a ≤ x < b and, when
// checked, g(x) on b < x ≤ c. OK refuses a piece that does not parse.
class mvfofxdistributiondialog : public mvdialog {
public:
    static constexpr int ResourceId = 5088;
    static constexpr int FirstId = 7420;
    static constexpr int LowerId = 7421;
    static constexpr int MiddleId = 7422;
    static constexpr int SecondOnId = 7423;
    static constexpr int SecondId = 7424;
    static constexpr int UpperId = 7426;
    static constexpr int ErrorCaptionId = 4000;

    struct mvtransfer {
        mvequationstring first;
        mvequationstring lower;
        mvequationstring middle;
        uint16_t secondOn = 0;
        mvequationstring second;
        mvequationstring upper;
    };

    mvfofxdistributiondialog(TWindow* parent, mvtransfer* transfer, TModule* module = nullptr);

    void SetupWindow() override;
    void CloseWindow(int retVal = IDCANCEL) override;

    // 0 when the piece parses, else the message code: failed (-320 or
    // -321), or the constants code -322 when it names an unknown letter.
    static int CheckPiece(const mvequationstring& piece, int failed, int* constants);

protected:
    void UpdateControls();

private:
    void ShowError(int code, int constants);

    mvequationeditcontrol* first_;
    mvequationeditcontrol* second_;
    mvequationeditcontrol* upper_;
    TCheckBox* secondOn_;
    mvtransfer* transfer_;

    DECLARE_RESPONSE_TABLE(mvfofxdistributiondialog);
};

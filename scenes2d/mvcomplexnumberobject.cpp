/*
 * Holds one complex number of a 2D page, typed as cartesian parts, as modulus and angle or as an
 * expression, and draws it with an optional line from the origin. Whatever the mode, the position
 * ends up in x_ and y_, which the three text setters fill. Each setter clears the fixed state and
 * collects the constants before anything is evaluated, because the evaluators look names up in
 * constants_. The dialog is filled by FillTransfer and its answer goes back through the same
 * setters. A changed constant evaluates the number again and then its dependents.
 */
#include "scenes2d/mvcomplexnumberobject.h"

#include <algorithm>
#include <cmath>

#include "core/mvequationstring.h"
#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "core/mvtypeids.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvconstant.h"
#include "expressions/mvexpressionresults.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvcomplexnumberobjectdialog.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// The conjugate's variant (mvcomplexnumbercalcsobject).
constexpr int32_t ConjugateVariant = 3;
constexpr double DefaultTheta = 0.7853981635;

mvstring Tidy(const mvstring& text) {
    mvequationstring tidy(text);
    tidy.TidyMathText(mvequationstring::TidyAll);
    return mvstring(tidy);
}

// Both the scan for constants and the translator start from this form, so they see the same
// spelling of names and functions.
mvstring InternalForm(const mvstring& typed) {
    mvequationstring text(typed);
    text.ToInternalForm();
    return text.GetInternalForm();
}

// "re+imi", tidied ("1+-2i" becomes "1-2i").
mvstring CartesianText(double re, double im) {
    return Tidy(mvstring(re) + mvstring(u"+") + mvstring(im) + mvstring(u"i"));
}

// The edges count as inside. A NaN coordinate fails the comparisons and so lies outside.
bool Inside(double x, double y, double xMin, double xMax, double yMin, double yMax) {
    return x >= xMin && x <= xMax && y >= yMin && y <= yMax;
}

} // namespace

// Construction

mvcomplexnumberobject::mvcomplexnumberobject() {
    x_.SetValue(1.0);
    y_.SetValue(1.0);
    r_.SetValue(1.0);
    theta_.SetValue(DefaultTheta);
    shown_ = 1;
    SetState(DefaultState);
}

mvcomplexnumberobject::mvcomplexnumberobject(StreamableInit) : mvcursor(streamableInit) {}

mvcomplexnumberobject::~mvcomplexnumberobject() = default;

// Overridden operations

mvstring mvcomplexnumberobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

int mvcomplexnumberobject::Edit(TWindow* parent, mvstring&) {
    // FillTransfer uses the grid without a check of its own, so a number without one cannot be
    // edited.
    if (grid_ == nullptr) {
        return IDCANCEL;
    }
    mvcomplexnumbertransfer transfer;
    FillTransfer(transfer);
    mvcomplexnumberobjectdialog dialog(parent, &transfer, this);
    const int result = dialog.Execute();
    if (result != IDOK) {
        return result < 0 ? IDCANCEL : result;
    }
    mvequationstring* texts = transfer.texts.texts;
    // The expression flag is tested first and cartesian is the fallback when neither flag is set.
    if (transfer.expression != 0) {
        SetExpressionText(texts[mvcomplexnumbertransfer::EXPRESSION]);
    } else if (transfer.polar != 0) {
        SetPolarTexts(texts[mvcomplexnumbertransfer::R], texts[mvcomplexnumbertransfer::THETA]);
    } else {
        SetCartesianTexts(texts[mvcomplexnumbertransfer::X], texts[mvcomplexnumbertransfer::Y]);
    }
    showVector_ = transfer.showVector == BST_CHECKED ? 1 : 0;
    return IDOK;
}

void mvcomplexnumberobject::Draw(TDC* dc, int mode, int drawMode) {
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr || !IsDefined()) {
        return;
    }
    // The vector is drawn before the marker, so the marker lies on top of it.
    if (showVector_ != 0) {
        DrawVector(*dc);
    }
    mvcursor::Draw(dc, mode, drawMode);
}

int mvcomplexnumberobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr || !IsDefined()) {
        return 0;
    }
    // The marker comes first and its own code is passed on unchanged; a hit on the segment from
    // the origin to the number is reported as 1.
    if (const int marker = mvcursor::HitTest(point); marker != 0) {
        return marker;
    }
    const POINT origin{grid_->WorldToPixelX(0.0), grid_->WorldToPixelY(0.0)};
    const POINT tip{grid_->WorldToPixelX(GetX()), grid_->WorldToPixelY(GetY())};
    return mvsampledcurve::HitsSegment(*grid_, *point, origin, tip) ? 1 : 0;
}

int mvcomplexnumberobject::IsInRect(TRect* rect) {
    return IsDefined() ? mvcursor::IsInRect(rect) : 0;
}

void mvcomplexnumberobject::OnConstantChanged(TDC* dc, const mvstring& name, int) {
    // constants_ holds the names this number uses, so a change to another constant stops here
    // without a redraw.
    if (constants_.Find(name) == nullptr) {
        return;
    }
    // The translator was built when the expression was set or read, so the constant gets its new
    // value there and the expression is evaluated without being built again.
    if (mode_ == MODE_EXPRESSION) {
        try {
            UpdateTranslatorConstant(evaluator_, constants_, name);
            SetValue(evaluator_.CalcFor(nullptr));
        } catch (const CxException&) {
            // The number keeps its place; the recalculation below still runs.
        }
    } else {
        // In polar mode these two evaluate the texts composed by SetPolarTexts.
        x_.EvaluateIfTextual();
        y_.EvaluateIfTextual();
    }
    // While the flag is set, a move made by the recalculation is not recorded by MoveTo as a move
    // since the last edit.
    recalculating_ = true;
    Recalculate();
    recalculating_ = false;
    // Dependents come after the number's own recalculation, since they read its position.
    RecalculateDependents(dc, RECALCULATE_REDRAW);
    Invalidate(1);
    Prepare(1);
}

mvstring mvcomplexnumberobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    mvstring text;
    if ((flags & 2) == 0) {
        text = GetName() + mvstring(u": ");
    }
    // Bit 1 of the flags asks for the texts as typed rather than values at the grid's precision;
    // bit 2, tested above, leaves out the name.
    const bool typed = (flags & 1) != 0;
    const int precision = grid_->precision;
    auto shown = [typed, precision](const mvevaluatedparameter& parameter) {
        return typed ? parameter.GetText() : mvstring(parameter.GetValue(), precision);
    };
    const mvstring tab(u"\t");
    switch (mode_) {
    case MODE_CARTESIAN:
        text = text + mvstring(u"z = ") + shown(x_) + mvstring(u" + ") + shown(y_) + mvstring(u"i") + tab;
        break;
    case MODE_POLAR: {
        const mvstring r = shown(r_);
        const mvstring theta = shown(theta_);
        // A typed angle can be a whole expression, so it is put in parentheses: modulus 2 and
        // angle t give "z = 2(cos(t) + isin(t))".
        if (typed) {
            text = text + mvstring(u"z = ") + r + mvstring(u"(cos(") + theta + mvstring(u") + isin(") +
                   theta + mvstring(u"))") + tab;
        } else {
            text = text + mvstring(u"z = ") + r + mvstring(u"(cos") + theta + mvstring(u" + isin") + theta +
                   mvstring(u")") + tab;
        }
        break;
    }
    default:
        text = text + expression_ + tab;
        break;
    }
    return text + mvaxisobject::GetDetailsText(flags);
}

void mvcomplexnumberobject::MoveTo(TDC* dc, double x, double y, int flags) {
    const double oldX = GetX();
    const double oldY = GetY();
    movedSinceEdit_ = false;
    mvcursor::MoveTo(dc, x, y, flags);
    if (!recalculating_) {
        // The position is compared before and after because the base method decides where the
        // number ends up. FillTransfer reads the flag to choose between the typed texts and the
        // present position.
        movedSinceEdit_ = GetX() != oldX || GetY() != oldY;
    }
}

// New operations

int mvcomplexnumberobject::EvaluateExpression(const mvstring& text, double* re, double* im) {
    // The text must be in internal form and constants_ must already match it. The translator built
    // here is kept for OnConstantChanged. The outputs are written only on success.
    if (BuildTranslator(evaluator_, constants_, u"", text) < 1) {
        return mvexpressionresults::InvalidEquation;
    }
    try {
        const std::complex<double> z = evaluator_.CalcFor(nullptr);
        *re = z.real();
        *im = z.imag();
    } catch (const CxException&) {
        return mvexpressionresults::InvalidEquation;
    }
    return 1;
}

int mvcomplexnumberobject::BuildTranslator(CxTranslator& translator, const mvconstantlist& constants,
                                           const WCHAR* variables, const mvstring& text) {
    // The changes are made on a copy, so the caller's text keeps its spelling. Both i and j serve
    // as the imaginary unit, and SQR is replaced while the text still has its capitals, before it
    // is lowered. A plus-minus sign is read as plus, so this translator gives only that branch.
    mvstring source = text;
    source.Replace(mvstring(u"j"), mvstring(u"i"));
    source.Replace(mvstring(u"SQR"), mvstring(u"SQRT"));
    source.Replace(mvstring(u"\u03C0"), mvstring(u"pi"));
    source.Replace(mvstring(u"\u00B1"), mvstring(u"+"));
    source.MakeLowerAscii();
    try {
        // Constants left from an earlier expression are dropped first, so that a name no longer in
        // the list does not keep its old value.
        translator.RemoveAllConst();
        for (const mvdoublelistnode* node = constants.GetInstance()->GetHead(); node != nullptr;
             node = node->next) {
            if (const auto* constant = dynamic_cast<const mvconstant*>(node->object)) {
                // Constants are real numbers here, so each enters with an imaginary part of 0.
                translator.AddConst(constant->GetName().GetText(), {constant->value, 0.0});
            }
        }
        translator.Build(variables, source.GetText());
    } catch (const CxException&) {
        return mvexpressionresults::InvalidEquation;
    }
    return 1;
}

bool mvcomplexnumberobject::UpdateTranslatorConstant(CxTranslator& translator,
                                                     const mvconstantlist& constants, const mvstring& name) {
    const mvconstant* constant = constants.Find(name);
    if (constant == nullptr) {
        return false;
    }
    translator.AddConst(name.GetText(), {constant->value, 0.0});
    return true;
}

int mvcomplexnumberobject::CheckExpression(const mvequationstring& expression) {
    // The list and the translator are local, so checking a text leaves the constants and the
    // translator of existing numbers untouched. Excluding i and j keeps the imaginary unit from
    // being collected as a constant.
    mvconstantlist constants;
    const mvstring internal = InternalForm(expression);
    constants.UpdateFromText(internal, mvstring(u"ij"), true);
    CxTranslator translator;
    if (BuildTranslator(translator, constants, u"", internal) < 1) {
        return mvexpressionresults::InvalidEquation;
    }
    // Building alone is not enough: evaluation can throw as well, so the expression is also
    // calculated once and its value dropped.
    try {
        translator.CalcFor(nullptr);
    } catch (const CxException&) {
        return mvexpressionresults::InvalidEquation;
    }
    return 1;
}

bool mvcomplexnumberobject::HasPlusMinusExpression() const {
    // The stored expression still has the sign as typed, because BuildTranslator replaces it only
    // in its own copy.
    return mode_ == MODE_EXPRESSION && expression_.View().find(PlusMinus) != std::u16string_view::npos;
}

bool mvcomplexnumberobject::HasConjugateChild() const {
    for (const mvdoublelistnode* node = children_.GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        const auto* child = dynamic_cast<const mvaxisobject*>(node->object);
        // The variant is compared only after the type, since its meaning depends on the type.
        // ConjugateVariant has to stay equal to CONJUGATE in mvcomplexnumbercalcsobject.
        if (child != nullptr && child->GetTypeId() == TYPE_COMPLEX_CALCULATION &&
            child->GetConstructionVariant() == ConjugateVariant) {
            return true;
        }
    }
    return false;
}

// The line through the origin along the vector meets the view's edges in
// the order x = xmin, y = ymin, y = ymax, x = xmax (single precision); the
// first two hits inside the view bound the visible part.
int mvcomplexnumberobject::ClipVectorToView(double* x1, double* y1, double* x2, double* y2) const {
    if (grid_ == nullptr || !IsDefined()) {
        return 0;
    }
    const double xMin = grid_->xMin;
    const double xMax = grid_->xMax;
    const double yMin = grid_->yMin;
    const double yMax = grid_->yMax;
    double sx = 0.0;
    double sy = 0.0;
    double ex = GetX();
    double ey = GetY();
    const bool startInside = Inside(sx, sy, xMin, xMax, yMin, yMax);
    const bool endInside = Inside(ex, ey, xMin, xMax, yMin, yMax);
    // The view is a rectangle, so with both ends inside no part of the segment can leave it and
    // nothing needs cutting.
    if (startInside && endInside) {
        *x1 = sx;
        *y1 = sy;
        *x2 = ex;
        *y2 = ey;
        return 1;
    }
    // An edge is a point and a direction, extended to an endless line; vertical tells which
    // coordinate of a hit still has to be checked against the view.
    struct edge {
        mvfloatpoint from;
        mvfloatpoint along;
        bool vertical;
    };
    const auto f = [](double v) { return static_cast<float>(v); };
    const edge edges[] = {
        {{f(xMin), f(yMin)}, {0.0f, 1.0f}, true},
        {{f(xMin), f(yMin)}, {1.0f, 0.0f}, false},
        {{f(xMin), f(yMax)}, {1.0f, 0.0f}, false},
        {{f(xMax), f(yMin)}, {0.0f, 1.0f}, true},
    };
    const mvnumericutilities numeric;
    mvfloatpoint hits[2];
    int count = 0;
    for (const edge& e : edges) {
        mvfloatpoint hit;
        // The test of count comes first and keeps the writes within the two elements of hits.
        if (count < 2 && numeric.IntersectLines({0.0f, 0.0f}, {f(ex), f(ey)}, e.from, e.along, &hit)) {
            const bool within = e.vertical ? hit.y >= yMin && hit.y <= yMax : hit.x >= xMin && hit.x <= xMax;
            if (within) {
                hits[count++] = hit;
            }
        }
    }
    if (count < 2) {
        return 0;
    }
    // Picks whichever of the two hits is closer to the end being cut off.
    const auto nearer = [&hits](double x, double y) {
        const double d0 = std::hypot(hits[0].x - x, hits[0].y - y);
        const double d1 = std::hypot(hits[1].x - x, hits[1].y - y);
        return d1 < d0 ? hits[1] : hits[0];
    };
    if (!startInside && !endInside) {
        sx = hits[0].x;
        sy = hits[0].y;
        ex = hits[1].x;
        ey = hits[1].y;
    } else if (startInside) {
        // Only the number's end is cut. With a view from -10 to 10 on both axes and the number at
        // 20+5i, the hits are (-10, -2.5) and (10, 2.5); the second is nearer to (20, 5), so the
        // vector is drawn from the origin to (10, 2.5).
        const mvfloatpoint end = nearer(ex, ey);
        ex = end.x;
        ey = end.y;
    } else {
        const mvfloatpoint start = nearer(0.0, 0.0);
        sx = start.x;
        sy = start.y;
    }
    // The hits lie on an endless line, so they can fall beyond the vector itself. In a view with x
    // from 5 to 10 and y from 0 to 10, the number 2+i gives hits (5, 2.5) and (10, 5). Both lie
    // outside the box 0 to 2 by 0 to 1 spanned by the vector, so nothing is drawn.
    const double boxXMin = std::min(0.0, GetX());
    const double boxXMax = std::max(0.0, GetX());
    const double boxYMin = std::min(0.0, GetY());
    const double boxYMax = std::max(0.0, GetY());
    if (!Inside(sx, sy, boxXMin, boxXMax, boxYMin, boxYMax) ||
        !Inside(ex, ey, boxXMin, boxXMax, boxYMin, boxYMax)) {
        return 0;
    }
    *x1 = sx;
    *y1 = sy;
    *x2 = ex;
    *y2 = ey;
    return 1;
}

bool mvcomplexnumberobject::IsDefined() const {
    // False for infinities and NaN. Drawing, both hit tests and the clipping ask this before they
    // use the position.
    return std::isfinite(GetX()) && std::isfinite(GetY());
}

void mvcomplexnumberobject::SetCartesianTexts(const mvstring& xText, const mvstring& yText) {
    // LockUnlessPlainNumbers can set this bit but does not clear it, so each setter clears it
    // first. Otherwise a number once typed with a constant would stay fixed after plain numbers
    // were entered.
    state_ &= ~STATE_FIXED;
    mode_ = MODE_CARTESIAN;
    UpdateConstants(xText + yText, mvstring());
    LockUnlessPlainNumbers({xText, yText});
    SetCoordinateTexts(xText, yText);
}

void mvcomplexnumberobject::SetPolarTexts(const mvstring& rText, const mvstring& thetaText) {
    state_ &= ~STATE_FIXED;
    mode_ = MODE_POLAR;
    UpdateConstants(rText + thetaText, mvstring());
    // The modulus and angle are kept as typed, besides the x and y texts below, because the dialog
    // and the details text show them. Each is bound before its text is set, so that the constants
    // and the angle unit are in place.
    Bind(r_);
    r_.SetText(rText);
    Bind(theta_);
    theta_.SetText(thetaText);
    LockUnlessPlainNumbers({rText, thetaText});
    const mvstring xText = Tidy(rText + mvstring(u"cos(") + thetaText + mvstring(u")"));
    const mvstring yText = Tidy(rText + mvstring(u"sin(") + thetaText + mvstring(u")"));
    SetCoordinateTexts(xText, yText);
}

int mvcomplexnumberobject::SetExpressionText(const mvequationstring& expression) {
    state_ &= ~STATE_FIXED;
    mode_ = MODE_EXPRESSION;
    expression_ = mvstring(expression);
    // This has to precede the evaluation, which hands the values in constants_ to the translator.
    // Leaving out i and j keeps the imaginary unit from becoming a constant.
    UpdateConstants(expression_, mvstring(u"ij"));
    double re = 0.0;
    double im = 0.0;
    const int result = EvaluateExpression(InternalForm(expression_), &re, &im);
    if (result < 1) {
        // The coordinates are emptied, but the mode and the expression stay, so the dialog can
        // show the text again for correction.
        SetCoordinateTexts(mvstring(), mvstring());
        return result;
    }
    LockUnlessPlainNumbers({expression_});
    // The texts are the "%lG" numbers; the values stay exact, not rounded
    // to six figures by way of the texts.
    SetCoordinateTexts(mvstring(re), mvstring(im));
    // This must follow the texts: a real part of 1/3 is written as 0.333333, and this call puts
    // the full value back.
    SetValue({re, im});
    return result;
}

// Protected helpers

void mvcomplexnumberobject::Bind(mvevaluatedparameter& parameter) {
    // The evaluator refers to this object's list rather than one of its own, so x, y, modulus and
    // angle share the same constants. Without a grid, angles are taken in radians.
    parameter.evaluator.SetConstantList(&constants_);
    parameter.evaluator.SetAngleMode(grid_ != nullptr ? grid_->angleUnit : mvgrid::RADIANS, true);
}

// The internal form is scanned, where function names are capitals: "cos"
// typed names no constants c, o and s.
void mvcomplexnumberobject::UpdateConstants(const mvstring& typedText, const mvstring& excluded) {
    if (constants_.UpdateFromText(InternalForm(typedText), excluded, true) != mvconstantlist::NO_CONSTANTS) {
        constants_.GetInstance()->SortByName();
        constants_.MoveTo(0);
    }
}

void mvcomplexnumberobject::LockUnlessPlainNumbers(std::initializer_list<mvstring> texts) {
    // For example "2" and "3" leave the number free to move, while "a+1" fixes it, since its place
    // then follows from the constant.
    const bool plain = std::all_of(texts.begin(), texts.end(),
                                   [](const mvstring& text) { return text.IsUnsignedNumber() != 0; });
    if (!plain) {
        state_ |= STATE_FIXED;
    }
}

void mvcomplexnumberobject::SetCoordinateTexts(const mvstring& xText, const mvstring& yText) {
    Bind(x_);
    x_.SetText(xText);
    Bind(y_);
    y_.SetText(yText);
}

// Needs the mode, the expression and the constants in place, so Read calls it last. The other
// modes do not evaluate through the translator.
void mvcomplexnumberobject::RebuildTranslator() {
    if (mode_ == MODE_EXPRESSION) {
        BuildTranslator(evaluator_, constants_, u"", InternalForm(expression_));
    }
}

// Changes the two coordinates only; the modulus, the angle and the expression text keep what they
// held.
void mvcomplexnumberobject::SetValue(std::complex<double> z) {
    x_.SetValue(z.real());
    y_.SetValue(z.imag());
}

// Private helpers

void mvcomplexnumberobject::FillTransfer(mvcomplexnumbertransfer& transfer) const {
    mvequationstring* texts = transfer.texts.texts;
    texts[mvcomplexnumbertransfer::X] = mvequationstring(x_.GetText());
    texts[mvcomplexnumbertransfer::Y] = mvequationstring(y_.GetText());
    // The conversion works in place: the two variables go in as x and y and come out as modulus
    // and angle, so 3+4i gives a modulus of 5.
    double r = GetX();
    double theta = GetY();
    grid_->CartesianToPolar(r, theta);
    mvstring angle;
    texts[mvcomplexnumbertransfer::R] = mvequationstring(mvstring(r));
    texts[mvcomplexnumbertransfer::THETA] =
        mvequationstring(grid_->FormatCoordinate(angle, theta, mvgrid::KIND_ANGLE));
    texts[mvcomplexnumbertransfer::EXPRESSION] = mvequationstring(expression_);
    transfer.cartesian = mode_ == MODE_CARTESIAN ? 1 : 0;
    transfer.polar = mode_ == MODE_POLAR ? 1 : 0;
    transfer.expression = mode_ == MODE_EXPRESSION ? 1 : 0;
    switch (mode_) {
    case MODE_CARTESIAN:
        // Replaces the stored expression set above, which belongs to another mode, with the
        // present value as one text.
        texts[mvcomplexnumbertransfer::EXPRESSION] = mvequationstring(CartesianText(GetX(), GetY()));
        break;
    case MODE_POLAR: {
        // After a drag the polar form of the new position is shown.
        if (!movedSinceEdit_) {
            // Without a move the typed texts replace the computed ones, so constants survive
            // reopening the dialog. Modulus 2 and angle t give the expression "2(cos(t)+isin(t))".
            const mvstring rText = r_.GetText();
            const mvstring thetaText = theta_.GetText();
            texts[mvcomplexnumbertransfer::R] = mvequationstring(rText);
            texts[mvcomplexnumbertransfer::THETA] = mvequationstring(thetaText);
            texts[mvcomplexnumbertransfer::EXPRESSION] = mvequationstring(Tidy(
                rText + mvstring(u"(cos(") + thetaText + mvstring(u")+isin(") + thetaText + mvstring(u"))")));
        }
        // Read back from the transfer, so x and y match the modulus and angle shown there, whether
        // typed or computed from the position.
        const mvstring rText = texts[mvcomplexnumbertransfer::R];
        const mvstring thetaText = texts[mvcomplexnumbertransfer::THETA];
        texts[mvcomplexnumbertransfer::X] =
            mvequationstring(Tidy(rText + mvstring(u"cos(") + thetaText + mvstring(u")")));
        texts[mvcomplexnumbertransfer::Y] =
            mvequationstring(Tidy(rText + mvstring(u"sin(") + thetaText + mvstring(u")")));
        break;
    }
    default:
        // After a move the typed expression no longer gives the position, so the cartesian form of
        // the new place is shown instead.
        if (movedSinceEdit_) {
            texts[mvcomplexnumbertransfer::EXPRESSION] = mvequationstring(CartesianText(GetX(), GetY()));
        }
        break;
    }
    transfer.showVector = showVector_ != 0 ? BST_CHECKED : BST_UNCHECKED;
}

void mvcomplexnumberobject::DrawVector(TDC& dc) {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    // Clipping comes before the conversion to pixels, so a number far outside the view is not
    // converted. It also returns 0 without a grid, which makes the uses of grid_ below valid.
    if (ClipVectorToView(&x1, &y1, &x2, &y2) == 0) {
        return;
    }
    const TPoint from(grid_->WorldToPixelX(x1), grid_->WorldToPixelY(y1));
    const TPoint to(grid_->WorldToPixelX(x2), grid_->WorldToPixelY(y2));
    const TColor colour = selected_ != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const double width = drawOptions_.lineThickness * 100.0;
    if (drawOptions_.drawingMode == DrawingModeSmooth) {
        Gdiplus::Graphics graphics(dc.GetHDC());
        ScaleForPrinterDC(graphics, dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Pen pen(Gdiplus::Color(colour.Red(), colour.Green(), colour.Blue()),
                         static_cast<Gdiplus::REAL>(width));
        SetGdiplusPenLineStyle(pen, drawOptions_.dashStyle);
        graphics.DrawLine(&pen, from.x, from.y, to.x, to.y);
        return;
    }
    // The GDI pen takes a whole width: a thickness of 0.125 gives 12.5 for the smooth pen above
    // but 12 here.
    const TPen pen(colour, static_cast<int>(width));
    dc.SelectObject(pen);
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    // With this raster operation, drawing the same line a second time restores the pixels beneath
    // it. The previous mode is put back afterwards because the device context belongs to the
    // caller.
    const int previous = exclusive ? dc.SetROP2(R2_NOTXORPEN) : 0;
    dc.MoveTo(from.x, from.y);
    dc.LineTo(to.x, to.y);
    if (exclusive) {
        dc.SetROP2(previous);
    }
    // The local pen must be out of the device context before it is destroyed, since GDI does not
    // delete a selected pen.
    dc.RestorePen();
}

// Persistence
//
// Record, version 1 (the reader knows no other):
//   word32 4 and the mvcursor record
//   word32 mode (0 cartesian, 1 polar, 2 expression)
//   the expression (embedded mvstring)
//   word32 show vector (0 or 1)
// The translator is not stored: it is built again from the expression.

void mvcomplexnumberobject::Streamer::Write(opstream& os) const {
    const mvcomplexnumberobject& object = *GetObject();
    WriteBaseObject<mvcursor>(&object, os);
    // The order of these writes is the record's format and has to match Read.
    os.writeWord32(static_cast<uint32_t>(object.mode_));
    WriteEmbeddedObject(os, object.expression_);
    os.writeWord32(object.showVector_ != 0 ? 1u : 0u);
}

int mvcomplexnumberobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvcomplexnumberobject& object = *GetObject();
    if (ReadBaseObject<mvcursor>(&object, is) != PS_OK) {
        return is.result();
    }
    const uint32_t mode = is.readWord32();
    ReadEmbeddedObject(is, object.expression_);
    object.showVector_ = is.readWord32() != 0 ? 1 : 0;
    // One check covers the three reads above; the mode is not taken over from a stream that
    // failed.
    if (!is.good()) {
        return is.result();
    }
    // An unknown mode, such as 7, becomes cartesian, which needs neither the expression nor the
    // translator.
    object.mode_ = mode <= MODE_EXPRESSION ? static_cast<int32_t>(mode) : MODE_CARTESIAN;
    object.movedSinceEdit_ = false;
    object.RebuildTranslator();
    return is.result();
}

REGISTER_STREAMABLE(mvcomplexnumberobject);
REGISTER_OBJECT_TYPE(mvcomplexnumberobject, mvcomplexnumberobject::TypeId);

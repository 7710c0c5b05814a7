/*
 * Keeps a straight line through a parent point up to date and lets the user edit, step and store
 * its gradient. Recalculate is the centre: it combines the point, the construction variant, the
 * gradient and the vertical mark into line_, which drawing, hit testing, constraining and the
 * details text then read. SetGradientText changes the gradient and the mark but not line_, so a
 * Recalculate must follow before the change shows. OnConstantChanged and AdjustStep make that call
 * themselves.
 */
#include "objects2d/constructions/mvlinefromonepointobject.h"

#include "app/mvpageclientdc.h"
#include "core/mvstreams.h"
#include "expressions/mvexpressionresults.h"
#include "objects2d/constructions/mvconstructionsupport.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mventersingleparameterdialog.h"

namespace {

mvstring Text(int id) {
    return mvstring::LoadLanguageText(id);
}

// Converts a copy, so the caller's text stays as the user typed it.
mvequationstring Typed(const mvstring& text) {
    mvequationstring typed(text);
    typed.ToInternalForm();
    return typed;
}

} // namespace

// Construction

mvlinefromonepointobject::mvlinefromonepointobject() {
    // GetStraightLine returns this flag, so it is what lets the base class recognise the object as
    // a line when it asks for the geometry.
    flags_ |= FLAG_STRAIGHT_LINE;
}

mvlinefromonepointobject::mvlinefromonepointobject(StreamableInit) : mvlabelledaxisobject(streamableInit) {}

mvlinefromonepointobject::~mvlinefromonepointobject() = default;

// Overridden operations

mvstring mvlinefromonepointobject::GetName() const {
    // The three names have consecutive string ids, so the variant serves as an offset: 2 loads
    // 15026. A variant outside 0 to 2 would load an unrelated string and gives an empty name
    // instead.
    if (constructionVariant_ < KIND_HORIZONTAL || constructionVariant_ > KIND_GRADIENT) {
        return mvstring();
    }
    return Text(HorizontalStringId + constructionVariant_);
}

void mvlinefromonepointobject::Recalculate() {
    mvlabelledaxisobject::Recalculate();
    // Without its point the line keeps its last position.
    if (point_ == nullptr) {
        return;
    }
    const double x0 = point_->GetX();
    const double y0 = point_->GetY();
    // A gradient line with the mark set is handled as a vertical one, since no finite gradient
    // describes it.
    const bool vertical = constructionVariant_ == KIND_VERTICAL ||
                          (constructionVariant_ == KIND_GRADIENT && verticalMark_ != 0);
    if (constructionVariant_ == KIND_HORIZONTAL) {
        gradient_.SetValue(0.0);
        line_ = {0.0, y0, CURVE_Y_OF_X};
    } else if (vertical) {
        gradient_.SetValue(0.0);
        // A vertical line is kept as x in terms of y, so the intercept field holds an x value.
        // Through (3, 5) it is x = 0·y + 3.
        line_ = {0.0, x0, CURVE_X_OF_Y};
    } else if (constructionVariant_ == KIND_GRADIENT) {
        const double m = gradient_.GetValue();
        // The intercept is chosen so that the line passes through the point: gradient 2 through
        // (3, 5) gives 5 - 2·3 = -1, which is y = 2x - 1.
        line_ = {m, y0 - m * x0, CURVE_Y_OF_X};
    }
    // The base class field has to agree with line_, because the reader restores the line's curve
    // kind from it.
    curveKind_ = line_.curveKind;
}

int mvlinefromonepointobject::Edit(TWindow* parent, mvstring&) {
    if (constructionVariant_ != KIND_GRADIENT) {
        return IDCANCEL;
    }
    // The dialog works on a copy of the text, so cancelling leaves the gradient untouched.
    mvequationstring text(gradient_.text);
    mventersingleparameterdialog dialog(parent, &text);
    dialog.SetCaption(Text(EnterGradientStringId).GetText());
    dialog.SetLabels(Text(GradientStringId), mvstring());
    const int result = dialog.Execute();
    if (result == IDOK) {
        SetGradientText(text);
    }
    return result;
}

int mvlinefromonepointobject::GetStraightLine(double* gradient, double* intercept) {
    *gradient = line_.gradient;
    *intercept = line_.intercept;
    // The result is the flag bit itself, so test it for non-zero and not for 1. The two numbers
    // alone do not tell the direction: x = 3 and y = 3 both give gradient 0 and intercept 3, and
    // only the curve kind separates them.
    return static_cast<int>(flags_ & FLAG_STRAIGHT_LINE);
}

void mvlinefromonepointobject::Draw(TDC* dc, int mode, int drawMode) {
    mvlabelledaxisobject::Draw(dc, mode, drawMode);
    if (dc == nullptr || dc->GetHDC() == nullptr || grid_ == nullptr) {
        return;
    }
    // No ends come back when no part of the line is in view, and then nothing is drawn.
    if (const auto ends = line_.VisibleEnds(*grid_)) {
        DrawObjectSegments(*dc, *this, *grid_, {*ends});
    }
}

int mvlinefromonepointobject::HitTest(TPoint* point) {
    // The line is tested before the label, so where they overlap the answer is 1 and not
    // HIT_LABEL.
    if (grid_ != nullptr && point != nullptr && line_.HitTest(*grid_, *point) != 0) {
        return 1;
    }
    return mvlabelledaxisobject::HitTest(point);
}

double mvlinefromonepointobject::DistanceFrom(TPoint* point) {
    // -1 stands for no distance, as a real distance cannot be negative.
    return grid_ != nullptr && point != nullptr ? line_.DistanceFrom(*grid_, *point) : -1.0;
}

int mvlinefromonepointobject::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    return line_.Constrain(snap, x, y, flags);
}

void mvlinefromonepointobject::OnConstantChanged(TDC* dc, const mvstring& name, int) {
    // Constants that the gradient does not name are ignored, which saves a needless recalculation
    // and redraw.
    if (constants_.Find(name) == nullptr) {
        return;
    }
    // Has to come before Recalculate, which takes the gradient's current value and does not
    // evaluate the formula again.
    gradient_.EvaluateIfTextual();
    Recalculate();
    ShowConstantChange(*this, dc);
}

void mvlinefromonepointobject::GetConstants(mvconstantlist& constants) {
    constants.AppendAll(constants_);
}

int mvlinefromonepointobject::EditAnimation(TWindow* window, mvstring&) {
    // The texts are refreshed before the window is made or shown, since the window uses this same
    // pair. It starts from the gradient's present value as a number, not from the typed formula.
    adjustTexts_.first = mvequationstring(mvstring(gradient_.GetValue()));
    adjustTexts_.second = mvequationstring(mvstring(step_));
    mvparameteranimationdialog* adjust = window_.Ensure([this] { return MakeWindow(); });
    if (adjust == nullptr) {
        return 0;
    }
    adjust->SetCaption(Text(AdjustGradientStringId).GetText());
    adjust->parameterName = Text(GradientStringId);
    window_.Show(window);
    return 1;
}

void mvlinefromonepointobject::ApplyAnimationTexts() {
    gradient_.SetText(adjustTexts_.first);
    double step = 0.0;
    // A step text that does not evaluate to a number leaves the previous step in force.
    if (EvaluateTypedNumber(adjustTexts_.second, step)) {
        step_ = step;
    }
}

// The line is erased (exclusive-or) and drawn again around the change, its
// dependants drawn before and recalculated after it.
void mvlinefromonepointobject::AdjustStep(TWindow* window, int action, double value, int) {
    mvpageclientdc context(window);
    TDC& dc = *context.Get();
    // In exclusive-or mode a second drawing at the same place removes the first, so this Draw must
    // come before the gradient changes and its partner after Recalculate. In other modes neither
    // is made.
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    if (exclusive) {
        Draw(&dc, 0, 1);
    }
    DrawDependents(&dc);
    double gradient = gradient_.GetValue();
    switch (action) {
    case ANIMATE_STEP_UP:
        gradient += step_;
        break;
    case ANIMATE_STEP_DOWN:
        gradient -= step_;
        break;
    case ANIMATE_SET_VALUE:
        gradient = value;
        break;
    // Any other action takes over the texts typed in the window, then goes on from the gradient
    // they give.
    default:
        ApplyAnimationTexts();
        gradient = gradient_.GetValue();
        break;
    }
    if (grid_ != nullptr) {
        // Repeated steps leave rounding remains: 0.3 less 0.1 three times gives about -2.8e-17 and
        // not 0. The grid is asked to clear such values; without a page the value stays as
        // computed.
        gradient = grid_->ZeroIfNegligible(gradient, mvgrid::KIND_X);
    }
    gradient_.SetValue(gradient);
    // Cleared before Recalculate, which would otherwise keep the line vertical and set the
    // gradient back to 0.
    verticalMark_ = 0;
    Recalculate();
    if (exclusive) {
        Draw(&dc, 0, 1);
    }
    RecalculateDependents(&dc, RECALCULATE_REDRAW);
}

void mvlinefromonepointobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        // A parent that is not an mvcursor leaves the point null, and Recalculate then does not
        // move the line.
        point_ = dynamic_cast<mvcursor*>(parent);
    }
}

void mvlinefromonepointobject::RemoveParent(mvaxisobject* parent, int) {
    // The parent is recognised by its pointer, and the index plays no part. line_ is not cleared.
    if (parent != nullptr && parent == point_) {
        point_ = nullptr;
    }
}

mvaxisobject* mvlinefromonepointobject::GetParent(int) const {
    return point_;
}

mvstring mvlinefromonepointobject::GetDetailsText(int flags) {
    // The equation is written with the help of the page's grid, so there is no text before the
    // object is attached.
    if (grid_ == nullptr) {
        return mvstring();
    }
    return DetailsPrefix(GetName(), flags) + line_.Equation(*grid_, flags) +
           mvaxisobject::GetDetailsText(flags);
}

// New operations

// A gradient that evaluates to infinity turns the line vertical through its
// point; a later finite one turns it back.
int mvlinefromonepointobject::SetGradientText(const mvstring& text) {
    // The constants are collected and handed to the evaluator before SetText, so that the names in
    // the formula can be found when it is evaluated.
    constants_.UpdateFromText(Typed(text).GetInternalForm(), mvstring(), true);
    gradient_.evaluator.SetConstantList(&constants_);
    const int result = gradient_.SetText(text);
    // The last result is looked at only for a text that parsed. Every other outcome, an unparsed
    // text included, clears the vertical mark.
    const bool parsed = (gradient_.state & mvevaluatedparameter::STATE_PARSED) != 0;
    if (parsed && gradient_.lastResult == mvexpressionresults::EvaluateInfinite) {
        verticalMark_ = 1;
    } else {
        verticalMark_ = 0;
        flags_ |= FLAG_ANIMATABLE;
    }
    return result;
}

mvparameteranimationdialog* mvlinefromonepointobject::MakeWindow() {
    // The window is given the address of this object's text pair, so the pair has to outlive the
    // window.
    return new mvparameteranimationdialog(this, nullptr, &adjustTexts_);
}

// Persistence
//
// Record, version 5: word32 1 and the labelled part; the constants
// (embedded mvconstantlist); the gradient (embedded mvevaluatedparameter);
// step and intercept (doubles); the "Adjust Gradient" window as its slot
// stores it (word32 present, then its record). The vertical mark is not
// stored. Older versions, none of which carries a label:
//   1: word32 4 and the mvaxisobject part; gradient as a double; step;
//      intercept
//   2: the mvaxisobject part; gradient embedded; step; intercept
//   3: the mvaxisobject part; constants; gradient; step; intercept
//   4: as 3, then the window

void mvlinefromonepointobject::Streamer::Write(opstream& os) const {
    const mvlinefromonepointobject& object = *GetObject();
    WriteBaseObject<mvlabelledaxisobject>(&object, os);
    WriteEmbeddedObject(os, object.constants_);
    WriteEmbeddedObject(os, object.gradient_);
    os.writeDouble(object.step_);
    os.writeDouble(object.line_.intercept);
    object.window_.Write(os);
}

int mvlinefromonepointobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvlinefromonepointobject& object = *GetObject();
    // Version 5 put the labelled part between this record and the mvaxisobject part, so the
    // version decides which base reader fits the bytes.
    const int base = classVersion >= 5 ? ReadBaseObject<mvlabelledaxisobject>(&object, is)
                                       : ReadBaseObject<mvaxisobject>(&object, is);
    if (base != PS_OK) {
        return is.result();
    }
    if (classVersion < 5) {
        object.DropLabel();
    }
    if (classVersion >= 3) {
        ReadEmbeddedObject(is, object.constants_);
        // The evaluator is pointed at this object's own list before the gradient is read.
        object.gradient_.evaluator.SetConstantList(&object.constants_);
    }
    if (classVersion == 1) {
        object.gradient_.SetValue(is.readDouble());
    } else {
        ReadEmbeddedObject(is, object.gradient_);
    }
    object.step_ = is.readDouble();
    // Only the intercept of line_ is in the record. Gradient and curve kind are put back from the
    // fields read before, so the line is complete even before the first Recalculate.
    object.line_.intercept = is.readDouble();
    object.line_.gradient = object.gradient_.GetValue();
    object.line_.curveKind = object.curveKind_;
    // The stream is checked first, so that a record already broken does not lead to a window being
    // read.
    if (classVersion >= 4 && is.good()) {
        object.window_.Read(is, [&object] { return object.MakeWindow(); });
    }
    return is.result();
}

REGISTER_STREAMABLE(mvlinefromonepointobject);
REGISTER_OBJECT_TYPE(mvlinefromonepointobject, mvlinefromonepointobject::TypeId);

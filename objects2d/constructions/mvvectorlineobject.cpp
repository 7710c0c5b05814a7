/*
 * Turns the vector form a + λb into the gradient and intercept form held in line_. The four
 * parameters carry a and b: they come from typed texts through Edit and SetTexts, or are copied
 * from a point and a vector by Recalculate, which then derives the line. constructionVariant_
 * selects the source, and with it the parents and whether editing is possible. Typed texts share
 * constants_, which must be up to date before they are parsed and which decides whether a changed
 * constant concerns this line. SetTexts stores parameters only; line_ follows at the next
 * Recalculate.
 */
#include "objects2d/constructions/mvvectorlineobject.h"

#include <sstream>

#include "core/mvpoint.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "expressions/mvsolverhelpers.h"
#include "objects2d/constructions/mvconstructionsupport.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvvectorlinedialog.h"
#include "objects2d/constructions/mvvectorobject.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/symbolic/mvmathmlexpression.h"
#include "platform/win/locale.h"
#include "platform/win/unicode.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"

namespace {

// Details flags.
enum : int { DETAILS_TEXTS = 0x1, DETAILS_MATHML = 0x10 };

// The MathML builders are given UTF-8 text, while mvstring holds UTF-16.
std::string Narrow(const mvstring& text) {
    return Utf16ToUtf8(text.View());
}

} // namespace

// Construction

mvvectorlineobject::mvvectorlineobject() = default;

// b starts as (1, 1), so there is a usable direction until Read replaces the values.
mvvectorlineobject::mvvectorlineobject(StreamableInit)
    : mvlinefromonepointobject(streamableInit), ax_(0.0), ay_(0.0), bx_(1.0), by_(1.0) {}

// Overridden operations

mvstring mvvectorlineobject::GetName() const {
    // The kind is added to a string id, so a value outside the two kinds must not reach the
    // lookup. Kind 1 loads 15109 + 1 = 15110.
    if (constructionVariant_ != KIND_TYPED && constructionVariant_ != KIND_FROM_VECTOR) {
        return mvstring();
    }
    return mvstring::LoadLanguageText(FirstNameStringId + constructionVariant_);
}

// The tests against 0 are exact: b = (0, 0) alone leaves the line undefined.
void mvvectorlineobject::Recalculate() {
    // Calls mvlabelledaxisobject directly instead of the immediate base, because the line itself
    // is worked out below from a and b.
    mvlabelledaxisobject::Recalculate();
    // Both parents are needed; while either is missing, the last copied a and b stay in use.
    if (constructionVariant_ == KIND_FROM_VECTOR && point_ != nullptr && vector_ != nullptr) {
        ax_.SetValue(point_->GetX());
        ay_.SetValue(point_->GetY());
        bx_.SetValue(vector_->GetX());
        by_.SetValue(vector_->GetY());
    }
    nullDirection_ = false;
    const double ax = ax_.GetValue();
    const double ay = ay_.GetValue();
    const double bx = bx_.GetValue();
    const double by = by_.GetValue();
    if (bx != 0.0) {
        const double m = by / bx;
        // With a = (1, 2) and b = (2, 6), m is 3 and the intercept 2 - 3 * 1 = -1, so y = 3x - 1.
        line_ = {m, ay - m * ax, CURVE_Y_OF_X};
    } else if (by != 0.0) {
        // An upright line has no gradient in x, so it is held as x over y: a = (4, 1) with b = (0,
        // 5) gives x = 0 * y + 4.
        line_ = {0.0, ax, CURVE_X_OF_Y};
    } else {
        // Returning here leaves line_, gradient_ and curveKind_ all at the previous line, so the
        // three still agree; nullDirection_ alone records the state.
        nullDirection_ = true;
        return;
    }
    gradient_.SetValue(line_.gradient);
    curveKind_ = line_.curveKind;
}

int mvvectorlineobject::Edit(TWindow* parent, mvstring&) {
    if (constructionVariant_ != KIND_TYPED) {
        return IDCANCEL;
    }
    mvvectorlinedialog::mvtransfer transfer;
    const auto parameters = Parameters();
    for (int i = 0; i < 4; ++i) {
        // The fields receive the texts, not the values, so a component typed with a constant's
        // name shows that name again.
        transfer.texts[i] = mvequationstring(parameters[i]->GetText());
    }
    mvvectorlinedialog dialog(parent, &transfer);
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    const mvstring texts[4] = {transfer.texts[0], transfer.texts[1], transfer.texts[2], transfer.texts[3]};
    SetTexts(texts);
    return IDOK;
}

void mvvectorlineobject::Draw(TDC* dc, int mode, int drawMode) {
    mvlinefromonepointobject::Draw(dc, mode, drawMode);
    // Drawn after the base's line, so that the marker at a lies on top of it.
    if (grid_ != nullptr && dc != nullptr && dc->GetHDC() != nullptr) {
        const mvpoint a(ax_.GetValue(), ay_.GetValue(), 0.0);
        DrawResultMarkers(*dc, *this, *grid_, &a, 1);
    }
}

void mvvectorlineobject::OnConstantChanged(TDC* dc, const mvstring& name, int) {
    if (constants_.Contains(name) == 0) {
        return;
    }
    // Recalculate reads only the stored values, so the parameters have to be evaluated first. If b
    // is typed as (k, 2) and k goes from 1 to 2, the gradient goes from 2 to 1.
    for (mvevaluatedparameter* parameter : Parameters()) {
        parameter->EvaluateIfTextual();
    }
    Recalculate();
    ShowConstantChange(*this, dc);
}

void mvvectorlineobject::SetParent(mvaxisobject* parent, int index) {
    if (constructionVariant_ != KIND_FROM_VECTOR) {
        return;
    }
    if (index == 0) {
        mvlinefromonepointobject::SetParent(parent, index);
    } else if (index == 1) {
        // A parent of another type becomes null here, and Recalculate then stops copying from the
        // parents.
        vector_ = dynamic_cast<mvvectorobject*>(parent);
    }
}

void mvvectorlineobject::RemoveParent(mvaxisobject* parent, int index) {
    mvlinefromonepointobject::RemoveParent(parent, index);
    // The vector is matched by pointer, whatever the index. It is not owned, so the pointer must
    // be dropped before the vector can go away.
    if (parent != nullptr && parent == vector_) {
        vector_ = nullptr;
    }
}

int mvvectorlineobject::GetParentCount() const {
    return constructionVariant_ == KIND_FROM_VECTOR ? 2 : 0;
}

mvaxisobject* mvvectorlineobject::GetParent(int index) const {
    if (constructionVariant_ != KIND_FROM_VECTOR) {
        return nullptr;
    }
    switch (index) {
    case 0:
        return point_;
    case 1:
        return vector_;
    default:
        return nullptr;
    }
}

// "[x, y] = [ax, ay] + λ[bx, by]", the values at the page's precision (the
// typed texts with flag 1), a tab, then the base's details; with flag
// 0x10 the equation as MathML, alone.
mvstring mvvectorlineobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    if ((flags & DETAILS_MATHML) != 0) {
        return MathMLDetails();
    }
    // The separator follows the user's locale, which keeps it distinct where the comma is the
    // decimal sign, as in "1,5; 2".
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
    const bool arabic = (flags & DETAILS_RIGHT_TO_LEFT) != 0;
    const bool texts = (flags & DETAILS_TEXTS) != 0;
    const auto shown = [&](const mvevaluatedparameter& parameter) {
        return texts ? parameter.GetText() : mvstring(parameter.GetValue(), grid_->precision);
    };
    const mvstring x(arabic ? u"\u0633" : u"x");
    const mvstring y(arabic ? u"\u0635" : u"y");
    // U+200F is the right-to-left mark; it gives the Greek letter a right-to-left neighbour in
    // Arabic text.
    const mvstring lambda(arabic ? u"\u03BB\u200F" : u"\u03BB");
    return DetailsPrefix(GetName(), flags) + mvstring(u"[") + x + separator + y + mvstring(u"] = [") +
           shown(ax_) + separator + shown(ay_) + mvstring(u"] + ") + lambda + mvstring(u"[") + shown(bx_) +
           separator + shown(by_) + mvstring(u"]\t") + mvaxisobject::GetDetailsText(flags);
}

// New operations

void mvvectorlineobject::SetTexts(const mvstring texts[4]) {
    // All four texts are joined for a single scan. Scanning them one by one could drop a constant
    // named only in a when b is scanned.
    mvstring scanned;
    for (int i = 0; i < 4; ++i) {
        mvequationstring typed(texts[i]);
        typed.ToInternalForm();
        scanned += typed.GetInternalForm();
    }
    if (constants_.UpdateFromText(scanned, mvstring(), true) != mvconstantlist::NO_CONSTANTS) {
        constants_.GetInstance()->SortByName();
        constants_.GetInstance()->MoveTo(0);
    }
    const auto parameters = Parameters();
    for (int i = 0; i < 4; ++i) {
        // The constant list and angle unit must be set before SetText, whose parse uses them:
        // sin(30) is 0.5 in degrees but about -0.99 in radians. Without a grid the evaluator keeps
        // the angle mode it has.
        parameters[i]->evaluator.SetConstantList(&constants_);
        if (grid_ != nullptr) {
            parameters[i]->evaluator.SetAngleMode(grid_->angleUnit, false);
        }
        parameters[i]->SetText(texts[i]);
    }
}

// Helpers

std::array<mvevaluatedparameter*, 4> mvvectorlineobject::Parameters() {
    // Edit, SetTexts and the stream record all rely on this order; changing it would swap
    // components when existing records are read.
    return {&ax_, &ay_, &bx_, &by_};
}

std::array<const mvevaluatedparameter*, 4> mvvectorlineobject::Parameters() const {
    return {&ax_, &ay_, &bx_, &by_};
}

// (x, y) = (ax, ay) + λ (bx, by) as MathML content: an equation of
// vectors, λ named by its character.
mvstring mvvectorlineobject::MathMLDetails() const {
    using namespace MathML;
    const auto column = [](const mvstring& first, const mvstring& second) {
        return MakeComplexMathMLExpression("vector", {MakeSimpleMathMLExpression("ci", Narrow(first)),
                                                      MakeSimpleMathMLExpression("ci", Narrow(second))});
    };
    // Operators come first in MathML content: eq takes the column x, y and a sum, plus takes a and
    // a product, times takes λ and b. The bytes CE BB are λ in UTF-8. The typed texts are used
    // here whatever the other flags say.
    const mvmathmlexpression equation = MakeComplexMathMLExpression(
        "apply",
        {MakeEmptyElementMathMLExpression("eq"), column(mvstring(u"x"), mvstring(u"y")),
         MakeComplexMathMLExpression(
             "apply", {MakeEmptyElementMathMLExpression("plus"), column(ax_.GetText(), ay_.GetText()),
                       MakeComplexMathMLExpression("apply", {MakeEmptyElementMathMLExpression("times"),
                                                             MakeSimpleMathMLExpression("ci", "\xCE\xBB"),
                                                             column(bx_.GetText(), by_.GetText())})})});
    std::ostringstream printed;
    equation.Print(printed, 1);
    return mvstring(std::u16string_view(Utf8ToUtf16(printed.str())));
}

// Persistence
//
// Record, version 1: word32 5 and the line-through-one-point record (its
// point, kind, constants and gradient); a x, a y, b x, b y (embedded
// mvevaluatedparameter records, over the constants); word32 1 when the
// direction is null, else 0.

void mvvectorlineobject::Streamer::Write(opstream& os) const {
    const mvvectorlineobject& line = *GetObject();
    WriteBaseObject<mvlinefromonepointobject>(&line, os);
    // The parameters follow the base part without a count, so Read must take the same four in the
    // same order.
    for (const mvevaluatedparameter* parameter : line.Parameters()) {
        WriteEmbeddedObject(os, *parameter);
    }
    os.writeWord32(line.nullDirection_ ? 1 : 0);
}

int mvvectorlineobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvvectorlineobject& line = *GetObject();
    // The base part has to come first: it holds the constants that the parameters below refer to.
    if (ReadBaseObject<mvlinefromonepointobject>(&line, is) != PS_OK) {
        return is.result();
    }
    for (mvevaluatedparameter* parameter : line.Parameters()) {
        // Each evaluator gets the list before its record is read, so names in the text can be
        // resolved against this line's own constants.
        parameter->evaluator.SetConstantList(&line.constants_);
        ReadEmbeddedObject(is, *parameter);
    }
    // Any nonzero word counts as true, though Write stores just 0 or 1.
    line.nullDirection_ = is.readWord32() != 0;
    return is.result();
}

REGISTER_STREAMABLE(mvvectorlineobject);
REGISTER_OBJECT_TYPE(mvvectorlineobject, mvvectorlineobject::TypeId);

#include "objects2d/constructions/mvvectorobject.h"

#include <algorithm>
#include <climits>
#include <sstream>

#include "core/mvequationstring.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "expressions/mvfactortext.h"
#include "objects2d/constructions/mvconstructionsupport.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvvectorobjectdialog.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/symbolic/mvmathmlexpression.h"
#include "platform/win/locale.h"
#include "platform/win/unicode.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvline.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// Details flags.
enum : int { DETAILS_TEXTS = 0x1, DETAILS_MATHML = 0x10 };
// The arrowhead: at the segment's middle, at least this many device pixels
// long, else four line widths.
constexpr int ArrowInMiddle = mvline::ARROW_IN_MIDDLE | 0x8;
constexpr int ArrowPixels = 9;
constexpr double ArrowWidths = 4.0;
constexpr int HitPixels = 5;

mvequationstring Typed(const mvstring& text) {
    mvequationstring typed(text);
    typed.ToInternalForm();
    return typed;
}

// A mapped coordinate that left the device's range: the page's "no value"
// or one clamped to the 32-bit limits.
bool IsOffDevice(int logical) {
    return logical == mvgrid::UndefinedLogical || logical == INT32_MAX || logical == INT32_MIN;
}

} // namespace

// Construction

mvvectorobject::mvvectorobject() {
    flags_ |= FLAG_STRAIGHT_LINE | FLAG_VECTOR;
    curveKind_ = CURVE_Y_OF_X;
}

mvvectorobject::mvvectorobject(StreamableInit)
    : mvaxisobject(streamableInit), constants_(streamableInit), x_(1.0), y_(1.0), r_(1.0), theta_(0.0) {}

mvvectorobject::~mvvectorobject() = default;

// Overridden operations

mvstring mvvectorobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvvectorobject::Recalculate() {
    if (grid_ == nullptr || tail_ == nullptr) {
        return;
    }
    const int32_t unit = PageAngleUnit();
    if (unit != lastAngleUnit_) {
        for (mvevaluatedparameter* component : {&x_, &y_}) {
            component->evaluator.SetAngleMode(unit, false);
            component->Reparse();
            component->EvaluateIfTextual();
        }
        lastAngleUnit_ = unit;
        RecalculateDependents(nullptr, 0);
    }
    const double x = x_.GetValue();
    const double y = y_.GetValue();
    const double x0 = tail_->GetX();
    const double y0 = tail_->GetY();
    if (x < -UprightBand || x > UprightBand) {
        line_.gradient = y / x;
        line_.intercept = y0 - x0 * line_.gradient;
        line_.curveKind = CURVE_Y_OF_X;
    } else if (y == 0.0) {
        line_.gradient = NullLine;
        line_.intercept = NullLine;
    } else {
        line_.gradient = x / y;
        line_.intercept = x0 - y0 * line_.gradient;
        line_.curveKind = CURVE_X_OF_Y;
    }
    curveKind_ = line_.curveKind;
}

int mvvectorobject::Edit(TWindow* parent, mvstring&) {
    if (grid_ == nullptr) {
        return IDCANCEL;
    }
    mvvectorobjectdialog::mvtransfer transfer;
    transfer.texts[0] = mvequationstring(x_.GetText());
    transfer.texts[1] = mvequationstring(y_.GetText());
    if (entryMode_ == ENTRY_POLAR) {
        transfer.texts[2] = mvequationstring(r_.GetText());
        transfer.texts[3] = mvequationstring(theta_.GetText());
        transfer.column = 0;
        transfer.polar = 1;
    } else {
        double r = x_.GetValue();
        double theta = y_.GetValue();
        grid_->CartesianToPolar(r, theta);
        mvstring angle;
        transfer.texts[2] = mvequationstring(mvstring(r));
        transfer.texts[3] = mvequationstring(grid_->FormatCoordinate(angle, theta, mvgrid::KIND_ANGLE));
    }
    mvvectorobjectdialog dialog(parent, &transfer);
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    if (transfer.polar != 0) {
        SetPolarTexts(transfer.texts[2], transfer.texts[3]);
    } else {
        SetColumnTexts(transfer.texts[0], transfer.texts[1]);
    }
    return IDOK;
}

void mvvectorobject::SetAxis(mvgrid* grid) {
    mvaxisobject::SetAxis(grid);
    lastAngleUnit_ = PageAngleUnit();
}

int mvvectorobject::GetStraightLine(double* gradient, double* intercept) {
    *gradient = line_.gradient;
    *intercept = line_.intercept;
    return static_cast<int>(flags_ & FLAG_STRAIGHT_LINE);
}

int mvvectorobject::GetSegment(double* x1, double* y1, double* x2, double* y2) {
    *x1 = tail_ != nullptr ? tail_->GetX() : 0.0;
    *y1 = tail_ != nullptr ? tail_->GetY() : 0.0;
    *x2 = *x1 + x_.GetValue();
    *y2 = *y1 + y_.GetValue();
    return 1;
}

// Tail to tip with a filled head at the middle; a segment with an end off
// the device's range is drawn clipped to the visible ranges, without a head.
void mvvectorobject::Draw(TDC* dc, int, int) {
    if (grid_ == nullptr || tail_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    mvpoint from(tail_->GetX(), tail_->GetY(), 0.0);
    mvpoint to(from.x + x_.GetValue(), from.y + y_.GetValue(), 0.0);
    mvline segment(grid_->WorldToPixelX(from.x), grid_->WorldToPixelY(from.y), grid_->WorldToPixelX(to.x),
                   grid_->WorldToPixelY(to.y));
    const bool clipped = IsOffDevice(segment.x1) || IsOffDevice(segment.y1) || IsOffDevice(segment.x2) ||
                         IsOffDevice(segment.y2);
    if (clipped) {
        if (!ClippedSegment(from, to)) {
            return;
        }
        segment = mvline(grid_->WorldToPixelX(from.x), grid_->WorldToPixelY(from.y),
                         grid_->WorldToPixelX(to.x), grid_->WorldToPixelY(to.y));
    }
    const TColor colour = IsSelected() != 0 ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const int width = static_cast<int>(drawOptions_.lineThickness * 100.0);
    LOGBRUSH solid{BS_SOLID, colour, 0};
    const TPen pen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, static_cast<DWORD>(std::max(width, 1)), solid);
    const TBrush brush(colour);
    dc->SelectObject(pen);
    dc->SelectObject(brush);
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    const int previous = exclusive ? dc->SetROP2(R2_NOTXORPEN) : 0;
    const bool smooth = drawOptions_.drawingMode == DrawingModeSmooth;
    const int lineStyle = drawOptions_.dashStyle;
    const int drawing = smooth ? mvline::DRAW_GDIPLUS | mvline::DRAW_ANTIALIAS : 0;
    if (clipped) {
        segment.Draw(*dc, lineStyle, drawing);
    } else {
        const int head = std::max(ArrowPixels * grid_->GetXPixel(), static_cast<int>(ArrowWidths * width));
        segment.DrawWithArrow(*dc, head, ArrowInMiddle, lineStyle, drawing);
    }
    if (exclusive) {
        dc->SetROP2(previous);
    }
    dc->RestorePen();
    dc->RestoreBrush();
}

int mvvectorobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || tail_ == nullptr || point == nullptr || !line_.IsLine()) {
        return 0;
    }
    const bool ofX = line_.curveKind == CURVE_Y_OF_X;
    const double tail = ofX ? tail_->GetX() : tail_->GetY();
    const double tip = tail + (ofX ? x_.GetValue() : y_.GetValue());
    const int from = ofX ? grid_->WorldToPixelX(tail) : grid_->WorldToPixelY(tail);
    const int to = ofX ? grid_->WorldToPixelX(tip) : grid_->WorldToPixelY(tip);
    const int along = ofX ? point->x : point->y;
    if (along < std::min(from, to) || along > std::max(from, to)) {
        return 0;
    }
    double across = 0.0;
    line_.EvaluateY(&across, ofX ? grid_->PixelToWorldX(point->x) : grid_->PixelToWorldY(point->y));
    const int mapped = ofX ? grid_->WorldToPixelY(across) : grid_->WorldToPixelX(across);
    const int reach = HitPixels * (ofX ? grid_->GetYPixel() : grid_->GetXPixel());
    const int distance = ofX ? point->y - mapped : point->x - mapped;
    return std::abs(distance) <= std::abs(reach) ? 1 : 0;
}

int mvvectorobject::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    GetSegment(&x1, &y1, &x2, &y2);
    const bool ofX = line_.curveKind == CURVE_Y_OF_X;
    const double from = ofX ? x1 : y1;
    const double to = ofX ? x2 : y2;
    return line_.Constrain(snap, x, y, flags, std::pair(std::min(from, to), std::max(from, to)));
}

void mvvectorobject::OnConstantChanged(TDC* dc, const mvstring& name, int) {
    if (constants_.Contains(name) == 0) {
        return;
    }
    for (mvevaluatedparameter* parameter : {&x_, &y_, &r_, &theta_}) {
        parameter->EvaluateIfTextual();
    }
    Recalculate();
    ShowConstantChange(*this, dc);
}

void mvvectorobject::GetConstants(mvconstantlist& constants) {
    constants.AppendAll(constants_);
}

void mvvectorobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        SetTail(parent);
    }
}

void mvvectorobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent != nullptr && parent == tail_) {
        tail_ = nullptr;
    }
}

mvaxisobject* mvvectorobject::GetParent(int) const {
    return tail_;
}

// "Vector: [x, y]", or typed in polar form "Vector: [r, θ] = [r, θ]", the
// values at the page's precision (the typed texts with flag 1), a tab, then
// the base's details. With flag 0x10 the column as MathML, alone.
mvstring mvvectorobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    if ((flags & DETAILS_MATHML) != 0) {
        return MathMLDetails();
    }
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
    const bool texts = (flags & DETAILS_TEXTS) != 0;
    const auto shown = [&](const mvevaluatedparameter& parameter) {
        return texts ? parameter.GetText() : mvstring(parameter.GetValue(), grid_->precision);
    };
    mvstring details = DetailsPrefix(GetName(), flags);
    if (entryMode_ == ENTRY_POLAR) {
        const bool arabic = (flags & DETAILS_RIGHT_TO_LEFT) != 0;
        details += mvstring(u"[") + mvstring(arabic ? u"\u0631" : u"r") + separator +
                   mvstring(arabic ? u"\u0647\u0640" : u"\u03B8") + mvstring(u"] = [") + shown(r_) +
                   separator + shown(theta_) + mvstring(u"]");
    } else {
        details += mvstring(u"[") + shown(x_) + separator + shown(y_) + mvstring(u"]");
    }
    return details + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// New operations

void mvvectorobject::SetColumnTexts(const mvstring& x, const mvstring& y) {
    entryMode_ = ENTRY_COLUMN;
    UpdateConstants(Typed(x).GetInternalForm() + Typed(y).GetInternalForm());
    Bind(x_);
    x_.SetText(x);
    Bind(y_);
    y_.SetText(y);
    lastAngleUnit_ = PageAngleUnit();
    // r and θ may name constants the column no longer uses: they become
    // plain numbers.
    SetPolarFromComponents();
}

// The r text goes in brackets unless it is one number or letter, so that
// r "1+1" gives (1+1)cos(θ).
void mvvectorobject::SetPolarTexts(const mvstring& r, const mvstring& theta) {
    entryMode_ = ENTRY_POLAR;
    UpdateConstants(Typed(r).GetInternalForm() + Typed(theta).GetInternalForm());
    Bind(r_);
    r_.SetText(r);
    Bind(theta_);
    theta_.SetText(theta);
    const mvstring length = FactorText(r);
    Bind(x_);
    x_.SetText(length + mvstring(u"cos(") + theta + mvstring(u")"));
    Bind(y_);
    y_.SetText(length + mvstring(u"sin(") + theta + mvstring(u")"));
    lastAngleUnit_ = PageAngleUnit();
}

void mvvectorobject::SetComponents(double x, double y) {
    x_.SetValue(x);
    y_.SetValue(y);
}

void mvvectorobject::SetPolarFromComponents() {
    double r = r_.GetValue();
    double theta = theta_.GetValue();
    if (grid_ != nullptr) {
        r = x_.GetValue();
        theta = y_.GetValue();
        grid_->CartesianToPolar(r, theta);
    }
    r_.SetValue(r);
    theta_.SetValue(theta);
}

void mvvectorobject::SetTail(mvaxisobject* parent) {
    tail_ = dynamic_cast<mvcursor*>(parent);
}

// Helpers

int32_t mvvectorobject::PageAngleUnit() const {
    return grid_ != nullptr ? grid_->angleUnit : mvgrid::DEGREES;
}

// The parameter's next parse takes them: a tree parsed before may name
// constants the list has just dropped, so it is never compiled again.
void mvvectorobject::Bind(mvevaluatedparameter& parameter) {
    parameter.evaluator.SetConstantList(&constants_);
    parameter.evaluator.SetAngleMode(PageAngleUnit(), false);
}

void mvvectorobject::UpdateConstants(const mvstring& texts) {
    if (constants_.UpdateFromText(texts, mvstring(), true) != mvconstantlist::NO_CONSTANTS) {
        constants_.GetInstance()->SortByName();
        constants_.GetInstance()->MoveTo(0);
    }
}

// Curve kind 1: the x ends kept to the x range, y from the line, an end
// beyond the y range moved along the line onto it; kind 0 likewise with x
// and y exchanged.
bool mvvectorobject::ClippedSegment(mvpoint& from, mvpoint& to) const {
    if (!line_.IsLine()) {
        return false;
    }
    const bool ofX = line_.curveKind == CURVE_Y_OF_X;
    const double low = ofX ? grid_->xMin : grid_->yMin;
    const double high = ofX ? grid_->xMax : grid_->yMax;
    const double u0 = std::clamp(ofX ? std::min(from.x, to.x) : std::min(from.y, to.y), low, high);
    const double u1 = std::clamp(ofX ? std::max(from.x, to.x) : std::max(from.y, to.y), low, high);
    const auto ends = line_.VisibleEnds(*grid_, u0, u1);
    if (!ends.has_value()) {
        return false;
    }
    from = ends->first;
    to = ends->second;
    return true;
}

// The column of the typed components as a MathML vector.
mvstring mvvectorobject::MathMLDetails() const {
    using namespace MathML;
    const mvmathmlexpression column = MakeComplexMathMLExpression(
        "vector", {MakeSimpleMathMLExpression("ci", Utf16ToUtf8(x_.GetText().View())),
                   MakeSimpleMathMLExpression("ci", Utf16ToUtf8(y_.GetText().View()))});
    std::ostringstream printed;
    column.Print(printed, 1);
    return mvstring(std::u16string_view(Utf8ToUtf16(printed.str())));
}

// Persistence
//
// Record, version 4: word32 4 and the mvaxisobject part (the tail point);
// the constants (embedded mvconstantlist); gradient and intercept
// (doubles); x, y, r, θ (embedded mvevaluatedparameter records); word32
// entry mode and last angle unit. Older versions:
//   1: the mvaxisobject part; gradient; intercept; x and y values
//      (doubles); entry mode. r and θ are 0.
//   2: the mvaxisobject part; gradient; intercept; the four parameters;
//      entry mode.
//   3: as 4 without the last angle unit.
// Before version 4 the last angle unit is the page's, noted when the
// vector joins it.

void mvvectorobject::Streamer::Write(opstream& os) const {
    const mvvectorobject& vector = *GetObject();
    WriteBaseObject<mvaxisobject>(&vector, os);
    WriteEmbeddedObject(os, vector.constants_);
    os.writeDouble(vector.line_.gradient);
    os.writeDouble(vector.line_.intercept);
    for (const mvevaluatedparameter* parameter : {&vector.x_, &vector.y_, &vector.r_, &vector.theta_}) {
        WriteEmbeddedObject(os, *parameter);
    }
    os.writeWord32(static_cast<uint32_t>(vector.entryMode_));
    os.writeWord32(static_cast<uint32_t>(vector.lastAngleUnit_));
}

int mvvectorobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvvectorobject& vector = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&vector, is) != PS_OK) {
        return is.result();
    }
    mvevaluatedparameter* parameters[4] = {&vector.x_, &vector.y_, &vector.r_, &vector.theta_};
    if (classVersion >= 3) {
        for (mvevaluatedparameter* parameter : parameters) {
            parameter->evaluator.SetConstantList(&vector.constants_);
        }
        ReadEmbeddedObject(is, vector.constants_);
    }
    vector.line_.gradient = is.readDouble();
    vector.line_.intercept = is.readDouble();
    if (classVersion == 1) {
        vector.x_.SetValue(is.readDouble());
        vector.y_.SetValue(is.readDouble());
        vector.r_.SetValue(0.0);
        vector.theta_.SetValue(0.0);
    } else {
        for (mvevaluatedparameter* parameter : parameters) {
            ReadEmbeddedObject(is, *parameter);
        }
    }
    vector.entryMode_ = static_cast<int32_t>(is.readWord32());
    if (classVersion >= 4) {
        vector.lastAngleUnit_ = static_cast<int32_t>(is.readWord32());
    }
    vector.line_.curveKind = vector.curveKind_;
    return is.result();
}

REGISTER_STREAMABLE(mvvectorobject);
REGISTER_OBJECT_TYPE(mvvectorobject, mvvectorobject::TypeId);

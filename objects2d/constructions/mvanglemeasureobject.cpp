/*
 * Measures the counter-clockwise angle between two arms at a vertex, taken from three points or
 * two straight lines, and shows it as a filled sector or right-angle square with a label.
 * Recalculate turns the parents into arm points, vertex and angle and asks for the label to be
 * placed afresh. Draw derives the start and sweep in logical units, which the outline, the label
 * placement and later hit tests then read, so that step must come first. Dialog settings pass
 * through a transfer record, and the streamer writes and reads the fields in one fixed order.
 */
#include "objects2d/constructions/mvanglemeasureobject.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

#include "core/mvangles.h"
#include "core/mvnumericutilities.h"
#include "core/mvstreams.h"
#include "objects2d/calculus/mvdependenttextbox.h"
#include "objects2d/constructions/mvanglemeasuredialog.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"
#include "platform/win/winmessages.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// π/2 rounded to nine decimals; IsRightAngle compares within a tolerance, so it needs no exact
// match.
constexpr double QuarterTurn = 1.570796327;
// An angle this close to a whole degree shows as that degree.
constexpr double WholeDegreeTolerance = 1e-8;
// Chords of a sector's arc per degree of sweep.
constexpr double ChordsPerDegree = 1.0;
// Draw places the label itself only in this attach mode; in other modes the label paints where it
// already is.
constexpr int32_t LabelAnchoredToSource = mvdependenttextbox::ATTACH_TO_POINT;
// Records from this version on carry the label and the decimal place settings.
constexpr uint32_t LabelSinceVersion = 2;

// fmod keeps the sign of its first argument, so a negative remainder is lifted by a full turn:
// -90° becomes 270°, and 450° becomes 90°.
double Normalised(double angle) {
    angle = std::fmod(angle, mvangles::FullTurn);
    return angle < 0.0 ? angle + mvangles::FullTurn : angle;
}

mvfloatpoint Float(double x, double y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// A straight line as a point on it and its direction, in single precision:
// y = m·x + c through (0, c) along (1, m); x = m·y + c through (c, 0)
// along (m, 1).
void LineOf(int kind, double m, double c, mvfloatpoint& point, mvfloatpoint& direction) {
    // For example, y = 2x + 3 gives the point (0, 3) and the direction (1, 2).
    if (kind == mvaxisobject::CURVE_Y_OF_X) {
        point = Float(0.0, c);
        direction = Float(1.0, m);
    } else {
        // Any other kind is read as x = m·y + c: with m = 2 and c = 3 the point is (3, 0) and the
        // direction (2, 1).
        point = Float(c, 0.0);
        direction = Float(m, 1.0);
    }
}

mvpoint Point(const mvfloatpoint& p) {
    return mvpoint(p.x, p.y, 0.0);
}

std::u16string Number(double value, const wchar_t* format) {
    wchar_t text[64] = {};
    std::swprintf(text, std::size(text), format, value);
    return std::u16string(text, text + std::wcslen(text));
}

} // namespace

// Construction

// The label starts anchored to the vertex, frameless over a transparent
// background.
mvanglemeasureobject::mvanglemeasureobject() {
    curveKind_ = CURVE_THETA;
    flags_ |= FLAG_FILLED;
    drawOptions_.transparent = true;
    drawOptions_.transparency = DefaultFillTransparency;
    auto* label = new mvdependenttextbox();
    label->SetConstructionVariant(mvdependenttextbox::SOURCE_IS_POINT);
    label->SetAttachMode(LabelAnchoredToSource);
    label->SetParent(this, 0);
    // This is a copy, so the changes take effect only through the Assign below.
    mvtextboxdrawoptions style = label->GetStyle();
    style.transparency = 100.0;
    style.frameShown = 0;
    style.transparencyOn = true;
    label->GetStyle().Assign(style);
    SetLabel(label);
}

// Leaves label_ null and the other members at their defaults; the streamer's Read supplies the
// label and the stored values.
mvanglemeasureobject::mvanglemeasureobject(StreamableInit) : mvaxisobject(streamableInit) {}

mvanglemeasureobject::~mvanglemeasureobject() {
    // Gives up this object's one reference; the label is deleted only when no other reference
    // remains.
    SetLabel(nullptr);
}

// Overridden operations

mvstring mvanglemeasureobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

// The angle runs counter-clockwise from arm A to arm B. Arms of no length
// keep the last angle; parallel lines make the angle 0.
void mvanglemeasureobject::Recalculate() {
    if (grid_ == nullptr) {
        return;
    }
    // Only an arm of no length sets this again below, so parallel lines do not count as invalid.
    invalid_ = 0;
    bool measure = true;
    if (constructionVariant_ == FROM_POINTS) {
        // With a parent absent, the last angle and positions stay and the label is not moved.
        if (firstPoint_ == nullptr || vertexPoint_ == nullptr || secondPoint_ == nullptr) {
            return;
        }
        first_ = mvpoint(firstPoint_->GetX(), firstPoint_->GetY(), 0.0);
        vertex_ = mvpoint(vertexPoint_->GetX(), vertexPoint_->GetY(), 0.0);
        second_ = mvpoint(secondPoint_->GetX(), secondPoint_->GetY(), 0.0);
    } else if (constructionVariant_ == FROM_LINES) {
        if (firstLine_ == nullptr || secondLine_ == nullptr) {
            return;
        }
        double m1 = 0.0, c1 = 0.0, m2 = 0.0, c2 = 0.0;
        // An answer of 0 means the parent is no straight line at the moment, which leaves the last
        // measurement in place.
        if (firstLine_->GetStraightLine(&m1, &c1) == 0 || secondLine_->GetStraightLine(&m2, &c2) == 0) {
            return;
        }
        mvfloatpoint p, d, q, e, meet;
        LineOf(firstLine_->GetCurveKind(), m1, c1, p, d);
        LineOf(secondLine_->GetCurveKind(), m2, c2, q, e);
        if (mvnumericutilities().IntersectLines(p, d, q, e, &meet)) {
            // The base point serves as the far end of the arm, so if it is the meeting point
            // itself it moves one step along the line. For y = x and y = 2x, meeting at (0, 0),
            // the arms end at (1, 1) and (1, 2), which gives atan2(1, 3), about 18.4°.
            if (p.x == meet.x && p.y == meet.y) {
                p = Float(p.x + d.x, p.y + d.y);
            }
            if (q.x == meet.x && q.y == meet.y) {
                q = Float(q.x + e.x, q.y + e.y);
            }
            // Each arm runs from the meeting point towards its line's base point, so the side on
            // which that point lies decides which of the angles at the crossing is measured.
            vertex_ = Point(meet);
            first_ = Point(p);
            second_ = Point(q);
        } else {
            // Skips the atan2 step so that the 0 stands; Draw then leaves out the sector but can
            // still show the label.
            measure = false;
            angle_ = 0.0;
            double p1x, p1y, p2x, p2y, q1x, q1y, q2x, q2y;
            // Segments that share an end still give a vertex for the label. With (0, 0)-(1, 0) and
            // (1, 0)-(3, 0), p2 equals q1, so the vertex is (1, 0) and the arms end at (0, 0) and
            // (3, 0). If no ends match, the three positions stay as they were.
            if (firstLine_->GetSegment(&p1x, &p1y, &p2x, &p2y) != 0 &&
                secondLine_->GetSegment(&q1x, &q1y, &q2x, &q2y) != 0) {
                const mvpoint p1(p1x, p1y, 0), p2(p2x, p2y, 0), q1(q1x, q1y, 0), q2(q2x, q2y, 0);
                if (p1 == q1) {
                    first_ = p2, vertex_ = p1, second_ = q2;
                } else if (p1 == q2) {
                    first_ = p2, vertex_ = p1, second_ = q1;
                } else if (p2 == q1) {
                    first_ = p1, vertex_ = p2, second_ = q2;
                } else if (p2 == q2) {
                    first_ = p1, vertex_ = p2, second_ = q1;
                }
            }
        }
    } else {
        return;
    }
    if (measure) {
        const double ux = first_.x - vertex_.x, uy = first_.y - vertex_.y;
        const double wx = second_.x - vertex_.x, wy = second_.y - vertex_.y;
        // An arm of no length has no direction; the object is marked invalid, and the label keeps
        // its anchor.
        if ((ux == 0.0 && uy == 0.0) || (wx == 0.0 && wy == 0.0)) {
            invalid_ = 1;
        } else {
            // The cross and dot products give the signed turn from arm A to arm B, whatever the
            // arms' lengths. Arms (1, 0) and (0, -1) give atan2(-1, 0) = -90°, which the next step
            // turns into 270°.
            angle_ = std::atan2(ux * wy - uy * wx, ux * wx + uy * wy);
            if (angle_ < 0.0) {
                angle_ += mvangles::FullTurn;
            }
        }
    }
    if (invalid_ == 0 && label_ != nullptr) {
        // The anchor moves to the vertex before the label recalculates, so that it works from the
        // new place. The flag below makes the next Draw put it on the sector's middle direction
        // again, even if the user had moved it.
        label_->SetAnchor(mvpoint(vertex_.x, vertex_.y, 0.0));
        label_->Recalculate();
        labelToBePlaced_ = true;
    }
}

void mvanglemeasureobject::SetSelected(int selected) {
    mvaxisobject::SetSelected(selected);
    if (label_ != nullptr) {
        label_->SetSelected(selected);
    }
}

int mvanglemeasureobject::Edit(TWindow* parent, mvstring&) {
    // The dialog receives this object as well as the record, so the mode is noted beforehand to
    // tell whether the label became anchored meanwhile.
    const int32_t modeBefore = label_ != nullptr ? label_->GetAttachMode() : 0;
    mvanglemeasuretransfer transfer;
    FillTransfer(transfer);
    mvanglemeasuredialog dialog(parent, transfer, this);
    const int result = dialog.Execute();
    if (result == IDOK) {
        ApplyTransfer(transfer);
        // A label that has just become anchored gets a fresh distance. This follows ApplyTransfer,
        // so the new arc size counts: 800 gives 800 · 1.25 = 1000 logical units.
        if (modeBefore == 0 && label_ != nullptr && label_->GetAttachMode() == LabelAnchoredToSource) {
            labelDistance_ = arcSize_ * LabelDistanceFactor;
        }
    }
    // A negative result is reported as a cancel, so callers see only dialog button codes or 0.
    return result < 0 ? IDCANCEL : result;
}

void mvanglemeasureobject::SetAxis(mvgrid* grid) {
    mvaxisobject::SetAxis(grid);
    if (label_ != nullptr) {
        // Attach takes a device context, but none is at hand here, so a TDC around a null handle
        // is passed.
        TDC noDevice(nullptr);
        label_->Attach(noDevice, grid);
    }
}

void mvanglemeasureobject::Draw(TDC* dc, int, int drawMode) {
    if (dc == nullptr || dc->GetHDC() == nullptr || grid_ == nullptr) {
        return;
    }
    // At angle 0 no sector is drawn, and the start and sweep keep their earlier values.
    if (angle_ != 0.0) {
        ComputeDrawnSector();
        DrawShape(*dc, drawOptions_.drawingMode);
    }
    // A hidden label leaves labelToBePlaced_ set, so it is placed afresh once it is shown again.
    if (label_ == nullptr || !showLabel_) {
        return;
    }
    if (label_->GetAttachMode() == LabelAnchoredToSource) {
        PlaceLabel();
    }
    label_->Paint(*dc, drawMode);
    // Later draws now keep the label's own direction until Recalculate sets the flag again.
    labelToBePlaced_ = false;
}

// A label dragged and let go keeps its new distance from the vertex.
int mvanglemeasureobject::HandleMouse(TWindow* window, TDC* dc, UINT message, UINT keys, TPoint* point) {
    if (label_ == nullptr || !showLabel_) {
        return 0;
    }
    const int result = label_->HandleMouse(window, dc, message, keys, point);
    // Both ends are converted to logical units first, so the distance does not depend on the axis
    // scales: a label 300 across and 400 up from the vertex gives 500. The direction lives in the
    // label's offset, which PlaceLabel reads.
    if (message == WM_LBUTTONUP && grid_ != nullptr) {
        const mvpoint& at = label_->GetPosition();
        const double dx = static_cast<double>(grid_->WorldToPixelX(at.x)) - grid_->WorldToPixelX(vertex_.x);
        const double dy = static_cast<double>(grid_->WorldToPixelY(at.y)) - grid_->WorldToPixelY(vertex_.y);
        labelDistance_ = std::sqrt(dx * dx + dy * dy);
    }
    return result;
}

// Inside the sector as last drawn, else on the label.
int mvanglemeasureobject::HitTest(TPoint* point) {
    if (grid_ != nullptr && point != nullptr && angle_ != 0.0) {
        const double dx = point->x - static_cast<double>(grid_->WorldToPixelX(vertex_.x));
        const double dy = point->y - static_cast<double>(grid_->WorldToPixelY(vertex_.y));
        // The radius is half the arc size, 400 for an arc size of 800. A right-angle square has
        // sides of a third, about 267, and a diagonal of about 377, so it lies within this reach.
        if (std::sqrt(dx * dx + dy * dy) <= arcSize_ / 2) {
            // The sweep is negative when the sector runs clockwise, so the test starts from the
            // lower of its two ends.
            const double from = std::min(drawnStart_, drawnStart_ + drawnSweep_);
            // Normalising the difference lets a sector cross direction 0: from 350°, a point at
            // 10° gives -340°, thus 20°, which is inside a sweep of 30°.
            const double direction = Normalised(std::atan2(dy, dx) - Normalised(from));
            if (direction <= std::fabs(drawnSweep_)) {
                return 1;
            }
        }
    }
    if (label_ != nullptr && showLabel_) {
        return label_->HitTest(point);
    }
    return 0;
}

void mvanglemeasureobject::SetParent(mvaxisobject* parent, int index) {
    // The variant decides what an index means, so it must be set before the parents are. With
    // lines, 0 and 1 are the two lines; otherwise 0, 1 and 2 are arm point, vertex and arm point.
    if (constructionVariant_ == FROM_LINES) {
        if (index == 0) {
            firstLine_ = parent;
        } else if (index == 1) {
            secondLine_ = parent;
        }
        return;
    }
    // A parent of another class is stored as null, and Recalculate then leaves the measurement
    // alone.
    auto* point = dynamic_cast<mvcursor*>(parent);
    if (index == 0) {
        firstPoint_ = point;
    } else if (index == 1) {
        vertexPoint_ = point;
    } else if (index == 2) {
        secondPoint_ = point;
    }
}

void mvanglemeasureobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent == nullptr) {
        return;
    }
    // The index is ignored and each slot is checked, because one object may fill several; none may
    // keep pointing at a parent that is going away.
    for (mvcursor** point : {&firstPoint_, &vertexPoint_, &secondPoint_}) {
        if (*point == parent) {
            *point = nullptr;
        }
    }
    for (mvaxisobject** line : {&firstLine_, &secondLine_}) {
        if (*line == parent) {
            *line = nullptr;
        }
    }
}

int mvanglemeasureobject::GetParentCount() const {
    // Must agree with the indices that SetParent and GetParent accept for the variant.
    return constructionVariant_ == FROM_LINES ? 2 : 3;
}

mvaxisobject* mvanglemeasureobject::GetParent(int index) const {
    if (constructionVariant_ == FROM_LINES) {
        return index == 0 ? firstLine_ : index == 1 ? secondLine_ : nullptr;
    }
    return index == 0 ? firstPoint_ : index == 1 ? vertexPoint_ : index == 2 ? secondPoint_ : nullptr;
}

// Radians as a multiple of π; degrees snapped to whole ones within 1e-8,
// rounded to the decimal places asked for or to the page's figures.
mvstring mvanglemeasureobject::GetDetailsText(int flags) {
    if (grid_ == nullptr) {
        return mvstring();
    }
    mvstring details = (flags & DETAILS_NO_NAME) == 0 ? GetName() + mvstring(u": ") : mvstring();
    const double shown = GetShownAngle();
    if (grid_->angleUnit == mvgrid::RADIANS) {
        mvstring text;
        details += grid_->FormatPiMultiple(text, shown);
    } else {
        const mvnumericutilities numbers;
        // Snapping comes before rounding and absorbs noise from the radian conversion:
        // 59.999999995 is within 1e-8 of 60 and becomes 60.
        double degrees = numbers.SnapToInteger(shown / mvangles::DegreesToRadians, WholeDegreeTolerance);
        // For 123.456, two fixed places give 123.46, while a page precision of four figures gives
        // 123.5.
        degrees = fixedPlaces_ ? numbers.RoundToDecimalPlaces(degrees, places_)
                               : numbers.RoundToSignificantFigures(degrees, grid_->precision);
        details += numbers.FormatFixed(degrees, -1) + mvstring(u"\u00B0");
    }
    return details + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
}

// New operations

double mvanglemeasureobject::GetShownAngle() const {
    // Only the shown value is folded: with angle_ at 270° and reflex angles off, this returns 90°,
    // while exactly 180° stays.
    return !allowReflex_ && angle_ > mvangles::Pi ? mvangles::FullTurn - angle_ : angle_;
}

void mvanglemeasureobject::FillTransfer(mvanglemeasuretransfer& transfer) const {
    const auto copy = [](WCHAR* to, const std::u16string& text) {
        // One character is held back for the terminating zero, so longer text is cut to fit the
        // record.
        const size_t count =
            std::min(text.size(), static_cast<size_t>(mvanglemeasuretransfer::TextLimit - 1));
        std::copy_n(text.begin(), count, to);
        to[count] = 0;
    };
    transfer.reflex = allowReflex_ ? BST_CHECKED : BST_UNCHECKED;
    // The dialog works in hundredths of the logical size, so 850 shows as 8.5; ApplyTransfer
    // multiplies by 100 to undo this.
    copy(transfer.arcSize, Number(arcSize_ / 100.0, L"%lG"));
    transfer.showLabel = showLabel_ ? BST_CHECKED : BST_UNCHECKED;
    transfer.fixedPlaces = fixedPlaces_ ? BST_CHECKED : BST_UNCHECKED;
    // places_ converts to double for Number's parameter, hence a floating-point format without
    // decimals.
    copy(transfer.places, Number(places_, L"%.0f"));
}

// Texts that are no numbers count as 0, as the platform's readers take them.
void mvanglemeasureobject::ApplyTransfer(const mvanglemeasuretransfer& transfer) {
    const auto read = [](const WCHAR* text) {
        std::string narrow;
        for (const WCHAR* c = text; *c != 0 && narrow.size() < 64; ++c) {
            // Characters outside ASCII become a question mark, at which strtod stops, so only the
            // number in front of them counts.
            narrow += *c < 128 ? static_cast<char>(*c) : '?';
        }
        return std::strtod(narrow.c_str(), nullptr);
    };
    allowReflex_ = transfer.reflex == BST_CHECKED;
    const double arcSize = read(transfer.arcSize) * 100.0;
    // strtod also accepts words such as "inf" and "nan", which clamp could not bring to a sensible
    // size; these give the default. A typed -3 becomes -300 and is clamped to 0.
    arcSize_ = std::isfinite(arcSize) ? std::clamp(arcSize, 0.0, 1e6) : DefaultArcSize;
    showLabel_ = transfer.showLabel == BST_CHECKED;
    fixedPlaces_ = transfer.fixedPlaces == BST_CHECKED;
    const double places = read(transfer.places);
    // Clamping comes before the cast because converting a double outside the integer's range is
    // undefined. The cast drops the fraction, so 2.7 gives 2 places.
    places_ = std::isfinite(places) ? static_cast<int32_t>(std::clamp(places, 0.0, 15.0)) : 0;
}

// Helpers

// The arms' directions on the page (the logical y axis points up), so the
// sector runs counter-clockwise from arm A to arm B, or the short way round
// when reflex angles are not shown.
void mvanglemeasureobject::ComputeDrawnSector() {
    const mvgrid& grid = *grid_;
    const double vx = grid.WorldToPixelX(vertex_.x);
    const double vy = grid.WorldToPixelY(vertex_.y);
    // Directions are taken after the conversion to logical units, so with unequal axis scales they
    // can differ from those behind angle_.
    const double aA = std::atan2(-(grid.WorldToPixelY(first_.y) - vy), grid.WorldToPixelX(first_.x) - vx);
    const double aB = std::atan2(-(grid.WorldToPixelY(second_.y) - vy), grid.WorldToPixelX(second_.x) - vx);
    // Subtracting from a full turn undoes the negated y above, so the start is again a plain
    // direction in logical coordinates, as SectorOutline and HitTest use it.
    drawnStart_ = mvangles::FullTurn - Normalised(aA);
    drawnSweep_ = mvangles::FullTurn - Normalised(aB) - drawnStart_;
    // With arm A along +x and arm B along -y, the start is 360° and the raw sweep 270° - 360° =
    // -90°, which becomes 270° here.
    if (drawnSweep_ < 0.0) {
        drawnSweep_ += mvangles::FullTurn;
    }
    // Without reflex angles that 270° goes back to -90°, so the sweep lies above -180° and up to
    // 180°, its sign giving the sense of rotation.
    if (!allowReflex_ && drawnSweep_ > mvangles::Pi) {
        drawnSweep_ -= mvangles::FullTurn;
    }
}

std::vector<TPoint> mvanglemeasureobject::SectorOutline() const {
    const mvgrid& grid = *grid_;
    const double vx = grid.WorldToPixelX(vertex_.x);
    const double vy = grid.WorldToPixelY(vertex_.y);
    std::vector<TPoint> outline{TPoint(static_cast<int>(vx), static_cast<int>(vy))};
    // The square's sides follow the drawn arms, and its far corner is the sum of both side
    // vectors. The angle is judged in page coordinates, so unequal axis scales make the shape a
    // rhombus.
    if (IsRightAngle()) {
        const double side = arcSize_ / 3;
        const double end = drawnStart_ + drawnSweep_;
        const double ax = side * std::cos(drawnStart_), ay = side * std::sin(drawnStart_);
        const double bx = side * std::cos(end), by = side * std::sin(end);
        outline.emplace_back(static_cast<int>(vx + ax), static_cast<int>(vy + ay));
        outline.emplace_back(static_cast<int>(vx + ax + bx), static_cast<int>(vy + ay + by));
        outline.emplace_back(static_cast<int>(vx + bx), static_cast<int>(vy + by));
        return outline;
    }
    const double radius = arcSize_ / 2;
    // Rounding up keeps each chord to a degree at most, and the minimum of two keeps a narrow
    // sector's outline from shrinking to a triangle. A sweep of 90.5° takes 91 chords.
    const int chords = std::max(2, static_cast<int>(std::ceil(std::fabs(drawnSweep_) /
                                                              mvangles::DegreesToRadians * ChordsPerDegree)));
    // The upper bound is included because n chords need n + 1 points; a negative sweep simply
    // steps the other way.
    for (int k = 0; k <= chords; ++k) {
        const double a = drawnStart_ + drawnSweep_ * k / chords;
        outline.emplace_back(static_cast<int>(std::lround(vx + radius * std::cos(a))),
                             static_cast<int>(std::lround(vy + radius * std::sin(a))));
    }
    return outline;
}

bool mvanglemeasureobject::IsRightAngle() const {
    // The tolerance is in radians and follows the page's precision: at 3 it is 0.001, about 0.06°.
    // An angle of 270° also counts when reflex angles are off, since it then shows as 90°.
    return std::fabs(std::fabs(GetShownAngle()) - QuarterTurn) < std::pow(10.0, -grid_->precision);
}

// The sector (or the right angle's square) filled, then outlined.
void mvanglemeasureobject::DrawShape(TDC& dc, int32_t drawingMode) {
    const std::vector<TPoint> outline = SectorOutline();
    std::vector<Gdiplus::Point> points;
    // Starts as an empty box at the vertex and grows over the outline; the gradient brush spans
    // it.
    TRect box(outline.front(), outline.front());
    for (const TPoint& p : outline) {
        points.emplace_back(p.x, p.y);
        box = TRect(std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                    std::max(box.bottom, p.y));
    }
    Gdiplus::Graphics graphics(dc.GetHDC());
    ScaleForPrinterDC(graphics, dc);
    const bool smooth = drawingMode == DrawingModeSmooth;
    if (smooth) {
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    }
    const bool selected = selected_ != 0;
    const TColor line = selected ? drawOptions_.selectedColour : drawOptions_.lineColour;
    const TColor fill = selected ? drawOptions_.fifthColour : drawOptions_.fillColour1;
    const TColor to = drawOptions_.fillColour2;
    // Transparency is a percentage: 70 gives 255 - 178.5 = 76.5, cut to an alpha of 76. Outside
    // the smooth drawing mode the fill is opaque whatever the setting.
    const auto alpha = static_cast<BYTE>(drawOptions_.transparent && smooth
                                             ? static_cast<int>(255 - drawOptions_.transparency / 100 * 255)
                                             : 255);
    const Gdiplus::Color first(alpha, fill.Red(), fill.Green(), fill.Blue());
    const auto count = static_cast<INT>(points.size());
    if (drawOptions_.gradientFill) {
        Gdiplus::LinearGradientBrush brush(Gdiplus::Rect(box.left, box.top, box.Width(), box.Height()), first,
                                           Gdiplus::Color(alpha, to.Red(), to.Green(), to.Blue()),
                                           static_cast<Gdiplus::REAL>(-drawOptions_.gradientAngle), FALSE);
        brush.SetGammaCorrection(TRUE);
        graphics.FillPolygon(&brush, points.data(), count);
    } else {
        const Gdiplus::SolidBrush brush(first);
        graphics.FillPolygon(&brush, points.data(), count);
    }
    // The colour is built without an alpha, so the outline stays opaque over a transparent fill. A
    // thickness of 0.5 makes a pen 50 logical units wide.
    Gdiplus::Pen pen(Gdiplus::Color(line.Red(), line.Green(), line.Blue()),
                     static_cast<Gdiplus::REAL>(drawOptions_.lineThickness * 100.0));
    SetGdiplusPenLineStyle(pen, drawOptions_.dashStyle);
    graphics.DrawPolygon(&pen, points.data(), count);
}

// A label placed afresh sits along the sector's middle direction; one the
// user moved keeps its direction from the vertex. Either way it lies at
// the label distance (logical units) from the vertex.
void mvanglemeasureobject::PlaceLabel() {
    const mvgrid& grid = *grid_;
    const double xScale = grid.GetXScale();
    const double yScale = grid.GetYScale();
    mvpoint offset;
    if (labelToBePlaced_) {
        // Half the signed sweep works in either sense: start 360° and sweep -90° give 315°.
        const double a = drawnStart_ + drawnSweep_ / 2;
        // Dividing by each axis's scale turns logical units into page coordinates: 1000 units at a
        // scale of 500 make an offset of 2.
        offset = mvpoint(std::cos(a) * labelDistance_ / xScale, std::sin(a) * labelDistance_ / yScale, 0.0);
    } else {
        // The kept offset is turned into logical units, brought to length 1 and stretched to the
        // label distance. Logical parts 300 and 400 have length 500, so a distance of 1000 gives
        // 600 and 800.
        const mvpoint& kept = label_->GetOffset();
        const double lx = kept.x * xScale;
        const double ly = kept.y * yScale;
        const double length = std::sqrt(lx * lx + ly * ly);
        // A label right on its anchor has no direction to keep, and dividing by its length would
        // fail.
        if (length > 0.0) {
            offset =
                mvpoint(lx / length * labelDistance_ / xScale, ly / length * labelDistance_ / yScale, 0.0);
        }
    }
    const mvpoint position(vertex_.x + offset.x, vertex_.y + offset.y, 0.0);
    label_->SetPosition(position);
    const mvpoint& anchor = label_->GetAnchor();
    // The offset is stored relative to the anchor because the next draw takes the label's
    // direction from it.
    label_->SetOffset(mvpoint(position.x - anchor.x, position.y - anchor.y, 0.0));
}

void mvanglemeasureobject::SetLabel(mvdependenttextbox* label) {
    // The new reference is taken before the old one is released, so setting the label already held
    // cannot delete it.
    if (label != nullptr) {
        label->AddReference();
    }
    if (label_ != nullptr && label_->ReleaseReference() < 1) {
        delete label_;
    }
    label_ = label;
}

// Persistence
//
// Record, version 2: word32 4 and the mvaxisobject part (the variant and
// the parents); angle, drawn start and drawn sweep (doubles); word32 allow
// reflex; arc size (double); word32 show label; label distance (double);
// the label as an object reference; word32 fixed decimal places; word32
// decimal places. Version 1 ends after the label distance: such an object
// has no label. Booleans read as any non-zero word.

void mvanglemeasureobject::Streamer::Write(opstream& os) const {
    const mvanglemeasureobject& object = *GetObject();
    WriteBaseObject<mvaxisobject>(&object, os);
    // Read takes these fields in the same order and widths; a change here needs a new version and
    // a matching branch there.
    os.writeDouble(object.angle_);
    os.writeDouble(object.drawnStart_);
    os.writeDouble(object.drawnSweep_);
    os.writeWord32(object.allowReflex_ ? 1 : 0);
    os.writeDouble(object.arcSize_);
    os.writeWord32(object.showLabel_ ? 1 : 0);
    os.writeDouble(object.labelDistance_);
    WriteObjectReference(os, object.label_);
    os.writeWord32(object.fixedPlaces_ ? 1 : 0);
    os.writeWord32(static_cast<uint32_t>(object.places_));
}

int mvanglemeasureobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // Refused before anything is read, so the object stays untouched.
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvanglemeasureobject& object = *GetObject();
    if (ReadBaseObject<mvaxisobject>(&object, is) != PS_OK) {
        return is.result();
    }
    object.angle_ = is.readDouble();
    object.drawnStart_ = is.readDouble();
    object.drawnSweep_ = is.readDouble();
    object.allowReflex_ = is.readWord32() != 0;
    object.arcSize_ = is.readDouble();
    object.showLabel_ = is.readWord32() != 0;
    object.labelDistance_ = is.readDouble();
    // The decimal place settings are not in such a record either, so they keep the values the
    // object already had.
    if (classVersion < LabelSinceVersion) {
        object.SetLabel(nullptr);
        return is.result();
    }
    mvaxisobject* read = nullptr;
    if (ReadObjectReference(is, read, object.grid_) < 0) {
        return is.result();
    }
    auto* label = dynamic_cast<mvdependenttextbox*>(read);
    // A null reference is accepted and means no label; anything else must be a text box whose
    // source is this very object.
    if (read != nullptr && (label == nullptr || label->GetSource() != &object)) {
        is.setError(PS_BAD_REFERENCE);
        return is.result();
    }
    // The label names this object as its source, which made it a dependant
    // while it was read; it belongs to this object alone.
    object.SetLabel(label);
    if (label != nullptr) {
        // Comes after SetLabel, so this object already holds its own reference when the label
        // leaves the list of dependants.
        object.children_.GetInstance()->RemoveObject(label, mvdoublelistinstance::KeepObject);
    }
    object.fixedPlaces_ = is.readWord32() != 0;
    object.places_ = static_cast<int32_t>(is.readWord32());
    return is.result();
}

REGISTER_STREAMABLE(mvanglemeasureobject);
REGISTER_OBJECT_TYPE(mvanglemeasureobject, mvanglemeasureobject::TypeId);

/*
 * Computes and shows the images of points under inversion in a circle. sources_ and images_ run in
 * parallel: the image at an index belongs to the source at the same index. SetParent adds only a
 * source, so MatchImagesToSources has to bring the lengths together before Recalculate writes the
 * images; drawing, hit testing, snapping and the details text then read them. The images are
 * derived data and are not stored.
 */
#include "objects2d/constructions/mvinversionobject.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/locale.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// Details flags: one line per image; Arabic letter names.
constexpr int DetailsSolutions = 0x1;
// Hit band around an image, in device pixels.
constexpr int HitPixels = 5;

} // namespace

// Construction

mvinversionobject::mvinversionobject() {
    flags_ |= FLAG_FILLED;
    curveKind_ = CURVE_CONSTRUCTED_POINT;
    drawOptions_.capabilities = 0;
}

mvinversionobject::mvinversionobject(StreamableInit) : mvaxisobject(streamableInit) {}

// Overridden operations, in the base's slot order

mvstring mvinversionobject::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

void mvinversionobject::Recalculate() {
    MatchImagesToSources();
    mvpoint centre;
    double radius = 0.0;
    // Without a circle the images keep their last places.
    if (circle_ == nullptr || circle_->GetCircle(&centre, &radius) == 0) {
        return;
    }
    for (size_t i = 0; i < sources_.size(); ++i) {
        const auto* point = dynamic_cast<const mvcursor*>(sources_[i]);
        // A source that is not a point is skipped but keeps its slot, so the later indexes still
        // match.
        if (point == nullptr) {
            continue;
        }
        const double dx = point->GetX() - centre.x;
        const double dy = point->GetY() - centre.y;
        const double squared = dx * dx + dy * dy;
        // An image lies on the ray from the centre through its point, with the two distances
        // multiplying to the squared radius. For radius 2 about (0, 0), the point (4, 0) gives
        // squared = 16 and scale = 0.25, so the image is (1, 0). A point at the centre has no
        // image; the test avoids the division by zero and leaves the old place.
        if (squared != 0.0) {
            const double scale = radius * radius / squared;
            images_[i].x = centre.x + scale * dx;
            images_[i].y = centre.y + scale * dy;
        }
    }
}

int mvinversionobject::Edit(TWindow*, mvstring&) {
    return 1;
}

void mvinversionobject::SetAxis(mvgrid* grid) {
    mvaxisobject::SetAxis(grid);
    MatchImagesToSources();
}

// Squares five pixels wide on whole device pixels, in the line and fill
// colours (the second and fifth while selected).
void mvinversionobject::Draw(TDC* dc, int, int) {
    if (grid_ == nullptr || dc == nullptr || dc->GetHDC() == nullptr) {
        return;
    }
    const bool selected = selected_ != 0;
    const TPen pen(selected ? drawOptions_.selectedColour : drawOptions_.lineColour,
                   static_cast<int>(drawOptions_.lineThickness * 100.0));
    const TBrush brush(selected ? drawOptions_.fifthColour : drawOptions_.fillColour1);
    dc->SelectObject(pen);
    dc->SelectObject(brush);
    const bool exclusive = drawOptions_.drawingMode == DrawingModeXor;
    // With this raster mode, drawing the same squares a second time restores the pixels beneath,
    // so a repeated call erases them.
    const int previous = exclusive ? dc->SetROP2(R2_NOTXORPEN) : 0;
    const int px = grid_->GetXPixel();
    const int py = grid_->GetYPixel();
    for (const mvpoint& image : images_) {
        if (image.x < grid_->xMin || image.x > grid_->xMax || image.y < grid_->yMin ||
            image.y > grid_->yMax) {
            continue;
        }
        TPoint at(grid_->WorldToPixelX(image.x), grid_->WorldToPixelY(image.y));
        dc->LPtoDP(&at);
        dc->DPtoLP(&at);
        // Rectangle leaves out its far edges, so going from -2 to +3 pixels covers five, with the
        // image in the middle one.
        dc->Rectangle(at.x - 2 * px, at.y + 2 * py, at.x + 3 * px, at.y - 3 * py);
    }
    if (exclusive) {
        dc->SetROP2(previous);
    }
    // The local pen and brush are destroyed on return and must be out of the device context by
    // then.
    dc->RestorePen();
    dc->RestoreBrush();
}

int mvinversionobject::HitTest(TPoint* point) {
    if (grid_ == nullptr || point == nullptr) {
        return 0;
    }
    // The reach is turned from pixels into the page's drawing units: if one pixel is 20 units
    // wide, it is 100 units.
    const int reachX = HitPixels * grid_->GetXPixel();
    const int reachY = HitPixels * grid_->GetYPixel();
    for (const mvpoint& image : images_) {
        const int x = grid_->WorldToPixelX(image.x);
        const int y = grid_->WorldToPixelY(image.y);
        if (std::abs(point->x - x) <= reachX && std::abs(point->y - y) <= reachY) {
            return 1;
        }
    }
    return 0;
}

int mvinversionobject::ConstrainPoint(mvgridsnap* snap, double* x, double* y, int) {
    if (snap != nullptr) {
        snap->SetSnapMode(0);
    }
    // Infinity lets the first image win over the starting value. With no images, x and y become
    // (0, 0).
    double nearest = std::numeric_limits<double>::infinity();
    double toX = 0.0;
    double toY = 0.0;
    for (const mvpoint& image : images_) {
        const double distance = std::hypot(image.x - *x, image.y - *y);
        if (distance < nearest) {
            nearest = distance;
            toX = image.x;
            toY = image.y;
        }
    }
    *x = toX;
    *y = toY;
    return 0;
}

void mvinversionobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        circle_ = parent;
    } else {
        // The index is not used as a position: sources take the order in which they are attached.
        sources_.push_back(parent);
    }
}

void mvinversionobject::RemoveParent(mvaxisobject* parent, int) {
    if (parent != nullptr && parent == circle_) {
        circle_ = nullptr;
    }
    // Running backwards keeps the remaining indexes valid after an erase and removes a source that
    // was attached twice. Its image goes too, or the later images would belong to the wrong
    // points. images_ may still be shorter if a source was added since the last match.
    for (size_t i = sources_.size(); i-- > 0;) {
        if (sources_[i] == parent) {
            sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < images_.size()) {
                images_.erase(images_.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
}

int mvinversionobject::GetParentCount() const {
    // The circle is counted even when it is null, so index 0 stays reserved for it and source i is
    // always parent i + 1.
    return static_cast<int>(sources_.size()) + 1;
}

mvaxisobject* mvinversionobject::GetParent(int index) const {
    if (index == 0) {
        return circle_;
    }
    return index > 0 && static_cast<size_t>(index) <= sources_.size()
               ? sources_[static_cast<size_t>(index) - 1]
               : nullptr;
}

mvstring mvinversionobject::GetDetailsText(int flags) {
    if ((flags & DetailsSolutions) == 0) {
        return GetName() + mvstring(u"\t") + mvaxisobject::GetDetailsText(flags);
    }
    const bool arabic = (flags & DETAILS_RIGHT_TO_LEFT) != 0;
    const mvstring xName(arabic ? u"\u0633" : u"x");
    const mvstring yName(arabic ? u"\u0635" : u"y");
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" ");
    // Without a page, the precision of a default grid is used.
    const int precision = grid_ != nullptr ? grid_->precision : mvgrid().precision;
    const mvstring solution = mvstring::LoadLanguageText(SolutionStringId);
    mvstring text = GetName() + mvstring(u":");
    for (const mvpoint& image : images_) {
        text += mvstring(u"\r\n") + solution + mvstring(u": ") + xName + mvstring(u"=") +
                mvstring(image.x, precision) + separator + yName + mvstring(u"=") +
                mvstring(image.y, precision);
    }
    return text;
}

// Helpers

void mvinversionobject::MatchImagesToSources() {
    // Images already present keep their values, and added ones start at the origin until they are
    // recalculated.
    images_.resize(sources_.size(), mvpoint(0.0, 0.0, 0.0));
}

// Persistence
//
// Record, version 1: word32 4 and the mvaxisobject part. The circle and the
// sources are its parents (the circle first); the images are made again by
// the page attachment and the recalculation after reading.

void mvinversionobject::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvaxisobject>(GetObject(), os);
}

int mvinversionobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvinversionobject& inversion = *GetObject();
    ReadBaseObject<mvaxisobject>(&inversion, is);
    // This only sets the number of images to that of the sources; their places come with the next
    // Recalculate.
    inversion.MatchImagesToSources();
    return is.result();
}

REGISTER_STREAMABLE(mvinversionobject);
REGISTER_OBJECT_TYPE(mvinversionobject, mvinversionobject::TypeId);

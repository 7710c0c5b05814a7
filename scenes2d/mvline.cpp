#include "scenes2d/mvline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/mvstreams.h"
#include "core/mvwholenumbers.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TStreamableClass.h"
#include "scenes2d/mvscenes2dresults.h"
#include "ui/mvgdipluscurrentpen.h"
#include "ui/mvgdipluslinestyle.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// cos 30 degrees: how far the tip of a middle head is drawn back for the
// pen's width.
constexpr double Cos30 = std::numbers::sqrt3 / 2;

// A graphics on the context as every smooth line routine sets it up.
void PrepareGraphics(Gdiplus::Graphics& graphics, const TDC& dc, int drawingFlags) {
    ScaleForPrinterDC(graphics, dc);
    if ((drawingFlags & mvline::DRAW_ANTIALIAS) != 0) {
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    }
}

// Truncation toward 0 within the 32-bit logical range.
TPoint Truncate(double x, double y) {
    return {mvTruncateToInt(x), mvTruncateToInt(y)};
}

// The first failure of two drawing results, or 1.
int Combined(int first, int second) {
    return first < 0 ? first : second;
}

} // namespace

// Construction

mvline::mvline(const TPoint& from, const TPoint& to) : mvline(from.x, from.y, to.x, to.y) {}

mvline::mvline(int fromX, int fromY, int toX, int toY) : x1(fromX), y1(fromY), x2(toX), y2(toY) {}

// Operations
//
// Arithmetic is in 64-bit integers and doubles, so segments reaching the
// ends of the logical range do not overflow.

int mvline::HitTest(const TPoint& point) const {
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) {
        return 0;
    }
    const int64_t left = int64_t{std::min(x1, x2)} - tolerance;
    const int64_t right = int64_t{std::max(x1, x2)} + tolerance;
    const int64_t top = int64_t{std::min(y1, y2)} - tolerance;
    const int64_t bottom = int64_t{std::max(y1, y2)} + tolerance;
    if (point.x < left || point.x >= right || point.y < top || point.y >= bottom) {
        return 0;
    }
    if (x1 == x2 || y1 == y2) {
        return 1;
    }
    const double across =
        std::fabs((static_cast<double>(y1) - point.y) * dx - (static_cast<double>(x1) - point.x) * dy);
    return across / length <= tolerance ? 1 : 0;
}

int mvline::Draw(TDC& dc, int lineStyle, int drawingFlags) const {
    if ((drawingFlags & DRAW_GDIPLUS) == 0) {
        dc.MoveTo(x1, y1);
        return dc.LineTo(x2, y2) ? 1 : MV_DRAW_FAILED;
    }
    Gdiplus::Graphics graphics(dc.GetHDC());
    PrepareGraphics(graphics, dc, drawingFlags);
    const mvcurrentpen current = CurrentPenOf(dc);
    Gdiplus::Pen pen(current.Opaque(), static_cast<Gdiplus::REAL>(current.width));
    SetGdiplusPenLineStyle(pen, lineStyle);
    graphics.DrawLine(&pen, x1, y1, x2, y2);
    return 1;
}

int mvline::DrawWithArrow(TDC& dc, int arrowSize, int arrowFlags, int lineStyle, int drawingFlags) const {
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) {
        return 1;
    }
    const double ux = dx / length;
    const double uy = dy / length;
    // The normal (uy, -ux) and the half width of the head's base.
    const double half = arrowSize / 2.0;
    const double nx = uy * half;
    const double ny = -ux * half;
    const mvcurrentpen current = CurrentPenOf(dc);
    const bool middle = (arrowFlags & ARROW_IN_MIDDLE) != 0;

    // The base centre, the tip and the tip's two corners (apart by the pen's
    // width for a middle head, so that the shaft does not show past it).
    const double along = middle ? (length - arrowSize) / 2 : length - arrowSize;
    const double baseX = x1 + along * ux;
    const double baseY = y1 + along * uy;
    const TPoint base = Truncate(baseX, baseY);
    TPoint tip1(x2, y2);
    TPoint tip2(x2, y2);
    TPoint tip(x2, y2);
    if (middle) {
        const double toTip = length / 2 + arrowSize / 2.0 - current.width * Cos30;
        const double tx = x1 + toTip * ux;
        const double ty = y1 + toTip * uy;
        const double wx = uy * current.width / 2;
        const double wy = -ux * current.width / 2;
        tip = Truncate(tx, ty);
        tip1 = Truncate(tx + wx, ty + wy);
        tip2 = Truncate(tx - wx, ty - wy);
    }
    const TPoint corner1 = Truncate(baseX + nx, baseY + ny);
    const TPoint corner2 = Truncate(baseX - nx, baseY - ny);

    // The shaft; a middle head over an exclusive-or line leaves the part
    // under the head undrawn, so that the head inverts the pixels once.
    const TPoint start(x1, y1);
    int result = 1;
    if (!middle) {
        result = mvline(start, base).Draw(dc, lineStyle, drawingFlags);
    } else if (dc.GetROP2() == R2_NOTXORPEN) {
        // Shaft, then the piece beyond the head, in that order on the device.
        const int shaft = mvline(start, base).Draw(dc, lineStyle, drawingFlags);
        result = Combined(shaft, mvline(TPoint(x2, y2), tip).Draw(dc, lineStyle, drawingFlags));
    } else {
        result = Draw(dc, lineStyle, drawingFlags);
    }

    const TPoint head[4] = {tip1, tip2, corner2, corner1};
    if ((drawingFlags & DRAW_GDIPLUS) == 0) {
        return Combined(result, dc.Polygon(head, 4) ? 1 : MV_DRAW_FAILED);
    }
    Gdiplus::Graphics graphics(dc.GetHDC());
    PrepareGraphics(graphics, dc, drawingFlags);
    const Gdiplus::SolidBrush brush(current.Opaque());
    const Gdiplus::Point points[4] = {
        {head[0].x, head[0].y}, {head[1].x, head[1].y}, {head[2].x, head[2].y}, {head[3].x, head[3].y}};
    graphics.FillPolygon(&brush, points, 4, Gdiplus::FillModeAlternate);
    return result;
}

// Persistence
//
// Record, version 1 (the reader knows no other): the first point, then the
// second, each as x and y (int32 each). The tolerance is not stored; a read
// line keeps the one it had.

void mvline::Streamer::Write(opstream& os) const {
    const mvline& line = *GetObject();
    for (int32_t value : {line.x1, line.y1, line.x2, line.y2}) {
        os.writeWord32(static_cast<uint32_t>(value));
    }
}

int mvline::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    int32_t values[4] = {};
    for (int32_t& value : values) {
        value = static_cast<int32_t>(is.readWord32());
    }
    if (!is.good()) {
        return is.result();
    }
    mvline& line = *GetObject();
    line.x1 = values[0];
    line.y1 = values[1];
    line.x2 = values[2];
    line.y2 = values[3];
    return is.result();
}

REGISTER_STREAMABLE(mvline);

/*
 * Makes pens as GDI objects behind handles and turns a stored pen into device pixels for drawing.
 * CreatePen, CreatePenIndirect and ExtCreatePen check their arguments and go through
 * mvgdipen::Create, which hands the object to mvgdiobject. Only ExtCreatePen asks for an extended
 * pen, and that flag decides which record Describe fills and how Resolve picks width, caps and
 * dashes. The pen keeps its logical width, so Resolve works out the pixel width and dashes anew
 * for the scale of each call.
 */
#include "platform/win/mvgdipen.h"

#include <cmath>

namespace {

// Dash patterns by style: cosmetic ones in pixels, geometric ones in pen widths.
struct mvdashpattern {
    UINT style;
    std::vector<double> cosmetic;
    std::vector<double> geometric;
};
const mvdashpattern DashPatterns[] = {
    {PS_DASH, {18, 6}, {3, 1}},
    {PS_DOT, {3, 3}, {1, 1}},
    {PS_DASHDOT, {9, 6, 3, 6}, {3, 1, 1, 1}},
    {PS_DASHDOTDOT, {9, 3, 3, 3, 3, 3}, {3, 1, 1, 1, 1, 1}},
    {PS_ALTERNATE, {1, 1}, {1, 1}},
};

// A style without an entry, such as PS_SOLID or PS_INSIDEFRAME, gives an empty list, which means a
// solid line. Geometric patterns count in pen widths, so PS_DASH at width 4 gives 12 on and 4 off.
std::vector<double> DashesFor(UINT dashStyle, bool cosmetic, double width) {
    for (const mvdashpattern& pattern : DashPatterns) {
        if (pattern.style == dashStyle) {
            std::vector<double> dashes = cosmetic ? pattern.cosmetic : pattern.geometric;
            if (!cosmetic) {
                for (double& length : dashes) {
                    length *= width;
                }
            }
            return dashes;
        }
    }
    return {};
}

} // namespace

int mvgdipen::Describe(int size, void* buffer) const {
    if (extended) {
        EXTLOGPEN record;
        record.elpPenStyle = style;
        record.elpWidth = static_cast<DWORD>(width);
        record.elpBrushStyle = BS_SOLID;
        record.elpColor = color;
        return mvDescribeRecord(record, size, buffer);
    }
    LOGPEN record;
    record.lopnStyle = style;
    record.lopnWidth = {width, 0};
    record.lopnColor = color;
    return mvDescribeRecord(record, size, buffer);
}

mvdrawpen mvgdipen::Resolve(double xScale, COLORREF dcPenColor) const {
    mvdrawpen pen;
    UINT dashStyle = style & PS_STYLE_MASK;
    pen.visible = dashStyle != PS_NULL;
    pen.color = usesDcColor ? dcPenColor : color;
    bool geometric = extended && (style & PS_TYPE_MASK) == PS_GEOMETRIC;
    // Rounds to whole pixels but not below one: width 3 at scale 1.5 gives floor(4.5 + 0.5) = 5,
    // while at scale 0.1 it gives floor(0.8) = 0, raised to 1.
    double deviceWidth = width == 0 ? 1.0 : std::max(1.0, std::floor(std::fabs(width * xScale) + 0.5));
    if (extended && !geometric) {
        deviceWidth = 1.0;
    }
    pen.width = deviceWidth;
    pen.cosmetic = deviceWidth <= 1.0;
    pen.insideFrame = dashStyle == PS_INSIDEFRAME;
    if (extended) {
        pen.endCap = style & PS_ENDCAP_MASK;
        pen.join = style & PS_JOIN_MASK;
    }
    // A CreatePen pen that comes out wider than one pixel loses its dashes here; an extended pen
    // keeps them at any width.
    bool dashAllowed = extended || pen.cosmetic;
    if (dashStyle == PS_USERSTYLE && dashAllowed) {
        for (DWORD entry : userStyle) {
            // Custom lengths of a geometric pen are logical units and scale with the device; those
            // of a cosmetic pen are already pixels.
            pen.dashes.push_back(geometric ? entry * std::fabs(xScale) : static_cast<double>(entry));
        }
    } else if (dashAllowed) {
        pen.dashes = DashesFor(dashStyle, !geometric, deviceWidth);
    }
    return pen;
}

HPEN mvgdipen::Create(UINT style, int width, COLORREF color, bool extended) {
    auto pen = std::make_unique<mvgdipen>();
    pen->style = style;
    pen->width = std::abs(width);
    pen->color = color & 0x00FFFFFF;
    pen->extended = extended;
    return reinterpret_cast<HPEN>(mvgdiobject::Add(std::move(pen)));
}

HPEN CreatePen(int style, int width, COLORREF color) {
    UINT dashStyle = static_cast<UINT>(style) & PS_STYLE_MASK;
    if (dashStyle > PS_INSIDEFRAME) {
        return nullptr;
    }
    return mvgdipen::Create(dashStyle, width, color, false);
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    return pen == nullptr ? nullptr
                          : CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles) {
    if (brush == nullptr || (style & PS_STYLE_MASK) > PS_ALTERNATE) {
        return nullptr;
    }
    bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
    if (!geometric && width != 1) {
        return nullptr;
    }
    if ((style & PS_STYLE_MASK) == PS_USERSTYLE && (styleCount == 0 || styles == nullptr)) {
        return nullptr;
    }
    // A hollow brush makes an invisible pen.
    DWORD effective = brush->lbStyle == BS_NULL ? ((style & ~PS_STYLE_MASK) | PS_NULL) : style;
    HPEN handle = mvgdipen::Create(effective, static_cast<int>(width), brush->lbColor, true);
    // Tests the caller's style, not the effective one, so a hollow pen stores its lengths too,
    // though Resolve then sees PS_NULL and leaves them out.
    if ((style & PS_STYLE_MASK) == PS_USERSTYLE) {
        mvgdiobject::FindAs<mvgdipen>(reinterpret_cast<HGDIOBJ>(handle))
            ->userStyle.assign(styles, styles + styleCount);
    }
    return handle;
}

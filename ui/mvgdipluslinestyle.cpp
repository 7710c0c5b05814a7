#include "ui/mvgdipluslinestyle.h"

#include <vector>

namespace {

struct mvlinestyle {
    Gdiplus::DashStyle style;
    std::vector<Gdiplus::REAL> pattern; // for DashStyleCustom
    Gdiplus::DashCap cap;
};

// Indexed by line-style code; code 0 and unknown codes take the first row.
const mvlinestyle LineStyles[] = {
    {Gdiplus::DashStyleSolid, {}, Gdiplus::DashCapFlat},
    {Gdiplus::DashStyleDot, {}, Gdiplus::DashCapRound},
    {Gdiplus::DashStyleDot, {}, Gdiplus::DashCapFlat},
    {Gdiplus::DashStyleDash, {}, Gdiplus::DashCapFlat},
    {Gdiplus::DashStyleDashDot, {}, Gdiplus::DashCapFlat},
    {Gdiplus::DashStyleCustom, {8, 3}, Gdiplus::DashCapFlat},
    {Gdiplus::DashStyleCustom, {8, 3, 2, 3}, Gdiplus::DashCapFlat},
    {Gdiplus::DashStyleCustom, {8, 3, 2, 3, 2, 3}, Gdiplus::DashCapFlat},
};
constexpr int LineStyleCount = sizeof(LineStyles) / sizeof(LineStyles[0]);

} // namespace

void SetGdiplusPenLineStyle(Gdiplus::Pen& pen, int lineStyle) {
    const mvlinestyle& entry = LineStyles[lineStyle >= 0 && lineStyle < LineStyleCount ? lineStyle : 0];
    // The pattern goes first: setting it would otherwise override a preset style.
    if (!entry.pattern.empty()) {
        pen.SetDashPattern(entry.pattern.data(), static_cast<INT>(entry.pattern.size()));
    }
    pen.SetDashStyle(entry.style);
    pen.SetDashCap(entry.cap);
}

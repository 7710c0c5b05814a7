// Gdiplus::Pen: colour (with alpha), width in world units (0: one device
// pixel), dash style or custom dash pattern with its dash cap, and the
// caps of the line ends. Dash lengths are multiples of the pen width.
//
// Not here: pens from brushes, compound lines, custom caps, alignment and
// pen transforms.
#pragma once

#include <vector>

#include "platform/gdiplus/gdipluscolor.h"
#include "platform/gdiplus/gdiplustypes.h"

namespace Gdiplus {

class Pen {
public:
    explicit Pen(const Color& color, REAL width = 1.0f);

    Status SetColor(const Color& color);
    Status GetColor(Color* color) const;
    Status SetWidth(REAL width);
    REAL GetWidth() const { return width_; }

    // A preset style replaces the pattern; DashStyleCustom keeps the pattern
    // set last (a solid line when none was set).
    Status SetDashStyle(DashStyle style);
    DashStyle GetDashStyle() const { return dashStyle_; }
    // Dash and gap lengths, alternately; sets the style to DashStyleCustom.
    // Every length must be above 0.
    Status SetDashPattern(const REAL* lengths, INT count);
    // The lengths in force: the preset's for a preset style.
    INT GetDashPatternCount() const;
    Status GetDashPattern(REAL* lengths, INT count) const;
    Status SetDashCap(DashCap cap);
    DashCap GetDashCap() const { return dashCap_; }

    Status SetStartCap(LineCap cap);
    Status SetEndCap(LineCap cap);
    Status SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap);
    LineCap GetStartCap() const { return startCap_; }
    LineCap GetEndCap() const { return endCap_; }

    // The last failure since the previous call (then Ok again).
    Status GetLastStatus() const;

    // The dash and gap lengths, in pen widths, that the pen draws with; empty
    // for a solid line.
    std::vector<REAL> EffectivePattern() const;

private:
    Status SetStatus(Status status) const;

    Color color_;
    REAL width_;
    DashStyle dashStyle_ = DashStyleSolid;
    std::vector<REAL> customPattern_;
    DashCap dashCap_ = DashCapFlat;
    LineCap startCap_ = LineCapFlat;
    LineCap endCap_ = LineCapFlat;
    mutable Status lastStatus_ = Ok;
};

} // namespace Gdiplus

/*
 * Keeps a pen's drawing settings and checks each value before storing it, so a rejected call
 * leaves the pen as it was. Failures pass through SetStatus, which records them for GetLastStatus;
 * a later success does not erase them. The dash getters read EffectivePattern, which picks between
 * the preset table and the caller's own lengths by the current style.
 */
#include "platform/gdiplus/gdipluspen.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {

namespace {

// The platform's preset patterns, in pen widths, indexed by DashStyle.
const std::vector<REAL> PresetPatterns[] = {
    {},                 // solid
    {3, 1},             // dash
    {1, 1},             // dot
    {3, 1, 1, 1},       // dash dot
    {3, 1, 1, 1, 1, 1}, // dash dot dot
};

bool IsKnownDashStyle(DashStyle style) {
    return style >= DashStyleSolid && style <= DashStyleCustom;
}

bool IsKnownDashCap(DashCap cap) {
    // The values are 0, 2 and 3, so a range test like the one for line caps would let 1 through.
    return cap == DashCapFlat || cap == DashCapRound || cap == DashCapTriangle;
}

bool IsKnownLineCap(LineCap cap) {
    return cap >= LineCapFlat && cap <= LineCapTriangle;
}

} // namespace

Pen::Pen(const Color& color, REAL width) : color_(color), width_(width) {}

Status Pen::SetColor(const Color& color) {
    color_ = color;
    return Ok;
}

Status Pen::GetColor(Color* color) const {
    if (color == nullptr) {
        return SetStatus(InvalidParameter);
    }
    *color = color_;
    return Ok;
}

Status Pen::SetWidth(REAL width) {
    if (!std::isfinite(width)) {
        return SetStatus(InvalidParameter);
    }
    width_ = width;
    return Ok;
}

Status Pen::SetDashStyle(DashStyle style) {
    if (!IsKnownDashStyle(style)) {
        return SetStatus(InvalidParameter);
    }
    dashStyle_ = style;
    return Ok;
}

Status Pen::SetDashPattern(const REAL* lengths, INT count) {
    // The null and count tests must come first, as the scan reads count lengths. NaN fails the
    // comparison with 0; infinity needs the isfinite test.
    if (lengths == nullptr || count <= 0 || !std::all_of(lengths, lengths + count, [](REAL length) {
            return length > 0 && std::isfinite(length);
        })) {
        return SetStatus(InvalidParameter);
    }
    customPattern_.assign(lengths, lengths + count);
    dashStyle_ = DashStyleCustom;
    return Ok;
}

INT Pen::GetDashPatternCount() const {
    return static_cast<INT>(EffectivePattern().size());
}

Status Pen::GetDashPattern(REAL* lengths, INT count) const {
    const std::vector<REAL> pattern = EffectivePattern();
    // A solid line has no lengths to give, so it fails here even with a large enough buffer.
    if (lengths == nullptr || count < static_cast<INT>(pattern.size()) || pattern.empty()) {
        return SetStatus(InvalidParameter);
    }
    std::copy(pattern.begin(), pattern.end(), lengths);
    return Ok;
}

Status Pen::SetDashCap(DashCap cap) {
    if (!IsKnownDashCap(cap)) {
        return SetStatus(InvalidParameter);
    }
    dashCap_ = cap;
    return Ok;
}

Status Pen::SetStartCap(LineCap cap) {
    if (!IsKnownLineCap(cap)) {
        return SetStatus(InvalidParameter);
    }
    startCap_ = cap;
    return Ok;
}

Status Pen::SetEndCap(LineCap cap) {
    if (!IsKnownLineCap(cap)) {
        return SetStatus(InvalidParameter);
    }
    endCap_ = cap;
    return Ok;
}

Status Pen::SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap) {
    // All three are checked before one is stored, so a bad dash cap cannot leave new line caps
    // behind.
    if (!IsKnownLineCap(startCap) || !IsKnownLineCap(endCap) || !IsKnownDashCap(dashCap)) {
        return SetStatus(InvalidParameter);
    }
    startCap_ = startCap;
    endCap_ = endCap;
    dashCap_ = dashCap;
    return Ok;
}

// Reading clears the record, which is why lastStatus_ is mutable: a second call in a row gives Ok.
Status Pen::GetLastStatus() const {
    const Status status = lastStatus_;
    lastStatus_ = Ok;
    return status;
}

std::vector<REAL> Pen::EffectivePattern() const {
    // The table ends at dash dot dot (4), so custom (5) must never index it. SetDashStyle keeps
    // other values out.
    return dashStyle_ == DashStyleCustom ? customPattern_ : PresetPatterns[dashStyle_];
}

Status Pen::SetStatus(Status status) const {
    if (status != Ok) {
        lastStatus_ = status;
    }
    return status;
}

} // namespace Gdiplus

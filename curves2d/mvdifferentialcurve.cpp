/*
 * Supplies the texts, the start marker, the Escape poll and the head marker used while a
 * differential equation is plotted. The static functions work from their arguments and from system
 * and language settings, while a headmarker remembers whether its marker is on the page and where.
 * Show and Remove depend on exclusive-or drawing, in which a second draw at the same point erases
 * the first.
 */
#include "curves2d/mvdifferentialcurve.h"

#include "core/mvstringlocale.h"
#include "expressions/mvexpression.h"
#include "platform/win/locale.h"
#include "platform/win/winkeys.h"
#include "platform/win/winuser.h"

namespace {

constexpr int InvalidStringId = 16300;
constexpr int OffScreenStringId = 16371;
constexpr int PressEscapeStringId = 16372;

} // namespace

void mvdifferentialcurve::DrawStartMarker(TDC& dc, const mvgrid& grid, double x, double y, bool exclusive) {
    TPoint point(grid.WorldToPixelX(x), grid.WorldToPixelY(y));
    mvexpression::DrawSquareMarker(dc, point, StartMarkerColour, exclusive);
}

mvstring mvdifferentialcurve::PointText(const mvgrid& grid, const mvstring& prefix, const mvstring& value,
                                        double x, double y) {
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT);
    return prefix + value + separator + mvstring(u" x = ") + Number(grid, x) + separator +
           mvstring(u" y = ") + Number(grid, y);
}

mvstring mvdifferentialcurve::StepText(const mvgrid& grid, double step, bool steppingInY) {
    return GetListSeparator(LOCALE_USER_DEFAULT) + mvstring(u" \u2206") +
           mvstring(steppingInY ? u"y = " : u"x = ") + Number(grid, step);
}

mvstring mvdifferentialcurve::OffScreenSuffix() {
    return mvstring(u" - ") + mvstring::LoadLanguageText(OffScreenStringId);
}

mvstring mvdifferentialcurve::EscapeHint() {
    return mvstring::LoadLanguageText(OffScreenStringId) + mvstring(u" - ") +
           mvstring::LoadLanguageText(PressEscapeStringId);
}

mvstring mvdifferentialcurve::InvalidText() {
    return mvstring::LoadLanguageText(InvalidStringId);
}

bool mvdifferentialcurve::EscapePressed() {
    const auto state = static_cast<uint16_t>(GetAsyncKeyState(VK_ESCAPE));
    // The high bit says the key is down now, the low bit that it was pressed after the previous
    // GetAsyncKeyState call; a press already released by the time of the poll does not count.
    return (state & 0x8000) != 0 && (state & 0x1) != 0;
}

bool mvdifferentialcurve::DirectExclusive(const mvexpression& branch, bool followsPoint) {
    return mvsampledcurve::DrawsExclusive(branch) ||
           (followsPoint && branch.GetDrawOptions().drawingMode == mvsampledcurve::DirectMode);
}

void mvdifferentialcurve::headmarker::Show(mvexpression& branch, TDC& dc, const TPoint& point) {
    if (drawn_ && at_ == point) {
        return;
    }
    // The old marker has to go while at_ still holds its place, as Remove draws there.
    Remove(branch, dc);
    at_ = point;
    TPoint marker = point;
    branch.DrawPointMarker(dc, marker, false);
    drawn_ = true;
}

void mvdifferentialcurve::headmarker::Remove(mvexpression& branch, TDC& dc) {
    if (!drawn_) {
        return;
    }
    TPoint marker = at_;
    // Clearing drawn_ afterwards keeps a repeated Remove from painting the marker back.
    branch.DrawPointMarker(dc, marker, false);
    drawn_ = false;
}

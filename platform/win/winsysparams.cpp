/*
 * Answers two queries by writing into the caller's record, whose type the action alone decides.
 * The work area comes straight from the display; the non-client record is put together from
 * GetSystemMetrics and from fonts that differ in height only. Nothing is cached, so each call
 * reads the display's current values.
 */
#include "platform/win/winsysparams.h"

#include <algorithm>
#include <string_view>

#include "platform/display/mvdisplay.h"
#include "platform/win/winuser.h"

namespace {

constexpr std::u16string_view SystemFace = u"MS Shell Dlg";
// The caption's text is drawn 12 pixels high; the rest is 8 points.
constexpr LONG CaptionFontHeight = -12;
constexpr int SystemFontPoints = 8;

LOGFONTW SystemFont(LONG height) {
    LOGFONTW font;
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    std::copy(SystemFace.begin(), SystemFace.end(), font.lfFaceName);
    return font;
}

} // namespace

BOOL SystemParametersInfoW(UINT action, UINT, void* data, UINT) {
    if (action == SPI_GETWORKAREA && data != nullptr) {
        *static_cast<RECT*>(data) = GetDisplay().WorkArea();
        return TRUE;
    }
    auto* metrics = static_cast<NONCLIENTMETRICSW*>(data);
    // The size check comes before the first write, so a record of another layout is left
    // untouched.
    if (action != SPI_GETNONCLIENTMETRICS || metrics == nullptr ||
        metrics->cbSize != sizeof(NONCLIENTMETRICSW)) {
        return FALSE;
    }
    // Points become pixels at 72 to the inch: 8 points at 96 dpi round to 11, stored as -11. A
    // negative height asks for that character height rather than a cell height.
    const LONG pointHeight = -MulDiv(SystemFontPoints, GetDisplay().ScreenDpi(), 72);
    metrics->iBorderWidth = GetSystemMetrics(SM_CXBORDER);
    metrics->iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    metrics->iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    // Button widths take the caption's height as well, which makes the buttons square.
    metrics->iCaptionWidth = GetSystemMetrics(SM_CYCAPTION);
    metrics->iCaptionHeight = GetSystemMetrics(SM_CYCAPTION);
    metrics->lfCaptionFont = SystemFont(CaptionFontHeight);
    metrics->iSmCaptionWidth = GetSystemMetrics(SM_CYCAPTION);
    metrics->iSmCaptionHeight = GetSystemMetrics(SM_CYCAPTION);
    metrics->lfSmCaptionFont = SystemFont(CaptionFontHeight);
    metrics->iMenuWidth = GetSystemMetrics(SM_CYMENU);
    metrics->iMenuHeight = GetSystemMetrics(SM_CYMENU);
    metrics->lfMenuFont = SystemFont(pointHeight);
    metrics->lfStatusFont = SystemFont(pointHeight);
    metrics->lfMessageFont = SystemFont(pointHeight);
    metrics->iPaddedBorderWidth = 0;
    return TRUE;
}

/*
 * Holds helpers for drawing options and typed numbers that the grouped-data diagrams share.
 * Colours go through GreyOf for selection and DarkerShade for first-version records, while
 * FillDiagramBox takes its opacity from FillAlpha and paints through GDI+. None of the functions
 * keeps state: each works on its arguments alone.
 */
#include "statistics/diagrams/mvdiagramsupport.h"

#include "expressions/mvevaluator.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TColorHLS.h"

TColor GreyOf(TColor colour) {
    const auto g = static_cast<BYTE>(0.30 * colour.Red() + 0.59 * colour.Green() + 0.11 * colour.Blue());
    return TColor(g, g, g);
}

TColor DarkerShade(TColor colour) {
    TColorHLS hls(colour);
    // Subtracting 0.25 can leave the valid range, so a negative result wraps round by 1: 0.60
    // gives 0.35, but 0.10 gives -0.15 and then 0.85.
    double lightness = hls.GetLightness() - 0.25;
    if (lightness < 0) {
        lightness += 1.0;
    }
    hls.SetLightness(lightness);
    return hls.HLSToRGB();
}

BYTE FillAlpha(const mvaxisobjectdrawoptions& options) {
    // The cast drops the fraction: a transparency of 30 gives 255 - 76.5 = 178.5, so alpha 178.
    return options.transparent
               ? static_cast<BYTE>(static_cast<int>(255.0 - options.transparency / 100.0 * 255.0))
               : BYTE{255};
}

void FillDiagramBox(Gdiplus::Graphics& graphics, const TRect& box, const mvaxisobjectdrawoptions& options,
                    TColor fill) {
    // Bars plotted downwards or on a flipped axis can arrive with their edges swapped, and GDI+
    // needs a positive width and height.
    const TRect normal = box.Normalized();
    const Gdiplus::Rect area(normal.left, normal.top, normal.Width(), normal.Height());
    const BYTE alpha = FillAlpha(options);
    const Gdiplus::Color first(alpha, fill.Red(), fill.Green(), fill.Blue());
    if (!options.gradientFill) {
        const Gdiplus::SolidBrush brush(first);
        graphics.FillRectangle(&brush, area.X, area.Y, area.Width, area.Height);
        return;
    }
    const TColor end = options.fillColour2;
    const Gdiplus::Color second(alpha, end.Red(), end.Green(), end.Blue());
    Gdiplus::LinearGradientBrush brush(area, first, second,
                                       static_cast<Gdiplus::REAL>(-options.gradientAngle), FALSE);
    brush.SetGammaCorrection(TRUE);
    graphics.FillRectangle(&brush, area.X, area.Y, area.Width, area.Height);
}

bool EvaluateTypedInto(const mvequationstring& text, double& value) {
    mvequationstring typed(text);
    typed.ToInternalForm();
    mvevaluator evaluator;
    if (evaluator.Parse(typed.GetInternalForm()) <= 0) {
        return false;
    }
    // The result of Evaluate is not passed on; true only means that the text parsed.
    evaluator.Evaluate(&value, 0.0);
    return true;
}

void SetSelectionGreys(mvaxisobjectdrawoptions& own, const mvaxisobjectdrawoptions& options, int mask) {
    if ((mask & mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR) != 0) {
        own.selectedColour = GreyOf(options.lineColour);
    }
    if ((mask & mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1) != 0) {
        own.fifthColour = GreyOf(options.fillColour1);
    }
}

void UpdateFirstVersion(mvaxisobject& object) {
    mvaxisobjectdrawoptions darker = object.GetDrawOptions();
    darker.lineColour = DarkerShade(darker.lineColour);
    // The mask limits the change to the line colour, and the virtual call lets a diagram derive
    // its selection grey too.
    object.SetDrawOptions(darker, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    object.SetFlags(object.GetFlags() | mvaxisobject::FLAG_FILLED);
}

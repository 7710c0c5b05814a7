// Shared by the diagrams of grouped data (histograms, line graphs, box
// plots): their selection greys, the darker line colour of older records,
// the fill alpha, typed numbers taken the diagrams' way, and the parent
// data set's offer of its own values.
#pragma once

#include "core/mvaxisobject.h"
#include "core/mvequationstring.h"
#include "platform/owl/TColor.h"
#include "platform/owl/TRect.h"
#include "platform/win/windef.h"
#include "ui/mvaxisobjectdrawoptions.h"

// The grey of a colour: 0.30 red + 0.59 green + 0.11 blue, truncated.
TColor GreyOf(TColor colour);
// The colour with its HLS lightness lowered by 0.25 (plus 1 below 0).
TColor DarkerShade(TColor colour);
// The fill's alpha: 255, or 255 less the transparency's share of it.
BYTE FillAlpha(const mvaxisobjectdrawoptions& options);
namespace Gdiplus {
class Graphics;
}
// Fills the box (logical units, normalised here) with the colour at the
// fill's alpha: a linear gradient to the second fill colour at minus the
// gradient angle, mixed in linear light, when the options ask for one,
// else solid.
void FillDiagramBox(Gdiplus::Graphics& graphics, const TRect& box, const mvaxisobjectdrawoptions& options,
                    TColor fill);
// Parses the text's internal form: when it parses, value becomes its value
// at x = 0 (0 when that fails) and the result is true; otherwise value
// keeps what it held.
bool EvaluateTypedInto(const mvequationstring& text, double& value);
// A new line or fill colour (by the mask) gives its grey to the selected
// line colour or the fifth colour (the selected fill).
void SetSelectionGreys(mvaxisobjectdrawoptions& own, const mvaxisobjectdrawoptions& options, int mask);
// What a diagram of a first record becomes: its line colour darker (with
// its selection grey) and the object filled.
void UpdateFirstVersion(mvaxisobject& object);

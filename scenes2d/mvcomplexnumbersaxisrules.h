// When the commands of a complex-numbers page apply: the rules that the
// page's command table (TMVantaMDIComplexNumbersChild) names in its rows.
// Each reads the selection (p points, o objects) and answers
// mvcomplexnumbersaxis::COMMAND_UNAVAILABLE, _AVAILABLE or _CHECKED, and
// may put a caption that suits the selection in place of the command's own
// (mvcomplexnumbersaxisavailability.cpp).
#pragma once

class mvstring;

// What every rule reads.
struct mvcomplexcontext;
using mvcomplexrule = int (*)(const mvcomplexcontext& c, mvstring& caption);

namespace mvcomplexrules {

int Always(const mvcomplexcontext& c, mvstring& caption);
// Ticked by the page's equal scales, key place and grid snap.
int EqualAspect(const mvcomplexcontext& c, mvstring& caption);
int KeyBelow(const mvcomplexcontext& c, mvstring& caption);
int KeyRight(const mvcomplexcontext& c, mvstring& caption);
int ShowKey(const mvcomplexcontext& c, mvstring& caption);
int GridSnapOnes(const mvcomplexcontext& c, mvstring& caption);
int GridSnapTenths(const mvcomplexcontext& c, mvstring& caption);
// The selection takes lines, or is filled (the toolbars' line and fill).
int LineStyle(const mvcomplexcontext& c, mvstring& caption);
int FillColour(const mvcomplexcontext& c, mvstring& caption);
int DeleteObjects(const mvcomplexcontext& c, mvstring& caption);
int EditObject(const mvcomplexcontext& c, mvstring& caption);
int AnimateObject(const mvcomplexcontext& c, mvstring& caption);
int SelectAllPoints(const mvcomplexcontext& c, mvstring& caption);
int SelectAll(const mvcomplexcontext& c, mvstring& caption);
int SelectAllScribbles(const mvcomplexcontext& c, mvstring& caption);
int AnySelection(const mvcomplexcontext& c, mvstring& caption);
int HideObjects(const mvcomplexcontext& c, mvstring& caption);
int UnhideObjects(const mvcomplexcontext& c, mvstring& caption);
int UnhideAll(const mvcomplexcontext& c, mvstring& caption);
// By the selected points and objects alone.
int OnePointAlone(const mvcomplexcontext& c, mvstring& caption);
int TwoPointsAlone(const mvcomplexcontext& c, mvstring& caption);
int OneObjectAlone(const mvcomplexcontext& c, mvstring& caption);
int OnePoint(const mvcomplexcontext& c, mvstring& caption);
int TwoPoints(const mvcomplexcontext& c, mvstring& caption);
// Two points alone; the caption gains "...".
int Ellipse(const mvcomplexcontext& c, mvstring& caption);

} // namespace mvcomplexrules

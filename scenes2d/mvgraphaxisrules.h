// When the commands of a 2D graph page apply: the rules that the page's
// command table (TMVantaMDIGraphChild) names in its rows. Each reads a
// summary of the selection (P selected points, O selected objects, the
// current point and object, the level) and answers
// mvgraphaxis::COMMAND_UNAVAILABLE, _AVAILABLE or _CHECKED, and may put a
// caption that suits the selection in place of the command's own
// (mvgraphaxiscommandavailability.cpp, where each is explained).
#pragma once

// Declares the set of rule functions, one for each kind of selection test, that decide whether a
// page command is offered. They share the one signature of mvgraphrule, so a command row can hold
// the address of any of them, and a change to that signature has to reach the alias and every
// declaration together. The context arrives as const, so a rule can only read it, while the
// caption is a plain reference that a rule may overwrite for its caller. The context struct is
// only declared here, so naming a rule in a table does not need its definition, but reading its
// fields does.
class mvstring;

// What every rule reads.
struct mvgraphcommandcontext;
using mvgraphrule = int (*)(const mvgraphcommandcontext& c, mvstring& caption);

namespace mvgraphrules {

int EditObject(const mvgraphcommandcontext& c, mvstring& caption);
int AnySelection(const mvgraphcommandcontext& c, mvstring& caption);
// For comparison, mvgraphaxis::AnimateSelection looks at the current point before the current
// object. It takes the point's shape when that shape can be animated or the point cannot, and
// returns 0 when the item it settles on lacks FLAG_ANIMATABLE.
int AnimateObject(const mvgraphcommandcontext& c, mvstring& caption);
int DeleteObjects(const mvgraphcommandcontext& c, mvstring& caption);
int HideObjects(const mvgraphcommandcontext& c, mvstring& caption);
int UnhideObjects(const mvgraphcommandcontext& c, mvstring& caption);
// mvgraphaxis::SetObjectsHidden with selectionOnly false walks the page's points, objects and
// equations rather than the selection lists, so showing everything again does not depend on what
// is selected.
int UnhideAll(const mvgraphcommandcontext& c, mvstring& caption);
int ConvertToDataSet(const mvgraphcommandcontext& c, mvstring& caption);
int RevertToPoints(const mvgraphcommandcontext& c, mvstring& caption);
// mvgraphaxis::AddToDataSet repeats its own test: exactly one selected object, of type
// TYPE_DATA_SET_GROUP, and at least one selected point. With two objects selected it returns 0 and
// adds nothing, whatever a rule has answered.
int AddToDataSet(const mvgraphcommandcontext& c, mvstring& caption);
int EnterCoordinates(const mvgraphcommandcontext& c, mvstring& caption);
int AdvancedOnly(const mvgraphcommandcontext& c, mvstring& caption);
int AttachToObject(const mvgraphcommandcontext& c, mvstring& caption);
// mvgraphaxis::SelectAllPoints leaves out points that belong to a shape, so a page whose shown
// points are all vertices ends with no point selected.
int SelectAllPoints(const mvgraphcommandcontext& c, mvstring& caption);
int Always(const mvgraphcommandcontext& c, mvstring& caption);
// mvgraphaxis::SelectAll enters the branches of an equation one by one, so a shown equation with
// two branches takes two places in selectedObjects. Keep that in mind wherever selected objects
// are counted.
int SelectAll(const mvgraphcommandcontext& c, mvstring& caption);
int GroupToShape(const mvgraphcommandcontext& c, mvstring& caption);
int UngroupShape(const mvgraphcommandcontext& c, mvstring& caption);
int PasteImage(const mvgraphcommandcontext& c, mvstring& caption);
int TracePoints(const mvgraphcommandcontext& c, mvstring& caption);
int RemoveTrace(const mvgraphcommandcontext& c, mvstring& caption);
int OneObjectAlone(const mvgraphcommandcontext& c, mvstring& caption);
int TableOfValues(const mvgraphcommandcontext& c, mvstring& caption);
int Tangent(const mvgraphcommandcontext& c, mvstring& caption);
int OnePointAlone(const mvgraphcommandcontext& c, mvstring& caption);
int PointAndVector(const mvgraphcommandcontext& c, mvstring& caption);
int AddVectors(const mvgraphcommandcontext& c, mvstring& caption);
int SubtractVectors(const mvgraphcommandcontext& c, mvstring& caption);
int VelocityVector(const mvgraphcommandcontext& c, mvstring& caption);
int ScalarProduct(const mvgraphcommandcontext& c, mvstring& caption);
int AngleBetween(const mvgraphcommandcontext& c, mvstring& caption);
int PointAndLine(const mvgraphcommandcontext& c, mvstring& caption);
int TwoPoints(const mvgraphcommandcontext& c, mvstring& caption);
int MidPointOnCurve(const mvgraphcommandcontext& c, mvstring& caption);
int PointsForFit(const mvgraphcommandcontext& c, mvstring& caption);
int Quadratic(const mvgraphcommandcontext& c, mvstring& caption);
int Cubic(const mvgraphcommandcontext& c, mvstring& caption);
int ThreePoints(const mvgraphcommandcontext& c, mvstring& caption);
int FivePoints(const mvgraphcommandcontext& c, mvstring& caption);
int Angle(const mvgraphcommandcontext& c, mvstring& caption);
int CircleRadius(const mvgraphcommandcontext& c, mvstring& caption);
int RegressionLine(const mvgraphcommandcontext& c, mvstring& caption);
int AdvancedPointsForFit(const mvgraphcommandcontext& c, mvstring& caption);
int Residuals(const mvgraphcommandcontext& c, mvstring& caption);
// mvgraphaxis::BestFitToData needs two or more points and one or two objects, one of them a branch
// that has an equation. Three points with a non-branch object and a branch pass, because the
// second object is tried when the first does not serve; three objects give 0.
int BestFitToData(const mvgraphcommandcontext& c, mvstring& caption);
int Evolute(const mvgraphcommandcontext& c, mvstring& caption);
int Asymptote(const mvgraphcommandcontext& c, mvstring& caption);
int Inversion(const mvgraphcommandcontext& c, mvstring& caption);
int EquallySpacedPoints(const mvgraphcommandcontext& c, mvstring& caption);
int SolveRoot(const mvgraphcommandcontext& c, mvstring& caption);
int SolveStationary(const mvgraphcommandcontext& c, mvstring& caption);
int SolveFOfXEqualsGOfX(const mvgraphcommandcontext& c, mvstring& caption);
int SolveIntersection(const mvgraphcommandcontext& c, mvstring& caption);
int XEqualsGOfX(const mvgraphcommandcontext& c, mvstring& caption);
int NewtonRaphson(const mvgraphcommandcontext& c, mvstring& caption);
int Bisection(const mvgraphcommandcontext& c, mvstring& caption);
int FindArea(const mvgraphcommandcontext& c, mvstring& caption);
int Maclaurin(const mvgraphcommandcontext& c, mvstring& caption);
int XYAttributePlot(const mvgraphcommandcontext& c, mvstring& caption);
int LocusOfTwoPoints(const mvgraphcommandcontext& c, mvstring& caption);
int LocusOnCircle(const mvgraphcommandcontext& c, mvstring& caption);
int LocusOnLine(const mvgraphcommandcontext& c, mvstring& caption);
int LocusOnSegment(const mvgraphcommandcontext& c, mvstring& caption);
int LocusOnVector(const mvgraphcommandcontext& c, mvstring& caption);
int LocusOnShape(const mvgraphcommandcontext& c, mvstring& caption);
int EqualAspect(const mvgraphcommandcontext& c, mvstring& caption);
int LineStyle(const mvgraphcommandcontext& c, mvstring& caption);
int FillColour(const mvgraphcommandcontext& c, mvstring& caption);
// mvgraphaxis::SelectAllScribbles adds to the selection and does not clear it first, so objects
// chosen earlier stay selected beside the scribbles.
int SelectAllScribbles(const mvgraphcommandcontext& c, mvstring& caption);
int Rotation(const mvgraphcommandcontext& c, mvstring& caption);
int Enlargement(const mvgraphcommandcontext& c, mvstring& caption);
int Reflection(const mvgraphcommandcontext& c, mvstring& caption);
int Translation(const mvgraphcommandcontext& c, mvstring& caption);
int ReflectionInAxis(const mvgraphcommandcontext& c, mvstring& caption);
int ShearOrStretch(const mvgraphcommandcontext& c, mvstring& caption);
int MatrixTransformation(const mvgraphcommandcontext& c, mvstring& caption);
int KeyBelow(const mvgraphcommandcontext& c, mvstring& caption);
int KeyRight(const mvgraphcommandcontext& c, mvstring& caption);
int ShowKey(const mvgraphcommandcontext& c, mvstring& caption);
int GridSnapOnes(const mvgraphcommandcontext& c, mvstring& caption);
int GridSnapTenths(const mvgraphcommandcontext& c, mvstring& caption);

} // namespace mvgraphrules

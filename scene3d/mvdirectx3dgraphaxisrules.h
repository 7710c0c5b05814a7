// When the commands of a 3D graph page apply: the rules that the page's
// command table (TMVantaMDIDirectX3dGraphChild) names in its rows. Each
// reads the selection (P points, O objects with the selected equations
// last, the current point and object), the level and the command, answers
// mvdirectx3dgraphaxis::STATE_DISABLED, _ENABLED or _CHECKED, and may put a
// caption that suits the selection in place of the command's own
// (mvdirectx3dgraphaxisavailability.cpp, where each is explained).
#pragma once

// What every rule reads.
struct mv3dcommandcontext;
using mv3drule = int (*)(const mv3dcommandcontext& c);

namespace mv3drules {

int AdvancedOnly(const mv3dcommandcontext& c);
int Always(const mv3dcommandcontext& c);
int PlotControl(const mv3dcommandcontext& c);
int HasEquations(const mv3dcommandcontext& c);
int SelectAll(const mv3dcommandcontext& c);
int ConstantController(const mv3dcommandcontext& c);
int LineStyle(const mv3dcommandcontext& c);
int TickedByView(const mv3dcommandcontext& c);
int TickedBySnapStep(const mv3dcommandcontext& c);
int TickedByGrid(const mv3dcommandcontext& c);
int TickedByBackground(const mv3dcommandcontext& c);
int DeleteObjects(const mv3dcommandcontext& c);
int EditObject(const mv3dcommandcontext& c);
int AnimateObject(const mv3dcommandcontext& c);
int EnterCoordinates(const mv3dcommandcontext& c);
int AttachToObject(const mv3dcommandcontext& c);
int SelectAllPoints(const mv3dcommandcontext& c);
int AnySelection(const mv3dcommandcontext& c);
int HideOrUnhide(const mv3dcommandcontext& c);
int UnhideAll(const mv3dcommandcontext& c);
int GroupToShape(const mv3dcommandcontext& c);
int UngroupShape(const mv3dcommandcontext& c);
int CoordinateBox(const mv3dcommandcontext& c);
int OnePointAlone(const mv3dcommandcontext& c);
int TwoPointsAlone(const mv3dcommandcontext& c);
int ThreePointsAlone(const mv3dcommandcontext& c);
int Tangent(const mv3dcommandcontext& c);
int Mean(const mv3dcommandcontext& c);
int CircleRadius(const mv3dcommandcontext& c);
int CircleOnPlane(const mv3dcommandcontext& c);
int VelocityVector(const mv3dcommandcontext& c);
int Sphere(const mv3dcommandcontext& c);
int PointAndVector(const mv3dcommandcontext& c);
int AddVectors(const mv3dcommandcontext& c);
int TwoVectorsAndPoint(const mv3dcommandcontext& c);
int ScalarProduct(const mv3dcommandcontext& c);
int AngleBetween(const mv3dcommandcontext& c);
int NormalsAndTangentPlane(const mv3dcommandcontext& c);
int PlanePointAndLine(const mv3dcommandcontext& c);
int TwoPlainLines(const mv3dcommandcontext& c);
int ThreePlanes(const mv3dcommandcontext& c);
int PointAndLine(const mv3dcommandcontext& c);
int PointAndPlane(const mv3dcommandcontext& c);
int LineAndPlane(const mv3dcommandcontext& c);
int TwoPlanes(const mv3dcommandcontext& c);
int PlanePointAndVectors(const mv3dcommandcontext& c);
int Cylinder(const mv3dcommandcontext& c);
int Cone(const mv3dcommandcontext& c);
int Parallelepiped(const mv3dcommandcontext& c);
int FindArea(const mv3dcommandcontext& c);
int FindVolume(const mv3dcommandcontext& c);
int Enlargement(const mv3dcommandcontext& c);
int MatrixTransformation(const mv3dcommandcontext& c);
int Rotation(const mv3dcommandcontext& c);
int Reflection(const mv3dcommandcontext& c);

} // namespace mv3drules

// What the 2D graph scene needs from classes of later subsystems: points
// (free, on an object, at an intersection), the shapes whose vertices they
// are, data sets, vectors, images, text boxes, and the object commands
// that delete, edit and build objects (the scene's own DeleteObject,
// EditObject and AddObjectFromSelection). Each is one small function that
// the subsystem owning the class completes; until that class exists
// nothing of it is made, moved or shown, and the scene's mouse, keys and
// commands take the paths they take when there is nothing of that kind on
// the page.
#pragma once

#include <cstdint>

#include "platform/win/winmetafile.h"

class mvaxisobject;
class mvdoublelist;
class mvgraphaxis;
class mvgrid;
class mvstring;
class TDC;
class TPoint;
class TWindow;

// Points.
// A new point that knows the scene's point list and grid snap, not yet in
// any list; null when points cannot be made.
mvaxisobject* NewScenePoint(mvgraphaxis& scene);
// A new intersection point of the given intersection kind, likewise.
mvaxisobject* NewIntersectionPoint(mvgraphaxis& scene, int kind);
// Non-zero when the intersection point's parents meet within tolerance
// (world x units) of (x, y); the point then lies there.
int SolveIntersectionNear(mvaxisobject& point, double x, double y, double tolerance);
// Whether the object is a point that the arrow keys and drags may move.
bool IsScenePoint(const mvaxisobject& object);
// The state word (1 free, 2 on an object, 4 drawn as a marker, 8 fixed:
// neither the mouse nor the keys move it).
void SetPointState(mvaxisobject& point, int state);
int GetPointState(const mvaxisobject& point);
// Whether the point is not free but lies on an object, its first parent
// (what a locus is traced along).
bool IsPointOnObject(const mvaxisobject& point);
// The highlight word: 1 the current selected point, 2 grabbed by the mouse.
int GetPointHighlight(const mvaxisobject& point);
void SetPointHighlight(mvaxisobject& point, int highlight);
void SetPointHold(mvaxisobject& point, int hold);
// Gives a point made for the scene its point list and grid snap.
void BindScenePoint(mvgraphaxis& scene, mvaxisobject& point);
// Moves the point, snapped or constrained onto its parent; flags 1 redraw
// in XOR, 4 redraw the dependants, 8 allowed outside the axes.
void MovePointTo(mvaxisobject& point, TDC& dc, double x, double y, int flags);
// Shows or hides the point's marker, drawing it in XOR when draw is true.
void ShowPoint(mvaxisobject& point, TDC& dc, bool shown, bool draw);

// Shapes of vertex points.
bool IsSceneShape(const mvaxisobject& object);
// The shape whose vertex the point is, or null.
mvaxisobject* GetPointShape(const mvaxisobject& point);
// The shape's style word (1: a click on a vertex selects the whole shape).
int GetShapeStyle(const mvaxisobject& shape);
// Adds every vertex not yet in the list, or removes them all; nothing for
// an object that is not a shape.
void CollectShapeVertices(mvaxisobject& shape, mvdoublelist& list, bool remove);
bool HitTestShapeEdge(mvaxisobject& shape, const TPoint& point);
// Inserts the point as a vertex where its position lies along the edges.
void InsertShapeVertex(mvaxisobject& shape, mvaxisobject& vertex);

// Text boxes.
// A new text box at (x, y), not yet in any list: with a source, a
// dependent maths text box that is the source's dependant (attached to it
// when the source is a point) and starts with the source's name; else a
// plain one with an empty text. Null when text boxes cannot be made.
mvaxisobject* NewSceneTextBox(mvgrid& grid, double x, double y, mvaxisobject* source, bool sourceIsPoint);
// Text Box...: a new text box at the centre of the grid's view (attached
// to the source when there is one) set up on the context and given to its
// dialog: the box, not yet in any list, after OK; null after Cancel (the
// box then left its source and was deleted).
mvaxisobject* NewTextBoxFromDialog(mvgrid& grid, TWindow* parent, TDC& dc, mvaxisobject* source,
                                   bool sourceIsPoint);
// Sets the new text box up on the context with the scene's grid.
void SetUpTextBox(mvaxisobject& textBox, TDC& dc);
// After the text box's dialog said OK.
void FinishTextBoxEdit(mvaxisobject& textBox, TDC& dc);
// The text box is being moved or resized by the mouse.
bool IsTextBoxTracking(const mvaxisobject& textBox);
// Measures the text box's text again on the context after an edit.
void RemeasureTextBox(mvaxisobject& textBox, TDC& dc);
// Draws the text box (frame, leader line, text) with the scene's mode.
void PaintTextBox(mvaxisobject& textBox, TDC& dc, int mode);

// Data sets (mvdatasetgroupobject, a shape of vertex points).
// A new empty data set with the name, its statistics not shown, not yet
// in any list; null when data sets cannot be made.
mvaxisobject* NewDataSet(mvgraphaxis& scene, const mvstring& name);
// Adds the point at the end of the data set: false when it cannot.
bool AddPointToDataSet(mvaxisobject& dataSet, mvaxisobject& point);
// The data set joins the pairs as its coordinates ("Join Points" on).
void SetDataSetPairs(mvaxisobject& dataSet, mvdoublelist& pairs);
// After a data set's dialog: its x and y names become the axes' labels
// when it asks for that, and the view fits it when it asks for that.
void ApplyDataSetToAxes(mvgraphaxis& scene, mvaxisobject& dataSet);

// Images.
// A new image from the source (a file name, or a picture's data) centred at
// (x, y), not yet in any list; flag is the constructor's own, -1 for the
// form without it. Null when images cannot be made.
mvaxisobject* NewSceneImage(mvgraphaxis& scene, const mvstring& source, double x, double y, int flag);
// A new image of a bitmap (copied; ignoreAlpha leaves its alpha out) or of
// an enhanced metafile (which the image takes over), centred at (x, y).
mvaxisobject* NewSceneImage(HBITMAP bitmap, double x, double y, bool ignoreAlpha);
mvaxisobject* NewSceneImage(HENHMETAFILE metafile, double x, double y);
// Draws a member of the image list: a picture through its own image
// drawing, anything else through its drawing slot.
void DrawSceneImage(mvaxisobject& image, TDC& dc, int mode, int drawMode);

// Vectors.
// Object flags the scene reads: a vector (what its commands and
// constructions take as one), and a point that belongs to another object
// (the vertices of a transformation's image: never deleted alone).
enum : uint32_t {
    SCENE_FLAG_VECTOR = 0x4,
    SCENE_FLAG_PART_OF_OBJECT = 0x200,
};
// Whether the object carries the vector flag; false for null.
bool IsFlaggedVector(const mvaxisobject* object);
// Whether the object is a straight line (has a gradient and intercept);
// false for null.
bool IsStraightLine(mvaxisobject* object);
// Whether the object is a vector object (not just flagged as a vector).
bool IsSceneVector(const mvaxisobject& object);
// The vector's x and y components: false for an object that is not one.
bool GetVectorComponents(mvaxisobject& vector, double& x, double& y);

// Constructions from the selection.
// A new end point of a vector (on the scene's point list, with its grid
// snap), not yet in any list; null when it cannot be made.
mvaxisobject* NewVectorEndPoint(mvgraphaxis& scene);
// The degree of a best-fit polynomial.
void SetFitDegree(mvaxisobject& fit, int degree);
// The mode of an equation solver (0 f(x)=0, 1 f'(x)=0, 2 f(x)=g(x)).
void SetSolverMode(mvaxisobject& solver, int mode);

// Object commands of the scene.
// Deletes the object with its dependants (asking first when ask is true):
// 1 when deleted, 0 otherwise.
int DeleteSceneObject(mvgraphaxis& scene, mvaxisobject& object, bool ask);
// The object's own dialog, with what follows an edit: 1 or more when edited.
int EditSceneObject(mvgraphaxis& scene, TWindow* window, TDC& dc, mvaxisobject& object);
// A new object of the type id built from the selection: 1 when added.
int AddSceneObjectFromSelection(mvgraphaxis& scene, TWindow* window, TDC& dc, int typeId, int variant);

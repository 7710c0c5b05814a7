// The scene's services from later subsystems, as they stand before those
// subsystems come: nothing is made, moved, shown, deleted or edited.
#include "scenes2d/mvgraphaxisservices.h"

mvaxisobject* NewScenePoint(mvgraphaxis&) {
    return nullptr;
}

mvaxisobject* NewIntersectionPoint(mvgraphaxis&, int) {
    return nullptr;
}

int SolveIntersectionNear(mvaxisobject&, double, double, double) {
    return 0;
}

bool IsScenePoint(const mvaxisobject&) {
    return false;
}

void SetPointState(mvaxisobject&, int) {}

// Until the point class can say, every point counts as a user's free and
// fixed point, which no operation removes as temporary.
int GetPointState(const mvaxisobject&) {
    return 5;
}

int GetPointHighlight(const mvaxisobject&) {
    return 0;
}

void SetPointHighlight(mvaxisobject&, int) {}

void SetPointHold(mvaxisobject&, int) {}

void MovePointTo(mvaxisobject&, TDC&, double, double, int) {}

void ShowPoint(mvaxisobject&, TDC&, bool, bool) {}

bool IsSceneShape(const mvaxisobject&) {
    return false;
}

mvaxisobject* GetPointShape(const mvaxisobject&) {
    return nullptr;
}

int GetShapeStyle(const mvaxisobject&) {
    return 0;
}

void CollectShapeVertices(mvaxisobject&, mvdoublelist&, bool) {}

bool HitTestShapeEdge(mvaxisobject&, const TPoint&) {
    return false;
}

void InsertShapeVertex(mvaxisobject&, mvaxisobject&) {}

bool IsTextBoxTracking(const mvaxisobject&) {
    return false;
}

void RemeasureTextBox(mvaxisobject&, TDC&) {}

int DeleteSceneObject(mvgraphaxis&, mvaxisobject&, bool) {
    return 0;
}

int EditSceneObject(mvgraphaxis&, TWindow*, TDC&, mvaxisobject&) {
    return 0;
}

int AddSceneObjectFromSelection(mvgraphaxis&, TWindow*, TDC&, int, int) {
    return 0;
}

// A 2D page with points as a user makes it: the parabola y=x² typed into the
// equation dialog; two free points; two points on the parabola (at x = -1
// and x = 2), each with its "Adjust Position" window opened and closed
// again (it stays with its point); a unit square
// grouped from four free points; the mean of the square's corners as a
// point; the mid-point of the two points on the parabola, on the curve;
// and the mean of the two free points as a marked square. Shared by the
// page tests, the sample pages and the fuzz seeds (free of GoogleTest: the
// caller checks the result).
#pragma once

#include <initializer_list>
#include <vector>

class mvaxisobject;
class mvgraphaxis;
class TMVantaMDIComplexNumbersChild;
class TMVantaMDIGraphChild;

// Builds an object of the type from exactly these selected points (the
// first the current one), as the page's construction commands do: the
// result of mvgraphaxis::AddObjectFromSelection. The selection is empty
// afterwards.
int AddFromSelectedPoints(TMVantaMDIGraphChild& page, std::initializer_list<mvaxisobject*> chosen, int typeId,
                          int variant);
// The same with these objects selected too.
int AddFromSelection(TMVantaMDIGraphChild& page, std::initializer_list<mvaxisobject*> points,
                     std::initializer_list<mvaxisobject*> objects, int typeId, int variant);

// The object made last: the end of the scene's object list (null when empty).
mvaxisobject* NewestObject(mvgraphaxis& scene);

// Free points at (1, 1), (2, -1), (-1, 2), (-2, -2), as many as asked
// (four at most), each selected when asked; null for one not made.
std::vector<mvaxisobject*> AddFreePoints(TMVantaMDIGraphChild& page, int count, bool selected);
// The object added to the scene's selected objects.
void SelectObject(mvgraphaxis& scene, mvaxisobject* object);
// The straight line through two free points (kept unselected); null when
// it was not made.
mvaxisobject* AddStraightLine(TMVantaMDIGraphChild& page);

// Free complex numbers 1+i, 2, 3-i... as many as asked, each selected when
// made; false when one was not made.
bool AddComplexNumbers(TMVantaMDIComplexNumbersChild& page, int count);

// Builds the page's contents on a shown page: false when a step failed.
bool BuildPointsPage(TMVantaMDIGraphChild& page);

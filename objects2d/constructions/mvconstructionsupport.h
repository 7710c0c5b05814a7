// What the construction objects of the 2D page share around their own
// geometry: the redraw after a named constant changed.
#pragma once

class mvaxisobject;
class TDC;

// After the object recalculated for a changed constant: its dependants
// recalculate with redraw; an exclusive-or object draws itself again at
// once, any other is invalidated and prepared with its dependants.
void ShowConstantChange(mvaxisobject& object, TDC* dc);

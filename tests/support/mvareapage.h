// Areas found on a 2D page as a user finds them: the curves (or two points
// on them) selected, then "Find Area", with "Edit Area" answered by the
// caller and OK. Shared by the page tests and the fuzz seeds (free of
// GoogleTest: the callers check the results).
#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>

#include "platform/win/windef.h"

class mvaxisobject;
class mvareaobject;
class TMVantaMDIGraphChild;

// The first branch of an equation typed into the equation dialog; null
// when it was not made.
mvaxisobject* TypeCurve(TMVantaMDIGraphChild& page, std::u16string_view text);
// Selects exactly these curves and points (the first point the current
// one), sends "Find Area" and answers its dialog: answer(dialog) acts in
// it, then OK. The area made, or null.
mvareaobject* FindArea(TMVantaMDIGraphChild& page, std::initializer_list<mvaxisobject*> curves,
                       std::initializer_list<mvaxisobject*> points, const std::function<void(HWND)>& answer);
// Helpers for answer: a method's radio button, a typed limit, the
// divisions and the centroid box.
void ChooseAreaMethod(HWND dialog, int method);
void TypeIntoAreaBox(HWND dialog, int id, std::u16string_view text);
void TickShowCentroid(HWND dialog);

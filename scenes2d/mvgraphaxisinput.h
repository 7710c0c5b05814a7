// Small helpers shared by the 2D page scenes' hit testing, selection, keys
// and mouse: membership of the selection lists, the plotting mode and the
// mouse cursors.
#pragma once

#include "app/TMVantaApp.h"
#include "core/mvaxisobject.h"
#include "core/mvdoublelist.h"
#include "platform/win/winuser.h"

// A cursor of the library's resources, when it has the id.
inline void ShowCursorResource(int id) {
    if (HCURSOR cursor = LoadCursor(GetLibraryInstance(), MAKEINTRESOURCEW(static_cast<WORD>(id)))) {
        SetCursor(cursor);
    }
}

inline void ShowArrowCursor() {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

// Direct plotting: feedback is drawn at once and the page is not repainted.
inline bool IsDirectPlotting() {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    return application != nullptr && application->Preferences.PlottingMode == 1;
}

inline bool IsInList(const mvdoublelist& list, const mvobject* object) {
    return object != nullptr && list.GetInstance() != nullptr && list.GetInstance()->IndexOf(object, 0) >= 0;
}

// Appends the object unless the list holds it already; the cursor is then
// on the object.
inline void AppendOnce(mvdoublelist& list, mvobject* object) {
    mvdoublelistinstance* instance = list.GetInstance();
    if (object == nullptr || instance == nullptr) {
        return;
    }
    if (instance->MoveToObject(object) == 0) {
        instance->Append(object);
    }
}

// Takes the object out of a selection list; the page lists keep it.
inline void RemoveFromList(mvdoublelist& list, mvobject* object) {
    if (IsInList(list, object)) {
        list.GetInstance()->RemoveObject(object, mvdoublelistinstance::DeleteUnreferenced);
    }
}

// Takes the object out of the list and puts the cursor back on the entry
// that was current before, when that entry is still there.
inline void RemoveKeepingCurrent(mvdoublelist& list, mvobject* object) {
    mvobject* current = list.GetCurrent();
    RemoveFromList(list, object);
    if (current != nullptr && current != object && list.GetInstance() != nullptr) {
        list.GetInstance()->MoveToObject(current);
    }
}

inline void EmptyList(mvdoublelist& list) {
    if (list.GetInstance() != nullptr) {
        list.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    }
}

inline bool IsShownObject(const mvaxisobject& object) {
    return (object.GetFlags() & mvaxisobject::FLAG_HIDDEN) == 0;
}

// mvanimationwindow: what the animation tool windows of objects share: the
// animated object (not owned: the object owns its window and detaches it
// before deleting it), the page window the window belongs to, the page's
// repaint after a change, Enter in a value or step edit moving on to the
// next control (which applies the text), and the button icons.
#pragma once

#include "platform/owl/TResId.h"
#include "ui/mvdialog.h"

class mvaxisobject;
class TMVantaMDIBaseChild;

class mvanimationwindow : public mvdialog {
public:
    mvanimationwindow(mvaxisobject* object, TWindow* parent, TResId resId, TModule* module);

    // The owner is going: the window leaves it alone from now on.
    void DetachObject() { object_ = nullptr; }
    mvaxisobject* GetAnimatedObject() const { return object_; }

protected:
    // The page window the window belongs to, or null.
    TMVantaMDIBaseChild* GetPage() const;
    // The page repaints, unless the application draws objects straight
    // onto it; false without a page.
    bool InvalidatePage() const;
    void UpdatePageStatus() const;
    void SetButtonIcon(int button, int icon) const;
    // The step buttons' icons: triangles in the manual mode, else stop on
    // the up button and start on the down button (nothing without an
    // application, whose module holds them).
    void SetStepButtonIcons(int upButton, int downButton, bool manual) const;
    void RepaintButton(int button) const;
    // The edits that Enter leaves.
    void SetEntryEdits(TWindow* value, TWindow* step);
    bool IsEntryEdit(HWND window) const;
    bool MoveOnFromEdit();

    // The window has no OK button: Enter in an edit arrives here.
    void CmOk();
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);

    mvaxisobject* object_;

private:
    TWindow* entryEdits_[2] = {};

    DECLARE_RESPONSE_TABLE(mvanimationwindow);
};

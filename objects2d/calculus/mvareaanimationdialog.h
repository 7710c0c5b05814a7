// mvareaanimationdialog: "Adjust Number of Divisions" (template 5063), the
// tool window of an area: two auto-repeat buttons (and the Up and Down
// keys, wherever the focus is) step the number of divisions up to 1000 and
// down to 1, and a count typed into the edit (1 to 1000; anything else is
// ignored) is applied when the edit loses the focus, as Enter makes it.
// Each change recalculates and redraws the area and its dependants on the
// page at once, and the page repaints.
//
// The area owns the window (mvanimationwindowslot); it is not stored with
// the page. Its transfer data is the area's divisions text. The 3D page's
// area changes its divisions and redraws the page its own way
// (ApplyDivisions).
#pragma once

#include "core/mvequationstring.h"
#include "platform/owl/TResId.h"
#include "ui/mvanimationwindow.h"

class mvaxisobject;
class mvbutton;
class mvequationeditcontrol;

class mvareaanimationdialog : public mvanimationwindow {
public:
    static constexpr int ResourceId = 5063;
    static constexpr int StepUpId = 7200;
    static constexpr int StepDownId = 7201;
    static constexpr int DivisionsId = 7202;
    static constexpr int TextLimit = 10;

    mvareaanimationdialog(mvaxisobject* area, TWindow* parent, mvequationstring* divisionsText,
                          TResId resId = ResourceId, TModule* module = nullptr);

    void SetupWindow() override;
    // Up and Down step up and down from any control, moving the focus to
    // the button that does it.
    bool PreProcessMsg(MSG& msg) override;

    void StepUp();
    void StepDown();
    // The typed count, when it is a whole number from 1 to 1000.
    void ApplyTypedCount();

protected:
    LRESULT EvRepeatStep(WPARAM id, LPARAM);
    // Changes the area's divisions (mvareaobject::DIVISIONS_...) and shows
    // the change on the page: the new count.
    virtual int32_t ApplyDivisions(int mode, int value);

private:
    // The change, then the edit shows the count unless it was typed.
    void ChangeDivisions(int mode, int value);

    mvequationeditcontrol* divisionsEdit_;
    mvbutton* stepUpButton_;
    mvbutton* stepDownButton_;

    DECLARE_RESPONSE_TABLE(mvareaanimationdialog);
};

// mv3dparameteranimationdialog: the "Adjust Parameter" tool window of an
// object of the 3D page. It is the parameter animation window with the
// 3D object's own step (mv3daxisobject::Animate on the page's device, so
// the object rebuilds its device objects and its dependants' too), and a
// change redraws the page's Direct3D view rather than repainting it.
//
// Its start and stop leave the running word at 0: a window read from a page
// does not start its animation by itself. The window's record is the
// parameter animation window's, behind a version word of its own; the
// object and the device are not stored (the object makes the window with
// itself, and the device is the page's at each step).
#pragma once

#include "ui/mvparameteranimationdialog.h"

class mv3daxisobject;
class TMVantaMDIDirectX3dGraphChild;

class mv3dparameteranimationdialog : public mvparameteranimationdialog {
public:
    mv3dparameteranimationdialog(mv3daxisobject* object, TWindow* parent, mvequationstringpair* texts,
                                 TResId resId = ResourceId, TModule* module = nullptr);
    // For reading: no object, no page.
    explicit mv3dparameteranimationdialog(StreamableInit);
    // The window of a 3D object over its texts, without a page yet (the
    // object's adjustable parameter shows it over the page); null for an
    // object that is not a 3D one or without memory.
    static mvparameteranimationdialog* MakeFor(mvaxisobject& object, mvequationstringpair* texts);

    // The page's view set up and rendered; 0 when the parent is no 3D page.
    int RefreshPage() override;
    void StepForwardOrStop() override;
    void StepBackOrStart() override;

    DECLARE_STREAMER(mv3dparameteranimationdialog, 1);

protected:
    void Animate(int mode, double value) override;

private:
    TMVantaMDIDirectX3dGraphChild* Get3dPage() const;

    mv3daxisobject* object3d_;
};

/*
 * Connects the parameter animation window to a Direct3D page: the base class supplies the
 * stepping, while the overrides advance the 3D object on the page's device and render the scene
 * again. The page is looked up from the parent on each call, since MakeFor creates the window
 * without one.
 */
#include "ui/mv3dparameteranimationdialog.h"

#include <new>

#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "scene3d/mv3daxisobject.h"

// Construction

mv3dparameteranimationdialog::mv3dparameteranimationdialog(mv3daxisobject* object, TWindow* parent,
                                                           mvequationstringpair* texts, TResId resId,
                                                           TModule* module)
    : mvparameteranimationdialog(object, parent, texts, resId, module), object3d_(object) {}

// Delegates with null pointers, so Animate returns at its checks on a window built this way.
mv3dparameteranimationdialog::mv3dparameteranimationdialog(StreamableInit)
    : mv3dparameteranimationdialog(nullptr, nullptr, nullptr) {}

mvparameteranimationdialog* mv3dparameteranimationdialog::MakeFor(mvaxisobject& object,
                                                                  mvequationstringpair* texts) {
    auto* object3d = dynamic_cast<mv3daxisobject*>(&object);
    return object3d != nullptr ? new (std::nothrow) mv3dparameteranimationdialog(object3d, nullptr, texts)
                               : nullptr;
}

// Window operations, in slot order

int mv3dparameteranimationdialog::RefreshPage() {
    TMVantaMDIDirectX3dGraphChild* page = Get3dPage();
    if (page == nullptr) {
        return 0;
    }
    page->SetupView();
    page->RenderScene();
    return 1;
}

void mv3dparameteranimationdialog::StepForwardOrStop() {
    mvparameteranimationdialog::StepForwardOrStop();
    // Cleared after the base call, since a value the base sets there would otherwise stand.
    running = 0;
}

void mv3dparameteranimationdialog::StepBackOrStart() {
    mvparameteranimationdialog::StepBackOrStart();
    running = 0;
}

// Helpers

// The owner may have gone (DetachObject): the 3D object is the base's
// object while it is there.
void mv3dparameteranimationdialog::Animate(int mode, double value) {
    TMVantaMDIDirectX3dGraphChild* page = Get3dPage();
    // object3d_ is a second pointer to the base's object and keeps its value when object_ is
    // cleared, so object_ must be tested before object3d_ is used.
    if (object_ == nullptr || object3d_ == nullptr || page == nullptr) {
        return;
    }
    object3d_->Animate(page->GetDevice(), mode, value);
}

TMVantaMDIDirectX3dGraphChild* mv3dparameteranimationdialog::Get3dPage() const {
    // Gives null both without a parent and for a parent of another kind; callers must check.
    return dynamic_cast<TMVantaMDIDirectX3dGraphChild*>(GetParentO());
}

// Persistence
//
// Record, version 1: the parameter animation window's record (its own
// version word first).

void mv3dparameteranimationdialog::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvparameteranimationdialog>(GetObject(), os);
}

int mv3dparameteranimationdialog::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // An unknown version is refused before any of the base record is read.
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    ReadBaseObject<mvparameteranimationdialog>(GetObject(), is);
    return is.result();
}

REGISTER_STREAMABLE(mv3dparameteranimationdialog);

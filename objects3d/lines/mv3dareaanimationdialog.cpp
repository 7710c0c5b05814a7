#include "objects3d/lines/mv3dareaanimationdialog.h"

#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "objects3d/lines/mv3dareaobject.h"

mv3dareaanimationdialog::mv3dareaanimationdialog(mv3dareaobject* area, TWindow* parent,
                                                 mvequationstring* divisionsText, TResId resId,
                                                 TModule* module)
    : mvareaanimationdialog(area, parent, divisionsText, resId, module) {}

// Without the 3D page as parent the area still changes; the page is drawn
// at its next paint.
int32_t mv3dareaanimationdialog::ApplyDivisions(int mode, int value) {
    auto* area = static_cast<mv3dareaobject*>(object_);
    auto* page = dynamic_cast<TMVantaMDIDirectX3dGraphChild*>(GetParentO());
    area->AdjustDivisions(page != nullptr ? page->GetDevice() : nullptr, mode, value);
    if (page != nullptr) {
        page->SetupView();
        page->RenderScene();
    }
    return area->GetDivisions();
}

#include "objects2d/constructions/mvconstructionsupport.h"

#include "app/TMVantaMDIBaseChild.h"
#include "core/mvaxisobject.h"
#include "expressions/mvconstant.h"
#include "expressions/mvconstantlist.h"

namespace {

constexpr int32_t DrawingModeXor = 1;

} // namespace

mvpagewindowdc::mvpagewindowdc(TWindow* window) {
    if (window == nullptr || window->GetHandle() == nullptr) {
        return;
    }
    client_.emplace(window->GetHandle());
    if (auto* page = dynamic_cast<TMVantaMDIBaseChild*>(window)) {
        page->PrepareDC(*client_);
    }
}

void ShowConstantChange(mvaxisobject& object, TDC* dc) {
    object.RecalculateDependents(dc, mvaxisobject::RECALCULATE_REDRAW);
    if (object.GetDrawOptions().drawingMode == DrawingModeXor) {
        object.Draw(dc, 0, 1);
    } else {
        object.Invalidate(1);
        object.Prepare(1);
    }
}

void AppendConstants(const mvconstantlist& from, mvconstantlist& constants) {
    for (const mvdoublelistnode* node = from.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        if (auto* constant = dynamic_cast<mvconstant*>(node->object)) {
            constants.GetInstance()->Append(constant);
        }
    }
}

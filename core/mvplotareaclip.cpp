#include "core/mvplotareaclip.h"

#include "platform/owl/TDC.h"
#include "platform/owl/TRegion.h"
#include "scenes2d/mvgrid.h"

mvplotareaclip::mvplotareaclip(TDC* dc, mvgrid* grid) : dc_(dc) {
    if (dc_ != nullptr && grid != nullptr) {
        saved_ = std::make_unique<TRegion>();
        grid->ClipToPlotArea(*saved_, *dc_);
    }
}

mvplotareaclip::~mvplotareaclip() {
    if (saved_ != nullptr) {
        dc_->SelectClipRgn(*saved_);
    }
}

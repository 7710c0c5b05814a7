#include "core/mvplotareaclip.h"

mvplotareaclip::mvplotareaclip(TDC* dc, mvgrid* grid) : dc_(dc), grid_(grid) {}

mvplotareaclip::~mvplotareaclip() = default;

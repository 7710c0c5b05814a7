// The two rectangular distributions' dialog: the shared two-value dialog
// (mventerdoubleparametersdialog, template 5030) captioned "Edit
// Rectangular", its group "Parameters" and its values named variable-min
// and variable-max.
#pragma once

#include "core/mvequationstring.h"
#include "core/mvstring.h"

class TWindow;

namespace mvrectangulardialog {

// Runs the dialog over the two texts (a, then b): IDOK or IDCANCEL.
int Run(TWindow* parent, mvequationstringpair& bounds, const mvstring& variable);

} // namespace mvrectangulardialog

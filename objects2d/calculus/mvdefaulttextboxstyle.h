// The application's default text-box style: the style new text boxes
// start with, which "Set as Default" in the text box dialog replaces and
// the preferences write with their other values. It is one for the
// process, as the application object is; a new application object starts
// it again from the class's defaults.
#pragma once

#include "objects2d/calculus/mvtextboxdrawoptions.h"

mvtextboxdrawoptions& DefaultTextBoxStyle();
void ResetDefaultTextBoxStyle();

// What the parameter entry dialogs share: the caption of their group box,
// the names beside their edits, and the flags that disable an edit or
// remove a value (its name emptied, its edit hidden).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/mvstring.h"

class TDialog;
class mvequationeditcontrol;

// Characters an entered value may have.
constexpr unsigned ParameterTextLimit = 255;

// The default message of the co-ordinate dialogs: string 16202, else "Co-ordinates".
mvstring DefaultParameterMessage();
// A string of the language module, or the built-in text when it has none.
mvstring LoadParameterText(int id, const mvstring& builtIn);

// Each static shows its name and ":"; with skipEmpty an empty name leaves
// the static's own text.
void ShowParameterNames(TDialog& dialog, const int* staticIds, const mvstring* names, size_t count,
                        bool skipEmpty);
// Bit i of flags disables edit i; bit (count + i) empties static i and
// hides edit i (and the extra window i when given).
void ApplyParameterFlags(TDialog& dialog, int32_t flags, const int* staticIds,
                         mvequationeditcontrol* const* edits, size_t count);
// The first edit takes the focus with its whole text selected.
void FocusFirstParameter(mvequationeditcontrol& edit);

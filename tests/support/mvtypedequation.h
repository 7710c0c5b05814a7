// An equation typed by the user into the equation dialog of a 2D page.
// Shared by the GoogleTest programs and by the fuzz seed writer, which is
// built without GoogleTest: the callers check what these return.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/win/windef.h"

// Sends the command (enter or edit an equation) to the page and answers the
// equation dialog it opens as a user does: a click into the equation field,
// Ctrl+A and Backspace to clear what the field held, the text typed, a click
// on OK. Returns the scripted answers no dialog took: 0 when the dialog came.
size_t AnswerEquationDialog(HWND page, UINT command, std::u16string_view text);

// A new equation typed through the dialog, and the messages it caused
// handled. Returns the scripted answers no dialog took, as above.
size_t EnterEquation(HWND page, std::u16string_view text);

// Where the page shows in a saved picture of a program's window: the
// client area of the page window (class "mvChildWindow") that is shown,
// the largest when several are, in the coordinates of the top-level
// window's picture. The programs print it beside the picture they save,
// so that a reader of the picture knows where the page's pixels are.
#pragma once

#include <optional>
#include <string>

#include "platform/win/windef.h"

// The page's client rectangle in the picture of the top-level window.
std::optional<RECT> FindPagePlace(HWND topLevel);

// The line the programs print: "page at LEFT,TOP WIDTHxHEIGHT".
std::string DescribePagePlace(const RECT& place);

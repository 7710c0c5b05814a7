// The disc launcher's start: the browser hosting class registered, then one
// fixed-size frame centred on the screen and the message loop until it closes.
#pragma once

#include <string>

#include "platform/win/windef.h"

// The program's entry: its exit code is RunLauncher's result.
int wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);

// Shows the frame over the start page of programFolder (ending in "/") and
// runs the loop: the loop's result, or 0 when the frame cannot be made.
int RunLauncher(const std::u16string& programFolder, int showCommand);

// The folder of the running program, ending in "/"; empty when unknown.
std::u16string LauncherProgramFolder();

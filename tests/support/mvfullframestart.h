// The full application's start as most tests want it: the main window
// with its pages, without the splash window and the opening-mode dialog,
// which tests of their own cover.
#pragma once

class TMVantaApp;

void StartFullFrameQuietly(TMVantaApp& application);

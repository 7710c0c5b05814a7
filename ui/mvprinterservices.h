// What the drawing helpers need from the application's printer: its print
// quality. Before the application has made its printer (TMVantaApp::
// GetPrinter) there is none, and the helpers take the path for a missing one.
#pragma once

// The print quality (dots per inch, or a negative draft-to-high code) of
// the application's printer setup; false when there is no application or
// no printer.
bool GetApplicationPrintQuality(int& printQuality);

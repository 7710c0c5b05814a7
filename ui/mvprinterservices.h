// What the drawing helpers need from the application's printer: its print
// quality. Completed by the application object when it owns a printer
// (mvprinter); until then there is no printer and the helpers take the
// path for a missing one.
#pragma once

// The print quality (dots per inch, or a negative draft-to-high code) of
// the application's printer setup; false when there is no application or
// no printer.
bool GetApplicationPrintQuality(int& printQuality);

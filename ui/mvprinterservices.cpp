// Body completed by the application (TMVantaApp) when it owns its printer.
#include "ui/mvprinterservices.h"

bool GetApplicationPrintQuality(int&) {
    return false;
}

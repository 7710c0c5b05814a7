/*
 * Reads the print quality from the application's printer setup, leaving the caller's value
 * untouched when it returns false.
 */
#include "ui/mvprinterservices.h"

#include "app/TMVantaApp.h"
#include "ui/mvprinter.h"

bool GetApplicationPrintQuality(int& printQuality) {
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    if (application == nullptr || application->Printer == nullptr) {
        return false;
    }
    printQuality = application->Printer->GetSetup().GetDevMode()->dmPrintQuality;
    return true;
}

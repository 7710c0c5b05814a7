#include "support/mvfullframestart.h"

#include "app/TMVantaApp.h"

void StartFullFrameQuietly(TMVantaApp& application) {
    application.FullFrame = true;
    application.OfferOpeningMode = false;
    application.Configuration.ConfigurationFlags &= ~TMVantaApp::ShowSplashScreen;
    application.InitInstance();
}

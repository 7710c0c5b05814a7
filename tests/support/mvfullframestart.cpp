/*
 * Starts the full application for two fixtures and takes it down again. One fixture holds the
 * application as a member and starts it in its constructor; the other makes it in SetUp and waits
 * until the main window and a page are there. Client and Frame follow the application's pointers
 * directly, so they need a started application.
 */
#include "support/mvfullframestart.h"

#include "app/TMVantaMDIClient.h"
#include "app/mvframewindow.h"
#include "platform/commandbars/mvcommandbars.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/win/mvmessagepump.h"
#include "support/mvapplicationpump.h"

void StartFullFrameQuietly(TMVantaApp& application) {
    application.FullFrame = true;
    application.OfferOpeningMode = false;
    application.Configuration.ConfigurationFlags &= ~TMVantaApp::ShowSplashScreen;
    application.InitInstance();
}

mvfullframetest::mvfullframetest()
    : previousHandler_(
          mvscripteddialogs::SetFailureHandler([](const std::string& reason) { ADD_FAILURE() << reason; })) {
    StartFullFrameQuietly(application_);
    Pump();
}

mvfullframetest::~mvfullframetest() {
    // The application ends and the queue empties while this fixture's handler is still set, so a
    // dialog that shows during the shutdown still fails the test.
    application_.TermInstance(0);
    mvmessagepump::PumpPending();
    mvscripteddialogs::SetFailureHandler(previousHandler_);
}

void mvfullframetest::Pump() {
    PumpApplication(application_);
}

TMVantaMDIClient& mvfullframetest::Client() {
    return *application_.MdiClient;
}

mvframewindow& mvfullframetest::Frame() {
    return *application_.Frame;
}

void mvfullframetest::Command(UINT id) {
    // Posted rather than sent, so the command comes through the application's loop, which Pump
    // then runs.
    Frame().PostMessage(WM_COMMAND, id, 0);
    Pump();
}

TMVantaMDIBaseChild* mvfullframetest::NewPage(UINT command) {
    Command(command);
    return Client().GetActivePage();
}

bool mvfullframetest::IsEnabled(UINT id) {
    TCommandEnabler enabler(id);
    Frame().EvCommandEnable(enabler);
    return enabler.IsEnabled();
}

void mvlivefullframetest::SetUp() {
    mvlivedesktoptest::SetUp();
    // A skip or a fatal failure in the base's SetUp only returns from that function, so it is
    // asked for here. application_ then stays null, which TearDown checks.
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    BeforeStart();
    application_ = std::make_unique<TMVantaApp>();
    StartFullFrameQuietly(*application_);
    PumpThrough(application_.get());
    ASSERT_TRUE(PumpUntil([&] {
        return Frame().IsWindowVisible() && Client().GetActivePage() != nullptr &&
               ShownInPlace(Frame().GetHandle());
    }));
}

void mvlivefullframetest::TearDown() {
    if (application_ != nullptr) {
        application_->TermInstance(0);
        Pump();
        // The base's TearDown pumps once more, so it must let go of the application before the
        // object is destroyed.
        PumpThrough(nullptr);
        application_.reset();
    }
    mvlivedesktoptest::TearDown();
}

TMVantaMDIClient& mvlivefullframetest::Client() {
    return *application_->MdiClient;
}

mvframewindow& mvlivefullframetest::Frame() {
    return *application_->Frame;
}

mvcommandbars& mvlivefullframetest::Bars() {
    return *static_cast<mvcommandbars*>(static_cast<ICommandBars*>(Frame().CommandBars.Get()));
}

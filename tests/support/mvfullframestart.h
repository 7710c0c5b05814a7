// The full application's start as most tests want it: the main window
// with its pages, without the splash window and the opening-mode dialog,
// which tests of their own cover.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/TMVantaApp.h"
#include "platform/win/clock.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "support/mvlivedesktop.h"

class TMVantaMDIBaseChild;
class TMVantaMDIClient;
class mvcommandbars;
class mvframewindow;

void StartFullFrameQuietly(TMVantaApp& application);

// A test on the full application so started, in English, on a manual
// clock; a dialog that shows without a scripted answer fails the test.
class mvfullframetest : public ::testing::Test {
protected:
    mvfullframetest();
    ~mvfullframetest() override;

    void Pump();
    TMVantaMDIClient& Client();
    mvframewindow& Frame();
    // A command to the frame as its menus send it, then the loop.
    void Command(UINT id);
    // The page a command of the frame made and activated.
    TMVantaMDIBaseChild* NewPage(UINT command);
    // The frame's answer to the command-enable question.
    bool IsEnabled(UINT id);

    mvscripteddialogs::mvfailurehandler previousHandler_;
    const mvscopedlocale english_{0x0409};
    mvscopedmanualclock clock_{1000};
    mvscripteddialogs dialogs_;
    TMVantaApp application_;
};

// The full application so started on the live desktop: its main window
// shown where our layer places it, with its first page; the application's
// loop passes every message on.
class mvlivefullframetest : public mvlivedesktoptest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs on the live desktop just before the application starts.
    virtual void BeforeStart() {}

    TMVantaMDIClient& Client();
    mvframewindow& Frame();
    mvcommandbars& Bars();

    std::unique_ptr<TMVantaApp> application_;
};

// What the tests that start WebKit share. They run in a program of their
// own (test_browser): WebKitGTK wants GTK started once, on one thread, and
// does not survive other tests' displays coming and going in the same
// process. Each test program starts its own X server (WebKit needs one even
// behind the headless display); WebKit's caches and data go to the test's
// settings folder.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/browser/mvbrowser.h"
#include "platform/display/mvdisplay.h"
#include "platform/display/xvfb_testing.h"
#include "platform/win/mvmessagepump.h"

class mvbrowsertest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!mvxvfb::Installed()) {
            return;
        }
        const std::string settings = std::getenv("MV_SETTINGS_DIR");
        setenv("XDG_CACHE_HOME", (settings + "/cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (settings + "/data").c_str(), 1);
        failure_ = mvxvfb::StartGtk();
    }

    void SetUp() override {
        if (!mvxvfb::Installed()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        ASSERT_EQ(failure_, "");
        folder_ = std::filesystem::path(std::getenv("MV_SETTINGS_DIR")) /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(folder_);
    }

    // Runs the message loop (and with it WebKit) until done or 90 s pass:
    // WebKit's first start on a loaded machine takes half a minute.
    static bool WaitFor(const std::function<bool()>& done, int milliseconds = 90000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            mvmessagepump::PumpPending();
            GetDisplay().WaitForEvents(20);
        }
        mvmessagepump::PumpPending();
        return true;
    }

    // Writes a file of the test's own folder; its path.
    std::string WriteFile(const std::string& name, const std::string& content) const {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    static inline std::string failure_;
    std::filesystem::path folder_;
};

// Records the control's events as text lines.
class mvrecordedevents : public mvbrowserevents {
public:
    void BeforeNavigate(const std::u16string&) override { log += "before;"; }
    void NavigateComplete(const std::u16string&) override { log += "committed;"; }
    void DownloadBegin() override { log += "download;"; }
    void DocumentComplete(const std::u16string& address) override {
        log += "complete;";
        completed = address;
        ++completions;
    }
    void TitleChange(const std::u16string& title) override { titles.push_back(title); }
    void ScriptMessage(const std::u16string& handler, const std::u16string& address,
                       const std::vector<mvscriptvalue>& values) override {
        messages.push_back({handler, address, values});
    }
    bool NavigationRequested(const std::u16string& address) override {
        requested.push_back(address);
        return allowNavigations;
    }

    struct mvmessage {
        std::u16string handler;
        std::u16string address;
        std::vector<mvscriptvalue> values;
    };
    std::string log;
    std::u16string completed;
    int completions = 0;
    std::vector<std::u16string> titles;
    std::vector<mvmessage> messages;
    std::vector<std::u16string> requested;
    bool allowNavigations = true;
};

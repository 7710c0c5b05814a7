// What the tests of the GTK display share: a test fixture on the display of
// the test program's own X server, and GTK's "Print to File" printer.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "platform/display/mvgtkdisplay.h"
#include "platform/display/mvgtkprinting.h"
#include "platform/display/xvfb_testing.h"
#include "platform/win/mvmessagepump.h"

// A test on the GTK display, on the program's X server; skipped where
// Xvfb is not installed. The display before the test comes back after it.
class mvgtkdisplaytest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (mvxvfb::Installed()) {
            failure_ = mvxvfb::StartGtk();
        }
    }

    void SetUp() override {
        if (!mvxvfb::Installed()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        ASSERT_EQ(failure_, "");
        previous_ = SetDisplay(std::make_unique<mvgtkdisplay>());
        display_ = static_cast<mvgtkdisplay*>(&GetDisplay());
    }

    void TearDown() override {
        if (display_ != nullptr) {
            mvmessagepump::PumpPending();
            SetDisplay(std::move(previous_));
        }
    }

    static inline std::string failure_;
    std::unique_ptr<mvdisplay> previous_;
    mvgtkdisplay* display_ = nullptr;
};

// GTK's "Print to File" printer writing a PDF file of A5 pages.
inline mvprinterdevice mvGtkPrintToFile(const std::string& path) {
    GtkPrintSettings* settings = gtk_print_settings_new();
    gtk_print_settings_set_printer(settings, "Print to File");
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    g_free(uri);
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    GtkPageSetup* page = gtk_page_setup_new();
    GtkPaperSize* paper = gtk_paper_size_new(GTK_PAPER_NAME_A5);
    gtk_page_setup_set_paper_size_and_default_margins(page, paper);
    gtk_paper_size_free(paper);
    mvprinterdevice setup = mvgtkprinting::SetupOf("Print to File", nullptr, true, settings, page);
    g_object_unref(page);
    g_object_unref(settings);
    setup.printQuality = 100;
    return setup;
}
